// The ring that carries the page's messages to a worker that blocks: every message arrives once,
// whole and in order, across the ring's end; a message with no room is lost and said to be; a
// blocked reader wakes at a write, or when its time is up. Run by node --test.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Worker } from 'node:worker_threads';
import { SharedRing } from '../../../web/shared-ring.js';

const HEADER = 16;

function take(ring) {
  const got = [];
  const lost = ring.take((m) => got.push(m));
  return { got, lost };
}

test('messages come whole and in order, across the end of a small ring, each once', () => {
  const writer = new SharedRing(new SharedArrayBuffer(HEADER + 256));
  const reader = new SharedRing(writer.memory);
  const sent = [];
  for (let round = 0; round < 200; round++) {
    // Texts of every length up to the room there is, with characters of several bytes.
    const message = { type: 'data', text: 'é'.repeat(round % 11), n: round };
    assert.equal(writer.send(message), true);
    sent.push(message);
    if (round % 3 === 2) assert.deepEqual(take(reader), { got: sent.splice(0), lost: false });
  }
  assert.deepEqual(take(reader), { got: sent, lost: false });
  assert.deepEqual(take(reader), { got: [], lost: false });
});

test('a message with no room is lost, the reader is told once, and later ones come', () => {
  const writer = new SharedRing(new SharedArrayBuffer(HEADER + 64));
  const reader = new SharedRing(writer.memory);
  assert.equal(writer.send({ type: 'data', text: 'x'.repeat(30) }), true);
  assert.equal(writer.send({ type: 'data', text: 'y'.repeat(30) }), false);
  assert.deepEqual(take(reader), { got: [{ type: 'data', text: 'x'.repeat(30) }], lost: true });
  assert.equal(writer.send({ type: 'keysUp' }), true);
  assert.deepEqual(take(reader), { got: [{ type: 'keysUp' }], lost: false });
});

// A reader on a thread of its own, blocked as the page's worker blocks.
const READER = `
import { workerData, parentPort } from 'node:worker_threads';
import { SharedRing } from ${JSON.stringify(new URL('../../../web/shared-ring.js', import.meta.url).href)};
const ring = new SharedRing(workerData.memory);
const got = [];
const started = performance.now();
let waits = 0;
while (got.length < workerData.count && performance.now() - started < workerData.limit) {
  const signal = ring.signal();
  ring.take((m) => got.push(m));
  if (got.length < workerData.count) {
    ring.waitAfter(signal, workerData.timeout);
    waits++;
  }
}
parentPort.postMessage({ got, waits, waited: performance.now() - started });
`;

// Takes count messages, waiting at most timeout ms at a time, and gives up after limit ms.
function reader(memory, count, timeout, limit = 20000) {
  const worker = new Worker(new URL(`data:text/javascript,${encodeURIComponent(READER)}`), {
    workerData: { memory, count, timeout, limit },
  });
  return new Promise((resolve, reject) => {
    worker.once('message', (m) => { resolve(m); worker.terminate(); });
    worker.once('error', reject);
  });
}

test('a blocked reader wakes at each write, and takes many writes in order', async () => {
  const writer = new SharedRing();
  const done = reader(writer.memory, 2000, Infinity);
  for (let i = 0; i < 2000; i++) {
    writer.send({ type: 'key', scan: i % 256, down: i % 2 === 0 });
    if (i % 100 === 0) await new Promise((r) => setTimeout(r, 1));
  }
  const { got } = await done;
  assert.equal(got.length, 2000);
  got.forEach((m, i) => assert.deepEqual(m, { type: 'key', scan: i % 256, down: i % 2 === 0 }));
});

test('a reader that waits with a timeout goes on when it is up, with nothing written', async () => {
  const { got, waits, waited } = await reader(new SharedRing().memory, 1, 200, 1000);
  // Each wait lasted its 200 ms: five or so in the second the reader gave itself, not thousands
  // (a wait that returns at once) nor one (a wait that ignores its time).
  assert.deepEqual(got, []);
  assert.ok(waits >= 2 && waits <= 6, `${waits} waits in ${waited} ms`);
});
