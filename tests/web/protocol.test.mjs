// The messages between the page and its workers (the interpreter's, and the checking's), both
// ways, against their lists in messages.js: every message is of a listed type and has exactly the
// fields listed for it (those marked "?" may be left out).
import assert from 'node:assert/strict';
import { addFile, sineWav } from './lib/media-files.mjs';
import { waitForScreen, waitForState } from './lib/browser.mjs';

// Put into the page before its scripts run: every message a worker sends the page, kept. (What
// the page sends its workers is kept by the tests' own recorder, as __sentToWorkers.)
function recordWorkerReplies() {
  window.__fromWorkers = [];
  const slot = Object.getOwnPropertyDescriptor(Worker.prototype, 'onmessage');
  Object.defineProperty(Worker.prototype, 'onmessage', {
    configurable: true,
    get() { return slot.get.call(this); },
    set(handler) {
      slot.set.call(this, (e) => {
        window.__fromWorkers.push(e.data);
        return handler(e);
      });
    },
  });
}

// What the page says to the worker, and what the worker says back, in a run that does everything
// there is to say: output, a typed line, keys, a sound and a movie, breakpoints, a pause, a step,
// other cells while paused, Continue, an error.
const PROGRAM = `10 PRINT "GO";X=WAV(1)+BGM(2)
20 INPUT "NAME"A
30 X=VKEY(37)+WAIT(50)
40 X=1
50 Y=2
60 PRINT "AT 60"
70 PRINT 1/0
`;

function mismatches(messages, listed, direction) {
  const found = [];
  for (const message of messages) {
    const fields = listed[message?.type];
    if (!fields) {
      found.push(`${direction}: a message of no listed type: ${JSON.stringify(message)}`);
      continue;
    }
    const named = fields.map((f) => f.replace(/\?$/, ''));
    const required = fields.filter((f) => !f.endsWith('?'));
    const sent = Object.keys(message).filter((k) => k !== 'type');
    const unlisted = sent.filter((k) => !named.includes(k));
    const missing = required.filter((k) => !sent.includes(k));
    if (unlisted.length || missing.length) {
      found.push(`${direction} ${message.type}: unlisted ${unlisted.join(',') || '-'}, missing ${missing.join(',') || '-'}`);
    }
  }
  return found;
}

export const tests = [
  {
    name: 'every message either way is of a listed type with exactly its listed fields',
    timeout: 90000,
    async run({ page, url }) {
      await page.evaluateOnNewDocument(recordWorkerReplies);
      // Posted messages, which the recorders see: a worker that blocks takes the same ones through
      // shared memory (shared-ring.js, tested on its own).
      await page.goto(`${url}?waits=jspi`, { waitUntil: 'load' });
      await page.waitForFunction(() => window.atbasic !== undefined, { timeout: 10000 });
      await addFile(page, 'wav1.wav', sineWav({ seconds: 0.3 }));
      await addFile(page, 'mov2', sineWav({ seconds: 0.3 }));
      await page.evaluate((p) => window.atbasic.load(p), PROGRAM);
      await page.evaluate(() => window.atbasic.breakpoints([40]));
      await page.click('#run');
      await waitForState(page, 'input');
      await page.keyboard.type('BOB\n');
      await page.keyboard.down('ArrowLeft');
      await waitForState(page, 'paused');
      await page.keyboard.up('ArrowLeft');
      await page.evaluate(() => window.atbasic.step());
      await waitForState(page, 'paused');
      await page.$eval('#watch [data-part="count"]', (e) => { e.value = '3'; e.dispatchEvent(new Event('change')); });
      await page.waitForFunction(() => window.atbasic.inspect()?.cells.values.length === 3, { timeout: 5000 });
      await page.evaluate(() => window.atbasic.breakpoints([]));
      await page.evaluate(() => window.atbasic.resume());
      await waitForScreen(page, 'AT 60');
      await waitForScreen(page, 'HOW?');
      await page.keyboard.press('Enter');
      await waitForState(page, 'ended');

      // The interpreter's worker and the checking's worker, each with its own list.
      const { listed, toWorker, toPage } = await page.evaluate(async () => {
        const { MESSAGES, CHECK_MESSAGES } = await import('./messages.js');
        return {
          listed: Object.fromEntries(['toWorker', 'toPage'].map((way) => [way, { ...MESSAGES[way], ...CHECK_MESSAGES[way] }])),
          toWorker: window.__sentToWorkers,
          toPage: window.__fromWorkers,
        };
      });
      assert.deepEqual([...mismatches(toWorker, listed.toWorker, 'to the worker'),
        ...mismatches(toPage, listed.toPage, 'to the page')], []);
      // The run said all it had to say: every type the test set out to make was sent.
      const types = (messages) => new Set(messages.map((m) => m.type));
      for (const type of ['start', 'key', 'data', 'ack', 'breakpoints', 'step', 'resume', 'cells', 'check']) {
        assert.ok(types(toWorker).has(type), `no ${type} message was sent to the worker`);
      }
      for (const type of ['ready', 'state', 'out', 'sound', 'media', 'paused', 'view', 'resumed', 'runError', 'ended']) {
        assert.ok(types(toPage).has(type), `no ${type} message was sent to the page`);
      }
    },
  },
];
