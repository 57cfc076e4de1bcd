// Times the page from a local server in headless Chromium: the load event, and
// the first run of a one-line program (page, worker and interpreter loaded,
// the program run to its time report); then each bench program's own run time
// (its time report) in the page's worker, by JSPI and by Asyncify (as in a
// browser without JSPI), against the same report under Node.js and natively.
//
//     node bench/page.mjs SITE ATBASIC_NODE_JS ATBASIC [RUNS]
import { spawnSync } from 'node:child_process';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { launch } from '../tests/web/lib/browser.mjs';
import { serve } from '../tests/web/lib/server.mjs';

const [site, nodeForm, native, runsText] = process.argv.slice(2);
const runs = Number(runsText ?? 3);
const PROGRAMS = ['loop', 'arith', 'gosub', 'sieve', 'queens', 'stack', 'blocks', 'print'];
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const reported = (text) => Number(/Time: (-?\d+) ms/.exec(text)?.[1]);
const geomean = (xs) => Math.exp(xs.reduce((s, x) => s + Math.log(x), 0) / xs.length);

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
    { timeout: 300000, polling: 20 });
  const firstRun = Date.now() - started;
  const screen = (await page.evaluate(() => window.atbasic.screen())).join('\n');
  await page.close();
  return { loaded, firstRun, reportedMs: reported(screen) };
}

function reportedBy(argv, path) {
  const out = spawnSync(argv[0], [...argv.slice(1), path], { stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 30 });
  return reported(out.stdout.toString('latin1'));
}

const jspi = await serve(site);
const asyncify = await serve(site, { withoutJspi: true });
const { browser, close } = await launch();
try {
  const one = [];
  for (let i = 0; i < 5; i++) one.push(await timeRun(browser, jspi.url, '10 A=1\n'));
  console.log(`\nThe page from a local server (median of 5), ${(siteBytes(site) / 1e6).toFixed(2)} MB of files`);
  console.log(`  load event            ${median(one.map((r) => r.loaded))} ms`);
  console.log(`  first run of 10 A=1   ${median(one.map((r) => r.firstRun))} ms`);

  console.log(`\nA program's own run time (its time report, ms, median of ${runs}): the page's worker by JSPI and by`);
  console.log('Asyncify, Node.js and native; the ratios are of the JSPI page');
  const head = ['program', 'page', 'asyncify', 'node', 'native', 'page/node', 'page/native'];
  console.log(head.map((h, i) => (i ? h.padStart(12) : h.padEnd(8))).join(''));
  const toNode = [], toNative = [];
  for (const name of PROGRAMS) {
    const path = new URL(`basic/${name}.bas`, import.meta.url).pathname;
    const text = readFileSync(path, 'latin1');
    const t = { page: [], asyncify: [], node: [], native: [] };
    for (let i = 0; i < runs; i++) {
      t.page.push((await timeRun(browser, jspi.url, text)).reportedMs);
      t.asyncify.push((await timeRun(browser, asyncify.url, text)).reportedMs);
      t.node.push(reportedBy(['node', nodeForm], path));
      t.native.push(reportedBy([native], path));
    }
    const m = Object.fromEntries(Object.entries(t).map(([k, v]) => [k, median(v)]));
    toNode.push(m.page / m.node);
    toNative.push(m.page / m.native);
    console.log([name.padEnd(8), ...[m.page, m.asyncify, m.node, m.native].map((x) => String(x).padStart(12)),
      (m.page / m.node).toFixed(2).padStart(12), (m.page / m.native).toFixed(2).padStart(12)].join(''));
  }
  console.log(`${'geomean'.padEnd(56)}${geomean(toNode).toFixed(2).padStart(12)}${geomean(toNative).toFixed(2).padStart(12)}`);
  console.log(`${'largest'.padEnd(56)}${Math.max(...toNode).toFixed(2).padStart(12)}${Math.max(...toNative).toFixed(2).padStart(12)}`);
} finally {
  await close();
  jspi.close();
  asyncify.close();
}
