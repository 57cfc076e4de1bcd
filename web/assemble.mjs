// Assembles the site around the built interpreter: node web/assemble.mjs SITE PAGE_FACTS, where
// SITE holds the interpreter's builds already and PAGE_FACTS is the built page_facts.js.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { chmodSync, copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { basename, dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { deflateRawSync } from 'node:zlib';
import { build, transform } from 'esbuild';
import { makeManual } from './manual/manual.mjs';
import { DEFAULT_PROGRAM_NAME, Msg, RunState, WaitsBy } from './messages.js';

const web = dirname(fileURLToPath(import.meta.url));
const root = join(web, '..');
const site = resolve(process.argv[2] ?? join(root, 'build-web/site'));
const pageFacts = resolve(process.argv[3] ?? join(root, 'build-web/node/page_facts.js'));
const xterm = join(web, 'node_modules/@xterm/xterm');

mkdirSync(site, { recursive: true });
// What an earlier assembly left goes (a page file since removed would be served and kept offline
// still), all but the interpreter's builds, which the build has just put here.
for (const name of readdirSync(site)) {
  if (!name.startsWith('atbasic-')) rmSync(join(site, name), { recursive: true, force: true });
}

// The page's own files: every .html, .css and .js here (messages.js among them) but the published
// game's player, whose parts go into player.html below.
const PLAYER_SOURCES = ['player.html', 'player.css', 'player.js', 'player-boot.js'];
// Where a run plays (stage.html), written once into the page and the player at <!--build:stage-->.
const STAGE = readFileSync(join(web, 'stage.html'), 'utf8').trim();
const pageFiles = readdirSync(web)
  .filter((name) => /\.(html|css|js)$/.test(name) && !PLAYER_SOURCES.includes(name) && name !== 'stage.html');
for (const name of pageFiles) {
  if (name.endsWith('.html')) {
    writeFileSync(join(site, name), readFileSync(join(web, name), 'utf8').replaceAll('<!--build:stage-->', STAGE));
  } else {
    copyFileSync(join(web, name), join(site, name));
  }
}
copyFileSync(join(xterm, 'lib/xterm.js'), join(site, 'xterm.js'));
copyFileSync(join(xterm, 'css/xterm.css'), join(site, 'xterm.css'));
copyFileSync(join(xterm, 'LICENSE'), join(site, 'xterm-LICENSE.txt'));

// The numbers and names the page shares with the interpreter, printed by the interpreter's own build.
const facts = execFileSync(process.execPath, [pageFacts], { encoding: 'utf8' });
writeFileSync(join(site, 'facts.js'), facts);

// The licences of the npm packages in a bundle (esbuild's metafile), one after the other.
function licences(metafile) {
  const packages = new Set(Object.keys(metafile.inputs)
    .map((input) => /node_modules\/((?:@[^/]+\/)?[^/]+)\//.exec(relative(web, resolve(input)))?.[1])
    .filter(Boolean));
  return [...packages].sort().map((name) => {
    const dir = join(web, 'node_modules', name);
    const licence = readdirSync(dir).find((file) => /^licen[cs]e/i.test(file));
    const { version } = JSON.parse(readFileSync(join(dir, 'package.json'), 'utf8'));
    return `${name} ${version}\n\n${licence ? readFileSync(join(dir, licence), 'utf8').trim() : '(no licence file)'}\n`;
  }).join('\n----\n\n');
}

// The files made here or by the build that the bundled modules import: facts.js, deflate.js (the
// site's bundle of deflate.mjs) and the reader, atbasic-reader.mjs.
const MADE_FILES = {
  './facts.js': join(site, 'facts.js'), './deflate.js': join(web, 'deflate.mjs'),
  './atbasic-reader.mjs': join(site, 'atbasic-reader.mjs'),
};
const madeFiles = {
  name: 'made-files',
  setup(builder) {
    builder.onResolve({ filter: /^\.\/(facts\.js|deflate\.js|atbasic-reader\.mjs)$/ }, ({ path }) => ({ path: MADE_FILES[path] }));
  },
};

// Bundles entry (and what it imports, npm packages from the lock file among them) into the site's
// file out, minified, with the licences of its packages in out's name with -LICENSE.txt; gives
// the bundle's text where out is null.
async function bundle(entry, out, options = {}) {
  const built = await build({
    entryPoints: [join(web, entry)], outfile: out ? join(site, out) : 'bundle.js', write: out !== null,
    bundle: true, format: 'esm', minify: true, metafile: true, logLevel: 'warning', legalComments: 'none',
    plugins: [madeFiles], ...options,
  });
  if (out) writeFileSync(join(site, out.replace(/\.m?js$/, '-LICENSE.txt')), licences(built.metafile));
  return { text: out ? null : built.outputFiles[0].text, licences: licences(built.metafile) };
}

// CodeMirror, the editor: the parts codemirror.mjs names; DEFLATE for publishing games.
await bundle('codemirror.mjs', 'codemirror.js');
await bundle('deflate.mjs', 'deflate.js');

// The worker, a classic script, with what it shares with the page and the interpreter (of
// messages.js and facts.js) made one for it.
const factsModule = await import(`data:text/javascript,${encodeURIComponent(facts)}`);
const { MEDIA_FILES, SOUND_FILES } = factsModule;
copyFileSync(join(root, 'src/page/worker.js'), join(site, 'worker.js'));
const workerFacts = {
  Msg, RunState, WaitsBy, DEFAULT_PROGRAM_NAME, PageCommands: factsModule.PAGE_COMMANDS,
  MAX_BREAKPOINTS: factsModule.MAX_BREAKPOINTS, MAX_LINE_NUMBER: factsModule.MAX_LINE_NUMBER,
};
writeFileSync(join(site, 'worker-facts.js'),
  '// What the worker, a classic script, shares with the page (messages.js) and the interpreter\n'
  + '// (facts.js): made by web/assemble.mjs.\n'
  + Object.entries(workerFacts).map(([name, value]) => `var ${name} = Object.freeze(${JSON.stringify(value)});\n`)
    .join(''));

// The shared ring's reader for the worker, a classic script: the page's own module, made one.
await build({
  entryPoints: [join(web, 'shared-ring.js')], outfile: join(site, 'worker-ring.js'), bundle: true, format: 'iife',
  globalName: 'atbasicRing', footer: { js: 'var SharedRing = atbasicRing.SharedRing;' }, logLevel: 'warning',
});

// A published game's player (publish-file.js fills it with a game): player.html with its style and
// first script inlined, and its parts packed in as blocks (player-boot.js unpacks them): the
// player's script bundled with xterm.js, the worker and the interpreter's two builds, each deflated
// and in base64. The licences of the packages in it go with it.
const player = await bundle('player.js', null, { format: 'iife', globalName: 'atbasicPlayer' });
const style = await transform(['xterm/css/xterm.css', 'console.css', 'player.css']
  .map((file) => readFileSync(file.startsWith('xterm/') ? join(xterm, file.slice(6)) : join(web, file), 'utf8'))
  .join('\n'), { loader: 'css', minify: true });
const boot = await transform(readFileSync(join(web, 'player-boot.js'), 'utf8'), { minify: true, target: 'es5' });
const PARTS = [
  ['player.js', 'text/javascript', Buffer.from(player.text)],
  ...['worker.js', 'worker-facts.js', 'worker-ring.js', 'atbasic-page.js', 'atbasic-page-asyncify.js']
    .map((name) => [name, 'text/javascript', readFileSync(join(site, name))]),
  ...['atbasic-page.wasm', 'atbasic-page-asyncify.wasm'].map((name) => [name, 'application/wasm', readFileSync(join(site, name))]),
];
const parts = PARTS.map(([name, type, bytes]) => `<script type="text/plain" data-part="${name}" data-type="${type}"`
  + ` data-deflated>${deflateRawSync(bytes, { level: 9 }).toString('base64')}</script>\n`).join('');
const licenceNote = `<!-- The terminal in this file is xterm.js, under this licence:\n\n${player.licences.trim()}\n-->`;
if (/--!?>|<!--/.test(licenceNote.slice(4, -3))) throw new Error('a licence would end its HTML comment early');
const filled = {
  version: readFileSync(join(root, 'VERSION'), 'utf8').trim(),
  style: style.code.trim(), parts: parts.trim(), boot: boot.code.trim(), licences: licenceNote,
  stage: STAGE,
};
const template = readFileSync(join(web, 'player.html'), 'utf8')
  .replace(/<!--build:(\w+)-->/g, (mark, name) => {
    if (!Object.hasOwn(filled, name)) throw new Error(`player.html: no ${mark} is made here`);
    return filled[name];
  });
writeFileSync(join(site, 'player.html'), template);

// The command line that publishes games, one file that needs nothing beside it but player.html.
await bundle('publish.mjs', 'publish.mjs', { platform: 'node', minify: false, banner: { js: '#!/usr/bin/env node' } });
chmodSync(join(site, 'publish.mjs'), 0o755);

// The shipped examples, with a list for the page's menu: each program's title is its first REM,
// and the media files beside it (its sounds) come along.
const examples = join(root, 'examples');
const into = join(site, 'examples');
rmSync(into, { recursive: true, force: true });
mkdirSync(into, { recursive: true });
const isDir = (path) => statSync(path).isDirectory();
const programsIn = (dir) => readdirSync(dir).filter((name) => name.endsWith('.bas')).sort();
const folders = readdirSync(examples).sort().filter((name) => isDir(join(examples, name)));
const entries = [];
for (const [folder, name] of [
  ...programsIn(examples).map((name) => [null, name]),
  ...folders.flatMap((folder) => programsIn(join(examples, folder)).map((name) => [folder, name])),
]) {
  const dir = folder ? join(examples, folder) : examples;
  const program = readFileSync(join(dir, name));
  writeFileSync(join(into, name), program);
  const firstLine = program.toString('utf8').split('\n')[0];
  const rem = /^[0-9]* *REM */.exec(firstLine);
  const title = rem ? firstLine.slice(rem[0].length).replace(/[\r"\\]/g, '') : '';
  const files = [];
  if (folder) {
    const beside = readdirSync(dir).sort();
    for (const file of [...beside.filter((f) => SOUND_FILES.includes(f.toLowerCase())),
      ...beside.filter((f) => MEDIA_FILES.includes(f.toLowerCase()))]) {
      mkdirSync(join(into, folder), { recursive: true });
      copyFileSync(join(dir, file), join(into, folder, file));
      files.push(`${folder}/${file}`);
    }
  }
  entries.push({ name, title, files });
}
writeFileSync(join(into, 'index.json'), `${JSON.stringify(entries)}\n`);

// The manual, as pages the page's Help opens (and its tooltips link to).
const manual = makeManual(root, join(site, 'help'));

// Installed like an app: the icon at the sizes the manifest names, and the manifest, with the
// program files it opens.
const ICONS = [192, 512];
for (const size of ICONS) {
  execFileSync('python3', [join(root, 'packaging/make_icon.py'), '--png', String(size), join(site, `icon-${size}.png`)]);
}
const extensions = factsModule.PROGRAM_EXTENSIONS.map((e) => `.${e}`);
writeFileSync(join(site, 'manifest.webmanifest'), `${JSON.stringify({
  name: 'atbasic',
  short_name: 'atbasic',
  description: 'Runs programs of a small line-numbered integer BASIC: games and tools that print, draw in colour, '
    + 'read keys and play sounds and movies.',
  start_url: './',
  scope: './',
  display: 'standalone',
  background_color: '#f4f4f4',
  theme_color: '#e4e4e4',
  icons: ICONS.map((size) => ({ src: `icon-${size}.png`, sizes: `${size}x${size}`, type: 'image/png' })),
  file_handlers: [{ action: './', accept: { 'text/plain': extensions, 'application/x-atbasic': extensions } }],
}, null, 2)}\n`);

// The service worker, with the build's name (made of every file's content) and its files: the
// whole site, which it keeps for use offline.
const filesIn = (dir) => readdirSync(dir).flatMap((name) => {
  const path = join(dir, name);
  return isDir(path) ? filesIn(path) : [relative(site, path).split('\\').join('/')];
});
const siteFiles = filesIn(site).filter((file) => file !== 'sw.js').sort();
const hash = createHash('sha256');
for (const file of siteFiles) hash.update(`${file}\0`).update(readFileSync(join(site, file)));
const buildName = hash.digest('hex').slice(0, 16);
writeFileSync(join(site, 'sw.js'), `const BUILD = '${buildName}';\n`
  + `const FILES = ${JSON.stringify(['./', ...siteFiles.map((file) => `./${file}`)])};\n`
  + readFileSync(join(web, 'sw.js'), 'utf8'));

console.log(`assemble: build ${buildName}, ${siteFiles.length + 1} files with ${entries.length} examples and`
  + ` ${manual.length} of the manual, into ${site}`
  + ` (${basename(pageFacts)} gave facts.js)`);
