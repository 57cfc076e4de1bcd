// The debugger: breakpoints, Step, Continue, Pause and Stop; the panel of a paused run; error
// reports marked in the editor; requests the run is in no state to take.
import assert from 'node:assert/strict';
import {
  assertStillWorks, editorText, errorMarks, openPage, run, screen, sleep, state, waitForScreen, waitForState, withoutJspi,
} from './lib/browser.mjs';
import { EVERY_ENGINE, PUPPETEER_ENGINES } from './lib/engines.mjs';

const inspect = (page) => page.evaluate(() => window.atbasic.inspect());
const statusText = (page) => page.evaluate(() => document.getElementById('status').textContent);

async function load(page, program) {
  await page.evaluate((p) => window.atbasic.load(typeof p === 'string' ? p : new Uint8Array(p)), program);
}

// Runs the editor's program with breakpoints on these lines and waits for the first stop.
async function runToBreakpoint(page, lines) {
  assert.deepEqual(await page.evaluate((l) => window.atbasic.breakpoints(l), lines), [...lines].sort((a, b) => a - b));
  await page.click('#run');
  await waitForState(page, 'paused');
  return inspect(page);
}

async function step(page) {
  assert.equal(await page.evaluate(() => window.atbasic.step()), true);
  await waitForState(page, 'paused');
  return inspect(page);
}

async function resume(page) {
  assert.equal(await page.evaluate(() => window.atbasic.resume()), true);
}

// What the editor marks of the stop: the statement's text and the number of its line in the
// editor, with the line the gutter's arrow stands at.
function pausedMark(page) {
  return page.evaluate(() => {
    const view = window.atbasic.editor;
    const lineOf = (element) => view.state.doc.lineAt(view.posAtDOM(element)).number;
    const line = view.dom.querySelector('.cm-line.cm-bas-paused-line');
    const arrow = view.dom.querySelector('.cm-breakpoints .cm-bas-paused-here');
    return {
      text: [...view.dom.querySelectorAll('.cm-bas-paused')].map((m) => m.textContent).join(''),
      line: line ? lineOf(line) : null,
      arrow: arrow
        ? view.state.doc.lineAt(view.lineBlockAtHeight(arrow.getBoundingClientRect().top + 2 - view.documentTop).from).number
        : null,
    };
  });
}

// The panel's rows as the user reads them.
function panelText(page) {
  return page.evaluate(() => {
    const part = (name) => document.querySelector(`#watch [data-part="${name}"]`);
    return {
      where: part('where').textContent,
      note: part('note').textContent,
      changed: [...part('variables').querySelectorAll('.changed .name')].map((e) => e.textContent),
      values: Object.fromEntries([...part('variables').children]
        .map((v) => [v.querySelector('.name').textContent, v.querySelector('.value').textContent])),
      depth: part('depth').textContent,
      stack: [...part('stack').children].map((e) => e.textContent),
      gosub: [...part('gosub').children].map((e) => e.textContent),
      loops: [...part('loops').children].map((e) => e.textContent),
      time: part('time').textContent,
      cells: [...part('cells').children].map((e) => e.textContent),
      history: [...part('history').children].map((e) => e.textContent),
      hidden: document.getElementById('watch').hidden,
    };
  });
}

const BREAKPOINTS = `10 A=5:B=7:@(10)=10,@(11)=11,@(12)=12
20 X=PUSH(10)+PUSH(-5)+PUSH(300)
30 FOR I=1 TO 3
40 GOSUB 100
50 NEXT I
60 PRINT "DONE"C
100 C=C+I
110 RETURN
`;

// The error reports, each program with where its report points: the line's number (0: none),
// and the line and character in the editor where reading stopped.
const ascii = (text) => [...Buffer.from(text, 'latin1')];
const ERRORS = [
  { what: 'HOW? mid-line, blanks and lower case', program: '10 a=1\n20 b = @( 4096 ) + 1 : c=2\n',
    kind: 'HOW?', line: 20, column: 18, editorLine: 2, ch: 17, message: 'no cell @(4096)' },
  { what: 'WHAT? in a line read to its end', program: '10 PRINT "HI"\n20 A=(1+2\n', kind: 'WHAT?', line: 20,
    column: 10, editorLine: 2, ch: 9, message: 'a closing parenthesis' },
  { what: 'SORRY: GOSUB calls too deep', program: '10 GOSUB 10\n', kind: 'SORRY', line: 10, column: 12,
    editorLine: 1, ch: 11, message: 'more than 100 GOSUB calls open' },
  { what: 'a line without a number', program: '10 A=1\nPRINT 1/0:A=2\n', kind: 'HOW?', line: 0, column: 10,
    editorLine: 2, ch: 9, message: 'a division by zero' },
  // あ is two bytes in Shift-JIS and one character in the editor.
  { what: 'a Shift-JIS line: bytes are columns, characters are not', kind: 'HOW?', line: 10, column: 20,
    program: [...ascii('10 PRINT "'), 0x82, 0xa0, ...ascii('":A=1/0\r\n')], editorLine: 1, ch: 18,
    message: 'a division by zero' },
  // The interpreter ends a line at NUL too; the editor does not.
  { what: 'a line after a NUL', program: [...ascii('10 A=1'), 0, ...ascii('20 B=1/0\n')], kind: 'HOW?', line: 20,
    column: 9, editorLine: 1, ch: 15, message: 'a division by zero' },
];

// Where the error mark stands in the editor: its text, and its line and character.
function errorMark(page) {
  return page.evaluate(() => {
    const view = window.atbasic.editor;
    const mark = view.dom.querySelector('.cm-bas-error-mark');
    const line = view.dom.querySelector('.cm-line.cm-bas-error-line');
    if (!mark) return null;
    const at = view.posAtDOM(mark);
    const l = view.state.doc.lineAt(at);
    return { kind: mark.textContent, line: l.number, ch: at - l.from, lineMarked: line ? view.state.doc.lineAt(view.posAtDOM(line)).number : null };
  });
}

const cursor = (page) => page.evaluate(() => {
  const view = window.atbasic.editor;
  const at = view.state.selection.main.head;
  const line = view.state.doc.lineAt(at);
  return { line: line.number, ch: at - line.from, focused: view.hasFocus };
});

// Stepping from a breakpoint round a FOR loop with a GOSUB in it, each stop highlighted.
async function stepRoundLoopAndGosub(page) {
  await load(page, '10 FOR I=1 TO 2:GOSUB 100:NEXT I\n20 PRINT "DONE"\n100 A=A+I:RETURN\n');
  const seen = [await runToBreakpoint(page, [10])];
  const marks = [await pausedMark(page)];
  for (let i = 0; i < 9; i++) {
    seen.push(await step(page));
    marks.push(await pausedMark(page));
  }
  const row = (v) => [v.line, v.statement, v.gosub, v.loops, v.variables.A, v.variables.I, v.changed];
  assert.deepEqual(seen.map(row), [
    [10, 'FOR I=1 TO 2', [], [], 0, 0, []],
    [10, 'GOSUB 100', [], [10], 0, 1, ['I']],
    [100, 'A=A+I', [10], [10], 0, 1, []],
    [100, 'RETURN', [10], [10], 1, 1, ['A']],
    [10, 'NEXT I', [], [10], 1, 1, []],
    [10, 'GOSUB 100', [], [10], 1, 2, ['I']],
    [100, 'A=A+I', [10], [10], 1, 2, []],
    [100, 'RETURN', [10], [10], 3, 2, ['A']],
    [10, 'NEXT I', [], [10], 3, 2, []],
    [20, 'PRINT "DONE"', [], [], 3, 3, ['I']],
  ]);
  assert.deepEqual(marks.map((m) => [m.text, m.line, m.arrow]), seen.map((v) => [v.statement,
    { 10: 1, 20: 2, 100: 3 }[v.line], { 10: 1, 20: 2, 100: 3 }[v.line]]));
  assert.deepEqual(seen.at(-1).history.slice(0, 4), [20, 10, 100, 10]);
  await resume(page);
  await waitForScreen(page, 'DONE');
}

// Pausing a runaway loop, two steps, and on again; gives I as the steps left it.
async function pauseRunaway(page) {
  await run(page, '10 I=I+1:GOTO 10\n');
  await sleep(500);
  const asked = Date.now();
  assert.equal(await page.evaluate(() => window.atbasic.pause()), true);
  await waitForState(page, 'paused', 5000);
  // Some 30 ms in fact; the margin is for a busy machine.
  assert.ok(Date.now() - asked < 3000, `paused after ${Date.now() - asked} ms`);
  const first = await inspect(page);
  assert.equal(first.line, 10);
  assert.ok(first.variables.I > 0);
  const a = await step(page);
  const b = await step(page);
  assert.deepEqual([a.statement, b.statement].sort(), ['GOTO 10', 'I=I+1']);
  const counted = (b.statement === 'I=I+1' ? b : a).variables.I;
  assert.ok(counted >= first.variables.I && counted <= first.variables.I + 1);
  await resume(page);
  await sleep(300);
  assert.equal(await state(page), 'running');
  return counted;
}

export const tests = [
  {
    name: 'a breakpoint stops the run on its line; the panel shows A to Z, the stack, GOSUB, FOR and @ cells; Continue runs to the next',
    async run({ page, shot }) {
      await load(page, BREAKPOINTS);
      let v = await runToBreakpoint(page, [110]);
      assert.equal(v.line, 110);
      assert.equal(v.statement, 'RETURN');
      assert.deepEqual([v.variables.A, v.variables.B, v.variables.C, v.variables.I, v.variables.X], [5, 7, 1, 1, 0]);
      assert.deepEqual(v.changed, ['C']);
      assert.deepEqual(v.stack, [300, -5, 10]);
      assert.equal(v.depth, 3);
      assert.deepEqual(v.gosub, [40]);
      assert.deepEqual(v.loops, [30]);
      assert.deepEqual(v.loopVariables, ['I']);
      assert.deepEqual(v.cells, { from: 0, values: [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 11, 12, 0, 0, 0] });
      assert.deepEqual(v.history, [110, 100, 40, 30, 20, 10]);
      assert.ok(v.time >= 0 && v.time < 5000, `TIME ${v.time}`);
      assert.deepEqual(await pausedMark(page), { text: 'RETURN', line: 8, arrow: 8 });
      let p = await panelText(page);
      assert.equal(p.hidden, false);
      assert.match(p.where, /^Before line 110, column 5: RETURN$/);
      assert.deepEqual(p.changed, ['C']);
      assert.equal(p.values.A, '5');
      assert.equal(p.values.C, '1');
      assert.equal(p.depth, '3');
      assert.deepEqual(p.stack, ['300', '-5', '10']);
      assert.deepEqual(p.gosub, ['40']);
      assert.deepEqual(p.loops, ['I at 30']);
      assert.deepEqual(p.history, ['110', '100', '40', '30', '20', '10']);
      assert.equal(p.cells.slice(10, 13).join(' '), '10 11 12');
      await shot(page, 'debugger-paused');

      // Other cells, picked while paused, show at once.
      await page.$eval('#watch [data-part="from"]', (e) => { e.value = '11'; e.dispatchEvent(new Event('change')); });
      await page.$eval('#watch [data-part="count"]', (e) => { e.value = '3'; e.dispatchEvent(new Event('change')); });
      await page.waitForFunction(() => window.atbasic.inspect()?.cells.values.length === 3, { timeout: 5000 });
      assert.deepEqual((await inspect(page)).cells, { from: 11, values: [11, 12, 0] });
      assert.deepEqual((await panelText(page)).cells, ['11', '12', '0']);

      // A click on a line of the panel shows it in the editor.
      await page.click('#watch [data-part="gosub"] .line-ref');
      assert.equal((await cursor(page)).line, 4);

      await resume(page);
      await waitForState(page, 'paused');
      v = await inspect(page);
      assert.equal(v.line, 110);
      assert.deepEqual([v.variables.C, v.variables.I], [3, 2]);
      // Breakpoints changed while paused count from there on.
      assert.deepEqual(await page.evaluate(() => window.atbasic.breakpoints([60])), [60]);
      await resume(page);
      await waitForState(page, 'paused');
      v = await inspect(page);
      assert.equal(v.line, 60);
      assert.deepEqual(v.gosub, []);
      assert.deepEqual(v.loops, []);
      assert.equal(v.variables.C, 6);
      p = await panelText(page);
      assert.deepEqual(p.gosub, ['none']);
      await resume(page);
      await waitForScreen(page, 'DONE');
      assert.equal((await screen(page))[0], 'DONE       6');
      await waitForState(page, 'input');
      assert.equal(await inspect(page), null);
      assert.deepEqual(await pausedMark(page), { text: '', line: null, arrow: null });
      await page.keyboard.press('Enter');
      await waitForState(page, 'ended');
    },
  },
  {
    name: 'Step goes one statement at a time round a FOR loop, into a GOSUB and back, highlighting each',
    engines: EVERY_ENGINE,
    run: ({ page }) => stepRoundLoopAndGosub(page),
  },
  {
    name: 'Pause stops a runaway loop at once, Step and Continue go on with it, the page answers throughout, Stop ends it',
    engines: EVERY_ENGINE,
    async run({ page }) {
      const counted = await pauseRunaway(page);
      // The page answers while the loop runs: the editor takes typing.
      await page.click('#editor .cm-content');
      await page.keyboard.press('End');
      await page.keyboard.type(' REM TYPED');
      assert.match(await editorText(page), /REM TYPED/);
      await page.click('#pause');
      await waitForState(page, 'paused', 5000);
      assert.ok((await inspect(page)).variables.I > counted);
      await page.click('#stop');
      await waitForState(page, 'ended');
      await waitForScreen(page, 'Stopped');
      assert.equal(await inspect(page), null);
      assert.deepEqual(await pausedMark(page), { text: '', line: null, arrow: null });
      await assertStillWorks(page);
    },
  },
  {
    name: 'a program that waits most of its time stops at once for Pause and for a breakpoint set while it runs',
    engines: PUPPETEER_ENGINES,
    async run({ page }) {
      // Ten jumps a second: thousands of them would take minutes.
      await load(page, '10 X=WAIT(100)\n20 N=N+1\n30 GOTO 10\n');
      await page.click('#run');
      await waitForState(page, 'running');
      await sleep(300);
      await page.click('#pause');
      await waitForState(page, 'paused', 3000);
      assert.equal(await page.evaluate(() => window.atbasic.breakpoints([20])).then((l) => l.join()), '20');
      await resume(page);
      await waitForState(page, 'paused', 3000);
      assert.equal((await inspect(page)).line, 20);
      await page.evaluate(() => window.atbasic.breakpoints([]));
      await resume(page);
      await sleep(300);
      assert.equal(await page.evaluate(() => window.atbasic.breakpoints([30])).then((l) => l.join()), '30');
      await waitForState(page, 'paused', 3000);
      assert.equal((await inspect(page)).line, 30);
      await page.click('#stop');
      await waitForState(page, 'ended');
    },
  },
  {
    name: 'time spent paused counts neither in TIME nor in the time report',
    engines: EVERY_ENGINE,
    async run({ page }) {
      await load(page, '10 T=TIME\n20 PRINT "RAN"TIME-T\n');
      await runToBreakpoint(page, [20]);
      await sleep(1500);
      await resume(page);
      await waitForScreen(page, 'Time:');
      const rows = await screen(page);
      const ran = Number(/RAN *(-?\d+)/.exec(rows.join('\n'))[1]);
      const report = Number(/Time: (-?\d+) ms/.exec(rows.join('\n'))[1]);
      assert.ok(ran >= 0 && ran < 1000, `TIME moved ${ran} ms over a pause of 1500 ms`);
      assert.ok(report >= 0 && report < 1000, `the time report says ${report} ms`);
    },
  },
  {
    name: 'an error report marks its line and point with its kind',
    engines: EVERY_ENGINE,
    async run({ page, shot }) {
      for (const c of ERRORS) {
        await run(page, c.program);
        await waitForScreen(page, 'Press return');
        assert.deepEqual(await page.evaluate(() => window.atbasic.lastError()),
          { kind: c.kind, line: c.line, column: c.column, message: c.message }, c.what);
        assert.deepEqual(await errorMark(page), { kind: c.kind, line: c.editorLine, ch: c.ch, lineMarked: c.editorLine },
          c.what);
        // Its kind and why, as a mark of the editor's (hover and gutter) and on the point's own.
        const explained = `${c.kind} ${c.message}`;
        await page.waitForFunction((text) => window.atbasic.editor.dom.querySelector('.cm-bas-error-mark')?.title
          .startsWith(text), { timeout: 5000 }, explained);
        // The editor's marks come once its check of the text (in a worker) is back.
        let marked = null;
        for (const until = Date.now() + 5000; Date.now() < until; await sleep(100)) {
          marked = await errorMarks(page);
          if (marked.marks.some((m) => m.message === explained && m.line === c.editorLine)
            && marked.gutter.includes(c.editorLine)) break;
        }
        assert.ok(marked.marks.some((m) => m.message === explained && m.line === c.editorLine),
          `${c.what}: ${JSON.stringify(marked.marks)}`);
        assert.ok(marked.gutter.includes(c.editorLine), `${c.what}: the gutter marks ${marked.gutter}`);
        assert.match(await statusText(page), new RegExp(`^${c.kind.replace('?', '\\?')} in line `), c.what);
      }
      await shot(page, 'debugger-error-nul');
      // A click on the mark shows its point in the editor.
      await page.evaluate(() => window.atbasic.editor.dispatch({ selection: { anchor: 0 } }));
      await page.click('.cm-bas-error-mark');
      const c = ERRORS.at(-1);
      assert.deepEqual(await cursor(page), { line: c.editorLine, ch: c.ch, focused: true });
    },
  },
  {
    name: 'a click on an error report or its mark shows it; the mark follows edits',
    async run({ page, shot }) {
      await run(page, ERRORS[0].program);
      await waitForScreen(page, 'Press return');
      await shot(page, 'debugger-error');
      const rows = await screen(page);
      const row = rows.indexOf('HOW?');
      assert.equal(rows[row + 1], '20 B=@(4096)');
      for (const target of [row, row + 1]) {
        await page.evaluate(() => window.atbasic.editor.dispatch({ selection: { anchor: 0 } }));
        const at = await page.evaluate((r) => {
          const box = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();
          return { x: box.left + 30, y: box.top + (r + 0.5) * (box.height / window.atbasic.terminal.rows) };
        }, target);
        await page.mouse.move(at.x, at.y);
        await page.waitForFunction(() => document.querySelector('#terminal .xterm-cursor-pointer') !== null,
          { timeout: 5000 });
        await page.mouse.click(at.x, at.y);
        assert.deepEqual(await cursor(page), { line: 2, ch: 17, focused: true }, `a click on row ${target}`);
      }
      // Output rows are no link.
      await page.mouse.move(10, 10);
      await page.evaluate(() => window.atbasic.editor.dispatch({ selection: { anchor: 0 } }));
      await page.click('.cm-bas-error-mark');
      assert.deepEqual(await cursor(page), { line: 2, ch: 17, focused: true });

      // The mark follows edits to its line and goes with it; a run without an error has none.
      await page.evaluate(() => window.atbasic.editor.dispatch({ changes: { from: 0, insert: '5 REM\n' } }));
      assert.equal((await errorMark(page)).line, 3);
      await page.evaluate(() => {
        const { doc } = window.atbasic.editor.state;
        window.atbasic.editor.dispatch({ changes: { from: doc.line(3).from, to: doc.line(4).from } });
      });
      assert.equal(await errorMark(page), null);
      await run(page, '10 PRINT "FINE"\n');
      await waitForScreen(page, 'Time:');
      assert.equal(await page.evaluate(() => window.atbasic.lastError()), null);
      assert.equal(await errorMark(page), null);
    },
  },
  {
    name: 'bad requests get a clear message: breakpoints on no line, Step or Continue with no paused run, Pause with none on',
    async run({ page }) {
      await load(page, '10 PRINT "A"\n20 PRINT "B"\n\nREM NO NUMBER\n');
      for (const [call, words] of [
        [() => window.atbasic.step(), /no run is on/],
        [() => window.atbasic.resume(), /no run is on/],
        [() => window.atbasic.pause(), /no run is on/],
      ]) {
        assert.equal(await page.evaluate(call), false);
        assert.match(await statusText(page), words);
      }
      assert.deepEqual(await page.evaluate(() => window.atbasic.breakpoints([20, 999, 0, 2.5, 'x'])), [20]);
      assert.match(await statusText(page), /No breakpoint at 0, 2\.5, x, 999: the program has no line of that number/);
      assert.deepEqual(await page.evaluate(() => window.atbasic.breakpoints()), [20]);
      await assert.rejects(page.evaluate(() => window.atbasic.breakpoints('20')), /array of line numbers/);
      // A click in the gutter of a line without a number sets nothing.
      await page.evaluate(() => {
        const view = window.atbasic.editor;
        const block = view.lineBlockAt(view.state.doc.line(4).from);
        const gutter = view.dom.querySelector('.cm-breakpoints').getBoundingClientRect();
        const y = view.documentTop + block.top + block.height / 2;
        for (const type of ['mousedown', 'mouseup']) {
          document.elementFromPoint(gutter.left + gutter.width / 2, y)
            .dispatchEvent(new MouseEvent(type, { bubbles: true, clientX: gutter.left + gutter.width / 2, clientY: y }));
        }
      });
      assert.match(await statusText(page), /Line 4 of the editor has no line number: a breakpoint needs one/);
      assert.deepEqual(await page.evaluate(() => window.atbasic.breakpoints()), [20]);

      await page.click('#run');
      await waitForState(page, 'paused');
      assert.equal(await page.evaluate(() => window.atbasic.pause()), false);
      assert.match(await statusText(page), /paused already/);
      await resume(page);
      await waitForState(page, 'input');
      assert.equal(await page.$eval('#step', (b) => b.disabled), true);
      assert.equal(await page.evaluate(() => window.atbasic.step()), false);
      assert.match(await statusText(page), /the run is not paused/);
      await page.keyboard.press('Enter');
      await waitForState(page, 'ended');
      for (const call of [() => window.atbasic.step(), () => window.atbasic.resume()]) {
        assert.equal(await page.evaluate(call), false);
        assert.match(await statusText(page), /the run is over/);
      }
      assert.deepEqual(await page.$$eval('.debug-buttons button', (bs) => bs.map((b) => b.disabled)), [true, true, true]);
      await assertStillWorks(page);
    },
  },
  {
    name: 'a program edited while paused: the run goes on with the text it began with, its marks follow the edits',
    engines: EVERY_ENGINE,
    async run({ page }) {
      await load(page, '10 PRINT "ONE"\n20 PRINT "TWO"\n30 PRINT "THREE"\n40 PRINT "FOUR"\n');
      await runToBreakpoint(page, [20]);
      assert.deepEqual(await pausedMark(page), { text: 'PRINT "TWO"', line: 2, arrow: 2 });
      // A line above, and a changed line below.
      await page.evaluate(() => {
        const view = window.atbasic.editor;
        const three = view.state.doc.line(3);
        view.dispatch({ changes: [{ from: 0, insert: '5 REM NEW\n' },
          { from: three.from + 10, to: three.to - 1, insert: 'CHANGED' }] });
      });
      assert.deepEqual(await pausedMark(page), { text: 'PRINT "TWO"', line: 3, arrow: 3 });
      let v = await step(page);
      assert.equal(v.line, 30);
      assert.equal(v.statement, 'PRINT "THREE"');
      assert.deepEqual(await pausedMark(page), { text: 'PRINT "CHANGED"', line: 4, arrow: 4 });
      // The line about to run taken away: no mark is left on another line.
      await page.evaluate(() => {
        const view = window.atbasic.editor;
        view.dispatch({ changes: { from: view.state.doc.line(4).from, to: view.state.doc.line(5).from } });
      });
      assert.deepEqual(await pausedMark(page), { text: '', line: null, arrow: null });
      v = await step(page);
      assert.equal(v.line, 40);
      assert.deepEqual(await pausedMark(page), { text: 'PRINT "FOUR"', line: 4, arrow: 4 });
      await page.evaluate(() => {
        const view = window.atbasic.editor;
        view.dispatch({ changes: { from: view.state.doc.line(4).from, to: view.state.doc.length } });
      });
      await resume(page);
      await waitForScreen(page, 'Time:');
      assert.deepEqual((await screen(page)).slice(0, 4), ['ONE', 'TWO', 'THREE', 'FOUR']);
      assert.equal(await editorText(page), '5 REM NEW\n10 PRINT "ONE"\n20 PRINT "TWO"\n');
      await page.keyboard.press('Enter');
      await waitForState(page, 'ended');

      // A stop on a line no longer in the editor says so.
      await load(page, '10 PRINT 1\n20 PRINT 2\n');
      await runToBreakpoint(page, [10]);
      await page.evaluate(() => {
        const view = window.atbasic.editor;
        view.dispatch({ changes: { from: view.state.doc.line(2).from, to: view.state.doc.length } });
      });
      await step(page);
      assert.match((await panelText(page)).note, /Line 20 of the program as it was run is no longer in the editor/);
      assert.deepEqual(await pausedMark(page), { text: '', line: null, arrow: null });
      await page.click('#stop');
      await waitForState(page, 'ended');
    },
  },
  {
    name: 'the debugger by Asyncify, in a browser without JSPI: Step, Pause of a runaway loop, Stop, an error marked',
    engines: PUPPETEER_ENGINES,
    timeout: 120000,
    async run({ browser, site }) {
      await withoutJspi(browser, site, async (page) => {
        await stepRoundLoopAndGosub(page);
        await pauseRunaway(page);
        await page.click('#pause');
        await waitForState(page, 'paused', 5000);
        await page.click('#stop');
        await waitForState(page, 'ended');
        const [c] = ERRORS;
        await run(page, c.program);
        await waitForScreen(page, 'Press return');
        assert.deepEqual(await page.evaluate(() => window.atbasic.lastError()),
          { kind: c.kind, line: c.line, column: c.column, message: c.message });
        assert.deepEqual(await errorMark(page), { kind: c.kind, line: c.editorLine, ch: c.ch, lineMarked: c.editorLine });
      });
    },
  },
];
