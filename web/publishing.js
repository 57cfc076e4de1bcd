// Publish: the program, the files beside it and the key pad made into one HTML file that plays the
// game anywhere (publish-file.js, with the site's player.html), saved as a download named after the
// program.
import { loadRefusal, publishedFile, publishedName, reviewGame, sizeText } from './publish-file.js';

export class Publisher {
  // padText(): the pad's keys as the share bar names them ('' for every key).
  constructor(button, program, files, padText, status) {
    this.program = program;
    this.files = files;
    this.padText = padText;
    this.status = status;
    this.template = null;
    button.addEventListener('click', () => this.save().catch(() => {}));
  }

  // The published file as a Blob of type text/html (window.atbasic.publish). keys: the pad's keys,
  // as a link names them (the share bar's unless given).
  async make(keys) {
    const made = await this.build(keys);
    this.tell(made, 'Made');
    return made.blob;
  }

  // Publish's button: the file made and saved as a download.
  async save() {
    const made = await this.build();
    const link = document.createElement('a');
    link.href = URL.createObjectURL(made.blob);
    link.download = made.fileName;
    link.click();
    // The download has begun with the click; the URL is kept a while for browsers that read it later.
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    this.tell(made, 'Saved');
  }

  // {blob, fileName, name, files, keys, notes}; a game that cannot be published is said on the
  // status line, and rejects.
  async build(keys = this.padText()) {
    const name = this.program.name;
    const program = this.program.current();
    const files = this.files.snapshot();
    const review = reviewGame({
      name, size: program.length, keys, files: [...files].map(([file, blob]) => [file, blob.size]),
    });
    const refusal = review.refusal ?? loadRefusal(name, program);
    if (refusal) {
      this.status.say(refusal, 'error');
      throw new Error(refusal);
    }
    this.status.say(`Publishing ${name}…`);
    try {
      this.template ??= await this.loadTemplate();
      const html = publishedFile(this.template, {
        name, program, keys: review.keys,
        files: await Promise.all(review.files.map(async (file) => [file, new Uint8Array(await files.get(file).arrayBuffer())])),
      });
      return { ...review, name, blob: new Blob([html], { type: 'text/html' }), fileName: publishedName(name) };
    } catch (e) {
      const text = `${name} could not be published: ${e.message}`;
      this.status.say(text, 'error');
      throw new Error(text);
    }
  }

  async loadTemplate() {
    const response = await fetch('player.html');
    if (!response.ok) throw new Error(`its player (player.html) could not be loaded: ${response.status}`);
    return response.text();
  }

  // What went into the file, and what was left out of it.
  tell({ blob, fileName, name, files, keys, notes }, verb) {
    const beside = files.length ? ` with ${files.join(', ')}` : '';
    const pad = keys.length ? ` and its key pad (${keys.join(', ')})` : '';
    this.status.say(`${verb} ${fileName} (${sizeText(blob.size)}): ${name}${beside}${pad}, a page that plays`
      + ` the game opened from disk or from any web host.${notes.length ? ` ${notes.join(' ')}` : ''}`,
    notes.length ? 'error' : 'info');
  }
}
