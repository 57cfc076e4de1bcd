// Share: the program put into the page's link, with the key pad chosen for it ("Keys to touch"),
// shown in the share bar and copied to the clipboard.
import { notKeysText, padKeys } from './pad.js';
import { shareLink } from './share.js';

export class ShareBar {
  // elements: {share, bar, link, keys, close}.
  constructor(elements, program, pad, status) {
    this.elements = elements;
    this.program = program;
    this.pad = pad;
    this.status = status;
    elements.share.addEventListener('click', () => this.share());
    elements.close.addEventListener('click', () => { elements.bar.hidden = true; });
    // The pad the link names, shown on this page too as it is chosen.
    elements.keys.addEventListener('change', async (e) => {
      const unknown = this.choosePad(e.target.value);
      await this.share();
      if (unknown.length) status.say(`${notKeysText(unknown)}: the link leaves them out.`, 'error');
    });
  }

  // The pad a link or the share bar names (null or nothing: every key); gives the names that are
  // no key.
  choosePad(text) {
    const { keys, unknown } = padKeys(text ?? '');
    this.pad.setKeys(keys.length ? keys : null);
    this.elements.keys.value = keys.join(',');
    return unknown;
  }

  // The pad's keys as the share bar names them: '' for every key.
  padText() { return this.elements.keys.value; }

  async share() {
    const { bar, link: field, keys } = this.elements;
    try {
      const link = await shareLink(this.program.current(), location, padKeys(keys.value).keys);
      history.replaceState(null, '', link);
      field.value = link;
      bar.hidden = false;
      let copied = false;
      try {
        await navigator.clipboard.writeText(link);
        copied = true;
      } catch {
        // not allowed here: the link is shown to copy by hand
      }
      this.status.say(copied ? 'The link to this program is in the clipboard.' : 'The link to this program is shown above.');
    } catch (e) {
      this.status.say(`The program could not be put into a link: ${e.message}`, 'error');
    }
  }
}
