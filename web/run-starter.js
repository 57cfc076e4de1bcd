// Starting a run of the page: the program and the files beside it as they are now, on a stage made
// ready (run-stage.js), the marks and the record of the last run cleared.
import { toBytes } from './program.js';

export class RunStarter {
  // parts: {runner, program, files, editor, panel, record, errorLink, stage}.
  constructor(parts) { Object.assign(this, parts); }

  async run(source) {
    this.stage.open();
    if (source !== undefined) this.program.load(toBytes(source));
    const given = this.program.forRun();
    const present = this.files.snapshot();
    this.record.begin(given.text);
    this.errorLink.forget();
    this.editor.beginRun();
    this.panel.reset();
    await this.runner.start(given.bytes, this.program.name, () => this.stage.ready(present),
      this.editor.breakpointLines(), this.panel.cellsWanted());
  }
}
