// Files: dropping programs and media on the page, the list of media files, and the examples menu.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { editorText } from './lib/browser.mjs';

// Drops files (name and byte values) on an element of the page, as a file manager would.
function drop(page, selector, files) {
  return page.evaluate((sel, list) => {
    const data = new DataTransfer();
    for (const [name, bytes] of list) data.items.add(new File([new Uint8Array(bytes)], name));
    const target = document.querySelector(sel);
    target.dispatchEvent(new DragEvent('dragover', { dataTransfer: data, bubbles: true, cancelable: true }));
    target.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  }, selector, files.map(([name, bytes]) => [name, [...bytes]]));
}

const listed = (page) => page.$$eval('#file-list li', (items) => items.map((li) => li.textContent));

export const tests = [
  {
    name: 'a dropped program opens as its bytes, dropped media join the list, and Remove takes one away',
    async run({ page, shot }) {
      const sjis = Buffer.from([0x31, 0x30, 0x20, 0x50, 0x52, 0x49, 0x4e, 0x54, 0x20, 0x22, 0x82, 0xa0, 0x22, 0x0d, 0x0a]);
      // Dropped on the editor: it must not take the file as text.
      await drop(page, '#editor .cm-content', [['GAME.BAS', sjis], ['wav3.wav', Buffer.from('RIFF')], ['mov2', Buffer.from('x')],
        ['notes.md', Buffer.from('x')]]);
      await page.waitForFunction(() => window.atbasic.program().length === 15, { timeout: 5000 });
      assert.deepEqual(await page.evaluate(() => [...window.atbasic.program()]), [...sjis]);
      assert.equal(await editorText(page), '10 PRINT "あ"\n');
      assert.deepEqual((await page.evaluate(() => window.atbasic.files())).sort(), ['mov2', 'notes.md', 'wav3.wav']);
      const items = await listed(page);
      assert.ok(items.some((t) => t.includes('wav3.wav') && t.includes('sound 3')), items.join(' | '));
      assert.ok(items.some((t) => t.includes('mov2') && t.includes('movie 2')), items.join(' | '));
      assert.ok(items.some((t) => t.includes('notes.md') && t.includes('no slot')), items.join(' | '));
      await shot(page, 'files');
      await page.click('#file-list button[title="Remove wav3.wav"]');
      assert.deepEqual((await page.evaluate(() => window.atbasic.files())).sort(), ['mov2', 'notes.md']);
      assert.ok(!(await listed(page)).some((t) => t.includes('wav3.wav')));
      // The same name in another case replaces the file rather than adding a second one.
      await drop(page, 'body', [['MOV2', Buffer.from('yy')]]);
      assert.deepEqual((await page.evaluate(() => window.atbasic.files())).sort(), ['MOV2', 'notes.md']);
    },
  },
  {
    name: 'the Examples menu lists examples/index.json and opens an example as its bytes, with its files beside it',
    async run({ page, site }) {
      const index = JSON.parse(readFileSync(join(site, 'examples/index.json'), 'utf8'));
      assert.ok(index.length > 0, 'examples/index.json lists examples');
      await page.waitForFunction((n) => document.querySelectorAll('#examples option').length === n + 1,
        { timeout: 10000 }, index.length);
      const options = await page.$$eval('#examples option', (o) => o.slice(1).map((e) => e.value));
      assert.deepEqual(options, index.map((e) => e.name));
      for (const { name, files = [] } of index) {
        const bytes = readFileSync(join(site, 'examples', name));
        await page.select('#examples', name);
        await page.waitForFunction((n) => document.getElementById('status').textContent.startsWith(`Opened ${n}`),
          { timeout: 10000 }, name);
        assert.deepEqual(await page.evaluate(() => [...window.atbasic.program()]), [...bytes], name);
        for (const path of files) {
          const file = path.split('/').pop();
          assert.ok((await page.evaluate(() => window.atbasic.files())).includes(file), `${name} brings ${file}`);
          assert.ok((await listed(page)).some((t) => t.includes(file) && t.includes(`${readFileSync(join(site, 'examples', path)).length} byte`)));
        }
      }
      assert.ok(index.some((e) => e.files?.length), 'some example brings files');
    },
  },
];
