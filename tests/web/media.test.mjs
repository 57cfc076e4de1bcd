// Movies: PLAY shows mov1 at the terminal's top-left corner at its own size, restarts and stops it;
// a sound-only medium plays unseen.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { addFile, level, sineWav, testVideo, videoSlot as slot } from './lib/media-files.mjs';
import { waitForScreen, waitForState } from './lib/browser.mjs';

const program = readFileSync(new URL('fixtures/media.bas', import.meta.url), 'latin1');

export const tests = [
  {
    name: 'PLAY shows the movie at the top-left at its size, restarts it, and PLAY(-n) stops and rewinds it',
    timeout: 90000,
    async run({ page, shot }) {
      await addFile(page, 'mov1', testVideo({ width: 64, height: 48, seconds: 3 }));
      await addFile(page, 'mov2', sineWav({ seconds: 2 }));
      await page.evaluate((p) => window.atbasic.run(p), program);

      await waitForScreen(page, 'PLAYING');
      await page.waitForFunction(() => document.querySelector('video[data-slot="1"]')?.currentTime > 1.0,
        { timeout: 10000, polling: 50 });
      const playing = await slot(page, 1);
      assert.equal(playing.visible, true);
      assert.deepEqual([playing.x, playing.y, playing.width, playing.height], [0, 0, 64, 48]);
      assert.equal(playing.paused, false);
      await shot(page, 'movie');

      await waitForScreen(page, 'AGAIN');
      const again = await slot(page, 1);
      assert.ok(again.time < 1.0, `PLAY(1) while playing starts from the beginning (at ${again.time} s)`);
      assert.equal(again.visible, true);

      await waitForScreen(page, 'STOPPED');
      const stopped = await slot(page, 1);
      assert.deepEqual([stopped.visible, stopped.paused, stopped.time], [false, true, 0]);

      await waitForScreen(page, 'SOUND');
      const sound = await slot(page, 2);
      assert.equal(sound.visible, false, 'a sound-only medium shows nothing');
      assert.ok(await level(page) > 0.2, 'mov2 is heard');

      await waitForState(page, 'input');
      await page.keyboard.press('Enter');
      await waitForState(page, 'ended');
      assert.equal(await page.$$eval('video', (v) => v.length), 0, 'the run\'s media are gone once it ended');
    },
  },
];
