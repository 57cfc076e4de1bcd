// A game published as one HTML file: the player (player.html, built with the site: the interpreter,
// the terminal and the player's script packed in), the program's bytes, the files beside it that a
// run finds and the key pad. The page's Publish and the command line (publish.mjs) both make the
// file here, so that the same game gives the same bytes.
import { deflateSync } from './deflate.js';
import { MAX_LINES, MEDIA_FILES, SOUND_FILES, TOO_MANY_LINES_NOTICE } from './facts.js';
import { notKeysText, padKeys } from './pad.js';
import { countLines } from './run-text.js';
import { toBase64 } from './share.js';

// The most bytes of a game's own (the program and the files beside it) that it may publish: the
// file is a third larger again, and a browser reads all of it at each start, on a phone too.
export const MAX_GAME_BYTES = 32 * 1024 * 1024;

// Where player.html takes the game: its name (in the title and the heading) and its blocks.
export const NAME_MARK = '<!--game:name-->';
export const BLOCKS_MARK = '<!--game:blocks-->';

const slotFiles = [...SOUND_FILES, ...MEDIA_FILES];

// The slot a file is loaded into (its place among SOUND_FILES then MEDIA_FILES), found in any
// letter case as the slots find it; -1 for none.
const slotOf = (name) => slotFiles.indexOf(name.toLowerCase());

const isSound = (name) => SOUND_FILES.includes(name.toLowerCase());

// Sizes as people read them: 900 bytes, 412 KB, 3.2 MB.
export function sizeText(bytes) {
  if (bytes < 1024) return `${bytes} bytes`;
  if (bytes < 1024 * 1024) return `${Math.round(bytes / 1024)} KB`;
  const mb = bytes / (1024 * 1024);
  return `${mb < 10 ? mb.toFixed(1).replace(/\.0$/, '') : Math.round(mb)} MB`;
}

const listed = (names) => names.join(', ');

// The file's name for a program's: chase.bas gives chase.html. Characters that some systems do
// not allow in a file's name become "_".
export function publishedName(programName) {
  const base = String(programName).replace(/^.*[\\/]/, '').replace(/(.)\.[^.]*$/, '$1')
    .replace(/[\x00-\x1f<>:"|?*]/g, '_').trim();
  return `${base || 'game'}.html`;
}

// Of the names of the files in a program's folder, those a run finds beside it (in any letter
// case; where a folder holds the same name in two cases, the lower-case one first) and those named
// like one that no run finds (wav16.wav, mov1.mp4), which are worth a warning.
export function filesInFolder(names) {
  const byCode = (a, b) => (a < b ? -1 : a > b ? 1 : 0);
  const sorted = [...names].sort((a, b) => byCode(a.toLowerCase(), b.toLowerCase())
    || (b === b.toLowerCase()) - (a === a.toLowerCase()) || byCode(a, b));
  return {
    found: sorted.filter((name) => slotOf(name) >= 0),
    nearMisses: sorted.filter((name) => slotOf(name) < 0 && /^(wav|mov)\d/i.test(name)),
  };
}

// What publishing a game makes of it, told before any file is read or made. game: {name, size: the
// program's bytes, files: [[name, size]] beside it, keys: the pad's keys as a link names them
// (null: every key)}. Gives {refusal: why nothing can be made, or null; files: the names kept, in
// the order of their slots; keys: the pad's codes; notes: what was left out, to tell}.
export function reviewGame({ name, size, files, keys }) {
  const kept = new Map(); // slot -> name
  const notes = [];
  const strays = [];
  for (const [file] of files) {
    const slot = slotOf(file);
    if (slot < 0) strays.push(file);
    else if (kept.has(slot)) notes.push(`${file} is left out: ${kept.get(slot)} takes its slot.`);
    else kept.set(slot, file);
  }
  if (strays.length) {
    notes.unshift(`${listed(strays)} ${strays.length === 1 ? 'is' : 'are'} left out: no run finds`
      + ` ${strays.length === 1 ? 'it' : 'them'} (sounds are ${SOUND_FILES[0]} ... ${SOUND_FILES.at(-1)},`
      + ` movies ${MEDIA_FILES[0]} ... ${MEDIA_FILES.at(-1)}, in any letter case).`);
  }
  const pad = padKeys(keys ?? '');
  if (pad.unknown.length) notes.push(`${notKeysText(pad.unknown)}: the published pad leaves them out.`);
  const names = [...kept].sort(([a], [b]) => a - b).map(([, file]) => file);
  const total = size + files.filter(([file]) => names.includes(file)).reduce((sum, [, bytes]) => sum + bytes, 0);
  const refusal = total > MAX_GAME_BYTES
    ? `${name}${names.length ? ' with the files beside it' : ''} comes to ${total} bytes: more than a`
      + ` published game may hold (${MAX_GAME_BYTES} bytes, ${sizeText(MAX_GAME_BYTES)}). Nothing was published.`
    : null;
  return { refusal, files: names, keys: pad.keys, notes };
}

// What a run would say of a program that it cannot load, or null when it loads.
export function loadRefusal(name, program) {
  const lines = countLines(program);
  if (lines <= MAX_LINES) return null;
  const notice = TOO_MANY_LINES_NOTICE.replace(/\{(name|lines)\}/g, (_, field) => (field === 'name' ? name : String(lines)));
  return `${notice} Nothing was published.`;
}

const escapeHtml = (text) => String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

// A block of bytes in the file: base64 text in a script element that no browser runs, deflated
// (data-deflated) where that makes it smaller. Sounds and the program are tried; movies and music
// come compressed already.
function block(attributes, bytes, tryDeflate) {
  const deflated = tryDeflate ? deflateSync(bytes) : null;
  const packed = deflated && deflated.length < bytes.length;
  return `<script type="text/plain" ${attributes}${packed ? ' data-deflated' : ''}>`
    + `${toBase64(packed ? deflated : bytes)}</script>\n`;
}

// The published file, as text. template: player.html; game: {name, program (bytes), files: [[name,
// bytes]] as reviewGame kept them, keys: the pad's codes}.
export function publishedFile(template, { name, program, files, keys }) {
  const parts = template.split(NAME_MARK);
  const around = parts.at(-1).split(BLOCKS_MARK);
  if (parts.length !== 3 || around.length !== 2) {
    throw new Error('player.html is not a published game\'s template: build the site again');
  }
  const title = escapeHtml(name.replace(/(.)\.[^.]*$/, '$1'));
  const json = JSON.stringify({ name, keys }).replace(/</g, '\\u003c');
  const blocks = `<script type="application/json" id="game">${json}</script>\n`
    + block('id="program"', program, true)
    + files.map(([file, bytes]) => block(`data-file="${escapeHtml(file)}"`, bytes, isSound(file))).join('');
  return parts[0] + title + parts[1] + title + around[0] + blocks + around[1];
}
