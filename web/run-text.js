// The program a run was given, for placing what the run reports (a line's place in the file and a
// column of its bytes) in the editor's text as it was when the run began.

// A line as the user knows it ({line, index}: its number, 0 for none, and its place in the file):
// its number, or #n, its place in the file, for a line without one.
export const lineName = (place) => (place.line > 0 ? String(place.line) : `#${place.index}`);

// The lines as the interpreter splits the file: each ends at LF, CR, CR LF or NUL. The editor
// knows no NUL line ends, so each line also has the editor's line it lies in and where that begins.
function splitLines(bytes) {
  const lines = [];
  let start = 0;
  let editorLine = 1;
  let editorStart = 0;
  for (let i = 0; i < bytes.length; i++) {
    const c = bytes[i];
    if (c !== 0x0a && c !== 0x0d && c !== 0) continue;
    lines.push({ start, end: i, editorLine, editorStart });
    if (c === 0x0d && bytes[i + 1] === 0x0a) i++;
    start = i + 1;
    if (c !== 0) {
      editorLine++;
      editorStart = start;
    }
  }
  if (start < bytes.length) lines.push({ start, end: bytes.length, editorLine, editorStart });
  return lines;
}

// The lines a run would load of the file, empty ones included.
export const countLines = (bytes) => splitLines(bytes).length;

export class RunText {
  // bytes: the program file; encoding: the one its text is shown in ('utf-8' or 'shift_jis').
  constructor(bytes, encoding) {
    this.bytes = bytes;
    this.decoder = new TextDecoder(encoding);
    this.lines = null;
  }

  // The line of the file at index (1 for the first) and column (1-based, of its bytes; one past
  // its end for the end) as {line, ch}: the editor's line number and the characters before the
  // column in that line. null for a line the file does not have.
  place(index, column) {
    this.lines ??= splitLines(this.bytes);
    const line = this.lines[index - 1];
    if (!line) return null;
    const end = Math.max(line.start, Math.min(line.start + column - 1, line.end));
    return { line: line.editorLine, ch: this.decoder.decode(this.bytes.subarray(line.editorStart, end)).length };
  }

  // The text of the line at index from column to endColumn (one past its last).
  slice(index, column, endColumn) {
    this.lines ??= splitLines(this.bytes);
    const line = this.lines[index - 1];
    if (!line) return '';
    const at = (c) => Math.max(line.start, Math.min(line.start + c - 1, line.end));
    return this.decoder.decode(this.bytes.subarray(at(column), at(endColumn)));
  }
}
