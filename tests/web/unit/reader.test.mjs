// The page's reader (web/reader.js on the interpreter's reader, built into the site): lines split
// and numbered as the loader does, findings and pieces placed in the editor's text (UTF-16, with
// a NUL ending a line inside an editor's line), and the run's text placed by it. Run by node
// --test, on the site that make web builds (ATBASIC_SITE for another).
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

const site = resolve(process.env.ATBASIC_SITE ?? join(dirname(fileURLToPath(import.meta.url)), '../../../build-web/site'));
const built = existsSync(join(site, 'atbasic-reader.mjs'));
const skip = built ? false : `no reader in ${site}: make web builds it`;
const modules = built ? await Promise.all(['reader.js', 'run-text.js'].map((m) => import(pathToFileURL(join(site, m)))))
  : [];
const [reader, runText] = modules;
if (built) await reader.loadReader();

const bytes = (...parts) => new Uint8Array(parts.flatMap((p) => (typeof p === 'string' ? [...Buffer.from(p, 'latin1')] : p)));

test('rows end at LF, CR, CR LF and NUL, and are filed under their numbers as the loader reads them', { skip }, () => {
  const file = bytes('10 A=1\r\n020 B=2\rPRINT 1\n   \n\t30 X\x00 4294967306 Y\n');
  const rows = reader.readProgram(file).rows.map(({ number, line, from, text }) => ({ number, line, from, text }));
  assert.deepEqual(rows, [
    { number: 10, line: 1, from: 0, text: '10 A=1' },
    { number: 20, line: 2, from: 0, text: '020 B=2' },
    { number: -1, line: 3, from: 0, text: 'PRINT 1' },
    { number: null, line: 4, from: 0, text: '   ' },           // blanks only: filed under none
    { number: -1, line: 5, from: 0, text: '\t30 X' },         // a tab is no blank: no number
    { number: 10, line: 5, from: 6, text: ' 4294967306 Y' },  // after a NUL, in the same editor line; wrapped
  ]);
  assert.equal(runText.countLines(file), 6);
  assert.equal(runText.countLines(bytes('')), 0);
  assert.deepEqual(reader.lineNumbers('10\n\n x\n20\u0000 30'), [10, null, -1, 20]);
  for (const [text, number] of [['  7 X', 7], ['X', -1], ['', null], ['0', 0], ['2147483648', -2147483648]]) {
    assert.equal(reader.lineNumber(text), number, text);
  }
});

test('findings are placed in the editor\'s text: characters as written, UTF-16 in the editor', { skip }, () => {
  // 😀 is one column, two UTF-16 units; あ is one column, two Shift-JIS bytes.
  const utf8 = reader.readProgram(new TextEncoder().encode('10 PRINT "😀":A=(\n20 GOTO 99\n'));
  assert.deepEqual(utf8.findings, [
    { row: 1, column: 17, line: 10, kind: 'WHAT?', message: utf8.findings[0].message, at: { line: 1, ch: 17 } },
    { row: 2, column: 11, line: 20, kind: 'HOW?', message: 'no line 99', at: { line: 2, ch: 10 } },
  ]);
  const sjis = reader.readProgram(bytes('10 PRINT "', [0x82, 0xa0], '":A=(\r\n'), 'shift_jis');
  assert.deepEqual(sjis.findings.map(({ column, at }) => [column, at]), [[17, { line: 1, ch: 16 }]]);
  // A row after a NUL: the columns go on in the editor's line.
  const nul = reader.readProgram(bytes('10 A=1', [0], '20 B=(\n'));
  assert.deepEqual(nul.findings.map(({ row, at }) => [row, at]), [[2, { line: 1, ch: 13 }]]);
});

test('a line\'s pieces as the reader meets them, in the line\'s UTF-16 offsets', { skip }, () => {
  const line = '10 PRINT "日本":GOTO 20';
  const shown = reader.linePieces(line).map(({ from, to, kind }) => [line.slice(from, to), kind]);
  assert.deepEqual(shown, [['10', 'lineNumber'], ['PRINT', 'statement'], ['"日本"', 'string'], [':', 'separator'],
    ['GOTO', 'statement'], ['20', 'number']]);
  // The same pieces from the whole file's reading, by editor line.
  const { lines } = reader.readProgram(new TextEncoder().encode(`5 REM\n${line}\n`), 'utf-8', { pieces: true });
  assert.deepEqual(lines.get(2), reader.linePieces(line));
  assert.deepEqual(lines.get(1).map((p) => p.kind), ['lineNumber', 'statement']);
});

test('a run\'s report is placed by the reader\'s rows: bytes of the file, characters of the editor', { skip }, () => {
  const text = new runText.RunText(bytes('10 A=1', [0], '20 B=1/0\n30 PRINT "', [0x82, 0xa0], '":C=1/0\r\n'), 'shift_jis');
  assert.deepEqual(text.place(2, 9), { line: 1, ch: 15 });
  assert.deepEqual(text.place(3, 20), { line: 2, ch: 18 });
  assert.equal(text.slice(3, 15, 18), 'C=1');
  assert.equal(text.place(4, 1), null);
});
