// The error's report in the terminal as a link to the error's point in the editor: a marker keeps
// the report's place as the terminal scrolls, and its rows (the error's word, then the line as
// read, however many rows it takes) lead to the editor's mark.
export class ErrorLink {
  // show(): moves the editor to the error's mark.
  constructor(term, output, editor, show) {
    this.term = term;
    this.output = output;
    this.editor = editor;
    this.marker = null;
    term.registerLinkProvider({ provideLinks: (y, callback) => callback(this.linksAt(y, show)) });
  }

  // The report comes next in the terminal, once the output before it is shown.
  expectReport() {
    this.output.then(() => {
      this.forget();
      this.marker = this.term.registerMarker(0) ?? null;
    });
  }

  forget() {
    this.marker?.dispose();
    this.marker = null;
  }

  linksAt(y, show) {
    const buffer = this.term.buffer.active;
    const rows = [];
    if (this.marker && !this.marker.isDisposed) {
      rows.push(this.marker.line, this.marker.line + 1);
      while (buffer.getLine(rows.at(-1) + 1)?.isWrapped) rows.push(rows.at(-1) + 1);
    }
    if (!rows.includes(y - 1) || this.editor.errorAt() === null) return undefined;
    const text = buffer.getLine(y - 1)?.translateToString(true) ?? '';
    return [{
      range: { start: { x: 1, y }, end: { x: Math.max(1, text.length), y } },
      text,
      decorations: { pointerCursor: true, underline: true },
      activate: show,
    }];
  }
}
