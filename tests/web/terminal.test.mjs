// The terminal: output placed and coloured by LOC and COL, typed lines for INPUT, and Stop.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import {
  assertStillWorks, editorText, run, screen, sleep, state, waitForScreen, waitForState,
} from './lib/browser.mjs';
import { EVERY_ENGINE } from './lib/engines.mjs';

const fixture = (name) => readFileSync(new URL(`fixtures/${name}`, import.meta.url), 'latin1');

// The character and palette colours of one cell of the screen (not of the scrollback).
function cellAt(page, x, y) {
  return page.evaluate((cx, cy) => {
    const buffer = window.atbasic.terminal.buffer.active;
    const cell = buffer.getLine(buffer.baseY + cy).getCell(cx);
    return {
      char: cell.getChars(),
      fg: cell.isFgPalette() ? cell.getFgColor() : null,
      bg: cell.isBgPalette() ? cell.getBgColor() : null,
    };
  }, x, y);
}

// COL's attribute: bit 0 blue, bit 1 green, bit 2 red, bit 3 bright; the ANSI palette has red
// at 1 and blue at 4, bright at 8 and up.
const COLOURED_CELLS = [
  { x: 10, y: 5, char: 'H', fg: 11, bg: 4 },  // COL(30): yellow on blue
  { x: 11, y: 5, char: 'I', fg: 11, bg: 4 },
  { x: 0, y: 10, char: 'A', fg: 15, bg: 4 },  // COL(31): white on blue
  { x: 1, y: 10, char: 'B', fg: 7, bg: 9 },   // COL(199): light grey on bright red
  { x: 2, y: 10, char: 'C', fg: 10 },         // COL(10): bright green
];

export const tests = [
  {
    name: 'LOC and COL place and colour the output; the screen stays after the run',
    engines: EVERY_ENGINE,
    async run({ page, shot }) {
      await page.evaluate((p) => window.atbasic.load(p, 'colour.bas'), fixture('colour.bas'));
      await page.click('#run');
      await waitForScreen(page, 'Press Return');
      const rows = await screen(page);
      assert.equal(rows.length, 25);
      assert.equal(rows[5], '          HI');
      assert.equal(rows[7], 'DONE');
      assert.equal(rows[10], 'ABC');
      for (const want of COLOURED_CELLS) {
        const got = await cellAt(page, want.x, want.y);
        assert.equal(got.char, want.char, `cell ${want.x},${want.y}`);
        assert.equal(got.fg, want.fg, `foreground of ${want.char}`);
        if (want.bg !== undefined) assert.equal(got.bg, want.bg, `background of ${want.char}`);
      }
      await shot(page, 'colour');
      await waitForState(page, 'input');
      await page.keyboard.press('Enter');
      await waitForState(page, 'ended');
      assert.deepEqual((await screen(page)).slice(0, 11), rows.slice(0, 11));
    },
  },
  {
    name: 'program text shows in its own encoding: Shift-JIS (lead and trail bytes from two PUTCs too) and UTF-8',
    engines: EVERY_ENGINE,
    async run({ page }) {
      // あ and the NEC row's ① in Shift-JIS; then あ again from two PUTCs; a lone trail-less lead shows as U+FFFD.
      const sjis = [...Buffer.from('10 PRINT "'), 0x82, 0xa0, 0x87, 0x40, ...Buffer.from('"\r\n'),
        ...Buffer.from('20 A=PUTC(130)+PUTC(160)+PUTC(130)+PUTC(49)\r\n')];
      await run(page, sjis);
      await waitForScreen(page, 'Press Return');
      let rows = await screen(page);
      assert.equal(rows[0], 'あ①');
      assert.equal(rows[1], 'あ\uFFFD1');
      await page.keyboard.press('Enter');
      await waitForState(page, 'ended');
      await run(page, '10 PRINT "日本語 ü"\n');
      await waitForScreen(page, 'Press Return');
      rows = await screen(page);
      assert.equal(rows[0], '日本語 ü');
    },
  },
  {
    name: 'INPUT takes the line typed into the terminal',
    engines: EVERY_ENGINE,
    async run({ page }) {
      await run(page, fixture('input.bas'));
      await waitForScreen(page, 'NAME');
      await waitForState(page, 'input');
      await page.keyboard.type('21');
      await page.keyboard.press('Enter');
      await waitForScreen(page, 'TWICE');
      const rows = await screen(page);
      assert.equal(rows[0], 'NAME 21');
      assert.equal(rows[1], 'TWICE      42');
      await waitForScreen(page, 'Press Return');
      await waitForState(page, 'input');
      await page.keyboard.press('Enter');
      await waitForState(page, 'ended');
    },
  },
  ...[
    ['the Stop button', (page) => page.click('#stop')],
    ['Ctrl+C in the terminal', async (page) => {
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyC');
      await page.keyboard.up('Control');
    }],
  ].map(([how, stopIt]) => ({
    name: `${how} ends a runaway GOTO loop at once and leaves the page working`,
    engines: EVERY_ENGINE,
    async run({ page }) {
      await run(page, '10 GOTO 10\n');
      assert.equal(await state(page), 'running');
      await sleep(1000);
      assert.equal(await state(page), 'running');
      // The page answers while the loop runs: the editor takes typing.
      await page.click('#editor .cm-content');
      await page.keyboard.type('REM typed while running');
      assert.match(await editorText(page), /REM typed while running/);
      await page.evaluate(() => document.querySelector('#terminal textarea').focus());
      await stopIt(page);
      await waitForState(page, 'ended', 2000);
      await waitForScreen(page, 'Stopped');
      assert.equal(await page.evaluate(() => document.getElementById('stop').disabled), true);
      await assertStillWorks(page);
    },
  })),
];
