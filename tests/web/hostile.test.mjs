// Hostile input: program files of any bytes, huge lines and NULs, too large a file, broken media.
import assert from 'node:assert/strict';
import { addFile, tempFile } from './lib/media-files.mjs';
import {
  assertStillWorks, editorText, openPage, screen, sleep, state, waitForScreen, waitForState,
} from './lib/browser.mjs';
import { serve } from './lib/server.mjs';
import { closeSync, openSync, ftruncateSync } from 'node:fs';

function randomBytes(count, seed) {
  const out = Buffer.alloc(count);
  let x = seed;
  for (let i = 0; i < count; i++) {
    x = (Math.imul(x, 1103515245) + 12345) >>> 0;
    out[i] = x >>> 24;
  }
  return out;
}

const HOSTILE_PROGRAMS = [
  ['random bytes', randomBytes(65536, 7)],
  ['random bytes with line numbers', Buffer.concat(Array.from({ length: 300 },
    (_, i) => Buffer.concat([Buffer.from(`${i * 10} `), randomBytes(40, i), Buffer.from('\n')])))],
  ['NUL bytes between and inside lines', Buffer.from('10 PRINT "A\0B"\0\0\x0020 PRINT 2\0\0 \r\n\0')],
  ['a 4 MB line', Buffer.from(`10 PRINT "${'X'.repeat(4 * 1024 * 1024)}"\n`)],
  ['2001 lines', Buffer.from('10 PRINT 1\n'.repeat(2001)), /2001 lines/],
  ['100 000 open parentheses', Buffer.from(`10 PRINT ${'('.repeat(100000)}1\n`)],
];

export const tests = [
  {
    name: 'any bytes opened as a program and run leave the page working',
    timeout: 240000,
    async run({ page, shot }) {
      for (const [what, bytes, message] of HOSTILE_PROGRAMS) {
        const input = await page.$('#open-input');
        await input.uploadFile(tempFile('hostile.bas', bytes));
        await page.waitForFunction((n) => window.atbasic.program().length === n, { timeout: 20000 }, bytes.length);
        await page.click('#run');
        // It ends with a report or keeps running; either way Stop ends it and the page goes on.
        await page.waitForFunction(() => ['input', 'ended'].includes(window.atbasic.state()), { timeout: 10000 })
          .catch(() => {});
        if (what === 'random bytes') await shot(page, 'hostile');
        if (message) {
          // The refusal comes as a message box, shown in the page.
          await page.waitForFunction(() => document.getElementById('message').open, { timeout: 5000 });
          assert.match(await page.$eval('#message-text', (e) => e.textContent), message, what);
          await page.click('#message-ok');
        }
        if ((await state(page)) !== 'ended') await page.click('#stop');
        await waitForState(page, 'ended', 2000).catch(async (e) => {
          throw new Error(`${what}: ${e.message}; status: ${await page.$eval('#status', (s) => s.textContent)}`);
        });
        await assertStillWorks(page);
        assert.deepEqual(page.errors, [], what);
      }
    },
  },
  {
    name: 'output faster than the terminal can show neither breaks the page nor lands on the next run',
    timeout: 90000,
    async run({ page }) {
      // Long enough for a worker at full speed to get 50 MB ahead, where xterm.js gives up.
      for (const [program, ms] of [['10 PRINT #2000000000,1\n', 8000], ['10 PRINT "FLOOD",\n20 GOTO 10\n', 3000],
        ['10 A=TAB(2147483647)\n', 3000]]) {
        await page.evaluate((p) => window.atbasic.run(p), program);
        await sleep(ms);
        assert.equal(await state(page), 'running', program);
        await page.click('#stop');
        await waitForState(page, 'ended', 2000);
        await assertStillWorks(page);
      }
    },
  },
  {
    name: 'an interpreter that cannot be loaded makes Run say so, and the page goes on',
    async run({ browser, site }) {
      const server = await serve(site, { hidden: ['/worker.js'] });
      const page = await openPage(browser, server.url);
      try {
        await page.evaluate(() => window.atbasic.load('10 PRINT 1\n'));
        await page.click('#run');
        await page.waitForFunction(() => document.getElementById('status').className === 'error', { timeout: 10000 });
        assert.match(await page.$eval('#status', (e) => e.textContent), /could not start: the interpreter failed/);
        assert.equal(await state(page), 'ended');
        assert.equal((await screen(page)).filter((row) => row.includes('interpreter failed')).length, 1);
        const second = await page.evaluate(() => window.atbasic.run('10 PRINT 2\n').then(() => 'started', (e) => e.message));
        assert.match(second, /interpreter failed/);
        assert.deepEqual(page.errors, []);
      } finally {
        await page.close();
        server.close();
      }
    },
  },
  {
    name: 'a reader that cannot be loaded leaves the editor plain and says so; programs still run',
    async run({ browser, site }) {
      const server = await serve(site, { hidden: ['/atbasic-reader.mjs'] });
      const page = await openPage(browser, server.url);
      try {
        assert.match(await page.$eval('#status', (e) => e.textContent), /The editor cannot read programs in this browser/);
        await page.evaluate(() => window.atbasic.load('10 PRINT "PLAIN"\n20 A=(\n'));
        assert.equal(await page.$$eval('#editor [class^="cm-bas-"]', (e) => e.length), 0);
        const checked = await page.evaluate(() => window.atbasic.check().then(() => 'checked', (e) => e.message));
        assert.match(checked, /reader could not be loaded/);
        await page.evaluate(() => window.atbasic.run());
        await waitForScreen(page, 'PLAIN');
        await waitForScreen(page, 'WHAT?');
        assert.equal((await page.evaluate(() => window.atbasic.lastError())).kind, 'WHAT?');
      } finally {
        await page.close();
        server.close();
      }
    },
  },
  {
    name: 'a worker that cannot start blocking gives way to one that waits through the browser, and the page says so',
    async run({ browser, site }) {
      const server = await serve(site, { hidden: ['/worker.js?waits=blocking'] });
      const page = await openPage(browser, server.url);
      try {
        await page.waitForFunction(() => document.getElementById('status').className === 'error', { timeout: 10000 });
        assert.match(await page.$eval('#status', (e) => e.textContent), /could not run blocking .* the slower way/);
        await page.evaluate(() => window.atbasic.run('10 PRINT "FELL BACK"\n'));
        await waitForScreen(page, 'FELL BACK');
        assert.equal(await page.evaluate(() => window.atbasic.waits()), 'jspi');
        await waitForState(page, 'input');
        await page.keyboard.press('Enter');
        await waitForState(page, 'ended');
        assert.deepEqual(page.errors, []);
      } finally {
        await page.close();
        server.close();
      }
    },
  },
  {
    name: 'a program file larger than 64 MB is refused with a message',
    async run({ page }) {
      const file = tempFile('huge.bas', Buffer.alloc(0));
      const fd = openSync(file, 'r+');
      ftruncateSync(fd, 64 * 1024 * 1024 + 1);
      closeSync(fd);
      await page.evaluate(() => window.atbasic.load('10 PRINT 1\n'));
      const input = await page.$('#open-input');
      await input.uploadFile(file);
      await page.waitForFunction(() => document.getElementById('status').className === 'error', { timeout: 10000 });
      assert.match(await page.$eval('#status', (e) => e.textContent), /huge\.bas is 67108865 bytes/);
      assert.equal(await editorText(page), '10 PRINT 1\n');
      await assertStillWorks(page);
    },
  },
  {
    name: 'media files that are no sound or movie leave their slots empty and the run goes on',
    async run({ page }) {
      for (const name of ['wav1.wav', 'mov1', 'wav15.wav', 'mov9']) await addFile(page, name, Buffer.from([0, 1, 2, 3, 255]));
      await addFile(page, 'wav2.wav', Buffer.alloc(0));
      await page.evaluate(() => window.atbasic.run(
        '10 A=WAV(1)+BGM(1)+PLAY(1)+WAV(15)+PLAY(9)+WAV(2)\n20 A=WAIT(500)\n30 A=PLAY(-1)+WAV(-1)+BGM(-15)\n40 PRINT "SURVIVED"\n'));
      await waitForScreen(page, 'SURVIVED');
      await sleep(200);
      assert.deepEqual(await page.$$eval('video', (v) => v.filter((e) => !e.hidden).length), 0);
      await waitForState(page, 'input');
      await page.keyboard.press('Enter');
      await waitForState(page, 'ended');
    },
  },
];
