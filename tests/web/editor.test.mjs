// The editor: the dialect's highlighting from the interpreter's word list, breakpoints set in the
// gutter and following their lines through edits and undo, search, and opened bytes kept.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { editorText } from './lib/browser.mjs';

const load = (page, program) => page.evaluate((p) => window.atbasic.load(typeof p === 'string' ? p : new Uint8Array(p)), program);

// Each line of the editor as pieces of [text, kind]: the runs of characters under one kind of
// highlighting (null: none), read from the page.
function shownPieces(page) {
  return page.evaluate(() => {
    const view = window.atbasic.editor;
    return [...view.dom.querySelectorAll('.cm-line')].map((line) => {
      const pieces = [];
      const walker = document.createTreeWalker(line, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        let kind = null;
        for (let e = node.parentElement; e && e !== line && kind === null; e = e.parentElement) {
          kind = [...e.classList].map((c) => /^cm-bas-(\w+)$/.exec(c)?.[1]).find((k) => k && !/paused|error/.test(k)) ?? null;
        }
        for (const ch of node.textContent) {
          if (pieces.length && pieces.at(-1)[1] === kind) pieces.at(-1)[0] += ch;
          else pieces.push([ch, kind]);
        }
      }
      return pieces;
    });
  });
}

// The pieces a line should show, given its highlighted pieces in order (the rest is plain).
function expectedPieces(line, highlighted) {
  const kinds = Array(line.length).fill(null);
  let at = 0;
  for (const [text, kind] of highlighted) {
    const i = line.indexOf(text, at);
    assert.ok(i >= 0, `${text} in ${line}`);
    kinds.fill(kind, i, i + text.length);
    at = i + text.length;
  }
  const pieces = [];
  [...line].forEach((ch, i) => {
    if (pieces.length && pieces.at(-1)[1] === kinds[i]) pieces.at(-1)[0] += ch;
    else pieces.push([ch, kinds[i]]);
  });
  return pieces;
}

async function assertHighlighted(page, cases) {
  await load(page, cases.map(([line]) => line).join('\n'));
  const shown = await shownPieces(page);
  cases.forEach(([line, highlighted], i) => assert.deepEqual(shown[i], expectedPieces(line, highlighted), line));
}

const L = 'lineNumber', S = 'statement', B = 'builtin', N = 'number', T = 'string', R = 'remark', O = 'operator',
  V = 'variable';

// Read as a run reads them: the I after PRINT's ";" is a statement of its own (and not one a run
// can read), and after ABS no "(" follows, so reading stops there.
const LINES = [
  ['10 REM A COMMENT: IT\'S "FINE" THEN', [['10', L], ['REM A COMMENT: IT\'S "FINE" THEN', R]]],
  ["20 ' a remark too", [['20', L], ["' a remark too", R]]],
  ['30 FOR I=1 TO 10 STEP 2:PRINT "X=";I:NEXT I', [['30', L], ['FOR', S], ['I', V], ['=', O], ['1', N], ['TO', S],
    ['10', N], ['STEP', S], ['2', N], [':', O], ['PRINT', S], ['"X="', T], [';', O], [':', O], ['NEXT', S],
    ['I', V]]],
  ["40 if a>5 then print 'big' else", [['40', L], ['if', S], ['a', V], ['>', O], ['5', N], ['then', S],
    ['print', S], ["'big'", T], ['e', V], ['l', V], ['s', V], ['e', V]]],
  ['50 X=PUSH(7)+A.(-5)+S.+ABSX', [['50', L], ['X', V], ['=', O], ['PUSH', B], ['7', N], ['+', O], ['A.', B],
    ['-', O], ['5', N], ['+', O], ['S.', B], ['+', O], ['ABS', B]]],
  ['60 P.#3,RND(6):G.100:GOS. 200:R.', [['60', L], ['P.', S], ['#', O], ['3', N], ['RND', B], ['6', N], [':', O],
    ['G.', S], ['100', N], [':', O], ['GOS.', S], ['200', N], [':', O], ['R.', S]]],
  ['70 IF VKEY(27) END', [['70', L], ['IF', S], ['VKEY', B], ['27', N], ['END', S]]],
  ['PRINT "NO NUMBER"', [['PRINT', S], ['"NO NUMBER"', T]]],
  ['80 PR INT @(1)', [['80', L], ['PR INT', S], ['@', V], ['1', N]]],
];

export const tests = [
  {
    name: 'the editor highlights line numbers, statement and built-in words with their abbreviations, numbers, strings and remarks',
    async run({ page, shot }) {
      await assertHighlighted(page, LINES);
      await page.select('#examples', 'chase.bas');
      await page.waitForFunction(() => window.atbasic.editor.state.doc.toString().startsWith('10 REM CHASE'),
        { timeout: 5000 });
      await page.evaluate(() => window.atbasic.breakpoints([110, 150]));
      await shot(page, 'editor-highlighting');
    },
  },
  {
    name: 'every word of the interpreter\'s word list is highlighted as the kind it is, in either case',
    async run({ page, site }) {
      const { WORDS, WORD_HELP } = await import(pathToFileURL(join(site, 'facts.js')));
      // A word that takes a value is read with it; a run reads no "(" after one that takes none.
      const takesValue = (w) => WORD_HELP.find((e) => e.kind === 'builtin' && [...e.names, ...e.others].includes(w))
        .forms[0].includes('(');
      const cases = [
        ...WORDS.statements.map((w, i) => [`${i} ${w}`, [[String(i), L], [w, S]]]),
        ...WORDS.remarks.map((w, i) => [`${i} ${w} X=1`, [[String(i), L], [`${w} X=1`, R]]]),
        ...WORDS.builtins.map((w, i) => (takesValue(w)
          ? [`${i} x=${w.toLowerCase()}(1)`, [[String(i), L], ['x', V], ['=', O], [w.toLowerCase(), B], ['1', N]]]
          : [`${i} x=${w.toLowerCase()}`, [[String(i), L], ['x', V], ['=', O], [w.toLowerCase(), B]]])),
        // STEP and its abbreviations come after a TO.
        ...WORDS.forWords.map((w, i) => (w === 'TO'
          ? [`${i} FOR I=1 ${w} 2`, [[String(i), L], ['FOR', S], ['I', V], ['=', O], ['1', N], [w, S], ['2', N]]]
          : [`${i} FOR I=1 TO 9 ${w} 2`, [[String(i), L], ['FOR', S], ['I', V], ['=', O], ['1', N], ['TO', S], ['9', N],
            [w, S], ['2', N]]])),
      ];
      assert.ok(cases.length > 100);
      // A screenful at a time: the editor draws the lines in view.
      for (let i = 0; i < cases.length; i += 20) await assertHighlighted(page, cases.slice(i, i + 20));
    },
  },
  {
    name: 'breakpoints set and cleared in the gutter follow their lines through edits, and come back with undo',
    async run({ page, shot }) {
      await load(page, '10 A=1\n20 B=2\n30 C=3\n40 D=4\n');
      const view = (f, ...args) => page.evaluate(f, ...args);
      // The middle of a line's row in a gutter.
      const gutterPoint = (gutter, n) => view((g, line) => {
        const v = window.atbasic.editor;
        const block = v.lineBlockAt(v.state.doc.line(line).from);
        const box = v.dom.querySelector(g).getBoundingClientRect();
        return { x: box.left + box.width / 2, y: v.documentTop + block.top + block.height / 2 };
      }, gutter, n);
      const click = async (gutter, n) => {
        const at = await gutterPoint(gutter, n);
        await page.mouse.click(at.x, at.y);
      };
      // The editor's lines with a breakpoint shown in the gutter.
      const marked = () => view(() => {
        const v = window.atbasic.editor;
        return [...v.dom.querySelectorAll('.cm-breakpoints .cm-gutterElement.cm-bas-breakpoint')].map((e) =>
          v.state.doc.lineAt(v.lineBlockAtHeight(e.getBoundingClientRect().top + 2 - v.documentTop).from).number);
      });
      const breakpoints = () => view(() => window.atbasic.breakpoints());
      const check = async (lines, rows, what) => {
        // The editor lays its gutter out in the next animation frame after an edit (sooner on an
        // idle machine): the rows are read once that frame has passed.
        await view(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        assert.deepEqual(await breakpoints(), lines, what);
        assert.deepEqual(await marked(), rows, what);
      };

      for (const n of [2, 3, 4]) await click('.cm-breakpoints', n);
      await check([20, 30, 40], [2, 3, 4], 'three set');
      await click('.cm-breakpoints', 3);
      await check([20, 40], [2, 4], 'one cleared');
      await click('.cm-lineNumbers', 3);
      await check([20, 30, 40], [2, 3, 4], 'set again by its line number');

      await page.click('#editor .cm-content');
      await page.keyboard.down('Control');
      await page.keyboard.press('Home');
      await page.keyboard.up('Control');
      await page.keyboard.type('5 REM TOP');
      await page.keyboard.press('Enter');
      await check([20, 30, 40], [3, 4, 5], 'a line typed above');
      // Enter at the start of line 20 pushes it down.
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Home');
      await page.keyboard.press('Enter');
      await check([20, 30, 40], [4, 5, 6], 'an empty line typed before line 20');
      // Line 30 taken away whole.
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Home');
      await page.keyboard.down('Shift');
      await page.keyboard.press('ArrowDown');
      await page.keyboard.up('Shift');
      await page.keyboard.press('Backspace');
      await check([20, 40], [4, 5], 'line 30 deleted');
      // Line 40 renumbered: the breakpoint stays on its line.
      await page.keyboard.press('Home');
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('Delete');
      await page.keyboard.type('5');
      await check([20, 45], [4, 5], 'line 40 renumbered 45');
      // Line 20 joined to the empty line before it: it is still line 20.
      await page.keyboard.press('ArrowUp');
      await page.keyboard.press('Home');
      await page.keyboard.press('Backspace');
      await check([20, 45], [3, 4], 'an empty line before line 20 taken away');
      assert.equal(await editorText(page), '5 REM TOP\n10 A=1\n20 B=2\n45 D=4\n');
      await shot(page, 'editor-breakpoints');

      // Undo until line 30 is back: its breakpoint comes back with it; redo takes it away again.
      for (let i = 0; i < 10 && !(await editorText(page)).includes('30 C=3'); i++) {
        await page.keyboard.down('Control');
        await page.keyboard.press('KeyZ');
        await page.keyboard.up('Control');
      }
      assert.match(await editorText(page), /\n30 C=3\n/);
      assert.ok((await breakpoints()).includes(30), `breakpoints after undo: ${await breakpoints()}`);
      for (let i = 0; i < 10 && (await editorText(page)).includes('30 C=3'); i++) {
        await page.keyboard.down('Control');
        await page.keyboard.press('KeyY');
        await page.keyboard.up('Control');
      }
      assert.ok(!(await breakpoints()).includes(30));

      // A new program has none.
      await load(page, '10 A=1\n20 B=2\n');
      await check([], [], 'another program');
    },
  },
  {
    name: 'the editor searches with Ctrl+F, undoes and redoes, and keeps an opened program\'s bytes until it is edited',
    async run({ page }) {
      const sjis = [...Buffer.from('10 PRINT "'), 0x82, 0xa0, ...Buffer.from('"\r\n20 A=1\r\n')];
      await load(page, sjis);
      assert.equal(await editorText(page), '10 PRINT "あ"\n20 A=1\n');
      assert.deepEqual(await page.evaluate(() => [...window.atbasic.program()]), sjis);

      await page.click('#editor .cm-content');
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyF');
      await page.keyboard.up('Control');
      await page.waitForSelector('#editor .cm-search input[name="search"]', { timeout: 5000 });
      await page.keyboard.type('A=1');
      await page.keyboard.press('Enter');
      const selected = await page.evaluate(() => {
        const { state } = window.atbasic.editor;
        return state.sliceDoc(state.selection.main.from, state.selection.main.to);
      });
      assert.equal(selected, 'A=1');
      await page.keyboard.press('Escape');
      assert.equal(await page.$('#editor .cm-search'), null);

      // Typing over the found text makes the text the program, in UTF-8.
      await page.keyboard.type('B=2');
      assert.equal(await editorText(page), '10 PRINT "あ"\n20 B=2\n');
      assert.equal(Buffer.from(await page.evaluate(() => [...window.atbasic.program()])).toString('utf8'),
        '10 PRINT "あ"\n20 B=2\n');
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyZ');
      await page.keyboard.up('Control');
      assert.equal(await editorText(page), '10 PRINT "あ"\n20 A=1\n');
      await page.keyboard.down('Control');
      await page.keyboard.down('Shift');
      await page.keyboard.press('KeyZ');
      await page.keyboard.up('Shift');
      await page.keyboard.up('Control');
      assert.equal(await editorText(page), '10 PRINT "あ"\n20 B=2\n');
    },
  },
];
