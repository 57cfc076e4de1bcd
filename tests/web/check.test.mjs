// Checking in the page: the editor marks where a run would stop once typing rests, the marks follow
// edits and say the error's kind and why; window.atbasic.check() gives the same findings and runs
// nothing; and the editor reads a program's lines as a run does (the interpreter's own reader).
import assert from 'node:assert/strict';
import { errorMarks, run, screen, state, waitForScreen, waitForState } from './lib/browser.mjs';
import { EVERY_ENGINE } from './lib/engines.mjs';

const load = (page, program) => page.evaluate((p) => window.atbasic.load(typeof p === 'string' ? p : new Uint8Array(p)), program);
const check = (page) => page.evaluate(() => window.atbasic.check());
const ascii = (text) => [...Buffer.from(text, 'latin1')];

const VALUE = 'a value: a number, a variable, an @ cell, a built-in word or a parenthesis';

// The marks once the editor's checking has caught up with its text.
async function marksSettled(page, wanted, what) {
  try {
    await page.waitForFunction(async (w) => {
      const { forEachDiagnostic } = await import('./codemirror.js');
      const found = [];
      forEachDiagnostic(window.atbasic.editor.state, (d) => found.push(d.message));
      return JSON.stringify(found) === JSON.stringify(w);
    }, { timeout: 10000, polling: 100 }, wanted.map((m) => m.message));
  } catch {
    assert.fail(`${what}: the marks stayed ${JSON.stringify((await errorMarks(page)).marks)}`);
  }
  assert.deepEqual((await errorMarks(page)).marks, wanted, what);
}

// The text of each highlighted piece of an editor line with its kind: [[text, kind]].
const highlighted = (page, line) => page.evaluate((n) => {
  const element = window.atbasic.editor.dom.querySelectorAll('.cm-line')[n - 1];
  return [...element.querySelectorAll('[class^="cm-bas-"]')].map((e) => [e.textContent, e.className.slice(7)]);
}, line);

export const tests = [
  {
    name: 'the editor marks where a run would stop once typing rests; the marks follow edits and say the kind and why',
    engines: EVERY_ENGINE,
    async run({ page, shot }) {
      await load(page, '10 PRINT "A"\n');
      await page.click('#editor .cm-content');
      await page.evaluate(() => window.atbasic.editor.dispatch({ selection: { anchor: 12 } }));
      await page.keyboard.press('Enter');
      await page.keyboard.type('20 A=(1+2');
      const line2 = { line: 2, ch: 8, message: 'WHAT? a closing parenthesis' };
      await marksSettled(page, [line2], 'typed');
      // Not before typing rests: an edit has no marks of its own until its check has run.
      const atOnce = await page.evaluate(async () => {
        const { forEachDiagnostic } = await import('./codemirror.js');
        const view = window.atbasic.editor;
        view.dispatch({ changes: { from: view.state.doc.line(2).to, insert: '\n30 B=(' } });
        const found = [];
        forEachDiagnostic(view.state, (d) => found.push(d.message));
        return found;
      });
      assert.deepEqual(atOnce, [line2.message]);
      const line3 = { line: 3, ch: 5, message: `WHAT? ${VALUE}` };
      await marksSettled(page, [line2, line3], 'another line');
      assert.deepEqual((await errorMarks(page)).gutter, [2, 3]);
      await shot(page, 'check-marks');

      // A line put in above moves the marks with their lines at once.
      await page.evaluate(() => window.atbasic.editor.dispatch({ changes: { from: 0, insert: '5 REM TOP\n' } }));
      assert.deepEqual((await errorMarks(page)).marks, [{ ...line2, line: 3 }, { ...line3, line: 4 }]);

      // The kind and why on hover, where the engine's driver has a mouse.
      if (page.mouse) {
        const at = await page.evaluate(() => {
          const view = window.atbasic.editor;
          const box = view.coordsAtPos(view.state.doc.line(3).from + 8);
          return { x: box.left + 2, y: (box.top + box.bottom) / 2 };
        });
        await page.mouse.move(at.x, at.y);
        await page.waitForFunction(() => document.querySelector('.cm-tooltip-lint')?.textContent
          .includes('WHAT? a closing parenthesis'), { timeout: 5000 });
      }

      // Mended, the marks go.
      await page.evaluate(() => {
        const view = window.atbasic.editor;
        view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: '10 PRINT "A"\n20 A=(1+2)\n' } });
      });
      await marksSettled(page, [], 'mended');
    },
  },
  {
    name: 'window.atbasic.check() gives what a run would stop at, unreached lines too, and runs nothing',
    engines: EVERY_ENGINE,
    async run({ page }) {
      await load(page, '10 GOTO 30\n20 A=(\n30 PRINT "OK"\n40 IF A=1 GOTO 500\n');
      const before = { state: await state(page), screen: await screen(page) };
      assert.deepEqual(await check(page), [
        { row: 2, column: 7, line: 20, kind: 'WHAT?', message: VALUE },
        { row: 4, column: 19, line: 40, kind: 'HOW?', message: 'no line 500' },
      ]);
      assert.deepEqual({ state: await state(page), screen: await screen(page) }, before);
      assert.equal(await page.evaluate(() => window.atbasic.lastError()), null);

      // Columns are characters as written, in Shift-JIS too (あ is two bytes, one column).
      await load(page, [...ascii('10 PRINT "'), 0x82, 0xa0, ...ascii('":A=(\r\n')]);
      assert.deepEqual(await check(page), [{ row: 1, column: 17, line: 10, kind: 'WHAT?', message: VALUE }]);

      // While a run waits for a line, a check leaves it waiting.
      await run(page, '10 INPUT A\n20 B=(\n');
      await waitForState(page, 'input');
      assert.deepEqual(await check(page), [{ row: 2, column: 7, line: 20, kind: 'WHAT?', message: VALUE }]);
      assert.equal(await state(page), 'input');
      await page.keyboard.press('Enter');
      await waitForScreen(page, 'WHAT?');
    },
  },
  {
    name: 'lines are highlighted, checked and run as the interpreter reads them: Shift-JIS 0x81 characters dropped, UTF-8 kept',
    engines: EVERY_ENGINE,
    async run({ page }) {
      // 、 (0x81 0x41 in Shift-JIS) outside quotes is dropped by the loader: PRI、NT is PRINT.
      await load(page, [...ascii('10 PRI'), 0x81, 0x41, ...ascii('NT 1\r\n20 PRINT 2\r\n')]);
      assert.deepEqual(await highlighted(page, 1), [['10', 'lineNumber'], ['PRI、NT', 'statement'], ['1', 'number']]);
      assert.deepEqual(await check(page), []);
      await page.evaluate(() => window.atbasic.breakpoints([10, 20]));
      assert.deepEqual(await page.evaluate(() => window.atbasic.breakpoints()), [10, 20]);
      await page.evaluate(() => window.atbasic.breakpoints([]));
      await page.evaluate(() => window.atbasic.run());
      await waitForScreen(page, 'Time:');
      assert.deepEqual((await screen(page)).slice(0, 2).map((row) => row.trim()), ['1', '2']);
      await page.keyboard.press('Enter');
      await waitForState(page, 'ended');

      // In UTF-8 the full-width space (E3 80 80) has no 0x81 lead: it stays, and PR　INT is no word.
      await load(page, '10 PR\u3000INT 1\n');
      assert.deepEqual((await highlighted(page, 1)).filter(([, kind]) => kind === 'statement'), []);
      assert.deepEqual((await check(page)).map((f) => [f.row, f.kind]), [[1, 'WHAT?']]);
    },
  },
];
