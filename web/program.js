// The program in the editor: kept as the bytes it was opened with until its text is changed.
import { DEFAULT_PROGRAM_NAME } from './messages.js';
import { readProgram } from './reader.js';
import { RunText } from './run-text.js';

const utf8 = new TextDecoder('utf-8', { fatal: true });

// Shown as UTF-8 when the bytes are valid UTF-8, else as Shift-JIS (the programs' other encoding).
export function displayEncoding(bytes) {
  try {
    utf8.decode(bytes);
    return 'utf-8';
  } catch {
    return 'shift_jis';
  }
}

export function toBytes(program) {
  if (typeof program === 'string') return new TextEncoder().encode(program);
  if (program instanceof Uint8Array) return program.slice();
  if (program instanceof ArrayBuffer) return new Uint8Array(program.slice(0));
  if (ArrayBuffer.isView(program)) {
    return new Uint8Array(program.buffer.slice(program.byteOffset, program.byteOffset + program.byteLength));
  }
  throw new TypeError('a program is a string, a Uint8Array or an ArrayBuffer');
}

export class ProgramSource {
  // editor: a ProgramEditor (editor.js), which calls edited() at every change of its text;
  // checker: a ProgramChecker (checking.js).
  constructor(editor, checker) {
    this.editor = editor;
    this.checker = checker;
    this.bytes = new Uint8Array(0);
    this.encoding = 'utf-8';
    this.name = DEFAULT_PROGRAM_NAME;
    this.editedByUser = false;  // the text was changed by hand since the page opened
  }

  // Any edit makes the text the program; until then the opened bytes are, exactly.
  edited() {
    this.bytes = null;
    this.editedByUser = true;
  }

  // A file in another encoding than UTF-8 is read from its own bytes for the editor's lines too,
  // as a run reads it, until it is edited.
  load(bytes, name = DEFAULT_PROGRAM_NAME) {
    this.bytes = bytes;
    this.name = name;
    this.encoding = displayEncoding(bytes);
    const lines = this.encoding === 'utf-8' ? null : readProgram(bytes, this.encoding, { pieces: true }).lines;
    this.editor.setText(new TextDecoder(this.encoding).decode(bytes), lines);
  }

  current() {
    return this.bytes ? this.bytes.slice() : new TextEncoder().encode(this.editor.text());
  }

  // The encoding the program's text is shown in: the opened file's, until an edit makes it UTF-8.
  currentEncoding() { return this.bytes ? this.encoding : 'utf-8'; }

  // The program as a run is given it, with the encoding its text is shown in.
  forRun() {
    const bytes = this.current();
    return { bytes, text: new RunText(bytes, this.currentEncoding()) };
  }

  // A promise of where a run of the program as it stands would stop: readProgram's findings
  // (reader.js).
  findings() { return this.checker.check(this.current(), this.currentEncoding()); }
}
