// The editor's checking off the page's thread: a program read by the interpreter's reader in a
// worker of its own, so that checking a long program never holds up typing or a run.
import { CHECK_MESSAGES } from './messages.js';
import { loadReader, readProgram } from './reader.js';

// (Where it cannot be loaded the page has none either, and asks nothing.)
const ready = loadReader().catch(() => {});
const [CHECKED] = Object.keys(CHECK_MESSAGES.toPage);

self.onmessage = async ({ data: { id, bytes, encoding } }) => {
  await ready;
  self.postMessage({ type: CHECKED, id, findings: readProgram(bytes, encoding).findings });
};
