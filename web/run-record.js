// The current run, or the last one, as the page shows it: its program as given (RunText), the view
// of its last stop and the error that ended it, each placed in the editor's text as it is now.
import { summary } from './panel.js';

export class RunRecord {
  // folds: the page's folded sections (layout.js), the editor's among them.
  constructor(editor, panel, status, folds) {
    this.editor = editor;
    this.panel = panel;
    this.status = status;
    this.folds = folds;
    this.begin(null);
  }

  // A run begins with the program as given (a RunText), or none yet.
  begin(text) {
    this.text = text;
    this.view = null;
    this.error = null;
  }

  // A place {index, column} of the run's program as a position in the editor's text now, or null
  // when its line is gone from there.
  placeInEditor(index, column, assoc = -1) {
    return this.text ? this.editor.fromRun(this.text.place(index, column), assoc) : null;
  }

  statement(view) { return this.text.slice(view.index, view.column, view.endColumn); }

  // The run stopped before a statement, or shows that stop again.
  stopped(view) {
    this.view = view;
    const statement = this.statement(view);
    const from = this.placeInEditor(view.index, view.column, 1);
    this.editor.showPaused(from, from === null ? null : this.placeInEditor(view.index, view.endColumn, -1));
    this.panel.show(view, statement, from !== null);
    this.status.sayPaused(view, statement);
  }

  // An error ended the run: {kind, line, index, column, message}.
  failed(error) {
    this.error = {
      kind: String(error.kind), line: error.line, index: error.index, column: error.column, message: String(error.message),
    };
    const at = this.placeInEditor(error.index, error.column);
    if (at !== null) this.editor.showError(at, this.error.kind, this.error.message);
  }

  // The editor opened at the start of a line of the run's program (its place in the file).
  showLine(index) {
    const at = this.placeInEditor(index, 1);
    if (at === null) {
      this.status.say('That line of the program as it was run is no longer in the editor.', 'error');
      return;
    }
    this.reveal(at);
  }

  // The editor opened at the error's mark, where there is one.
  showError() {
    const at = this.editor.errorAt();
    if (at !== null) this.reveal(at);
  }

  reveal(at) {
    this.folds.open('program');
    this.editor.reveal(at);
  }

  // What the debugger's panel shows while paused (window.atbasic.inspect()).
  inspect() { return this.view ? summary(this.view, this.statement(this.view)) : null; }

  lastError() {
    const { kind, line, column, message } = this.error ?? {};
    return this.error ? { kind, line, column, message } : null;
  }
}
