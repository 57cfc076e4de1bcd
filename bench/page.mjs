// Times the page from a local server in headless Chromium: the load event, and
// the first run of a one-line program (page, worker and interpreter loaded,
// the program run to its time report), and a bench program's run in the
// page's worker against the same run under Node.js.
//
//     node bench/page.mjs SITE ATBASIC_NODE_JS [RUNS]
import { spawnSync } from 'node:child_process';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { launch } from '../tests/web/lib/browser.mjs';
import { serve } from '../tests/web/lib/server.mjs';

const [site, nodeForm, runsText] = process.argv.slice(2);
const runs = Number(runsText ?? 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const reported = (text) => Number(/Time: (-?\d+) ms/.exec(text)?.[1]);

function siteBytes(dir) {
  let total = 0;
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    total += statSync(path).isDirectory() ? siteBytes(path) : statSync(path).size;
  }
  return total;
}

async function timeRun(browser, url, program) {
  const page = await browser.newPage();
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  const loaded = Date.now() - started;
  await page.waitForFunction(() => window.atbasic !== undefined);
  await page.evaluate((p) => window.atbasic.run(p), program);
  await page.waitForFunction(() => window.atbasic.screen().some((row) => row.includes('Time:')),
    { timeout: 120000, polling: 20 });
  const firstRun = Date.now() - started;
  const screen = (await page.evaluate(() => window.atbasic.screen())).join('\n');
  await page.close();
  return { loaded, firstRun, reportedMs: reported(screen) };
}

const server = await serve(site);
const { browser, close } = await launch();
try {
  const one = [];
  for (let i = 0; i < runs; i++) one.push(await timeRun(browser, server.url, '10 A=1\n'));
  console.log(`\nThe page from a local server (median of ${runs}), ${(siteBytes(site) / 1e6).toFixed(2)} MB of files`);
  console.log(`  load event            ${median(one.map((r) => r.loaded))} ms`);
  console.log(`  first run of 10 A=1   ${median(one.map((r) => r.firstRun))} ms`);

  console.log('\nA program\'s own run time (its time report, ms): the page\'s worker against Node.js');
  console.log(`${'program'.padEnd(8)}${'page'.padStart(9)}${'node'.padStart(9)}${'page/node'.padStart(11)}`);
  for (const name of ['loop', 'queens', 'sieve']) {
    const text = readFileSync(new URL(`basic/${name}.bas`, import.meta.url), 'latin1');
    const page = (await timeRun(browser, server.url, text)).reportedMs;
    const node = reported(spawnSync('node', [nodeForm, new URL(`basic/${name}.bas`, import.meta.url).pathname],
      { stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 30 }).stdout.toString('latin1'));
    console.log(`${name.padEnd(8)}${String(page).padStart(9)}${String(node).padStart(9)}${(page / node).toFixed(2).padStart(11)}`);
  }
} finally {
  await close();
  server.close();
}
