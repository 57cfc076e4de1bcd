// Starting a run: the program and the files beside it as they are now, on a clean terminal with
// sound and movies quiet, the marks and the record of the last run cleared.
import { toBytes } from './program.js';

export class RunStarter {
  // parts: {runner, program, files, editor, panel, record, errorLink, output, term, sound, media,
  // messageBox, focusTerminal}.
  constructor(parts) { Object.assign(this, parts); }

  // The AudioContext is made before the first await: browsers allow audio only from the click.
  async run(source) {
    this.sound.ensureContext();
    if (source !== undefined) this.program.load(toBytes(source));
    const given = this.program.forRun();
    const present = this.files.snapshot();
    this.messageBox.close();
    this.record.begin(given.text);
    this.errorLink.forget();
    this.editor.beginRun();
    this.panel.reset();
    await this.runner.start(given.bytes, this.program.name, async () => {
      this.quietMedia();
      // Output of an earlier run still on its way must not land on the new screen.
      this.output.discard();
      await this.output.settled();
      this.term.reset();
      this.focusTerminal();
      await this.sound.prepare(present);
      this.media.prepare(present);
    }, this.editor.breakpointLines(), this.panel.cellsWanted());
  }

  quietMedia() {
    this.sound.stopEverything();
    this.media.clear();
  }
}
