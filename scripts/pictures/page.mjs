// The README's picture of the page: the example game, its @ moved a little with the
// arrow keys, paused at a breakpoint in the chaser's subroutine, so that the editor
// shows the line about to run and the debugger's panel the variables, the stack and
// the open GOSUB, beside the game's field in the terminal; a PNG that scripts/pictures.sh
// makes small.
//
//     node scripts/pictures/page.mjs SITE OUT.png
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, openPage, sleep, waitForState } from '../../tests/web/lib/browser.mjs';
import { serve } from '../../tests/web/lib/server.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '../..');
const [site, out] = process.argv.slice(2).map((p) => resolve(p));

const server = await serve(site);
const { browser, close } = await launch();
try {
  const page = await openPage(browser, server.url);
  await page.setViewport({ width: 1560, height: 720 });
  const chase = readFileSync(join(root, 'examples/chase.bas'));
  await page.evaluate((bytes) => window.atbasic.load(new Uint8Array(bytes), 'chase.bas'), [...chase]);
  // The run stops at each step of the chaser, every fourth pass of the game's loop; an
  // arrow held across a few of them moves the @ from its corner.
  await page.evaluate(() => window.atbasic.breakpoints([330]));
  await page.click('#run');
  await waitForState(page, 'paused');
  for (const [key, stops] of [['ArrowRight', 4], ['ArrowDown', 2]]) {
    await page.keyboard.down(key);
    for (let i = 0; i < stops; i++) {
      await page.evaluate(() => window.atbasic.resume());
      await waitForState(page, 'paused');
    }
    await page.keyboard.up(key);
  }
  await sleep(300); // the panel and the highlight drawn
  await page.screenshot({ path: out });
} finally {
  await close();
  server.close();
}
