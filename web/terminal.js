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

// Terminal: xterm.js's class, the global of its script unless a bundle gives its own.
export function createTerminal(host, Terminal = globalThis.Terminal) {
  const term = new Terminal({
    cols: CONSOLE_COLUMNS,
    rows: CONSOLE_ROWS,
    theme: THEME,
    scrollback: 1000,
    cursorBlink: true,
    // The page's monospaced font (page.css): xterm.js measures it, so it needs the names themselves.
    fontFamily: getComputedStyle(document.documentElement).getPropertyValue('--mono').trim() || 'monospace',
    fontSize: FONT_SIZE,
  });
  term.open(host);
  return term;
}

// The program's keys are the page's wherever the focus is but in a field: a keyboard's user has
// the terminal focused to type, a touch screen's (touchFirst) has nothing focused, since a focused
// terminal would bring up the device's keyboard over the key pad.
export function focusForProgram(term, touchFirst) {
  if (!touchFirst) term.focus();
  else if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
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
