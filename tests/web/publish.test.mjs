// Publishing a game as one HTML file: Publish saves it and publish() gives it; opened from disk in an
// empty folder it plays the program with its sound, its movie and its key pad, asking for nothing
// outside itself; the command line makes the same bytes; bad input gets its message; a browser that
// cannot play it says so.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { addFile, level, sineWav, testVideo, videoSlot } from './lib/media-files.mjs';
import { screen, sleep, waitForScreen, waitForState } from './lib/browser.mjs';
import { EVERY_ENGINE } from './lib/engines.mjs';

const program = readFileSync(new URL('fixtures/publish.bas', import.meta.url), 'latin1');
const FULL = 0.5 / Math.SQRT2; // the RMS of wav1.wav's sine at volume 100
const KEYS = 'ArrowLeft,ArrowRight,Space';

const folders = [];
process.on('exit', () => { for (const folder of folders) rmSync(folder, { recursive: true, force: true }); });
const emptyFolder = () => {
  const folder = mkdtempSync(join(tmpdir(), 'atbasic-published-'));
  folders.push(folder);
  return folder;
};

const statusText = (page) => page.$eval('#status', (e) => e.textContent);

// The game of these tests, in the page: publish.bas with wav1.wav and mov1 beside it.
const media = { wav: sineWav({ seconds: 3 }), movie: testVideo({ width: 64, height: 48, seconds: 3 }) };
async function loadGame(page) {
  await addFile(page, 'wav1.wav', media.wav);
  await addFile(page, 'mov1', media.movie);
  await page.evaluate((p) => window.atbasic.load(p, 'publish.bas'), program);
}

// The file window.atbasic.publish(keys) gives, as bytes, with its type.
async function published(page, keys) {
  const { type, bytes } = await page.evaluate(async (k) => {
    const blob = await window.atbasic.publish(k);
    return { type: blob.type, bytes: [...new Uint8Array(await blob.arrayBuffer())] };
  }, keys);
  return { type, bytes: Buffer.from(bytes) };
}

// Publish's button with Chromium's downloads going into folder: the file saved there.
async function publishByButton(page, folder) {
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
  const done = new Promise((resolve) => cdp.on('Browser.downloadProgress', (e) => {
    if (e.state === 'completed' || e.state === 'canceled') resolve(e.state);
  }));
  await page.click('#publish');
  assert.equal(await done, 'completed');
  await cdp.detach();
}

// A published file opened in a new page of the browser: its errors in page.errors, and every
// request it makes in page.requests, which only the file itself and data: and blob: URLs pass.
async function openPublished(browser, file, { before } = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.requests = [];
  page.on('pageerror', (e) => page.errors.push(String(e.message ?? e)));
  await page.setViewport({ width: 1100, height: 700 });
  if (before) await page.evaluateOnNewDocument(before);
  const own = pathToFileURL(file).href;
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = request.url();
    page.requests.push(url);
    if (url === own || /^(data|blob):/.test(url)) request.continue();
    else request.abort();
  });
  await page.goto(own, { waitUntil: 'load' });
  return page;
}

const outside = (page, file) => page.requests.filter((url) => url !== pathToFileURL(file).href && !/^(data|blob):/.test(url));

async function waitForPlayer(page) {
  await page.waitForFunction(() => window.atbasic !== undefined, { timeout: 20000 });
}

const site = (ctx, ...path) => join(ctx.site, ...path);
const publishCommand = (ctx, args, cwd) => spawnSync(process.execPath, [site(ctx, 'publish.mjs'), ...args],
  { cwd, encoding: 'utf8' });

// The game of these tests in a folder of its own, published by the command line into another
// empty folder: {folder, out, made: the command's result}.
function publishFromFolder(ctx) {
  const folder = emptyFolder();
  writeFileSync(join(folder, 'publish.bas'), program, 'latin1');
  writeFileSync(join(folder, 'wav1.wav'), media.wav);
  writeFileSync(join(folder, 'mov1'), media.movie);
  const out = emptyFolder();
  return { folder, out, made: publishCommand(ctx, [join(folder, 'publish.bas'), '--keys', KEYS], out) };
}

export const tests = [
  {
    name: 'Publish saves one HTML file named after the program, which plays opened from disk and asks for nothing outside itself',
    timeout: 180000,
    async run(ctx) {
      const { page } = ctx;
      await loadGame(page);
      await page.$eval('#share-keys', (e, keys) => { e.value = keys; }, KEYS);
      const folder = emptyFolder();
      await publishByButton(page, folder);
      assert.deepEqual(readdirSync(folder), ['publish.html'], 'one file, named after the program');
      const file = join(folder, 'publish.html');
      assert.match(await statusText(page), /^Saved publish\.html \(\d+ KB\): publish\.bas with wav1\.wav, mov1 and its key pad \(ArrowLeft, ArrowRight, Space\)/);
      const api = await published(page, KEYS);
      assert.equal(api.type, 'text/html');
      assert.ok(api.bytes.equals(readFileSync(file)), 'publish() gives the bytes that Publish saved');

      const game = await openPublished(page.browser(), file);
      try {
        await waitForPlayer(game);
        await game.click('#play');
        await waitForScreen(game, 'SOUND');
        await waitForScreen(game, 'MOVIE');
        await game.waitForFunction(() => document.querySelector('video[data-slot="1"]')?.currentTime > 0.5,
          { timeout: 10000, polling: 50 });
        await game.click('#stop');
        await waitForScreen(game, '*** Stopped ***');
        assert.deepEqual(game.errors, []);
        assert.deepEqual(outside(game, file), [], 'no request leaves the file');
        assert.equal(await game.evaluate(() => window.atbasic.waits()), 'jspi', 'Chromium runs the build for JSPI');
        // The interception sees what a worker asks for too.
        await game.evaluate(() => new Worker(URL.createObjectURL(new Blob(['fetch("http://127.0.0.1:9/x")']))));
        await sleep(500);
        assert.deepEqual(outside(game, file), ['http://127.0.0.1:9/x']);
      } finally {
        await game.close();
      }
    },
  },
  {
    // Uses only what every engine's driver has (lib/engines.mjs), on a file the command line made.
    name: 'a published game opened from disk in an empty folder plays its program with its sound, movie, key pad and typed keys',
    engines: EVERY_ENGINE,
    timeout: 120000,
    async run(ctx) {
      const { page, shot } = ctx;
      const { out, made } = publishFromFolder(ctx);
      assert.equal(made.status, 0, made.stderr);
      assert.deepEqual(readdirSync(out), ['publish.html']);
      await page.goto(pathToFileURL(join(out, 'publish.html')).href);
      await page.waitForFunction(() => window.atbasic !== undefined, { timeout: 20000 });
      assert.deepEqual(await page.evaluate(() => [document.title, document.querySelector('.game-name').textContent]),
        ['publish', 'publish']);
      assert.deepEqual(await page.evaluate(() => window.atbasic.files()), ['wav1.wav', 'mov1']);
      assert.equal(await page.evaluate(() => window.atbasic.state()), 'idle');
      // The pad shows behind Keys on a desktop, with the keys chosen.
      const padKeys = () => page.evaluate(() => (document.getElementById('pad').hidden ? null
        : [...document.querySelectorAll('#pad [data-key]')].map((k) => k.dataset.key)));
      assert.equal(await padKeys(), null);
      await page.click('#pad-toggle');
      assert.deepEqual(await padKeys(), KEYS.split(','));
      await shot(page, 'published-desktop');

      await page.click('#play');
      await waitForScreen(page, 'SOUND');
      // Firefox's sound comes some 0.5 s after its context runs, once its device is open; BGM loops.
      await page.waitForFunction(() => window.atbasic.analyser?.context.state === 'running', { timeout: 10000 });
      await sleep(600);
      const loop = await level(page);
      assert.ok(Math.abs(loop / FULL - 0.3) < 0.05, `BGM(1) plays at ${loop / FULL} of the full level`);
      await waitForScreen(page, 'MOVIE');
      await page.waitForFunction(() => document.querySelector('video[data-slot="1"]')?.currentTime > 0.5,
        { timeout: 10000, polling: 50 });
      const movie = await videoSlot(page, 1);
      assert.deepEqual([movie.visible, movie.x, movie.y, movie.width, movie.height], [true, 0, 0, 64, 48]);
      await shot(page, 'published-movie');
      await waitForState(page, 'input');
      await page.keyboard.type('21');
      await page.keyboard.press('Enter');
      await waitForScreen(page, 'TWICE');
      assert.ok((await screen(page)).some((row) => /^TWICE +42$/.test(row)), 'the typed number reached the run');
      await waitForState(page, 'input');
      await page.keyboard.press('Enter');
      await waitForState(page, 'ended');
      assert.equal(await page.evaluate(() => document.querySelectorAll('video').length), 0, 'the run\'s movies are gone');

      // Play again, and Stop.
      await page.click('#play');
      await waitForScreen(page, 'SOUND');
      await page.click('#stop');
      await waitForScreen(page, '*** Stopped ***');
      assert.equal(await page.evaluate(() => window.atbasic.state()), 'ended');
    },
  },
  {
    name: 'the published player on a phone: the terminal fits the width, the pad shows, Play starts the game',
    timeout: 90000,
    async run({ page, shot }) {
      await loadGame(page);
      const folder = emptyFolder();
      const file = join(folder, 'game.html');
      writeFileSync(file, (await published(page, KEYS)).bytes);
      const game = await openPublished(page.browser(), file);
      try {
        await game.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
        await game.reload({ waitUntil: 'load' });
        await waitForPlayer(game);
        assert.equal(await game.$eval('#pad', (e) => e.hidden), false, 'a touch screen shows the pad');
        const fits = await game.evaluate(() => ({
          terminal: document.querySelector('.terminal-frame').getBoundingClientRect().width,
          page: document.documentElement.scrollWidth,
        }));
        assert.ok(fits.terminal <= 390 && fits.page <= 390, `the terminal (${fits.terminal} px) fits 390 px`);
        const play = await game.$eval('#play', (e) => { const r = e.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
        await game.touchscreen.tap(play.x, play.y);
        await waitForScreen(game, 'SOUND');
        await shot(game, 'published-phone');
        assert.deepEqual(game.errors, []);
      } finally {
        await game.close();
      }
    },
  },
  {
    name: 'the command line makes the file the page makes, byte for byte',
    timeout: 90000,
    async run(ctx) {
      const { page } = ctx;
      await loadGame(page);
      const fromPage = (await published(page, KEYS)).bytes;
      const { folder, out, made } = publishFromFolder(ctx);
      assert.equal(made.status, 0, made.stderr);
      assert.equal(made.stderr, '');
      assert.match(made.stdout, /publish\.html \(\d+ KB\): publish\.bas with wav1\.wav, mov1, its pad ArrowLeft,ArrowRight,Space/);
      assert.ok(readFileSync(join(out, 'publish.html')).equals(fromPage), 'the same bytes as the page\'s');

      // make publish runs the same command once the site is built: its last line, run here (make -n
      // shows it without building the site again under the running tests).
      const viaMake = join(emptyFolder(), 'game.html');
      const repo = join(ctx.site, '../..');
      const recipe = execFileSync('make', ['--no-print-directory', '-n', 'publish', `PROGRAM=${join(folder, 'publish.bas')}`,
        `OUT=${viaMake}`, `KEYS=${KEYS}`], { cwd: repo, encoding: 'utf8' }).trim().split('\n').at(-1);
      assert.match(recipe, /^node build-web\/site\/publish\.mjs /);
      execFileSync('sh', ['-c', recipe.replace('build-web/site', ctx.site)], { cwd: repo, stdio: 'pipe' });
      assert.ok(readFileSync(viaMake).equals(fromPage), 'make publish makes the same file');
    },
  },
  {
    name: 'bad input: an oversized game, a program that does not load, names no run finds, pad names that are no key',
    timeout: 150000,
    async run(ctx) {
      const { page } = ctx;
      const downloads = emptyFolder();
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      const refusedBy = async (wanted) => {
        await page.click('#publish');
        await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('status').textContent),
          { timeout: 20000 }, wanted.source);
        assert.equal(await page.$eval('#status', (e) => e.className), 'error');
        const error = await page.evaluate(() => window.atbasic.publish().then(() => null, (e) => e.message));
        assert.match(error, wanted, 'publish() rejects with the same message');
      };

      // More than 32 MB beside the program: refused before anything is made.
      await page.evaluate(() => window.atbasic.load('10 PRINT "BIG"\n', 'big.bas'));
      await page.evaluate(() => window.atbasic.addFile('mov1', new Uint8Array(32 * 1024 * 1024)));
      await refusedBy(/^big\.bas with the files beside it comes to 33554447 bytes: more than a published game may hold \(33554432 bytes, 32 MB\)\. Nothing was published\.$/);
      await page.evaluate(() => window.atbasic.removeFile('mov1'));

      // More lines than a program may have: what a run says of it, as Run shows it in a message box.
      const long = '10 PRINT 1\n'.repeat(2001);
      await page.evaluate((p) => window.atbasic.load(p, 'long.bas'), long);
      const notice = 'atbasic: long.bas has 2001 lines, more than the 2000 a program may have; nothing was run.';
      await refusedBy(new RegExp(`^${notice.replace(/[.()]/g, '\\$&')} Nothing was published\\.$`));
      await page.evaluate(() => window.atbasic.run());
      await page.waitForFunction(() => document.getElementById('message').open, { timeout: 20000 });
      assert.equal(await page.$eval('#message-text', (e) => e.textContent), notice);
      await page.click('#message-ok');
      assert.deepEqual(readdirSync(downloads), [], 'nothing was saved');

      // Names that no run finds are left out and named; names that are no key are said.
      await page.evaluate(() => window.atbasic.load('10 PRINT "KEPT"\n', 'kept.bas'));
      for (const name of ['song.mp3', 'wav16.wav', 'mov1.mp4', 'WAV2.WAV']) await addFile(page, name, Buffer.from('x'));
      await page.$eval('#share-keys', (e) => { e.value = 'ArrowLeft,Jump'; });
      await page.click('#publish');
      await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Saved'), { timeout: 20000 });
      const said = await statusText(page);
      assert.match(said, /^Saved kept\.html \(\d+ KB\): kept\.bas with WAV2\.WAV and its key pad \(ArrowLeft\)/);
      assert.match(said, /song\.mp3, wav16\.wav, mov1\.mp4 are left out: no run finds them \(sounds are wav1\.wav \.\.\. wav15\.wav, movies mov1 \.\.\. mov9, in any letter case\)\./);
      assert.match(said, /Jump is no key of the pad \(keys are named as KeyboardEvent\.code names them: .*\): the published pad leaves them out\./);
      const kept = (await published(page, 'ArrowLeft,Jump')).bytes.toString('utf8');
      assert.deepEqual([...kept.matchAll(/data-file="([^"]*)"/g)].map((m) => m[1]), ['WAV2.WAV']);
      assert.match(kept, /<script type="application\/json" id="game">\{"name":"kept\.bas","keys":\["ArrowLeft"\]\}<\/script>/);
      await cdp.detach();

      // The command line says the same, and makes nothing where the page makes nothing.
      const folder = emptyFolder();
      writeFileSync(join(folder, 'long.bas'), long);
      writeFileSync(join(folder, 'kept.bas'), '10 PRINT "KEPT"\n');
      for (const name of ['song.mp3', 'wav16.wav', 'mov1.mp4', 'WAV2.WAV', 'notes.txt']) writeFileSync(join(folder, name), 'x');
      const out = emptyFolder();
      const refused = publishCommand(ctx, [join(folder, 'long.bas')], out);
      assert.equal(refused.status, 1);
      assert.ok(refused.stderr.endsWith(`\npublish: ${notice} Nothing was published.\n`), refused.stderr);
      const warned = publishCommand(ctx, [join(folder, 'kept.bas'), '--keys', 'ArrowLeft,Jump'], out);
      assert.equal(warned.status, 0, warned.stderr);
      assert.match(warned.stderr, /^publish: mov1\.mp4, wav16\.wav are left out: no run finds them/);
      assert.match(warned.stderr, /\npublish: Jump is no key of the pad/);
      assert.ok(readFileSync(join(out, 'kept.html')).equals(Buffer.from(kept)), 'the same file as the page\'s');
      writeFileSync(join(folder, 'mov1'), Buffer.alloc(32 * 1024 * 1024));
      const big = publishCommand(ctx, [join(folder, 'kept.bas'), '-o', 'big.html'], out);
      assert.equal(big.status, 1);
      assert.match(big.stderr, /kept\.bas with the files beside it comes to 33554449 bytes: more than a published game may hold/);
      assert.ok(!existsSync(join(out, 'big.html')));
      // One name in two cases: the one a run on Linux opens goes in.
      const cases = emptyFolder();
      writeFileSync(join(cases, 'game.bas'), '10 PRINT 1\n');
      writeFileSync(join(cases, 'WAV1.WAV'), 'upper');
      writeFileSync(join(cases, 'wav1.wav'), 'lower');
      const twoCases = publishCommand(ctx, [join(cases, 'game.bas')], out);
      assert.deepEqual([twoCases.status, twoCases.stderr], [0, 'publish: WAV1.WAV is left out: wav1.wav takes its slot.\n']);
      assert.match(readFileSync(join(out, 'game.html'), 'utf8'), /<script type="text\/plain" data-file="wav1\.wav">bG93ZXI=<\/script>/);

      const missing = publishCommand(ctx, [join(folder, 'none.bas')], out);
      assert.equal(missing.status, 1);
      assert.match(missing.stderr, /^publish: .*none\.bas cannot be read/);
      assert.equal(publishCommand(ctx, [], out).status, 2);
      assert.equal(publishCommand(ctx, ['a.bas', '--colour'], out).status, 2);
    },
  },
  {
    name: 'a browser without WebAssembly, or without JavaScript, gets a sentence instead of a blank page; one without JSPI plays',
    timeout: 90000,
    async run(ctx) {
      const { page, shot } = ctx;
      await page.evaluate(() => window.atbasic.load('10 PRINT "NO JSPI HERE"\n', 'plain.bas'));
      const file = join(emptyFolder(), 'plain.html');
      writeFileSync(file, (await published(page)).bytes);

      const bare = await openPublished(page.browser(), file, { before: () => { delete window.WebAssembly; } });
      try {
        await bare.waitForFunction(() => !document.getElementById('unplayable').hidden, { timeout: 10000 });
        assert.equal(await bare.$eval('#unplayable', (e) => e.textContent),
          'This browser cannot play this game: it has no WebAssembly, which the game needs. A recent Chrome, Edge, Firefox or Safari plays it.');
        assert.equal(await bare.$eval('.screen', (e) => getComputedStyle(e).display), 'none');
        await shot(bare, 'published-unplayable');
      } finally {
        await bare.close();
      }

      // The site's player.html itself, before a game is put into it.
      const template = await openPublished(page.browser(), site(ctx, 'player.html'));
      try {
        await template.waitForFunction(() => !document.getElementById('unplayable').hidden, { timeout: 10000 });
        assert.match(await template.$eval('#unplayable', (e) => e.textContent), /^This file holds no game yet/);
      } finally {
        await template.close();
      }

      const noScript = await page.browser().newPage();
      try {
        await noScript.setJavaScriptEnabled(false);
        await noScript.goto(pathToFileURL(file).href);
        assert.match(await noScript.evaluate(() => document.body.innerText), /This game needs JavaScript/);
      } finally {
        await noScript.close();
      }

      // The worker made as a browser without JSPI makes it: the interpreter built with Asyncify runs.
      const asyncify = await openPublished(page.browser(), file, {
        before: () => {
          const Plain = Blob;
          window.Blob = function Blob(parts, options) {
            if (typeof parts?.[0] === 'string' && parts[0].startsWith('self.atbasicFiles')) {
              parts = ['delete WebAssembly.Suspending; delete WebAssembly.promising;\n', ...parts];
            }
            return new Plain(parts, options);
          };
          window.Blob.prototype = Plain.prototype;
        },
      });
      try {
        await waitForPlayer(asyncify);
        await asyncify.evaluate(() => window.atbasic.run());
        await waitForScreen(asyncify, 'NO JSPI HERE');
        assert.deepEqual(asyncify.errors, []);
        assert.equal(await asyncify.evaluate(() => window.atbasic.waits()), 'asyncify');
        assert.match((await screen(asyncify)).join('\n'), /Press Return To exit/);
      } finally {
        await asyncify.close();
      }
    },
  },
];
