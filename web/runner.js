// The interpreter's worker: one per run, started ahead of time, ended at once by Stop.
import { Msg, RunState, WaitsBy } from './messages.js';
import { SharedRing } from './shared-ring.js';

// How this page's workers should keep a run's stack while it waits: as its address asks
// (?waits=blocking, jspi or asyncify), else blocking where the page is cross-origin isolated, else
// as each worker finds best (null).
export function waitsForPage(search = location.search) {
  const asked = new URLSearchParams(search).get('waits');
  if (Object.hasOwn(WaitsBy, asked ?? '')) return asked;
  const canBlock = globalThis.crossOriginIsolated === true && typeof SharedArrayBuffer === 'function';
  return canBlock ? WaitsBy.blocking : null;
}

export class Runner {
  // handlers: out(text), log(text), state(name), sound(msg), media(msg), message(msg), ended(), failed(text),
  // paused(view), view(view), resumed(), runError({kind, line, index, column}), fellBack(text) when workers
  // cannot block here after all. waits: what to ask the workers for (WaitsBy, or null: nothing, as for a
  // worker made from a Blob, whose address takes no query).
  constructor(handlers, { workerUrl = 'worker.js', waits = null } = {}) {
    this.handlers = handlers;
    this.workerUrl = workerUrl;
    this.waits = waits;
    this.state = RunState.idle;
    this.current = null; // the worker of the current run, or of the last run
    this.spare = null;   // a worker loading for the next run
  }

  // A fresh worker, with a promise that settles once its wasm is loaded. Blocking, the page's
  // messages go to it through a ring in memory they share.
  spawn() {
    const asked = this.waits;
    const worker = new Worker(asked ? `${this.workerUrl}?waits=${asked}` : this.workerUrl);
    let settle;
    const ready = new Promise((resolve, reject) => { settle = { resolve, reject }; });
    ready.catch(() => {});
    const entry = { worker, ready, waits: null, ring: null };
    worker.onmessage = (e) => this.receive(entry, e.data, settle);
    worker.onerror = (e) => {
      entry.failed = true;
      const text = `the interpreter failed: ${e.message || 'its script could not be loaded'}`;
      settle.reject(new Error(text));
      // A worker that could not start blocking: the next ones wait the other way.
      if (asked === WaitsBy.blocking && this.waits === WaitsBy.blocking) {
        this.waits = null;
        this.handlers.fellBack?.(text);
      }
      if (this.current === entry && this.active()) this.finish(text);
    };
    return entry;
  }

  // How the workers keep a run's stack while it waits (WaitsBy): the current one's, else the spare's
  // once it is loaded; null before either says.
  waitsBy() { return this.current?.waits ?? this.spare?.waits ?? null; }

  // A spare that failed to load is replaced, so a passing fault does not stick.
  prepare() {
    if (!this.spare || this.spare.failed) this.spare = this.spawn();
  }

  active() {
    return this.state === RunState.running || this.state === RunState.input || this.state === RunState.paused;
  }

  // The run is on (RunState.running) from the call; getReady() readies the page meanwhile.
  // Resolves once the program has been handed to a loaded worker. breakpoints: the line numbers
  // to stop at; cells: the @ cells a stop shows, [from, count].
  async start(program, name, getReady, breakpoints = [], cells = [0, 0]) {
    this.stop(null);
    this.prepare();
    const entry = this.spare;
    this.spare = null;
    this.current = entry;
    this.setState(RunState.running);
    try {
      await Promise.all([entry.ready, getReady()]);
    } catch (e) {
      if (this.current === entry && this.active()) this.finish(e.message);
      throw e;
    }
    if (this.current !== entry || !this.active()) throw new Error('the run was stopped before it started');
    // The cells first, so that a stop at the first statement shows them.
    entry.worker.postMessage({ type: Msg.cells, from: cells[0], count: cells[1] });
    const start = { type: Msg.start, program, name, breakpoints };
    if (entry.ring) start.shared = entry.ring.memory;
    entry.worker.postMessage(start);
  }

  send(msg) {
    if (!this.current || !this.active()) return;
    if (this.current.ring) this.current.ring.send(msg);
    else this.current.worker.postMessage(msg);
  }

  setState(state) {
    this.state = state;
    this.handlers.state(state);
  }

  // The debugger's requests: each true when the run was in a state to take it.
  pause() {
    if (this.state !== RunState.running && this.state !== RunState.input) return false;
    this.send({ type: Msg.pause });
    return true;
  }

  // Other @ cells for the views; a paused run sends a view of the same stop.
  cells(from, count) { this.send({ type: Msg.cells, from, count }); }

  step() { return this.goOn(Msg.step); }

  resume() { return this.goOn(Msg.resume); }

  // A paused run runs on: the page counts it running until it stops again or asks for a line.
  goOn(type) {
    if (this.state !== RunState.paused) return false;
    this.send({ type });
    this.setState(RunState.running);
    return true;
  }

  // Ends the current run at once; text (when not null) says why, in the handlers' failed().
  stop(text) {
    if (!this.current || !this.active()) return false;
    this.finish(text);
    return true;
  }

  finish(text) {
    this.current.worker.terminate();
    this.state = RunState.ended;
    if (text) this.handlers.failed(text);
    this.handlers.ended();
    this.prepare();
  }

  receive(entry, msg, settle) {
    if (!msg || typeof msg !== 'object') return;
    if (msg.type === Msg.ready) {
      entry.waits = msg.waits;
      if (msg.waits === WaitsBy.blocking) entry.ring = new SharedRing();
      settle.resolve();
      return;
    }
    // A worker ended by Stop may still have messages on their way: they are dropped.
    if (entry !== this.current || !this.active()) return;
    switch (msg.type) {
      case Msg.out: this.handlers.out(String(msg.text)); break;
      case Msg.log: this.handlers.log(String(msg.text)); break;
      case Msg.state:
        if (msg.state === RunState.running || msg.state === RunState.input) this.setState(msg.state);
        break;
      case Msg.sound: this.handlers.sound(msg); break;
      case Msg.media: this.handlers.media(msg); break;
      case Msg.message: this.handlers.message(msg); break;
      case Msg.paused:
        this.setState(RunState.paused);
        this.handlers.paused(msg.view);
        break;
      // A view of a stop that Step or Continue has left meanwhile is of no use.
      case Msg.view: if (this.state === RunState.paused) this.handlers.view(msg.view); break;
      case Msg.resumed: this.handlers.resumed(); break;
      case Msg.runError: this.handlers.runError(msg); break;
      case Msg.ended: this.finish(null); break;
      default: break;
    }
  }
}
