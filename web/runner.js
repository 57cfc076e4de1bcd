// The interpreter's worker: one per run, started ahead of time, ended at once by Stop.
import { Msg } from './messages.js';

export class Runner {
  // handlers: out(text), log(text), state(name), sound(msg), media(msg), message(msg), ended(), failed(text)
  constructor(handlers, workerUrl = 'worker.js') {
    this.handlers = handlers;
    this.workerUrl = workerUrl;
    this.state = 'idle';
    this.current = null; // the worker of the run on, or of the last run
    this.spare = null;   // a worker loading for the next run
  }

  // A fresh worker, with a promise that settles once its wasm is loaded.
  spawn() {
    const worker = new Worker(this.workerUrl);
    let settle;
    const ready = new Promise((resolve, reject) => { settle = { resolve, reject }; });
    ready.catch(() => {});
    const entry = { worker, ready };
    worker.onmessage = (e) => this.receive(entry, e.data, settle);
    worker.onerror = (e) => {
      entry.failed = true;
      const text = `the interpreter failed: ${e.message || 'its script could not be loaded'}`;
      settle.reject(new Error(text));
      if (this.current === entry && this.active()) this.finish(text);
    };
    return entry;
  }

  // A spare that failed to load is replaced, so a passing fault does not stick.
  prepare() {
    if (!this.spare || this.spare.failed) this.spare = this.spawn();
  }

  active() { return this.state === 'running' || this.state === 'input'; }

  // The run is on (state "running") from the call; getReady() readies the page meanwhile.
  // Resolves once the program has been handed to a loaded worker.
  async start(program, name, getReady) {
    this.stop(null);
    this.prepare();
    const entry = this.spare;
    this.spare = null;
    this.current = entry;
    this.state = 'running';
    this.handlers.state('running');
    try {
      await Promise.all([entry.ready, getReady()]);
    } catch (e) {
      if (this.current === entry && this.active()) this.finish(e.message);
      throw e;
    }
    if (this.current !== entry || !this.active()) throw new Error('the run was stopped before it started');
    entry.worker.postMessage({ type: Msg.start, program, name });
  }

  send(msg) {
    if (this.current && this.active()) this.current.worker.postMessage(msg);
  }

  // Ends the run on at once; text (when not null) says why, in the handlers' failed().
  stop(text) {
    if (!this.current || !this.active()) return false;
    this.finish(text);
    return true;
  }

  finish(text) {
    this.current.worker.terminate();
    this.state = 'ended';
    if (text) this.handlers.failed(text);
    this.handlers.ended();
    this.prepare();
  }

  receive(entry, msg, settle) {
    if (!msg || typeof msg !== 'object') return;
    if (msg.type === Msg.ready) { settle.resolve(); return; }
    // A worker ended by Stop may still have messages on their way: they are dropped.
    if (entry !== this.current || !this.active()) return;
    switch (msg.type) {
      case Msg.out: this.handlers.out(String(msg.text)); break;
      case Msg.log: this.handlers.log(String(msg.text)); break;
      case Msg.state:
        if (msg.state === 'running' || msg.state === 'input') {
          this.state = msg.state;
          this.handlers.state(msg.state);
        }
        break;
      case Msg.sound: this.handlers.sound(msg); break;
      case Msg.media: this.handlers.media(msg); break;
      case Msg.message: this.handlers.message(msg); break;
      case Msg.ended: this.finish(null); break;
      default: break;
    }
  }
}
