// Help in the page: the editor's tooltips on words, their abbreviations, VKEY's key numbers and
// the lines GOTO and GOSUB go to, by the mouse, by F1 and by a long press; completion with the
// words' descriptions; every word of the word list covered; and Help opening the manual, with the
// server gone too.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { openPage, sleep } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';
import { keptOffline } from './offline.test.mjs';

const load = (page, program) => page.evaluate((p) => window.atbasic.load(p), program);
const facts = (site) => import(pathToFileURL(join(site, 'facts.js')));
// A description's text as the page shows it: program text without its backquotes.
const shown = (text) => text.replaceAll('`', '');

// The document position of the occurrence-th text in the editor's line n (1-based).
function positionOf(page, n, text, occurrence = 1) {
  return page.evaluate((line, t, k) => {
    const { doc } = window.atbasic.editor.state;
    let at = -1;
    for (let i = 0; i < k; i++) at = doc.line(line).text.indexOf(t, at + 1);
    if (at < 0) throw new Error(`no ${t} in line ${line}`);
    return doc.line(line).from + at;
  }, n, text, occurrence);
}

// The middle of that text on the screen.
async function pointOf(page, n, text, occurrence = 1) {
  const from = await positionOf(page, n, text, occurrence);
  return page.evaluate((f, length) => {
    const view = window.atbasic.editor;
    const a = view.coordsAtPos(f, 1);
    const b = view.coordsAtPos(f + length, -1);
    return { x: (a.left + b.right) / 2, y: (a.top + a.bottom) / 2 };
  }, from, text.length);
}

// The help a tooltip of the editor shows: its data and text; null when none is shown.
const tooltipHelp = (page, selector) => page.evaluate((s) => {
  const help = document.querySelector(`#editor ${s} .cm-bas-help`);
  return help && { ...help.dataset, text: help.textContent, link: help.querySelector('a')?.getAttribute('href') ?? null };
}, selector);

// Rests the mouse on a text of the editor until its hover tooltip shows, and gives its help.
async function hover(page, n, text, occurrence = 1) {
  await page.mouse.move(5, 5);
  await page.waitForFunction(() => !document.querySelector('#editor .cm-tooltip-hover'), { timeout: 5000 });
  const at = await pointOf(page, n, text, occurrence);
  await page.mouse.move(at.x, at.y, { steps: 3 });
  try {
    await page.waitForSelector('#editor .cm-tooltip-hover .cm-bas-help', { timeout: 5000 });
  } catch {
    throw new Error(`no help showed over ${text} in line ${n}`);
  }
  return tooltipHelp(page, '.cm-tooltip-hover');
}

const PROGRAM = [
  '10 IF VKEY(37)*(X>1) X=X-1',
  '20 PR. "HI":GOTO 10',
  '30 GOSUB 500:X=VKEY(300)',
  '40 FOR I=1 TO 9 S. 2:NEXT I:S.',
  '50 GOTO 4294967306',
].join('\n');

export const tests = [
  {
    name: 'hovering a statement, an abbreviation, a built-in word and a key number shows their help',
    async run({ page, site, shot }) {
      const { WORD_HELP, VKEY_KEYS } = await facts(site);
      const entry = (name) => WORD_HELP.find((e) => e.names.includes(name));
      await load(page, PROGRAM);

      let help = await hover(page, 1, 'VKEY');
      assert.equal(help.word, 'VKEY');
      assert.ok(help.text.includes(shown(entry('VKEY').does)), help.text);
      assert.ok(help.text.includes(entry('VKEY').example), help.text);
      assert.equal(help.link, `help/words.html#${entry('VKEY').anchor}`);
      await shot(page, 'help-vkey');

      help = await hover(page, 1, '37');
      assert.equal(help.key, '37');
      assert.ok(help.text.includes(VKEY_KEYS.names[37]), help.text);
      assert.match(help.text, /Left arrow/);
      await shot(page, 'help-key');

      help = await hover(page, 2, 'PR.');
      assert.equal(help.word, 'PRINT');
      assert.ok(help.text.startsWith('PR. is PRINT.'), help.text);
      assert.ok(help.text.includes(shown(entry('PRINT').does)), help.text);
      await shot(page, 'help-abbreviation');

      help = await hover(page, 1, 'IF');
      assert.equal(help.word, 'IF');
      assert.ok(help.text.includes(shown(entry('IF').does)), help.text);

      help = await hover(page, 3, '300');
      assert.equal(help.key, '300');
      assert.match(help.text, /No key has the code 300/);

      // FOR's words tell of FOR, and S. is STEP inside a FOR and STOP after it.
      help = await hover(page, 4, 'TO');
      assert.equal(help.word, 'FOR');
      assert.ok(help.text.startsWith('TO is part of FOR.'), help.text);
      help = await hover(page, 4, 'S.', 1);
      assert.equal(help.word, 'FOR');
      assert.ok(help.text.startsWith('S. is STEP, part of FOR.'), help.text);
      help = await hover(page, 4, 'S.', 2);
      assert.equal(help.word, 'STOP');
      assert.ok(help.text.startsWith('S. is STOP.'), help.text);

      // A variable, a string and an operator have none.
      for (const [n, text] of [[1, 'X'], [2, '"HI"'], [1, '*']]) {
        await page.mouse.move(5, 5);
        const at = await pointOf(page, n, text);
        await page.mouse.move(at.x, at.y, { steps: 3 });
        await sleep(800);
        assert.equal(await tooltipHelp(page, '.cm-tooltip-hover'), null, `no help over ${text}`);
      }
    },
  },
  {
    name: 'a line number after GOTO or GOSUB says whether the program has that line, as the interpreter numbers lines',
    async run({ page, shot }) {
      await load(page, PROGRAM);
      let help = await hover(page, 2, '10');
      assert.equal(help.line, '1');
      assert.match(help.text, /GOTO 10 goes to line 1 of the editor:10 IF VKEY/);
      await shot(page, 'help-line-exists');

      help = await hover(page, 3, '500');
      assert.equal(help.line, '');
      assert.match(help.text, /No line of the program has the number 500\./);
      await shot(page, 'help-line-missing');

      // Numbers wrap in 32 bits: 4294967306 is line 10.
      help = await hover(page, 5, '4294967306');
      assert.equal(help.line, '1');
      assert.match(help.text, /\(4294967306 wraps to 10\)/);

      // Once the line is there, the same GOSUB finds it; the last line of a number is the one.
      await load(page, `${PROGRAM}\n500 RETURN\n  500 PRINT 5:RETURN`);
      help = await hover(page, 3, '500');
      assert.equal(help.line, '7');
      assert.match(help.text, /GOSUB 500 goes to line 7 of the editor:\s*500 PRINT 5:RETURN/);

      // A jump whose line is worked out is no line number of its own.
      await load(page, '10 GOTO 10+X\n');
      const at = await pointOf(page, 1, '10', 2);
      await page.mouse.move(at.x, at.y, { steps: 3 });
      await sleep(800);
      assert.equal(await tooltipHelp(page, '.cm-tooltip-hover'), null);
    },
  },
  {
    name: 'typing a word offers the words that fit, with their descriptions, in the case typed',
    async run({ page, site, shot }) {
      const { WORD_HELP } = await facts(site);
      const entry = (name) => WORD_HELP.find((e) => e.names.includes(name));
      await load(page, '');
      await page.click('#editor .cm-content');
      await page.keyboard.type('10 PRI');
      await page.waitForSelector('#editor .cm-tooltip-autocomplete', { timeout: 5000 });
      const options = () => page.$$eval('#editor .cm-tooltip-autocomplete li', (items) => items.map((li) =>
        li.querySelector('.cm-completionLabel').textContent));
      assert.equal((await options())[0], 'PRINT');
      await page.waitForSelector('#editor .cm-completionInfo .cm-bas-help', { timeout: 5000 });
      const info = await page.$eval('#editor .cm-completionInfo', (e) => e.textContent);
      assert.ok(info.includes(shown(entry('PRINT').does)), info);
      await shot(page, 'help-completion');
      await page.keyboard.press('Enter');
      assert.equal(await page.evaluate(() => window.atbasic.editor.state.doc.toString()), '10 PRINT');

      // Inside an expression the built-in words come first; lower case stays lower case.
      await page.keyboard.type(' "A":X=pu');
      await page.waitForSelector('#editor .cm-tooltip-autocomplete', { timeout: 5000 });
      const offered = await options();
      assert.ok(['push', 'putc', 'puto', 'putq', 'putt'].every((w) => offered.includes(w)), offered.join());
      assert.equal(entry(offered[0].toUpperCase()).kind, 'builtin', offered.join());
      await page.keyboard.type('s');
      await page.waitForFunction(() => [...document.querySelectorAll('#editor .cm-tooltip-autocomplete li')]
        .map((li) => li.textContent).join() === 'push(value)', { timeout: 5000 });
      // The list takes no key in its first moments (CodeMirror's interactionDelay, 75 ms).
      await sleep(200);
      await page.keyboard.press('Enter');
      assert.equal(await page.evaluate(() => window.atbasic.editor.state.doc.toString()), '10 PRINT "A":X=push');

      // A word typed whole offers nothing: Enter ends the line. Nor inside a string or a remark.
      await page.keyboard.type('(1)\n20 RETURN');
      await sleep(500);
      assert.equal(await page.$('#editor .cm-tooltip-autocomplete'), null);
      await page.keyboard.press('Enter');
      await page.keyboard.type('30 PRINT "PRI');
      await sleep(500);
      assert.equal(await page.$('#editor .cm-tooltip-autocomplete'), null, 'inside a string');
      await page.keyboard.type('"\n40 REM PRI');
      await sleep(500);
      assert.equal(await page.$('#editor .cm-tooltip-autocomplete'), null, 'inside a remark');
      assert.equal(await page.evaluate(() => window.atbasic.editor.state.doc.toString()),
        '10 PRINT "A":X=push(1)\n20 RETURN\n30 PRINT "PRI"\n40 REM PRI');
    },
  },
  {
    name: 'F1 shows the help of the word at the cursor until the cursor leaves it or Escape; a long press shows it on a touch screen',
    async run({ page, shot }) {
      await load(page, PROGRAM);
      const asked = () => tooltipHelp(page, '.cm-tooltip:not(.cm-tooltip-hover)');
      const cursorTo = async (n, text, offset) => {
        const at = await positionOf(page, n, text);
        await page.evaluate((pos) => window.atbasic.editor.dispatch({ selection: { anchor: pos } }), at + offset);
      };
      await page.click('#editor .cm-content');
      await cursorTo(3, 'GOSUB', 2);
      await page.keyboard.press('F1');
      let help = await asked();
      assert.equal(help?.word, 'GOSUB');
      await shot(page, 'help-f1');
      // Moving within the word keeps it; Escape closes it.
      await page.keyboard.press('ArrowRight');
      assert.equal((await asked())?.word, 'GOSUB');
      await page.keyboard.press('Escape');
      assert.equal(await asked(), null);

      // At the end of a word; then the cursor leaves it.
      await cursorTo(1, 'VKEY', 4);
      await page.keyboard.press('F1');
      assert.equal((await asked())?.word, 'VKEY');
      await cursorTo(3, 'X=', 0);
      assert.equal(await asked(), null);
      // Where there is no word F1 says what it helps with.
      await page.keyboard.press('F1');
      assert.match((await asked())?.text ?? '', /put the cursor on one, then press F1/);
      await page.keyboard.press('Escape');

      // A finger resting on a word.
      // (The page loads again with touch.)
      await page.setViewport({ width: 1500, height: 700, hasTouch: true });
      await page.waitForFunction(() => window.atbasic !== undefined, { timeout: 10000 });
      await load(page, PROGRAM);
      const at = await pointOf(page, 2, 'GOTO');
      const cdp = await page.createCDPSession();
      const touch = (type) => cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: type === 'touchEnd' ? [] : [{ x: at.x, y: at.y }],
      });
      await touch('touchStart');
      await page.waitForFunction(() => document.querySelector('#editor .cm-tooltip:not(.cm-tooltip-hover) .cm-bas-help'),
        { timeout: 5000 });
      await touch('touchEnd');
      help = await asked();
      assert.equal(help?.word, 'GOTO');
      // Shown once: not again by the hover tooltip, which a finger's touch moves the pointer for.
      await sleep(800);
      assert.equal(await page.$$eval('#editor .cm-bas-help', (e) => e.length), 1);
      // A quick tap shows nothing (and takes the cursor away from GOTO, and so its help).
      const tapAt = await pointOf(page, 1, 'VKEY');
      await page.touchscreen.tap(tapAt.x, tapAt.y);
      await sleep(800);
      assert.equal(await asked(), null);
    },
  },
  {
    name: 'the page\'s help covers every statement and built-in word of the word list, each way of writing it',
    async run({ page, site }) {
      const { WORDS, WORD_HELP, VKEY_KEYS } = await facts(site);
      const described = (kind, spelling) => WORD_HELP.find((e) => e.kind === kind
        && (e.names.includes(spelling) || e.others.includes(spelling)));
      const cases = [
        ...WORDS.statements.map((w, i) => [`${i} ${w}`, w, 'statement']),
        ...WORDS.remarks.map((w, i) => [`${i} ${w} X=1`, w, 'statement']),
        ...WORDS.builtins.map((w, i) => [`${i} X=${w.toLowerCase()}(1)`, w.toLowerCase(), 'builtin']),
      ];
      const missing = cases.filter(([, w, kind]) => !described(kind, w.toUpperCase())).map(([, w]) => w);
      assert.deepEqual(missing, [], 'words of the word list without a description');
      await load(page, cases.map(([line]) => line).join('\n'));
      const helps = await page.evaluate(async (list) => {
        const { helpAt } = await import('./word-help.js');
        const { state } = window.atbasic.editor;
        return list.map(([, w], i) => {
          const line = state.doc.line(i + 1);
          const help = helpAt(state, line.from + line.text.indexOf(w) + 1);
          return help && { title: help.title, note: help.build().querySelector('.cm-bas-help-note')?.textContent ?? null };
        });
      }, cases);
      cases.forEach(([line, w, kind], i) => {
        const entry = described(kind, w.toUpperCase());
        assert.equal(helps[i]?.title, entry.names[0], line);
        // Another spelling says which name it stands for: E. is END, R. is RETURN.
        const note = helps[i].note && /^(.*) is (.*)\.$/.exec(helps[i].note);
        if (entry.names.includes(w.toUpperCase())) assert.equal(helps[i].note, null, line);
        else assert.ok(note && note[1] === w.toUpperCase() && entry.names.includes(note[2]), `${line}: ${helps[i].note}`);
      });
      assert.equal(helps[cases.findIndex(([, w, kind]) => w === 'E.' && kind === 'statement')].note, 'E. is END.');
      for (const e of WORD_HELP) assert.ok(e.does && e.example && e.forms.length === e.names.length, e.names[0]);
      assert.ok(Object.keys(VKEY_KEYS.names).length > 80);

      // Each entry's anchor, and that of the keys, is a heading of the manual's words.html.
      const ids = await page.evaluate(async () => {
        const html = await (await fetch('help/words.html')).text();
        return [...new DOMParser().parseFromString(html, 'text/html').querySelectorAll('[id]')].map((e) => e.id);
      });
      const anchors = [...WORD_HELP.map((e) => e.anchor), VKEY_KEYS.anchor];
      assert.deepEqual(anchors.filter((a) => !ids.includes(a)), []);
    },
  },
  {
    name: 'Help opens the manual in a tab of its own, its links and pictures working, and a tooltip links to its word',
    async run({ browser, page, shot }) {
      const opened = (path) => browser.waitForTarget((t) => t.url().endsWith(path), { timeout: 10000 })
        .then((t) => t.page());
      const [manual] = await Promise.all([opened('/help/index.html'), page.click('#help')]);
      try {
        await manual.waitForSelector('main h1', { timeout: 10000 });
        assert.equal(await manual.$eval('main h1', (e) => e.textContent), 'The atbasic manual');
        await shot(manual, 'help-manual-index');
        // Its own links lead to its pages, at their headings; the README's pictures show.
        await Promise.all([manual.waitForNavigation(), manual.click('main a[href="words.html"]')]);
        assert.ok(await manual.$('h3#vkey'));
        await Promise.all([manual.waitForNavigation(), manual.click('main a[href="browser.html#using-the-page"]')]);
        assert.equal(await manual.$eval(':target', (e) => e.textContent), 'Using the page');
        await manual.goto(new URL('readme.html', manual.url()).href, { waitUntil: 'load' });
        const pictures = await manual.$$eval('main img', (images) => images.map((i) => [i.getAttribute('src'), i.naturalWidth]));
        assert.ok(pictures.length >= 2 && pictures.every(([, w]) => w > 0), JSON.stringify(pictures));
        await shot(manual, 'help-manual-readme');
      } finally {
        await manual.close();
      }

      // A tooltip's link opens the word's entry, in the same tab as Help.
      await load(page, '10 PRINT 1');
      await hover(page, 1, 'PRINT');
      const [entry] = await Promise.all([opened('/help/words.html#print'),
        page.click('#editor .cm-tooltip-hover a')]);
      try {
        await entry.waitForSelector('h3#print', { timeout: 10000 });
        assert.equal(await entry.$eval(':target', (e) => e.id), 'print');
        await shot(entry, 'help-manual-print');
      } finally {
        await entry.close();
      }
    },
  },
  {
    name: 'once the page has been opened, Help opens the manual with its server gone',
    timeout: 90000,
    async run({ browser, site }) {
      const server = await serve(site);
      const page = await openPage(browser, server.url);
      let manual = null;
      try {
        await keptOffline(page);
        await server.close();
        const opening = browser.waitForTarget((t) => t.url().endsWith('/help/index.html'), { timeout: 10000 });
        await page.click('#help');
        manual = await (await opening).page();
        await manual.waitForSelector('main h1', { timeout: 10000 });
        assert.equal(await manual.$eval('main h1', (e) => e.textContent), 'The atbasic manual');
        await manual.goto(new URL('readme.html', manual.url()).href, { waitUntil: 'load' });
        assert.ok(await manual.$$eval('main img', (images) => images.length >= 2 && images.every((i) => i.naturalWidth > 0)));
        await manual.goto(new URL('words.html#vkey', manual.url()).href, { waitUntil: 'load' });
        assert.ok(await manual.$('h3#vkey'));
        assert.deepEqual(page.errors, []);
      } finally {
        await manual?.close();
        await page.close();
        await server.close();
      }
    },
  },
];
