// The status line under the page: what the page says of the run's state and of what was just done.
import { RunState } from './messages.js';
import { lineName } from './run-text.js';

const STATE_TEXT = {
  [RunState.idle]: 'Ready.',
  [RunState.running]: 'Running. Stop or Ctrl+C ends the run.',
  [RunState.input]: 'Waiting for a typed line: type in the terminal and press Return.',
  inputByPad: 'Waiting for a typed line: ⌨ brings up the keyboard to type it; Return ends it.',
  [RunState.ended]: 'The run is over.',
  [RunState.paused]: 'Paused: Step runs one statement, Continue runs on to the next breakpoint, Stop ends the run.',
};

export class StatusLine {
  constructor(element) { this.element = element; }

  // kind: 'info' or 'error'.
  say(text, kind = 'info') {
    this.element.textContent = text;
    this.element.className = kind;
  }

  // Said after what the line says now, as a word on the side.
  add(text) {
    this.element.textContent = `${this.element.textContent} ${text}`.trim();
  }

  // The run's state, after the error that ended it ({kind, line, index}, or null); byPad: a line is
  // typed with the key pad's keyboard.
  sayState(state, error, byPad) {
    const ended = error && (state === RunState.input || state === RunState.ended)
      ? `${error.kind} in line ${lineName(error)}: the editor marks where reading stopped. ` : '';
    const text = state === RunState.input && byPad ? STATE_TEXT.inputByPad : STATE_TEXT[state];
    this.say(ended + text, ended ? 'error' : 'info');
  }

  // The run stopped before a statement of a line ({line, index}).
  sayPaused(place, statement) {
    this.say(`Paused before line ${lineName(place)}: ${statement}. ${STATE_TEXT[RunState.paused].replace(/^Paused: /, '')}`);
  }
}
