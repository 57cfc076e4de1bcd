// The page kept by its service worker: made cross-origin isolated on a plain static host, loaded
// and run with the server gone, a new build taking over at the next visit only, two tabs at once,
// and a browser that will not keep it.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { openPage, run, sleep, waitForScreen, waitForState } from './lib/browser.mjs';
import { PUPPETEER_ENGINES } from './lib/engines.mjs';
import { serve } from './lib/server.mjs';

// Until the service worker serves this page, with every file of its build kept.
export async function keptOffline(page) {
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return Boolean(navigator.serviceWorker.controller && registration?.active?.state === 'activated');
  }, { timeout: 30000, polling: 200 });
}

// What the page says of itself, asked again and again across reloads it makes of itself.
async function settled(page, probe, wanted, timeout = 30000) {
  const until = Date.now() + timeout;
  let last;
  while (Date.now() < until) {
    try {
      last = await page.evaluate(probe);
      if (last === wanted) return;
    } catch {
      // the page is being reloaded
    }
    await sleep(200);
  }
  throw new Error(`the page says ${JSON.stringify(last)}, not ${JSON.stringify(wanted)}`);
}

// The page opened again once every tab of it has closed, with the title of the build it should be.
// A tab's close reaches the service workers a moment after the tab has gone: a page opened in that
// moment is still the old build's, and keeps that build on while it is open. So such a visit is
// closed and made again, as a user would open the page later.
async function nextVisit(browser, url, title, timeout = 30000) {
  const until = Date.now() + timeout;
  for (;;) {
    const page = await openPage(browser, url);
    const now = await page.title();
    if (now === title) return page;
    await page.close();
    if (Date.now() > until) throw new Error(`the page is still "${now}", not "${title}"`);
    await sleep(500);
  }
}

async function runsHello(page, text = 'HELLO OFFLINE') {
  await run(page, `10 PRINT "${text}"\n`);
  await waitForScreen(page, text);
  await waitForState(page, 'input');
  await page.keyboard.press('Enter');
  await waitForState(page, 'ended');
}

// A copy of the site to change into a next build: the service worker knows builds by name.
function copyOfSite(site) {
  const dir = mkdtempSync(join(tmpdir(), 'atbasic-site-'));
  cpSync(site, dir, { recursive: true });
  return dir;
}

function makeNextBuild(dir) {
  const sw = join(dir, 'sw.js');
  writeFileSync(sw, readFileSync(sw, 'utf8').replace(/^const BUILD = '[^']*';/, "const BUILD = 'next-build';"));
  const index = join(dir, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<title>atbasic</title>', '<title>atbasic next</title>'));
}

// The page from a host that sends no isolating headers: its service worker makes it isolated.
async function isolatedBySelf(page) {
  await settled(page, () => globalThis.crossOriginIsolated, true);
  await settled(page, () => window.atbasic?.waits(), 'blocking');
  await runsHello(page, 'ISOLATED');
}

export const tests = [
  {
    name: 'on a plain static host the page reloads itself once, becomes cross-origin isolated and runs blocking',
    engines: PUPPETEER_ENGINES,
    timeout: 90000,
    async run({ browser, site }) {
      const server = await serve(site, { isolated: false });
      const page = await openPage(browser, server.url);
      try {
        await isolatedBySelf(page);
        assert.deepEqual(page.errors, []);
      } finally {
        await page.close();
        await server.close();
      }
    },
  },
  {
    // WebKit's driver gives one page, opened here on the plain host.
    name: 'on a plain static host the page becomes cross-origin isolated and runs blocking in WebKit too',
    engines: ['webkit'],
    timeout: 90000,
    async run({ page, site }) {
      const server = await serve(site, { isolated: false });
      try {
        await page.goto(server.url);
        await isolatedBySelf(page);
      } finally {
        await server.close();
      }
    },
  },
  {
    name: 'once opened from a subfolder of a host, the page loads and runs a program with its server gone',
    engines: PUPPETEER_ENGINES,
    timeout: 90000,
    async run({ browser, site }) {
      const host = mkdtempSync(join(tmpdir(), 'atbasic-host-'));
      cpSync(site, join(host, 'games', 'atbasic'), { recursive: true });
      const server = await serve(host);
      const url = `${server.url}games/atbasic/`;
      const page = await openPage(browser, url);
      try {
        await keptOffline(page);
        await server.close();
        await page.reload({ waitUntil: 'load' });
        await page.waitForFunction(() => window.atbasic !== undefined, { timeout: 10000 });
        await runsHello(page);
        // An example too, a file of the site the page asks for only now.
        await page.evaluate(() => {
          const menu = document.getElementById('examples');
          menu.value = 'hello.bas';
          menu.dispatchEvent(new Event('change'));
        });
        await page.waitForFunction(() => window.atbasic.editor.state.doc.toString().includes('PRINT'), { timeout: 10000 });
        assert.equal(await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).scope), url);
        assert.deepEqual(page.errors, []);
      } finally {
        await page.close();
        await server.close();
        rmSync(host, { recursive: true, force: true });
      }
    },
  },
  {
    name: 'a new build waits while the page is open, says so, and takes over at the next visit; two tabs run side by side',
    engines: PUPPETEER_ENGINES,
    timeout: 120000,
    async run({ browser, site }) {
      const dir = copyOfSite(site);
      const server = await serve(dir);
      const first = await openPage(browser, server.url);
      let second = null;
      try {
        await keptOffline(first);
        second = await openPage(browser, server.url);
        // Two tabs of one build, each with a run of its own.
        await run(first, '10 PRINT "FIRST":X=WAIT(3000)\n');
        await runsHello(second, 'SECOND');
        await waitForScreen(first, 'FIRST');
        assert.equal(await first.evaluate(() => window.atbasic.state()), 'running');

        makeNextBuild(dir);
        await second.close();
        second = null;
        await first.reload({ waitUntil: 'load' });
        await first.waitForFunction(() => window.atbasic !== undefined, { timeout: 10000 });
        await first.waitForFunction(() => document.getElementById('status').textContent.includes('A new version'),
          { timeout: 30000, polling: 200 });
        assert.equal(await first.title(), 'atbasic', 'the open page is the old build to the end');
        await runsHello(first, 'STILL OLD');

        await first.close();
        const next = await nextVisit(browser, server.url, 'atbasic next');
        try {
          await runsHello(next, 'NEXT BUILD');
          assert.deepEqual(next.errors, []);
        } finally {
          await next.close();
        }
      } finally {
        await second?.close().catch(() => {});
        await first.close().catch(() => {});
        await server.close();
        rmSync(dir, { recursive: true, force: true });
      }
    },
  },
  {
    name: 'installed like an app: the manifest, its icons, and a program file handed over at launch opens in the editor',
    async run({ browser, url }) {
      const page = await browser.newPage();
      // A browser that launches the installed page with a file, as its launch queue hands it over.
      await page.evaluateOnNewDocument(() => {
        Object.defineProperty(window, 'launchQueue', {
          configurable: true, value: { setConsumer: (consumer) => { window.__launch = consumer; } },
        });
      });
      try {
        await page.goto(url, { waitUntil: 'load' });
        await page.waitForFunction(() => window.atbasic !== undefined && window.__launch, { timeout: 10000 });
        const manifest = await page.evaluate(async () => {
          const link = document.querySelector('link[rel="manifest"]');
          const found = await (await fetch(link.href)).json();
          const icons = await Promise.all(found.icons.map(async (icon) => {
            const bitmap = await createImageBitmap(await (await fetch(new URL(icon.src, link.href))).blob());
            return `${icon.sizes} ${bitmap.width}x${bitmap.height}`;
          }));
          return { ...found, icons };
        });
        assert.equal(manifest.name, 'atbasic');
        assert.equal(manifest.display, 'standalone');
        assert.equal(manifest.start_url, './');
        assert.deepEqual(manifest.icons, ['192x192 192x192', '512x512 512x512']);
        assert.deepEqual(manifest.file_handlers[0].accept['text/plain'], ['.bas', '.txt']);
        await page.evaluate(() => window.__launch({
          files: [{ getFile: async () => new File(['10 PRINT "LAUNCHED"\n'], 'game.bas') }],
        }));
        await page.waitForFunction(() => window.atbasic.editor.state.doc.toString().includes('LAUNCHED'), { timeout: 10000 });
        assert.match(await page.$eval('#status', (e) => e.textContent), /Opened game\.bas/);
      } finally {
        await page.close();
      }
    },
  },
  {
    name: 'a browser that will not keep the page (no service worker can register) runs it all the same, and says so',
    engines: PUPPETEER_ENGINES,
    async run({ browser, site }) {
      const server = await serve(site, { hidden: ['/sw.js'] });
      const page = await openPage(browser, server.url);
      try {
        await page.waitForFunction(() => document.getElementById('status').textContent.includes('keeps no copy'),
          { timeout: 15000, polling: 100 });
        await runsHello(page);
        assert.deepEqual(page.errors, []);
      } finally {
        await page.close();
        await server.close();
      }
    },
  },
];
