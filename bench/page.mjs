// Times the page from a local server in each browser engine: the load event and the first run of
// a one-line program (page, worker and interpreter loaded, the program run to its time report);
// then each bench program's own run time (its time report) in the page's worker, run as a user
// runs it: in a fresh page whose worker has loaded, a moment after it opened, each way of
// waiting the engine can run (blocking on shared memory, as the isolated page runs; by JSPI
// where it has JSPI; by Asyncify, as a page that is not isolated runs where there is no JSPI),
// against the same report natively (bench/web.py times Node.js). A native run follows each page
// run, and a program's ratio is the median of each pair's: the machine's speed comes and goes
// from one minute to the next, and falls on a run and its pair alike.
//
//     node bench/page.mjs SITE ATBASIC [RUNS]
//
// ATBASIC_ENGINES=chromium,firefox,webkit picks engines (all three by default), BENCH_ONLY=loop,sieve
// programs, BENCH_WAYS=blocking,jspi ways of waiting.
import { spawnSync } from 'node:child_process';
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { chosenEngines, launchEngine } from '../tests/web/lib/engines.mjs';
import { serve } from '../tests/web/lib/server.mjs';

const [site, native, runsText] = process.argv.slice(2);
const runs = Number(runsText ?? 3);
const only = (process.env.BENCH_ONLY ?? '').split(',').filter(Boolean);
const onlyWays = (process.env.BENCH_WAYS ?? '').split(',').filter(Boolean);
const PROGRAMS = ['loop', 'arith', 'gosub', 'sieve', 'queens', 'stack', 'blocks', 'print']
  .filter((p) => !only.length || only.includes(p));
// The programs whose speed in the page is held to the native build's.
const HELD = ['loop', 'arith', 'gosub', 'sieve', 'queens'].filter((p) => PROGRAMS.includes(p));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const reported = (text) => Number(/Time: (-?\d+) ms/.exec(text)?.[1]);
const geomean = (xs) => Math.exp(xs.reduce((s, x) => s + Math.log(x), 0) / xs.length);
const row = (cells, widths) => cells.map((c, i) => (i ? String(c).padStart(widths[i]) : String(c).padEnd(widths[i]))).join('');

function siteBytes(dir) {
  let total = 0;
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    total += statSync(path).isDirectory() ? siteBytes(path) : statSync(path).size;
  }
  return total;
}

// A user presses Run a moment after the page opened, not as it opens: by then the page has done
// the work of its opening (its editor, checker and service worker) and the engine has optimised
// the interpreter's code, which Firefox does in the background after loading it. Run at once, the
// bench programs took some 10% longer in Firefox and WebKit on the 2-core machine.
const SETTLE_MS = 2000;

// One run of program in a fresh page: the load event and the time report's appearance, by the
// page's clock from its navigation, and the report. settled: run only once the page's worker has
// loaded and SETTLE_MS have passed, else at once.
async function timeRun(engine, url, program, { settled = true } = {}) {
  const page = await engine.open(url);
  try {
    if (settled) {
      await page.waitForFunction(() => window.atbasic.waits() !== null, { timeout: 30000 });
      await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
    }
    await page.evaluate((p) => window.atbasic.run(p), program);
    await page.waitForFunction(() => {
      if (!window.atbasic.screen().some((row) => row.includes('Time:'))) return false;
      window.reportSeenAt ??= performance.now();
      return true;
    }, { timeout: 900000, polling: 20 });
    const seen = await page.evaluate(() => ({
      loaded: performance.getEntriesByType('navigation')[0].loadEventEnd,
      firstRun: window.reportSeenAt,
      screen: window.atbasic.screen().join('\n'),
    }));
    return { loaded: Math.round(seen.loaded), firstRun: Math.round(seen.firstRun), reportedMs: reported(seen.screen) };
  } finally {
    await page.close();
  }
}

function reportedNatively(path) {
  const out = spawnSync(native, [path], { stdio: ['ignore', 'pipe', 'ignore'], maxBuffer: 1 << 30 });
  return reported(out.stdout.toString('latin1'));
}

// The ways of waiting this engine runs, each with the page's address that asks for it.
async function waysOf(engine, url) {
  const ways = [];
  for (const way of ['blocking', 'jspi', 'asyncify'].filter((w) => !onlyWays.length || onlyWays.includes(w))) {
    const page = await engine.open(`${url}?waits=${way}`);
    try {
      await page.waitForFunction(() => window.atbasic.waits() !== null, { timeout: 30000 });
      if (await page.evaluate(() => window.atbasic.waits()) === way) ways.push({ build: way, url: `${url}?waits=${way}` });
    } finally {
      await page.close();
    }
  }
  return ways;
}

const server = await serve(site);
const summary = [];
try {
  console.log(`The site: ${(siteBytes(site) / 1e6).toFixed(2)} MB of files`);
  for (const name of chosenEngines()) {
    const engine = await launchEngine(name);
    try {
      const builds = await waysOf(engine, server.url);
      const one = [];
      for (let i = 0; i < 5; i++) one.push(await timeRun(engine, server.url, '10 A=1\n', { settled: false }));
      console.log(`\n${name}: the page from a local server (median of 5), by ${builds[0].build}`);
      console.log(`  load event            ${median(one.map((r) => r.loaded))} ms`);
      console.log(`  first run of 10 A=1   ${median(one.map((r) => r.firstRun))} ms`);

      console.log(`\n${name}: a program's own run time (its time report, ms, median of ${runs}) in the page and natively,`);
      console.log('and the median of the ratios page/native of each page run and the native run after it');
      const widths = [8, 10, ...builds.flatMap(() => [12, 8])];
      console.log(row(['program', 'native', ...builds.flatMap(({ build }) => [build, '/native'])], widths));
      const ratios = builds.map(() => ({}));
      for (const program of PROGRAMS) {
        const path = new URL(`basic/${program}.bas`, import.meta.url).pathname;
        const text = readFileSync(path, 'latin1');
        const t = { native: [], page: builds.map(() => []), paired: builds.map(() => []) };
        for (let i = 0; i < runs; i++) {
          for (const [b, { url }] of builds.entries()) {
            const pageMs = (await timeRun(engine, url, text)).reportedMs;
            const nativeMs = reportedNatively(path);
            t.page[b].push(pageMs);
            t.native.push(nativeMs);
            t.paired[b].push(pageMs / nativeMs);
          }
        }
        const cells = [program, median(t.native)];
        for (const [b, times] of t.page.entries()) {
          ratios[b][program] = median(t.paired[b]);
          cells.push(median(times), ratios[b][program].toFixed(2));
        }
        console.log(row(cells, widths));
      }
      for (const [b, { build }] of builds.entries()) {
        const held = HELD.map((p) => ratios[b][p]);
        const all = PROGRAMS.map((p) => ratios[b][p]);
        summary.push([name, build, ...(held.length ? [Math.min(...held), Math.max(...held), geomean(held)] : [NaN, NaN, NaN]),
          geomean(all)]);
      }
    } finally {
      await engine.close();
    }
  }
  console.log(`\nThe page against the native build (time reports): over ${HELD.join(', ')}, and the geometric mean`);
  console.log(`over all ${PROGRAMS.length} programs`);
  const widths = [10, 10, 8, 8, 10, 11];
  console.log(row(['engine', 'build', 'least', 'most', 'geomean', `all ${PROGRAMS.length}`], widths));
  for (const [engine, build, least, most, held, all] of summary) {
    console.log(row([engine, build, ...[least, most, held, all].map((x) => (Number.isNaN(x) ? '-' : x.toFixed(2)))], widths));
  }
} finally {
  await server.close();
}
