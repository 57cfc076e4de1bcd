// The run's buttons (Run, Stop, Pause, Step, Continue) as the run's state allows them, the
// debugger's requests, and what the status line says when one cannot be met now.
import { MAX_LINE_NUMBER } from './facts.js';
import { RunState } from './messages.js';

// Why the debugger's request cannot be met in this state.
const NOT_NOW = {
  [RunState.idle]: 'no run is on',
  [RunState.ended]: 'the run is over',
  [RunState.running]: 'the run is not paused (Pause stops it)',
  [RunState.input]: 'the run is not paused (Pause stops it)',
  [RunState.paused]: 'the run is paused already',
};

export class RunControls {
  // buttons: {run, stop, pause, step, resume}; hooks: run() starts a run, stopped() after Stop,
  // resumed() after Continue; errorEnded() tells whether an error ended the run.
  constructor(buttons, runner, editor, status, hooks) {
    this.buttons = buttons;
    this.runner = runner;
    this.editor = editor;
    this.status = status;
    this.hooks = hooks;
    buttons.run.addEventListener('click', () => {
      hooks.run().catch((e) => status.say(`The run could not start: ${e.message}`, 'error'));
    });
    buttons.stop.addEventListener('click', () => this.stop());
    buttons.pause.addEventListener('click', () => this.pause());
    buttons.step.addEventListener('click', () => this.step());
    buttons.resume.addEventListener('click', () => this.resume());
  }

  showState(state) {
    const { buttons } = this;
    buttons.run.disabled = false;
    buttons.stop.disabled = !this.runner.active();
    // After an error's report only the wait for Return is left: nothing to pause.
    buttons.pause.disabled = !(state === RunState.running || (state === RunState.input && !this.hooks.errorEnded()));
    buttons.step.disabled = state !== RunState.paused;
    buttons.resume.disabled = state !== RunState.paused;
  }

  pause() {
    if (this.runner.pause()) {
      this.status.say(this.runner.state === RunState.input
        ? 'The run pauses before its next statement, once the line it waits for is typed.'
        : 'Pausing: the run stops before its next statement.');
      return true;
    }
    this.status.say(`Nothing to pause: ${NOT_NOW[this.runner.state]}.`, 'error');
    return false;
  }

  step() {
    if (this.runner.step()) return true;
    this.status.say(`Step runs one statement of a paused run, and ${NOT_NOW[this.runner.state]}.`, 'error');
    return false;
  }

  resume() {
    if (this.runner.resume()) {
      this.hooks.resumed();
      return true;
    }
    this.status.say(`Continue goes on with a paused run, and ${NOT_NOW[this.runner.state]}.`, 'error');
    return false;
  }

  stop() {
    if (!this.runner.active()) return;
    this.runner.stop(null);
    this.hooks.stopped();
    this.status.say('Stopped.');
  }

  // Breakpoints on the lines of these numbers (any others are said on the status line); gives the
  // line numbers that have one.
  breakpoints(lines) {
    if (lines === undefined) return this.editor.breakpointLines();
    if (!Array.isArray(lines)) throw new TypeError('breakpoints(lines): lines is an array of line numbers');
    const valid = lines.filter((n) => Number.isInteger(n) && n >= 1 && n <= MAX_LINE_NUMBER);
    const refused = [...lines.filter((n) => !valid.includes(n)).map((n) => String(n)),
      ...this.editor.setBreakpointLines(valid)];
    if (refused.length) {
      this.status.say(`No breakpoint at ${refused.join(', ')}: the program has no line of that number.`, 'error');
    }
    return this.editor.breakpointLines();
  }
}
