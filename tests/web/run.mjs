// Runs the page's tests in headless Chromium against the assembled site: node tests/web/run.mjs [SITE]
import { existsSync, mkdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, openPage } from './lib/browser.mjs';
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
import * as publish from './publish.test.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] ?? join(here, '../../build-web/site'));
const shots = process.env.ATBASIC_SHOTS ?? '/tmp/atbasic-web-shots';
const only = process.env.ATBASIC_TEST ?? '';

const groups = { terminal, keys, share, sound, media, files, hostile, waits, editor, debugger: debuggerTests, phone, protocol, publish };

function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} took longer than ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

async function main() {
  if (!existsSync(join(site, 'index.html')) || !existsSync(join(site, 'worker.js'))) {
    console.error(`web tests: no assembled site in ${site} (run make web first)`);
    console.log('0 passed, 1 failed');
    process.exit(1);
  }
  mkdirSync(shots, { recursive: true });
  const server = await serve(site);
  const { browser, close } = await launch();
  let passed = 0;
  let failed = 0;
  try {
    for (const [group, module] of Object.entries(groups)) {
      for (const test of module.tests) {
        const name = `${group}: ${test.name}`;
        if (only && !name.includes(only)) continue;
        const page = await openPage(browser, server.url);
        const ctx = {
          browser, page, site, url: server.url,
          shot: (p, file) => p.screenshot({ path: join(shots, `${file}.png`) }),
        };
        try {
          await withTimeout(test.run(ctx), test.timeout ?? 60000, name);
          if (page.errors.length) throw new Error(`the page threw: ${page.errors.join('; ')}`);
          passed++;
          console.log(`ok   ${name}`);
        } catch (e) {
          failed++;
          console.log(`FAIL ${name}\n     ${String(e.stack ?? e).split('\n').join('\n     ')}`);
        } finally {
          await page.close().catch(() => {});
        }
      }
    }
  } finally {
    await close();
    server.close();
  }
  console.log(`screenshots in ${shots}`);
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  console.log('0 passed, 1 failed');
  process.exit(1);
});
