// The program's output into the terminal at the pace xterm.js takes it: a bounded backlog, each
// piece acknowledged to the worker once shown, so a worker can wait rather than flood the page.

const IN_FLIGHT = 256 * 1024;          // characters handed to xterm.js and not yet parsed
const MAX_BACKLOG = 16 * 1024 * 1024;  // characters held here beyond that

export class TerminalOutput {
  // ack(chars): called as output has been shown; dropped(): once when output had to be dropped.
  constructor(term, ack, dropped) {
    this.term = term;
    this.ack = ack;
    this.onDropped = dropped;
    this.discard();
  }

  write(text) {
    if (this.backlog.length === 0 && this.inFlight < IN_FLIGHT) {
      this.hand(text);
    } else if (this.backlogSize + text.length <= MAX_BACKLOG) {
      this.backlog.push(text);
      this.backlogSize += text.length;
    } else {
      // xterm.js would throw it away itself, with an error; a worker that waits for the
      // acknowledgements never gets here.
      this.ack(text.length);
      if (!this.dropped) this.onDropped();
      this.dropped = true;
    }
  }

  hand(text) {
    const generation = this.generation;
    this.inFlight += text.length;
    this.term.write(text, () => {
      if (generation !== this.generation) return;
      this.inFlight -= text.length;
      this.ack(text.length);
      while (this.backlog.length && this.inFlight < IN_FLIGHT) {
        const next = this.backlog.shift();
        if (typeof next === 'function') {
          this.term.write('', next);
          continue;
        }
        this.backlogSize -= next.length;
        this.hand(next);
      }
    });
  }

  // Calls then() once everything written before has been shown (and nothing written after).
  then(then) {
    if (this.backlog.length === 0) this.term.write('', then);
    else this.backlog.push(then);
  }

  // Forgets the output of a run that was stopped; what xterm.js holds already still shows.
  discard() {
    this.generation = (this.generation ?? 0) + 1;
    this.backlog = [];
    this.backlogSize = 0;
    this.inFlight = 0;
    this.dropped = false;
  }

  // Resolves once xterm.js has parsed everything handed to it.
  settled() {
    return new Promise((resolve) => this.term.write('', resolve));
  }
}
