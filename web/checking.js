// Checking a program as a run would read it, with nothing run: the findings of the interpreter's
// reader (readProgram in reader.js), worked out in a worker (check-worker.js), or on this thread
// where the browser has no worker of modules.
import { CHECK_MESSAGES } from './messages.js';
import { readProgram, readerLoaded } from './reader.js';

const [CHECK] = Object.keys(CHECK_MESSAGES.toWorker);

export class ProgramChecker {
  constructor() {
    this.asked = new Map();  // the answers awaited, by request
    this.next = 1;
    try {
      this.worker = new Worker(new URL('./check-worker.js', import.meta.url), { type: 'module' });
      this.worker.onmessage = ({ data: { id, findings } }) => {
        this.asked.get(id)?.(findings);
        this.asked.delete(id);
      };
    } catch {
      this.worker = null;
    }
  }

  // A promise of the findings for a program file's bytes shown in encoding.
  check(bytes, encoding) {
    if (!readerLoaded()) return Promise.reject(new Error('the interpreter\'s reader could not be loaded here'));
    if (!this.worker) return Promise.resolve(readProgram(bytes, encoding).findings);
    const id = this.next++;
    return new Promise((resolve) => {
      this.asked.set(id, resolve);
      this.worker.postMessage({ type: CHECK, id, bytes, encoding });
    });
  }
}
