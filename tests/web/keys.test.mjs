// The keyboard as VKEY sees it: held keys, modifiers, release on key up, blur and hidden page.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { editorText, run, sleep, waitForScreen, waitForState } from './lib/browser.mjs';
import { EVERY_ENGINE } from './lib/engines.mjs';

// keys.bas shows "K" and VKEY of: 16 (left Shift), 17 (Ctrl), 38 (Up), 65 (A), 123 (F12).
const program = readFileSync(new URL('fixtures/keys.bas', import.meta.url), 'latin1');
const NONE = 'K00000';

async function startPolling(page) {
  await run(page, program);
  await waitForScreen(page, NONE);
}

// Only the shown states: whether the worker echoes typed text while no line is read is its own affair.
const row0 = (page) => page.evaluate(() => window.atbasic.screen()[0].slice(0, 6));

// The key (puppeteer's name, i.e. its KeyboardEvent.code) and what the program then shows.
const HELD = [
  ['ShiftLeft', 'K10000'],
  ['ControlLeft', 'K01000'],
  ['ArrowUp', 'K00100'],
  ['KeyA', 'K00010'],
  ['F12', 'K00001'],
];

export const tests = [
  {
    name: 'a held key reads as held for two seconds, through auto-repeat, and comes up on release',
    engines: EVERY_ENGINE,
    timeout: 90000,
    async run({ page }) {
      await startPolling(page);
      for (const [key, shown] of HELD) {
        await page.keyboard.down(key);
        await waitForScreen(page, shown, 5000);
        // Held for two seconds, with auto-repeat keydowns along the way: never seen up.
        const start = Date.now();
        let repeats = 0;
        while (Date.now() - start < 2000) {
          if (++repeats % 4 === 0) await page.keyboard.down(key);
          assert.equal(await row0(page), shown, `${key} held for ${Date.now() - start} ms`);
          await sleep(50);
        }
        await page.keyboard.up(key);
        await waitForScreen(page, NONE, 5000);
      }
    },
  },
  {
    name: 'VKEY(16) is the left Shift only; several keys read at once',
    // Chromium only: through WebDriver, Firefox takes the second Shift down for the first one's
    // auto-repeat, and WebKitWebDriver hangs on it.
    async run({ page }) {
      await startPolling(page);
      await page.keyboard.down('ShiftRight');
      await page.keyboard.down('KeyA');
      await page.keyboard.down('ArrowUp');
      // Up and A show only after the right Shift went down: it never reads as VKEY(16).
      await waitForScreen(page, 'K00110', 5000);
      await sleep(300);
      assert.equal(await row0(page), 'K00110');
      await page.keyboard.down('ShiftLeft');
      await waitForScreen(page, 'K10110', 5000);
      for (const key of ['ShiftRight', 'KeyA', 'ArrowUp', 'ShiftLeft']) await page.keyboard.up(key);
      await waitForScreen(page, NONE, 5000);
    },
  },
  {
    name: 'a quick tap is seen by each of several VKEYs in turn, and by WAIT(0)',
    engines: EVERY_ENGINE,
    async run({ page }) {
      // Each VKEY takes a snapshot of its own: a tap must outlast the looks
      // at other keys before the one at Esc.
      await run(page, '10 A=WAIT(0)\n20 PRINT "WOKE"\n30 IF VKEY(37)+VKEY(38)+VKEY(39)+VKEY(40) GOTO 30\n'
        + '40 IF VKEY(27)=0 GOTO 30\n50 PRINT "ESC"\n');
      await sleep(300);
      await page.keyboard.press('KeyQ');
      await waitForScreen(page, 'WOKE', 5000);
      await sleep(200);
      // Down and up in one task: the worker gets both at the same turn.
      await page.evaluate(() => {
        for (const type of ['keydown', 'keyup']) window.dispatchEvent(new KeyboardEvent(type, { code: 'Escape', key: 'Escape' }));
      });
      await waitForScreen(page, 'ESC', 5000);
    },
  },
  ...[
    ['the window loses the focus', () => window.dispatchEvent(new Event('blur'))],
    ['the page is hidden', () => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }],
  ].map(([when, lose]) => ({
    name: `every held key comes up when ${when}`,
    engines: EVERY_ENGINE,
    async run({ page }) {
      await startPolling(page);
      await page.keyboard.down('ShiftLeft');
      await page.keyboard.down('KeyA');
      await waitForScreen(page, 'K10010', 5000);
      await page.evaluate(lose);
      await waitForScreen(page, NONE, 5000);
      // Still held as far as the browser knows: the release that follows changes nothing.
      await page.keyboard.up('KeyA');
      await page.keyboard.up('ShiftLeft');
      await sleep(200);
      assert.equal(await row0(page), NONE);
    },
  })),
  {
    name: 'keys a program polls do not scroll or navigate while it runs; the page is usable when idle',
    engines: EVERY_ENGINE,
    async run({ page }) {
      await page.evaluate(() => {
        window.__prevented = {};
        window.addEventListener('keydown', (e) => { window.__prevented[e.code] = e.defaultPrevented; }, true);
      });
      const keys = ['ArrowDown', 'Space', 'PageDown', 'End', 'Tab', 'Backspace', 'F5', 'F1'];
      await startPolling(page);
      for (const key of keys) await page.keyboard.press(key);
      const prevented = await page.evaluate(() => window.__prevented);
      for (const key of keys) assert.equal(prevented[key], true, `${key} while running`);
      await page.click('#stop');
      await waitForState(page, 'ended');
      // Idle: the editor takes those keys as usual.
      await page.evaluate(() => window.atbasic.load(''));
      await page.click('#editor .cm-content');
      await page.keyboard.type('10 PRINT 1');
      await page.keyboard.press('Backspace');
      await page.keyboard.press('Space');
      assert.equal(await editorText(page), '10 PRINT  ');
    },
  },
];
