// Every kind of wait in the page, with the interpreter that keeps its stack by
// JSPI and with the one built with Asyncify (a browser without JSPI): WAIT(n)
// and WAIT(0) deep in expressions and in a subroutine, a VKEY polling loop,
// output that waits for the page to catch up, INPUT, the final wait, the
// wait after an error report, and a runaway loop stopped.
//
// Each wait stands after side effects of the frames it is in (POKE pushes onto
// the data stack), in every place an expression is read: an assignment, a
// word's argument, an @ index and an @ assignment, parentheses, PRINT, a FOR
// limit and the targets of GOTO and GOSUB. A frame that Asyncify cannot rewind runs again from
// its start when the run goes on, and the stack's depth, printed after each
// wait, then comes out too deep.
import assert from 'node:assert/strict';
import {
  assertStillWorks, openPage, run, screen, sleep, state, waitForScreen, waitForState, withoutJspi,
} from './lib/browser.mjs';
import { PUPPETEER_ENGINES } from './lib/engines.mjs';

const EVERY_WAIT = [
  '10 A=PUSH(1)+ABS(WAIT(POKE(150)))+PUSH(2)',
  '20 PRINT "SLEPT",STPT(0)',
  '30 B=@(WAIT(POKE(0)))+@(PUSH(0))',
  '40 PRINT "KEYED",STPT(0)',
  '50 Z=STCL+VKEY(POKE(32)):IF Z=0 GOTO 50',
  '60 PRINT "POLLED",STPT(0)',
  '63 IF VKEY(32) GOTO 63',
  '66 PRINT "UP"',
  '68 C=WAIT(0)',
  '70 Z=STCL:@(POKE(1))=PUSH(5)+TAB(1500000)+PUSH(6):Z=CLS',
  '80 PRINT "SHOWN",STPT(0)',
  '90 INPUT @(POKE(9)),X',
  '100 PRINT "TYPED",STPT(0)+WAIT(POKE(35)),@(9),X',
  '110 GOSUB 200+WAIT(POKE(25))',
  '120 PRINT "BACK",STPT(0)',
  '130 END',
  '200 Z=STCL+WAIT(POKE(60))*(1+WAIT(POKE(40)))',
  '210 FOR K=1 TO 1+WAIT(POKE(30)):NEXT K',
  '220 GOTO 240+WAIT(POKE(20))',
  '230 PRINT "NOT HERE"',
  '240 RETURN',
].join('\n') + '\n';

const ERROR_AFTER_WAITS = '10 A=PUSH(1)+WAIT(POKE(80))\n20 PRINT "BEFORE",STPT(0)\n30 A=WAIT(50)+@(4096)\n';

async function everyWait(page) {
  await run(page, EVERY_WAIT);
  await waitForScreen(page, 'SLEPT       3');
  await sleep(300);
  assert.equal(await state(page), 'running', 'WAIT(0) waits for a key');
  await page.keyboard.press('KeyQ');
  await waitForScreen(page, 'KEYED       5');
  await sleep(300);
  assert.ok(!(await screen(page)).some((row) => row.includes('POLLED')), 'the loop polls until Space is down');
  await page.keyboard.down('Space');
  await waitForScreen(page, 'POLLED       1');
  await page.keyboard.up('Space');
  await waitForScreen(page, 'UP');
  await page.keyboard.press('KeyW');
  await waitForScreen(page, 'SHOWN', 60000);
  await waitForState(page, 'input');
  await page.keyboard.type('77');
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'X ');
  await page.keyboard.type('5');
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'Press Return To exit.');
  const rows = await screen(page);
  assert.deepEqual(rows.slice(0, 5), [
    'SHOWN       3',
    '@(9) 77',
    'X 5',
    'TYPED       4      77       5',
    'BACK       4',
  ]);
  assert.match(rows[6], /^Press Return To exit\. {2}Time: \d+ ms ?$/);
  await waitsForReturn(page);
}

// The run waits for Return, and ends when it is pressed.
async function waitsForReturn(page) {
  await waitForState(page, 'input');
  await sleep(500);
  assert.equal(await state(page), 'input', 'the run waits for Return');
  await page.keyboard.press('Enter');
  await waitForState(page, 'ended');
}

async function errorAfterWaits(page) {
  await run(page, ERROR_AFTER_WAITS);
  await waitForScreen(page, 'Press return to exit.');
  assert.deepEqual((await screen(page)).slice(0, 4), ['BEFORE       2', 'HOW?', '30 A=WAIT(50)+@(4096)', 'Press return to exit. ']);
  await waitsForReturn(page);
}

async function runawayStopped(page) {
  await run(page, '10 GOTO 10\n');
  await sleep(500);
  assert.equal(await state(page), 'running');
  await page.click('#stop');
  await waitForState(page, 'ended', 2000);
  await assertStillWorks(page);
}

async function allWaits(page) {
  await everyWait(page);
  await errorAfterWaits(page);
  await runawayStopped(page);
}

const waitsBy = (page) => page.waitForFunction(() => window.atbasic.waits(), { timeout: 15000 })
  .then((h) => h.jsonValue());

export const tests = [
  {
    name: 'every kind of wait, blocking on memory shared with the cross-origin isolated page',
    timeout: 120000,
    async run({ page }) {
      assert.equal(await waitsBy(page), 'blocking');
      await allWaits(page);
    },
  },
  {
    name: 'every kind of wait, by JSPI',
    engines: PUPPETEER_ENGINES,
    timeout: 120000,
    async run({ page, url }) {
      await page.goto(`${url}?waits=jspi`, { waitUntil: 'load' });
      assert.equal(await waitsBy(page), 'jspi');
      await allWaits(page);
    },
  },
  {
    name: 'every kind of wait, by Asyncify in a browser without JSPI',
    engines: PUPPETEER_ENGINES,
    timeout: 120000,
    async run({ browser, site }) {
      await withoutJspi(browser, site, allWaits);
    },
  },
  {
    name: 'every kind of wait, by Asyncify in a browser that has no JSPI',
    engines: ['webkit'],
    timeout: 120000,
    async run({ page }) {
      assert.equal(await page.evaluate(() => typeof WebAssembly.Suspending), 'undefined', 'this browser has no JSPI');
      await allWaits(page);
    },
  },
];
