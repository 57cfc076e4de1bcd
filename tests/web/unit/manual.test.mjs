// The manual made into the site's pages: each Markdown file a page, links between them leading to
// their pages and headings, pictures copied beside them, links to files the site has not as plain
// text, and links elsewhere kept. Run by node --test.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { makeManual } from '../../../web/manual/manual.mjs';

function checkout(files) {
  const root = mkdtempSync(join(tmpdir(), 'atbasic-manual-'));
  for (const [path, text] of Object.entries(files)) {
    mkdirSync(join(root, path, '..'), { recursive: true });
    writeFileSync(join(root, path), text);
  }
  return root;
}

test('each Markdown file is a page whose links lead to the manual\'s pages, pictures and headings', () => {
  const root = checkout({
    'README.md': '# atbasic\n\n![A game](docs/pictures/game.png) See [the manual](docs/README.md) and [words](docs/words.md#print).\n',
    'docs/README.md': '# The manual\n\n[Back](../README.md), [words](words.md), [the code](../src/main.cpp), '
      + '[a site](https://example.org/x.md), [here](#the-manual).\n',
    'docs/words.md': '# Every word\n\n## PRINT\n\nPrints `a < b`.\n\n| A | B |\n|---|---|\n| 1 | 2 |\n\n'
      + '[Key list](#the-keys-of-vkey)\n\n## The keys of VKEY\n',
    'docs/pictures/game.png': 'PNG',
  });
  const into = join(root, 'site', 'help');
  try {
    const made = makeManual(root, into);
    assert.deepEqual(made, ['index.html', 'manual.css', 'pictures/game.png', 'readme.html', 'words.html']);
    const page = (name) => readFileSync(join(into, name), 'utf8');
    assert.match(page('readme.html'), /<img src="pictures\/game.png" alt="A game">/);
    assert.match(page('readme.html'), /<a href="index.html">the manual<\/a>/);
    assert.match(page('readme.html'), /<a href="words.html#print">words<\/a>/);
    assert.match(page('index.html'), /<title>The manual · the atbasic manual<\/title>/);
    assert.match(page('index.html'), /<a href="readme.html">Back<\/a>, <a href="words.html">words<\/a>, the code, /);
    assert.match(page('index.html'), /<a href="https:\/\/example.org\/x.md">a site<\/a>, <a href="#the-manual">here<\/a>/);
    assert.match(page('index.html'), /<h1 id="the-manual">The manual<\/h1>/);
    assert.match(page('words.html'), /<h2 id="print">PRINT<\/h2>/);
    assert.match(page('words.html'), /<h2 id="the-keys-of-vkey">The keys of VKEY<\/h2>/);
    assert.match(page('words.html'), /<code>a &lt; b<\/code>/);
    assert.match(page('words.html'), /<table>/);
    assert.equal(readFileSync(join(into, 'pictures/game.png'), 'utf8'), 'PNG');
  } finally {
    rmSync(root, { recursive: true, force: true });
  }
});

test('a picture the manual shows that is not there fails the build', () => {
  const root = checkout({ 'README.md': '# atbasic\n', 'docs/README.md': '# The manual\n\n![Gone](pictures/gone.png)\n' });
  try {
    assert.throws(() => makeManual(root, join(root, 'help')), /ENOENT/);
  } finally {
    rmSync(root, { recursive: true, force: true });
  }
});
