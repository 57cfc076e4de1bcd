// Runs the page's tests against the assembled site in each browser engine: every group in
// Chromium, and in Firefox and WebKit the tests written for every engine (a test's engines).
//
//     node tests/web/run.mjs [SITE]
//
// ATBASIC_ENGINES=chromium,firefox,webkit picks engines; ATBASIC_TEST=TEXT runs the tests whose
// names hold TEXT; ATBASIC_SHOTS=FOLDER is where screenshots go.
import { existsSync, mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chosenEngines, launchEngine } from './lib/engines.mjs';
import { serve } from './lib/server.mjs';
import * as terminal from './terminal.test.mjs';
import * as keys from './keys.test.mjs';
import * as share from './share.test.mjs';
import * as sound from './sound.test.mjs';
import * as media from './media.test.mjs';
import * as files from './files.test.mjs';
import * as hostile from './hostile.test.mjs';
import * as waits from './waits.test.mjs';
import * as editor from './editor.test.mjs';
import * as debuggerTests from './debugger.test.mjs';
import * as phone from './phone.test.mjs';
import * as protocol from './protocol.test.mjs';
import * as offline from './offline.test.mjs';
import * as help from './help.test.mjs';
import * as publish from './publish.test.mjs';
import * as check from './check.test.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] ?? join(here, '../../build-web/site'));
const shots = process.env.ATBASIC_SHOTS ?? '/tmp/atbasic-web-shots';
const only = process.env.ATBASIC_TEST ?? '';

// Publishing goes last: in WebKit, the next page after a published game has played its movie
// sometimes does not load within the driver's time (seen on a busy machine), and a session
// started again after that one did not recover either.
const groups = {
  terminal, keys, share, sound, media, files, hostile, waits, editor, debugger: debuggerTests, phone, protocol, offline,
  help, check, publish,
};

function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} took longer than ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

// The tests to run in an engine, with their names as reported.
function testsFor(engine) {
  const chosen = [];
  for (const [group, module] of Object.entries(groups)) {
    for (const test of module.tests) {
      const name = `${engine === 'chromium' ? '' : `${engine} `}${group}: ${test.name}`;
      if ((test.engines ?? ['chromium']).includes(engine) && (!only || name.includes(only))) chosen.push({ name, test });
    }
  }
  return chosen;
}

const tally = { passed: 0, failed: 0 };

function report(name, error) {
  if (!error) {
    tally.passed++;
    console.log(`ok   ${name}`);
    return;
  }
  tally.failed++;
  console.log(`FAIL ${name}\n     ${String(error.stack ?? error).split('\n').join('\n     ')}`);
}

// Starts the engine's browser; null (reported as a failure) if it does not start.
async function start(engine) {
  try {
    return await launchEngine(engine);
  } catch (e) {
    report(`${engine}: the browser starts`, e);
    return null;
  }
}

async function runIn(engine, server) {
  const chosen = testsFor(engine);
  if (!chosen.length) return;
  const started = Date.now();
  let browser = await start(engine);
  try {
    for (const { name, test } of chosen) {
      if (!browser) break;
      let page = null;
      try {
        page = await browser.open(server.url);
        const ctx = {
          engine, browser: browser.browser, page, site, url: server.url,
          shot: (p, file) => p.screenshot({ path: join(shots, `${engine === 'chromium' ? '' : `${engine}-`}${file}.png`) }),
        };
        await withTimeout(test.run(ctx), test.timeout ?? 60000, name);
        const errors = await browser.errors(page);
        if (errors.length) throw new Error(`the page threw: ${errors.join('; ')}`);
        report(name);
      } catch (e) {
        report(name, e);
      } finally {
        // A browser stuck on a test that ran out of time is started again for the next.
        if (page && !(await withTimeout(page.close(), 15000, 'closing the page').then(() => true, () => false))) {
          console.log(`     ${engine} did not close the page: starting it again`);
          await browser.close();
          browser = await start(engine);
        }
      }
    }
  } finally {
    await browser?.close();
  }
  console.log(`${engine}: ${chosen.length} tests in ${Math.round((Date.now() - started) / 1000)} s`);
}

async function main() {
  if (!existsSync(join(site, 'index.html')) || !existsSync(join(site, 'worker.js'))) {
    console.error(`web tests: no assembled site in ${site} (run make web first)`);
    console.log('0 passed, 1 failed');
    process.exit(1);
  }
  mkdirSync(shots, { recursive: true });
  const engines = chosenEngines();
  const server = await serve(site);
  try {
    for (const engine of engines) await runIn(engine, server);
  } finally {
    server.close();
  }
  console.log(`screenshots in ${shots}`);
  console.log(`${tally.passed} passed, ${tally.failed} failed`);
  process.exit(tally.failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  console.log('0 passed, 1 failed');
  process.exit(1);
});
