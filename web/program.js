// The program in the editor: kept as the bytes it was opened with until its text is changed.

const utf8 = new TextDecoder('utf-8', { fatal: true });
const shiftJis = new TextDecoder('shift_jis');

// Shown as UTF-8 when the bytes are valid UTF-8, else as Shift-JIS (the programs' other encoding).
export function decodeForDisplay(bytes) {
  try {
    return utf8.decode(bytes);
  } catch {
    return shiftJis.decode(bytes);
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
  constructor(editor) {
    this.editor = editor;
    this.bytes = new Uint8Array(0);
    this.name = 'program.bas';
    // Any edit makes the text the program; until then the opened bytes are, exactly.
    editor.addEventListener('input', () => { this.bytes = null; });
  }

  load(bytes, name = 'program.bas') {
    this.bytes = bytes;
    this.name = name;
    this.editor.value = decodeForDisplay(bytes);
    this.editor.scrollTop = 0;
  }

  current() {
    return this.bytes ? this.bytes.slice() : new TextEncoder().encode(this.editor.value);
  }
}
