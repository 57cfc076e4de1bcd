// Shared links: the program's bytes survive the round trip; bad links give a message and an empty editor.
import assert from 'node:assert/strict';
import { deflateRawSync } from 'node:zlib';
import { tempFile } from './lib/media-files.mjs';
import {
  assertStillWorks, editorText, openPage, sleep, state, waitForScreen, waitForState,
} from './lib/browser.mjs';
import { EVERY_ENGINE } from './lib/engines.mjs';

const ascii = (text) => [...Buffer.from(text, 'latin1')];
const HELLO_SJIS = [0x82, 0xb1, 0x82, 0xf1, 0x82, 0xc9, 0x82, 0xbf, 0x82, 0xcd]; // こんにちは
const MEGABYTE = 1024 * 1024;

// Each program and a text its editor must show.
const PROGRAMS = [
  ['CR LF line ends', ascii('10 PRINT "HELLO"\r\n20 PRINT 1+2\r\n'), 'PRINT 1+2'],
  ['Shift-JIS text', [...ascii('10 PRINT "'), ...HELLO_SJIS, ...ascii('"\r\n20 PRINT "\\"\r\n')], 'こんにちは'],
  ['UTF-8 text', [...Buffer.from('10 PRINT "héllo ✓"\n', 'utf8')], 'héllo ✓'],
  ['no bytes at all', [], ''],
  ['exactly one megabyte', ascii(`10 REM ${'A'.repeat(MEGABYTE - 8)}\n`), 'REM AAAA'],
];

const b64url = (bytes) => Buffer.from(bytes).toString('base64url');

const BAD_LINKS = [
  ['an empty code', '#code=', /not base64url/],
  ['characters outside base64url', '#code=ab+c/d==', /not base64url/],
  ['a cut base64 group', '#code=AAAAA', /not base64url/],
  ['bytes that are no DEFLATE stream', `#code=${b64url(Buffer.alloc(40, 0xff))}`, /not a compressed program/],
  ['a DEFLATE stream cut short',
    `#code=${b64url(deflateRawSync(Buffer.from('10 PRINT 1\n'.repeat(200))).subarray(0, 12))}`,
    /not a compressed program/],
  ['bytes after the DEFLATE stream',
    `#code=${b64url(Buffer.concat([deflateRawSync(Buffer.from('10 PRINT 1\n')), Buffer.from('junk')]))}`,
    /not a compressed program/],
  ['one byte more than a megabyte', `#code=${b64url(deflateRawSync(Buffer.alloc(MEGABYTE + 1, 65)))}`,
    /larger than 1048576 bytes/],
  ['a small link that inflates to 256 MB', `#code=${b64url(deflateRawSync(Buffer.alloc(256 * MEGABYTE)))}`,
    /larger than 1048576 bytes/],
];

const programBytes = (page) => page.evaluate(() => [...window.atbasic.program()]);

async function openFileInPage(page, bytes) {
  const file = tempFile('shared.bas', Buffer.from(bytes));
  const input = await page.$('#open-input');
  await input.uploadFile(file);
  await page.waitForFunction((n) => window.atbasic.program().length === n && document.getElementById('status')
    .textContent.startsWith('Opened shared.bas'), { timeout: 10000 }, bytes.length);
}

export const tests = [
  {
    name: 'Share puts the program into the link, and the link opens the same bytes, ready but not run',
    timeout: 120000,
    async run({ page, browser, shot }) {
      for (const [what, bytes, shown] of PROGRAMS) {
        await openFileInPage(page, bytes);
        await page.click('#share');
        await page.waitForFunction(() => document.getElementById('status').textContent.includes('in the clipboard'),
          { timeout: 10000 });
        assert.equal(await page.$eval('#share-bar', (e) => e.hidden), false);
        const link = await page.$eval('#share-link', (e) => e.value);
        assert.match(link, /^http:\/\/127\.0\.0\.1:\d+\/#code=[A-Za-z0-9_-]+$/, what);
        assert.equal(page.url(), link, `${what}: the page's own address`);
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link, `${what}: clipboard`);
        if (what === 'Shift-JIS text') await shot(page, 'share');

        const opened = await openPage(browser, link);
        try {
          await opened.waitForFunction((n) => window.atbasic.program().length === n, { timeout: 10000 }, bytes.length);
          assert.deepEqual(await programBytes(opened), bytes, what);
          assert.ok((await editorText(opened)).includes(shown), `${what}: the editor shows ${shown}`);
          await sleep(300);
          assert.equal(await state(opened), 'idle', `${what}: not run by opening`);
          // Run sends the worker exactly these bytes.
          await opened.click('#run');
          await opened.waitForFunction(() => window.__sentToWorkers.some((m) => m.type === 'start'), { timeout: 15000 });
          const sent = await opened.evaluate(() => [...window.__sentToWorkers.find((m) => m.type === 'start').program]);
          assert.deepEqual(sent, bytes, `${what}: the bytes run`);
          await opened.evaluate(() => window.atbasic.stop());
        } finally {
          await opened.close();
        }
      }
    },
  },
  {
    name: 'a #code= link opens its program in the editor, ready; Run runs it',
    engines: EVERY_ENGINE,
    async run({ page, url }) {
      const [, bytes, shown] = PROGRAMS.find(([what]) => what === 'Shift-JIS text');
      await page.goto('about:blank');
      await page.goto(`${url}#code=${b64url(deflateRawSync(Buffer.from(bytes)))}`);
      await page.waitForFunction((n) => window.atbasic?.program().length === n, { timeout: 10000 }, bytes.length);
      assert.deepEqual(await programBytes(page), bytes);
      assert.ok((await editorText(page)).includes(shown), `the editor shows ${shown}`);
      await sleep(300);
      assert.equal(await state(page), 'idle', 'not run by opening');
      await page.click('#run');
      await waitForScreen(page, shown);
      await waitForState(page, 'input');
      await page.keyboard.press('Enter');
      await waitForState(page, 'ended');
    },
  },
  {
    name: 'a link opened in a page already open (hashchange) replaces the editor\'s program',
    engines: EVERY_ENGINE,
    async run({ page, url }) {
      const first = ascii('10 PRINT "FIRST"\n');
      const second = [...ascii('10 PRINT "'), ...HELLO_SJIS, ...ascii('"\n')];
      await page.goto(`${url}#code=${b64url(deflateRawSync(Buffer.from(first)))}`);
      await page.waitForFunction(() => window.atbasic?.program().length === 17, { timeout: 10000 });
      await page.evaluate((h) => { location.hash = h; }, `#code=${b64url(deflateRawSync(Buffer.from(second)))}`);
      await page.waitForFunction(() => window.atbasic.editor.state.doc.toString().includes('こんにちは'),
        { timeout: 10000 });
      assert.deepEqual(await programBytes(page), second);
      assert.equal(await state(page), 'idle');
    },
  },
  {
    name: 'bad links show a message and an empty editor, and the page goes on working',
    timeout: 150000,
    async run({ browser, url, shot }) {
      for (const [what, hash, message] of BAD_LINKS) {
        const page = await openPage(browser, url + hash);
        try {
          await page.waitForFunction(() => document.getElementById('status').className === 'error', { timeout: 20000 });
          const status = await page.$eval('#status', (e) => e.textContent);
          assert.match(status, message, what);
          assert.equal(await editorText(page), '', what);
          assert.deepEqual(await programBytes(page), [], what);
          if (what === 'an empty code') await shot(page, 'bad-link');
          await assertStillWorks(page);
          assert.deepEqual(page.errors, [], what);
        } finally {
          await page.close();
        }
      }
    },
  },
];
