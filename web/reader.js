// The interpreter's own reading of a program (atbasic-reader.mjs, built from src/page/reader.cpp):
// its lines as the loader splits and files them, the pieces a run reads each line into, and where
// a run would stop; each placed in the editor's text. No second reader of the dialect exists.
let reader = null;

// Loads the module once. Where it cannot be loaded (a browser without WebAssembly), every reading
// is empty: the editor shows plain text, and a run is placed by nothing.
export async function loadReader() {
  reader ??= await (await import('./atbasic-reader.mjs')).default();
}

// Whether the reader was loaded.
export const readerLoaded = () => reader !== null;

const NOTHING_READ = { rows: [], findings: [], pieces: [] };

// The reading of a file's bytes as reader.cpp gives it: {rows, findings, pieces}.
function read(bytes, withPieces) {
  if (!reader) return NOTHING_READ;
  const at = reader._malloc(Math.max(bytes.length, 1));
  reader.HEAPU8.set(bytes, at);
  const out = reader._atb_reader_read(at, bytes.length, withPieces ? 1 : 0);
  reader._free(at);
  const json = reader.UTF8ToString(out);
  reader._free(out);
  return JSON.parse(json);
}

// Where a column (characters as written, from 1) of a row's text stands in it, in UTF-16 code
// units: a character beyond the BMP is one column and two units.
function offsetIn(text, column) {
  if (!/[\uD800-\uDFFF]/.test(text)) return Math.min(Math.max(column - 1, 0), text.length);
  let i = 0;
  for (let c = 1; c < column && i < text.length; c++) i += text.codePointAt(i) > 0xffff ? 2 : 1;
  return i;
}

// The rows of a file in the editor's text, decoded as it is shown: {start, end} (its bytes),
// number (as filed: -1 for none, null for a line of blanks), line (the editor's line, from 1), from
// (where it begins in that line) and text. The editor ends lines at LF, CR and CR LF but not at
// NUL, so a row a NUL ends goes on in the same line of the editor.
function placeRows(bytes, rows, encoding) {
  const decoder = new TextDecoder(encoding);
  let line = 1;
  let from = 0;
  return rows.map(([start, end, number]) => {
    const text = decoder.decode(bytes.subarray(start, end));
    const row = { start, end, number, line, from, text };
    if (end < bytes.length && bytes[end] === 0) {
      from += text.length + 1;
    } else {
      line++;
      from = 0;
    }
    return row;
  });
}

// A program file's bytes read: its rows placed (above), the findings where a run would stop
// ({row, column, line, kind, message}, as atbasic --check gives them, with at: {line, ch}, their
// place in the editor), and with pieces, each editor line's pieces (a Map from the editor's line
// number to [{from, to, kind}], offsets in the line).
export function readProgram(bytes, encoding = 'utf-8', { pieces = false } = {}) {
  const reading = read(bytes, pieces);
  const rows = placeRows(bytes, reading.rows, encoding);
  const place = (row, column) => {
    const r = rows[row - 1];
    return r ? { line: r.line, ch: r.from + offsetIn(r.text, column) } : null;
  };
  const findings = reading.findings.map(([row, column, line, kind, message]) => ({
    row, column, line, kind, message, at: place(row, column),
  }));
  const lines = new Map();
  for (const [kind, row, column, endColumn] of reading.pieces) {
    const from = place(row, column);
    const to = place(row, endColumn);
    if (!from) continue;
    if (!lines.has(from.line)) lines.set(from.line, []);
    lines.get(from.line).push({ from: from.ch, to: to.ch, kind });
  }
  return { rows, findings, lines };
}

// ---- One line of the editor, as a program of its own in UTF-8 ----------------------------------

const encoder = new TextEncoder();
const LINE_CACHE = 4000;
const lineCache = new Map();

// A line's reading: {number, pieces}. A line is read alike wherever it stands (what the lines
// around it hold changes nothing of its pieces), so readings are kept by the line's text.
function readLine(text) {
  let reading = lineCache.get(text);
  if (reading) return reading;
  const { rows, lines } = readProgram(encoder.encode(text), 'utf-8', { pieces: true });
  reading = { number: rows.length ? rows[0].number : null, pieces: lines.get(1) ?? [] };
  if (lineCache.size >= LINE_CACHE) lineCache.delete(lineCache.keys().next().value);
  lineCache.set(text, reading);
  return reading;
}

// The pieces of a line of the editor: [{from, to, kind}] in order, offsets in the line; kind is
// one of 'lineNumber', 'statement', 'builtin', 'operator', 'number', 'string', 'remark',
// 'variable', 'at' and 'separator' (";", ":" or THEN).
export const linePieces = (text) => readLine(text).pieces;

// The number a line of the editor is filed under: -1 for a line without one, null for a line of
// blanks, which is filed under none.
export const lineNumber = (text) => readLine(text).number;

// The numbers of every line of a text, each as lineNumber gives it, in one reading.
export function lineNumbers(text) {
  const numbers = [];
  for (const row of readProgram(encoder.encode(text)).rows) if (numbers.length < row.line) numbers.push(row.number);
  return numbers;
}
