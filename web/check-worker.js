// The editor's checking off the page's thread: a program read by the interpreter's reader in a
// worker of its own, so that checking a long program never holds up typing or a run.
import { loadReader, readProgram } from './reader.js';

const ready = loadReader();

// {id, bytes, encoding}: answered with {id, findings} (readProgram's).
self.onmessage = async ({ data: { id, bytes, encoding } }) => {
  await ready;
  self.postMessage({ id, findings: readProgram(bytes, encoding).findings });
};
