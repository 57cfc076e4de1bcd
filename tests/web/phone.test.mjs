// The page on a phone: a layout that fits upright, sideways and on a tablet; the key pad (keys held,
// several fingers, a finger sliding off, a quick tap); INPUT through the device's keyboard; a link's
// own pad and Share carrying it; sound woken by a touch; the example game played with the pad alone.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { deflateRawSync } from 'node:zlib';
import { editorText, openPage, run, screen, sleep, state, waitForScreen, waitForState } from './lib/browser.mjs';
import { EVERY_ENGINE } from './lib/engines.mjs';

const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const SIDEWAYS = { ...PHONE, width: 844, height: 390 };
const TABLET = { width: 820, height: 1180, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

// pad.bas shows "P" and VKEY of these keys, in this order, over and over.
const padProgram = readFileSync(new URL('fixtures/pad.bas', import.meta.url), 'latin1');
const SHOWN = ['ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown', 'Space', 'Enter', 'Escape', 'ShiftLeft', 'ControlLeft'];
const held = (...keys) => `P${SHOWN.map((key) => (keys.includes(key) ? '1' : '0')).join('')}`;
const NONE = held();
const row0 = (page) => page.evaluate(() => window.atbasic.screen()[0].slice(0, 10));

const chase = readFileSync(new URL('../../examples/chase.bas', import.meta.url), 'latin1');
const input = readFileSync(new URL('fixtures/input.bas', import.meta.url), 'latin1');

const linkTo = (url, program, keys) => `${url}#code=${deflateRawSync(Buffer.from(program)).toString('base64url')}`
  + (keys === undefined ? '' : `&keys=${keys}`);

// The page loaded afresh as a phone's browser shows it: touch, the main pointer coarse.
async function asPhone(page, url, viewport = PHONE) {
  await page.setViewport(viewport);
  await page.goto('about:blank');
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.atbasic !== undefined, { timeout: 10000 });
}

async function center(page, selector) {
  const box = await page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2, width: r.width };
  });
  assert.ok(box.width > 0, `${selector} is on view`);
  return { x: box.x, y: box.y };
}

const key = (page, code) => center(page, `#pad [data-key="${code}"]`);
const tap = async (page, selector) => { const at = await center(page, selector); await page.touchscreen.tap(at.x, at.y); };
const padCodes = (page) => page.$$eval('#pad [data-key]', (keys) => keys.map((k) => k.dataset.key));
const statusText = (page) => page.$eval('#status', (e) => e.textContent);

// Fingers on the touch screen, through Chromium's own touch input: each finger goes down, moves
// and comes up on its own while the others stay where they are.
class Fingers {
  static async on(page) {
    const fingers = new Fingers();
    fingers.cdp = await page.createCDPSession();
    fingers.at = new Map();
    return fingers;
  }

  send(type, points) {
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([id, p]) => ({ id, x: p.x, y: p.y })) });
  }

  async down(id, at) {
    this.at.set(id, at);
    await this.send('touchStart', [...this.at]);
  }

  async move(id, at) {
    this.at.set(id, at);
    await this.send('touchMove', [...this.at]);
  }

  async up(id) {
    const at = this.at.get(id);
    this.at.delete(id);
    await this.send('touchEnd', [[id, at]]);
  }
}

async function startPolling(page) {
  await run(page, padProgram);
  await waitForScreen(page, NONE);
}

// The row shows what is held, and keeps showing it for ms.
async function assertHeldFor(page, shown, ms, what) {
  await waitForScreen(page, shown, 5000);
  const start = Date.now();
  while (Date.now() - start < ms) {
    assert.equal(await row0(page), shown, `${what}, ${Date.now() - start} ms on`);
    await sleep(50);
  }
}

// The page as laid out: sideways scrolling, the terminal's first row (80 characters printed there)
// and where the pad's keys, the terminal and the folds are.
function layout(page) {
  return page.evaluate(() => {
    const box = (e) => {
      if (!e || e.offsetParent === null) return null;
      const r = e.getBoundingClientRect();
      return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width, height: r.height };
    };
    const row = document.querySelector('#terminal .xterm-rows').children[0];
    const range = document.createRange();
    range.selectNodeContents(row);
    const text = range.getBoundingClientRect();
    const lastCell = document.elementFromPoint(text.right - 2, text.top + text.height / 2);
    return {
      innerWidth, innerHeight,
      scrollWidth: document.scrollingElement.scrollWidth,
      row: row.textContent.trimEnd(),
      rowBox: { left: text.left, right: text.right, top: text.top, bottom: text.bottom },
      lastCellInTerminal: Boolean(lastCell?.closest('#terminal')),
      fontSize: window.atbasic.terminal.options.fontSize,
      terminal: box(document.querySelector('#terminal .xterm-screen')),
      keys: [...document.querySelectorAll('#pad [data-key], #pad-typing')].map(box),
      arrows: box(document.querySelector('.pad-arrows')),
      actions: box(document.querySelector('.pad-actions')),
      editor: box(document.getElementById('editor')),
      programFold: box(document.querySelector('#program .fold')),
      run: box(document.getElementById('run')),
    };
  });
}

const COLUMNS_80 = '0123456789'.repeat(8);
const MANY = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Space', 'Enter', 'Escape', 'ShiftLeft', 'ControlLeft',
  'KeyZ', 'KeyX', 'KeyA', 'KeyS', 'Digit1', 'Digit2', 'F1'];

function assertFits(shown, what) {
  assert.ok(shown.scrollWidth <= shown.innerWidth, `${what}: ${shown.scrollWidth} px wide in a ${shown.innerWidth} px view`);
  assert.equal(shown.row, COLUMNS_80, `${what}: the terminal's first row`);
  assert.ok(shown.rowBox.left >= 0 && shown.rowBox.right <= shown.innerWidth,
    `${what}: the 80 columns span ${shown.rowBox.left} to ${shown.rowBox.right} of ${shown.innerWidth}`);
  assert.ok(shown.lastCellInTerminal, `${what}: the 80th column is not covered`);
  assert.ok(shown.run && shown.run.bottom <= shown.innerHeight, `${what}: Run on view`);
}

const inView = (box, shown) => box && box.left >= 0 && box.top >= 0 && box.right <= shown.innerWidth && box.bottom <= shown.innerHeight;
const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;

async function printColumns(page) {
  await run(page, `10 A=LOC(0):PRINT "${COLUMNS_80}",\n20 A=WAIT(100):GOTO 20\n`);
  await waitForScreen(page, COLUMNS_80);
  // Drawn, too: the terminal draws its rows at the next frame.
  await page.waitForFunction((text) => document.querySelector('#terminal .xterm-rows').children[0]?.textContent.includes(text),
    { timeout: 5000, polling: 50 }, COLUMNS_80);
}

export const tests = [
  {
    name: 'upright on a phone: no sideways scrolling, all 80 columns on view, the pad below, the editor folded',
    async run({ page, url, shot }) {
      await asPhone(page, url);
      await printColumns(page);
      const shown = await layout(page);
      assertFits(shown, 'upright');
      assert.ok(shown.fontSize < 15, `the terminal's font made smaller (${shown.fontSize})`);
      assert.deepEqual(await padCodes(page), ['ArrowUp', 'ArrowLeft', 'ArrowRight', 'ArrowDown', 'Escape', 'ShiftLeft',
        'ControlLeft', 'Enter', 'Space']);
      for (const k of shown.keys) {
        assert.ok(inView(k, shown), `a pad key at ${JSON.stringify(k)}`);
        assert.ok(k.top >= shown.terminal.bottom, 'the pad is below the terminal');
        assert.ok(k.width >= 44 && k.height >= 44, `a pad key of ${k.width}x${k.height} px`);
      }
      assert.equal(shown.editor, null, 'the editor starts folded');
      assert.ok(shown.programFold.top >= shown.terminal.bottom, 'its fold is below the terminal');
      await shot(page, 'phone-upright');
      await tap(page, '#program .fold');
      await page.waitForFunction(() => document.getElementById('editor').offsetParent !== null, { timeout: 5000 });
      const open = await layout(page);
      assert.ok(open.editor.width > 300 && open.editor.right <= open.innerWidth, `the editor opened: ${JSON.stringify(open.editor)}`);
      assert.ok(open.scrollWidth <= open.innerWidth, 'no sideways scrolling with the editor open');
      assert.equal(await page.$eval('#program .fold', (e) => e.getAttribute('aria-expanded')), 'true');
      await page.evaluate(() => window.atbasic.stop());
    },
  },
  {
    name: 'at a phone\'s width (390 px), with or without touch: no sideways scrolling, all 80 columns on view',
    engines: EVERY_ENGINE,
    async run({ page, url, shot }) {
      await page.setViewport({ width: PHONE.width, height: PHONE.height });
      await page.goto('about:blank');
      await page.goto(url);
      await page.waitForFunction(() => window.atbasic !== undefined, { timeout: 10000 });
      await printColumns(page);
      const shown = await layout(page);
      assert.equal(shown.innerWidth, PHONE.width);
      assertFits(shown, 'a phone\'s width');
      await shot(page, 'phone-width');
      await page.evaluate(() => window.atbasic.stop());
    },
  },
  {
    name: 'sideways and turned: the terminal as large as the height allows between the arrows and the other keys',
    async run({ page, url, shot }) {
      await asPhone(page, url, SIDEWAYS);
      await printColumns(page);
      const shown = await layout(page);
      assertFits(shown, 'sideways');
      assert.ok(inView(shown.terminal, shown), `the whole terminal on view: ${JSON.stringify(shown.terminal)}`);
      for (const k of shown.keys) {
        assert.ok(inView(k, shown), `a pad key at ${JSON.stringify(k)}`);
        assert.ok(apart(k, shown.terminal), 'no key over the terminal');
      }
      assert.ok(shown.arrows.right <= shown.terminal.left && shown.actions.left >= shown.terminal.right,
        'the arrows at the left of the terminal, the other keys at its right');
      assert.ok(shown.terminal.width > 450, `the terminal uses the room: ${shown.terminal.width} px wide`);
      await shot(page, 'phone-sideways');
      // Turned upright and back, the page is laid out again without a reload.
      await page.setViewport(PHONE);
      await page.waitForFunction(() => document.querySelector('#terminal .xterm-screen').getBoundingClientRect().right <= innerWidth,
        { timeout: 5000 });
      assertFits(await layout(page), 'turned upright');
      await page.setViewport(SIDEWAYS);
      await page.waitForFunction(() => document.querySelector('#terminal .xterm-screen').getBoundingClientRect().bottom <= innerHeight,
        { timeout: 5000 });
      assertFits(await layout(page), 'turned sideways again');
      await page.evaluate(() => window.atbasic.stop());
    },
  },
  {
    name: 'on a tablet the terminal keeps its full size and the editor starts open; on a desktop nothing moves',
    async run({ page, url }) {
      await asPhone(page, url, TABLET);
      await printColumns(page);
      const tablet = await layout(page);
      assertFits(tablet, 'tablet');
      assert.equal(tablet.fontSize, 15);
      assert.ok(tablet.editor && tablet.editor.top >= tablet.terminal.bottom, 'the editor open below the terminal');
      assert.ok(tablet.keys.every((k) => inView(k, tablet)), 'the pad on view');

      await page.setViewport({ width: 1500, height: 700 });
      await page.goto('about:blank');
      await page.goto(url, { waitUntil: 'load' });
      await page.waitForFunction(() => window.atbasic !== undefined, { timeout: 10000 });
      await printColumns(page);
      const desk = await layout(page);
      assert.equal(desk.fontSize, 15);
      assert.ok(desk.keys.every((k) => k === null), 'no pad on a desktop until asked for');
      assert.equal(desk.programFold, null, 'nothing folds');
      assert.ok(desk.editor.right <= desk.terminal.left && desk.editor.top < desk.terminal.bottom, 'the editor beside the terminal');
      await page.evaluate(() => window.atbasic.stop());
    },
  },
  {
    name: 'a pad key held reads 1 for as long as the finger is on it, the left arrow for two seconds, and 0 once it lifts',
    timeout: 90000,
    async run({ page, url }) {
      await asPhone(page, url);
      await startPolling(page);
      const fingers = await Fingers.on(page);
      for (const code of SHOWN) {
        await fingers.down(1, await key(page, code));
        await assertHeldFor(page, held(code), code === 'ArrowLeft' ? 2000 : 300, `${code} held`);
        await fingers.up(1);
        await assertHeldFor(page, NONE, code === 'ArrowLeft' ? 1000 : 200, `${code} lifted`);
      }
      assert.equal(await state(page), 'running');
    },
  },
  {
    name: 'an arrow and Space held together both read 1, each comes up with its own finger; two holders of one key',
    timeout: 60000,
    async run({ page, url }) {
      await asPhone(page, url);
      await startPolling(page);
      const fingers = await Fingers.on(page);
      await fingers.down(1, await key(page, 'ArrowLeft'));
      await fingers.down(2, await key(page, 'Space'));
      await assertHeldFor(page, held('ArrowLeft', 'Space'), 1000, 'the left arrow and Space');
      await fingers.down(3, await key(page, 'ArrowUp'));
      await assertHeldFor(page, held('ArrowLeft', 'Space', 'ArrowUp'), 500, 'three fingers');
      await fingers.up(2);
      await assertHeldFor(page, held('ArrowLeft', 'ArrowUp'), 500, 'Space lifted');
      await fingers.up(1);
      await fingers.up(3);
      await assertHeldFor(page, NONE, 300, 'all lifted');
      // Two fingers on one key: it comes up with the last of them.
      await fingers.down(1, await key(page, 'ArrowRight'));
      await fingers.down(2, await key(page, 'ArrowRight'));
      await waitForScreen(page, held('ArrowRight'), 5000);
      await fingers.up(1);
      await assertHeldFor(page, held('ArrowRight'), 400, 'one finger of two lifted');
      await fingers.up(2);
      await waitForScreen(page, NONE, 5000);
      // A keyboard's key and the pad's hold the same key alike.
      await page.keyboard.down('ArrowRight');
      await fingers.down(1, await key(page, 'ArrowRight'));
      await waitForScreen(page, held('ArrowRight'), 5000);
      await fingers.up(1);
      await assertHeldFor(page, held('ArrowRight'), 400, 'the keyboard still holds it');
      await page.keyboard.up('ArrowRight');
      await waitForScreen(page, NONE, 5000);
    },
  },
  {
    name: 'a finger sliding off a key lets it up, onto another key presses that one; the page never scrolls',
    timeout: 60000,
    async run({ page, url }) {
      await asPhone(page, url);
      await startPolling(page);
      await page.evaluate(() => {
        window.__moves = [];
        document.addEventListener('touchmove', (e) => window.__moves.push(e.defaultPrevented));
      });
      const fingers = await Fingers.on(page);
      const left = await key(page, 'ArrowLeft');
      await fingers.down(1, left);
      await waitForScreen(page, held('ArrowLeft'), 5000);
      // Off the key, still on the pad, then onto the terminal: up, finger or no finger.
      await fingers.move(1, { x: left.x + 10, y: left.y + 5 });
      await assertHeldFor(page, held('ArrowLeft'), 200, 'moved within the key');
      const terminal = await center(page, '#terminal');
      for (let step = 1; step <= 5; step++) {
        await fingers.move(1, { x: left.x + ((terminal.x - left.x) * step) / 5, y: left.y + ((terminal.y - left.y) * step) / 5 });
      }
      await assertHeldFor(page, NONE, 500, 'slid off onto the terminal');
      // Back over the pad onto the right arrow, and along to the down arrow.
      await fingers.move(1, await key(page, 'ArrowRight'));
      await assertHeldFor(page, held('ArrowRight'), 300, 'slid onto the right arrow');
      await fingers.move(1, await key(page, 'ArrowDown'));
      await assertHeldFor(page, held('ArrowDown'), 300, 'slid on to the down arrow');
      await fingers.up(1);
      await waitForScreen(page, NONE, 5000);
      const moves = await page.evaluate(() => window.__moves);
      // (The browser may send fewer moves than were made, merged.)
      assert.ok(moves.length > 0 && moves.every(Boolean), `every move on the pad kept from scrolling: ${moves}`);
      assert.deepEqual(await page.evaluate(() => [scrollX, scrollY]), [0, 0]);
      assert.equal(await page.$eval('#pad [data-key="ArrowLeft"]', (e) => getComputedStyle(e).touchAction), 'none');
    },
  },
  {
    name: 'a quick tap on a pad key is seen by WAIT(0) and by each of several VKEYs in turn',
    async run({ page, url }) {
      await asPhone(page, url);
      await run(page, '10 A=WAIT(0)\n20 PRINT "WOKE"\n30 IF VKEY(37)+VKEY(38)+VKEY(39)+VKEY(40) GOTO 30\n'
        + '40 IF VKEY(27)=0 GOTO 30\n50 PRINT "ESC"\n');
      await sleep(300);
      const fingers = await Fingers.on(page);
      await fingers.down(1, await key(page, 'Space'));
      await fingers.up(1);
      await waitForScreen(page, 'WOKE', 5000);
      await sleep(200);
      await fingers.down(1, await key(page, 'Escape'));
      await fingers.up(1);
      await waitForScreen(page, 'ESC', 5000);
    },
  },
  {
    name: 'INPUT answered through the device\'s keyboard, a word rewritten as keyboards do; Return on the pad ends the run',
    async run({ page, url }) {
      await asPhone(page, url);
      await run(page, input);
      await waitForState(page, 'input');
      assert.match(await statusText(page), /⌨/);
      await tap(page, '#pad-typing');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
      assert.equal(await page.$eval('#pad-typing', (e) => e.getAttribute('aria-pressed')), 'true');
      await page.keyboard.type('12');
      await waitForScreen(page, '12', 5000);
      // A keyboard that corrects a word replaces the field's text: the line follows it.
      await page.evaluate(() => {
        const field = document.getElementById('typing');
        field.value = '21';
        field.dispatchEvent(new InputEvent('input', { inputType: 'insertReplacementText', data: '21' }));
      });
      await page.keyboard.press('Enter');
      await waitForScreen(page, 'TWICE      42', 5000);
      assert.ok(!(await screen(page)).some((row) => row.includes('1221')), 'the rewritten text was not added on');
      await waitForState(page, 'input');
      // The final wait: Return on the pad.
      const fingers = await Fingers.on(page);
      await fingers.down(1, await key(page, 'Enter'));
      await fingers.up(1);
      await waitForState(page, 'ended');
      assert.notEqual(await page.evaluate(() => document.activeElement.id), 'typing', 'the keyboard put away');
      assert.equal(await page.$eval('#pad-typing', (e) => e.getAttribute('aria-pressed')), 'false');
    },
  },
  {
    name: 'a link with &keys= shows just those keys, large, and runs with one tap on Run; unknown names are said',
    timeout: 60000,
    async run({ page, url, shot }) {
      await asPhone(page, linkTo(url, padProgram, 'ArrowLeft,ArrowRight,Space'));
      await page.waitForFunction(() => window.atbasic.program().length > 0, { timeout: 10000 });
      assert.deepEqual(await padCodes(page), ['ArrowLeft', 'ArrowRight', 'Space']);
      assert.equal(await page.$eval('#pad', (e) => e.classList.contains('chosen')), true);
      const sizes = await page.$$eval('#pad [data-key]', (keys) => keys.map((k) => k.getBoundingClientRect().height));
      assert.ok(sizes.every((h) => h >= 70), `large keys: ${sizes}`);
      assert.match(await statusText(page), /press Run/);
      assert.equal(await state(page), 'idle');
      await shot(page, 'phone-link-keys');
      // One tap on Run, and the pad plays; the device's keyboard stays down.
      await tap(page, '#run');
      await waitForScreen(page, NONE);
      assert.equal(await page.evaluate(() => document.activeElement === document.body), true, 'nothing focused');
      const fingers = await Fingers.on(page);
      await fingers.down(1, await key(page, 'ArrowRight'));
      await fingers.down(2, await key(page, 'Space'));
      await assertHeldFor(page, held('ArrowRight', 'Space'), 300, 'the link\'s keys');
      await fingers.up(1);
      await fingers.up(2);
      await waitForScreen(page, NONE, 5000);
      await page.evaluate(() => window.atbasic.stop());

      const CASES = [
        ['ArrowUp,Nope,Space,ArrowUp,KeyZ', ['ArrowUp', 'Space', 'KeyZ'], /Nope is no key/],
        ['', ['ArrowUp', 'ArrowLeft', 'ArrowRight', 'ArrowDown', 'Escape', 'ShiftLeft', 'ControlLeft', 'Enter', 'Space'], null],
        ['Nothing%2CAtAll', ['ArrowUp', 'ArrowLeft', 'ArrowRight', 'ArrowDown', 'Escape', 'ShiftLeft', 'ControlLeft', 'Enter', 'Space'],
          /Nothing, AtAll are no keys/],
        // A flood of names is not repeated on the status line.
        [`${'X'.repeat(5000)},ArrowUp,${Array.from({ length: 500 }, (_, i) => `No${i}`).join(',')}`, ['ArrowUp'],
          /^Opened .* X{24}…, No0, No1, No2, 497 more are no keys/],
        // At most 16, and so many still fit the width (last: their labels are read below).
        [`${MANY.join(',')},KeyQ`, MANY, null],
      ];
      for (const [keys, shown, said] of CASES) {
        // Opened in the page already open: the new link's pad.
        await page.evaluate((h) => { location.hash = h; }, linkTo('', padProgram, keys));
        await page.waitForFunction((n) => document.querySelectorAll('#pad [data-key]').length === n
          && /Opened the program/.test(document.getElementById('status').textContent), { timeout: 10000 }, shown.length);
        assert.deepEqual(await padCodes(page), shown, keys);
        const { scrollWidth, innerWidth } = await layout(page);
        assert.ok(scrollWidth <= innerWidth, `${keys}: ${scrollWidth} px wide in a ${innerWidth} px view`);
        assert.ok((await statusText(page)).length < 400, 'a short status line');
        if (said) assert.match(await statusText(page), said);
        else assert.doesNotMatch(await statusText(page), /no key/);
      }
      // Each key named as it is printed on a keyboard.
      assert.deepEqual(await page.$$eval('#pad [data-key]', (keys) => keys.map((k) => k.textContent)),
        ['▲', '▼', '◀', '▶', 'Space', 'Return', 'Esc', 'Shift', 'Ctrl', 'Z', 'X', 'A', 'S', '1', '2', 'F1']);
    },
  },
  {
    name: 'Share puts the chosen keys into the link, and that link opens with the same program and pad',
    async run({ page, url, browser }) {
      await asPhone(page, url);
      await page.evaluate((p) => window.atbasic.load(p), chase);
      await tap(page, '#share');
      await page.waitForFunction(() => !document.getElementById('share-bar').hidden
        && document.getElementById('share-link').value.includes('#code='), { timeout: 10000 });
      assert.doesNotMatch(await page.$eval('#share-link', (e) => e.value), /keys=/, 'no keys chosen: the whole pad');
      await page.$eval('#share-keys', (e) => { e.value = 'ArrowUp ArrowDown, ArrowLeft,ArrowRight,Escape'; });
      await page.$eval('#share-keys', (e) => e.dispatchEvent(new Event('change')));
      await page.waitForFunction(() => document.getElementById('share-link').value.includes('&keys='), { timeout: 10000 });
      const link = await page.$eval('#share-link', (e) => e.value);
      assert.match(link, /#code=[A-Za-z0-9_-]+&keys=ArrowUp,ArrowDown,ArrowLeft,ArrowRight,Escape$/);
      assert.equal(page.url(), link);
      assert.deepEqual(await padCodes(page), ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Escape'], 'this page shows the pad chosen');

      const opened = await openPage(browser, link);
      try {
        await opened.waitForFunction(() => window.atbasic.program().length > 0, { timeout: 10000 });
        assert.equal(await editorText(opened), chase);
        assert.deepEqual(await padCodes(opened), ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Escape']);
      } finally {
        await opened.close();
      }
    },
  },
  {
    name: 'sound a browser kept suspended starts at the first touch; before any run a touch makes none',
    async run({ page, url }) {
      await asPhone(page, url);
      const fingers = await Fingers.on(page);
      await fingers.down(1, await key(page, 'Space'));
      await fingers.up(1);
      assert.equal(await page.evaluate(() => window.atbasic.analyser), null);
      await run(page, '10 A=WAIT(0)\n20 GOTO 10\n');
      await page.waitForFunction(() => window.atbasic.analyser?.context.state === 'running', { timeout: 5000 });
      await page.evaluate(() => window.atbasic.analyser.context.suspend());
      assert.equal(await page.evaluate(() => window.atbasic.analyser.context.state), 'suspended');
      await fingers.down(1, await key(page, 'ArrowUp'));
      await fingers.up(1);
      await page.waitForFunction(() => window.atbasic.analyser.context.state === 'running', { timeout: 5000 });
      await page.evaluate(() => window.atbasic.stop());
    },
  },
  {
    name: 'on a desktop the Keys button shows the pad, and the mouse holds its keys until released or moved off',
    async run({ page }) {
      assert.equal(await page.$eval('#pad', (e) => e.hidden), true);
      await page.click('#pad-toggle');
      assert.equal(await page.$eval('#pad', (e) => e.hidden), false);
      assert.equal(await page.$eval('#pad-toggle', (e) => e.getAttribute('aria-pressed')), 'true');
      await startPolling(page);
      const up = await key(page, 'ArrowUp');
      await page.mouse.move(up.x, up.y);
      await page.mouse.down();
      await assertHeldFor(page, held('ArrowUp'), 300, 'the mouse on the up arrow');
      await page.mouse.move(up.x, up.y - 200, { steps: 4 });
      await assertHeldFor(page, NONE, 300, 'moved off');
      await page.mouse.up();
      // The terminal kept the focus, as it does on a desktop.
      assert.equal(await page.evaluate(() => Boolean(document.activeElement.closest('.xterm'))), true);
      await page.click('#pad-toggle');
      assert.equal(await page.$eval('#pad', (e) => e.hidden), true);
      await page.evaluate(() => window.atbasic.stop());
    },
  },
  {
    name: 'the example game played to its end with the pad alone: @ follows each arrow and a sliding thumb, Esc ends it, Return closes the run',
    timeout: 150000,
    async run({ page, url, shot }) {
      await asPhone(page, linkTo(url, chase, 'ArrowLeft,ArrowUp,ArrowRight,ArrowDown,Escape,Enter'));
      await page.waitForFunction(() => window.atbasic.program().length > 0, { timeout: 10000 });
      await tap(page, '#run');
      await waitForScreen(page, 'SCORE');
      const fingers = await Fingers.on(page);
      const keys = {};
      for (const code of ['ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown', 'Escape', 'Enter']) keys[code] = await key(page, code);
      // The @, the $ and the E in the field (rows 2 to 18; the first row names them too), the score.
      const look = () => page.evaluate(() => {
        const rows = window.atbasic.screen();
        const find = (ch) => {
          for (let y = 2; y <= 18; y++) if (rows[y].includes(ch)) return { x: rows[y].indexOf(ch), y };
          return null;
        };
        return { me: find('@'), gold: find('$'), foe: find('E'), score: Number(/SCORE +(\d+)/.exec(rows[0])?.[1]),
          over: rows.some((row) => row.includes('GAME OVER')) };
      });
      const STEP = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

      // Each arrow held until @ has gone two cells its way.
      for (const [code, [dx, dy]] of Object.entries(STEP).reverse()) {
        const from = (await look()).me;
        assert.ok(from, 'the @ in the field');
        await fingers.down(1, keys[code]);
        const start = Date.now();
        for (;;) {
          const at = (await look()).me;
          if (at && (at.x - from.x) * dx + (at.y - from.y) * dy >= 2) break;
          assert.ok(Date.now() - start < 10000, `@ did not follow ${code}: from ${JSON.stringify(from)} to ${JSON.stringify(at)}`);
          await sleep(30);
        }
        await fingers.up(1);
        await sleep(150);
      }

      // Then played: one thumb slides from arrow to arrow toward the $, keeping off the E, until
      // three are caught, the E catches the @, or a minute is up.
      let holding = null;
      let slides = 0;
      let seen;
      let firstAt = null;
      let moved = false;
      const start = Date.now();
      for (;;) {
        seen = await look();
        if (seen.over || seen.score >= 3 || Date.now() - start > 60000) break;
        if (!seen.me || !seen.gold) {
          await sleep(20);
          continue;
        }
        const { me, gold, foe } = seen;
        firstAt ??= me;
        moved ||= me.x !== firstAt.x || me.y !== firstAt.y;
        const dx = gold.x - me.x;
        const dy = gold.y - me.y;
        const safe = (code) => {
          const x = me.x + STEP[code][0];
          const y = me.y + STEP[code][1];
          return x >= 1 && x <= 50 && y >= 2 && y <= 18 && (!foe || Math.max(Math.abs(x - foe.x), Math.abs(y - foe.y)) > 1);
        };
        const toward = [dx > 0 ? 'ArrowRight' : 'ArrowLeft', dy > 0 ? 'ArrowDown' : 'ArrowUp']
          .filter((code, i) => (i === 0 ? dx : dy) !== 0);
        if (Math.abs(dy) > Math.abs(dx)) toward.reverse();
        const away = (code) => (foe ? Math.abs(me.x + STEP[code][0] - foe.x) + Math.abs(me.y + STEP[code][1] - foe.y) : 0);
        const choice = toward.find(safe) ?? Object.keys(STEP).filter(safe).sort((a, b) => away(b) - away(a))[0] ?? null;
        if (choice !== holding) {
          if (choice && holding) await fingers.move(1, keys[choice]);
          else if (choice) await fingers.down(1, keys[choice]);
          else await fingers.up(1);
          slides++;
          holding = choice;
        }
        // Lifted as the @ comes level with the $, so as not to run past it.
        if (holding && Math.abs(STEP[holding][0] ? dx : dy) <= 1) {
          await sleep(40);
          await fingers.up(1);
          holding = null;
        }
        await sleep(15);
      }
      if (holding) await fingers.up(1);
      // How long the game lasts depends on where RND puts the $ and how fast the E comes on a
      // busy machine, so the thumb's moves are not counted: it moved, and the @ went with it.
      assert.ok(slides >= 1 && moved, `${slides} moves of the thumb, the @ moved: ${moved}`);
      await shot(page, 'phone-chase');
      if (!seen.over) {
        // The thumb lifted, nothing is held: the @ stays where it is (once a last tap's move is shown).
        await sleep(1000);
        const still = (await look()).me;
        await sleep(500);
        const after = await look();
        if (!after.over) assert.deepEqual(after.me, still, 'no arrow stuck down');
        await fingers.down(1, keys.Escape);
        await fingers.up(1);
      }
      await waitForScreen(page, 'GAME OVER');
      const final = await look();
      assert.ok(final.score >= 0 && (await screen(page)).some((row) => new RegExp(`GAME OVER +SCORE +${final.score}$`).test(row)),
        'the game over line shows the score');
      await waitForState(page, 'input');
      await fingers.down(1, keys.Enter);
      await fingers.up(1);
      await waitForState(page, 'ended');
    },
  },
];
