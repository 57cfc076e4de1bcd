// The console: an xterm.js terminal of the interpreter's size (80x25) with the standard 16-colour ANSI palette.
import { CONSOLE_COLUMNS, CONSOLE_ROWS } from './facts.js';

const THEME = {
  foreground: '#aaaaaa', background: '#000000', cursor: '#aaaaaa', cursorAccent: '#000000',
  black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
  blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
  brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
  brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
};

// The font's size where the terminal has room (layout.js makes it smaller where it has not).
export const FONT_SIZE = 15;

// Colours back to the defaults, cursor shown as a blinking block, then a line of our own.
export const RESET_SEQUENCE = '\x1b[0m\x1b[?25h\x1b[1 q';

export function createTerminal(host) {
  const term = new globalThis.Terminal({
    cols: CONSOLE_COLUMNS,
    rows: CONSOLE_ROWS,
    theme: THEME,
    scrollback: 1000,
    cursorBlink: true,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    fontSize: FONT_SIZE,
  });
  term.open(host);
  return term;
}

// The rows of the screen (not of the scrollback), trailing blanks removed.
export function screenRows(term) {
  const buffer = term.buffer.active;
  const rows = [];
  for (let y = 0; y < CONSOLE_ROWS; y++) {
    const line = buffer.getLine(buffer.baseY + y);
    rows.push(line ? line.translateToString(true) : '');
  }
  return rows;
}
