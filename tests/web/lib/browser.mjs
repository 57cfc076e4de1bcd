// Debian's Chromium, headless, driven by puppeteer-core from web/node_modules, and page helpers.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { scratchFolder } from './processes.mjs';
import { serve } from './server.mjs';

const require = createRequire(new URL('../../../web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

export async function launch() {
  const profile = scratchFolder('atbasic-chromium-');
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile.path,
    args: [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--autoplay-policy=no-user-gesture-required',
    ],
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      profile.remove();
    },
  };
}

// Records what the page sends its workers, so a test can see the bytes a run was given.
function recordWorkerMessages() {
  window.__sentToWorkers = [];
  const post = Worker.prototype.postMessage;
  Worker.prototype.postMessage = function (msg, ...rest) {
    window.__sentToWorkers.push(msg);
    return post.call(this, msg, ...rest);
  };
}

// puppeteer's keyboard over WebDriver BiDi (Firefox) knows no "Space" and sends "Enter" as the
// keypad's: given in WebDriver's own keys there, the names the tests use (KeyboardEvent.code)
// come out as they do in Chromium.
const BIDI_KEYS = { Space: ' ', Enter: '\uE006' };

function speakBiDiKeys(keyboard) {
  for (const method of ['down', 'up', 'press']) {
    const send = keyboard[method].bind(keyboard);
    keyboard[method] = (key, ...rest) => send(BIDI_KEYS[key] ?? key, ...rest);
  }
}

// Firefox reports a load that a test's navigation stopped as an error of the tab: as
// NS_BINDING_ABORTED, or, where the service worker was to answer it (a worker of the page left
// still loading the interpreter), as an interception failed at no address. A load the service
// worker truly fails names its address.
const stoppedByLeaving = (message) => message.startsWith('NS_BINDING_ABORTED')
  || message.startsWith('Failed to load ‘’. A ServiceWorker intercepted the request');

// A fresh page on the site (with an optional #fragment), its errors collected in page.errors.
export async function openPage(browser, url) {
  // The clipboard as a user who allowed it has it (Chromium's permissions: the tests of the
  // clipboard run there).
  if (browser.protocol === 'cdp') {
    await browser.defaultBrowserContext().overridePermissions(new URL(url).origin,
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  }
  const page = await browser.newPage();
  if (browser.protocol === 'webDriverBiDi') speakBiDiKeys(page.keyboard);
  page.errors = [];
  page.on('pageerror', (e) => {
    const message = String(e.message ?? e);
    if (!stoppedByLeaving(message)) page.errors.push(message);
  });
  await page.evaluateOnNewDocument(recordWorkerMessages);
  await page.setViewport({ width: 1500, height: 700 });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.atbasic !== undefined, { timeout: 10000 });
  return page;
}

// Runs body(page) on a page served as a browser without JSPI runs it, and checks that the
// interpreter built with Asyncify is the one that ran, without a page error.
export async function withoutJspi(browser, site, body) {
  const server = await serve(site, { withoutJspi: true });
  const page = await openPage(browser, server.url);
  try {
    await body(page);
    assert.deepEqual(page.errors, []);
    assert.ok(server.requested.includes('/atbasic-page-asyncify.wasm'), 'the interpreter built with Asyncify ran');
    assert.ok(!server.requested.includes('/atbasic-page.wasm'));
  } finally {
    await page.close();
    server.close();
  }
}

export const screen = (page) => page.evaluate(() => window.atbasic.screen());
// The text the editor shows.
export const editorText = (page) => page.evaluate(() => window.atbasic.editor.state.doc.toString());
export const state = (page) => page.evaluate(() => window.atbasic.state());

export async function waitForScreen(page, text, timeout = 15000) {
  try {
    await page.waitForFunction((t) => window.atbasic.screen().some((row) => row.includes(t)),
      { timeout, polling: 50 }, text);
  } catch {
    throw new Error(`"${text}" did not appear on the screen; it shows:\n${(await screen(page)).join('\n')}`);
  }
}

export async function waitForState(page, wanted, timeout = 15000) {
  try {
    await page.waitForFunction((w) => window.atbasic.state() === w, { timeout, polling: 50 }, wanted);
  } catch {
    throw new Error(`the state stayed ${await state(page)}, not ${wanted}`);
  }
}

// Runs source (a string or an array of byte values) through the API.
export async function run(page, source) {
  await page.evaluate((s) => window.atbasic.run(typeof s === 'string' ? s : new Uint8Array(s)), source);
}

// Runs a small program after whatever a test did, to show the page still works.
export async function assertStillWorks(page) {
  await run(page, '10 PRINT "STILL WORKING"\n');
  await waitForScreen(page, 'STILL WORKING');
  // On a clean screen: nothing of an earlier run lands after it.
  const rows = await screen(page);
  if (rows[0] !== 'STILL WORKING') throw new Error(`the new run's screen begins with "${rows[0]}"`);
  await waitForState(page, 'input');
  await page.keyboard.press('Enter');
  await waitForState(page, 'ended');
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The editor's marks of errors (the lint package's), as [{line, ch, message}], and the lines its
// gutter marks.
export function errorMarks(page) {
  return page.evaluate(async () => {
    const { forEachDiagnostic } = await import('./codemirror.js');
    const view = window.atbasic.editor;
    const marks = [];
    forEachDiagnostic(view.state, (d, from) => {
      const line = view.state.doc.lineAt(from);
      marks.push({ line: line.number, ch: from - line.from, message: d.message });
    });
    // The gutter is laid out in the animation frame after a change (sooner on an idle machine).
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const gutter = [...view.dom.querySelectorAll('.cm-gutter-lint .cm-gutterElement')]
      .filter((e) => e.querySelector('.cm-lint-marker-error'))
      .map((e) => view.state.doc.lineAt(view.lineBlockAtHeight(e.getBoundingClientRect().top + 2 - view.documentTop).from).number);
    return { marks, gutter };
  });
}
