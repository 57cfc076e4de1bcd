// The program a run was given, for placing what the run reports (a line's place in the file and a
// column of its bytes) in the editor's text as it was when the run began.
import { readProgram } from './reader.js';

// A line as the user knows it ({line, index}: its number, 0 for none, and its place in the file):
// its number, or #n, its place in the file, for a line without one.
export const lineName = (place) => (place.line > 0 ? String(place.line) : `#${place.index}`);

// The lines a run would load of the file, empty ones included.
export const countLines = (bytes) => readProgram(bytes).rows.length;

export class RunText {
  // bytes: the program file; encoding: the one its text is shown in ('utf-8' or 'shift_jis').
  constructor(bytes, encoding) {
    this.bytes = bytes;
    this.encoding = encoding;
    this.decoder = new TextDecoder(encoding);
    this.rows = null;
  }

  // The line of the file at index (1 for the first) as the reader places it in the editor's text,
  // and a byte of it at a column (1-based; one past its end for the end).
  row(index) {
    this.rows ??= readProgram(this.bytes, this.encoding).rows;
    return this.rows[index - 1] ?? null;
  }

  byteAt(row, column) { return Math.max(row.start, Math.min(row.start + column - 1, row.end)); }

  // The place of a line and column as {line, ch}: the editor's line number and the characters
  // before the column in that line. null for a line the file does not have.
  place(index, column) {
    const row = this.row(index);
    if (!row) return null;
    return { line: row.line, ch: row.from + this.decoder.decode(this.bytes.subarray(row.start, this.byteAt(row, column))).length };
  }

  // The text of the line at index from column to endColumn (one past its last).
  slice(index, column, endColumn) {
    const row = this.row(index);
    return row ? this.decoder.decode(this.bytes.subarray(this.byteAt(row, column), this.byteAt(row, endColumn))) : '';
  }
}
