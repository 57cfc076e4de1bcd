// Sound through Web Audio, measured at the page's analyser: one-shots, BGM's level, stopping, system sounds.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { level, loudestUntil, peak, addFile, sineWav, tempFile } from './lib/media-files.mjs';
import { run, waitForScreen, waitForState } from './lib/browser.mjs';
import { EVERY_ENGINE } from './lib/engines.mjs';

const program = readFileSync(new URL('fixtures/sound.bas', import.meta.url), 'latin1');
const FULL = 0.5 / Math.SQRT2; // the RMS of wav1.wav's sine at volume 100

export const tests = [
  {
    name: 'WAV plays at full level, BGM loops at 0.3 of it, and each stop silences what it should',
    timeout: 90000,
    async run({ page }) {
      // wav1.wav through the Add files chooser; a wav2.wav that is no sound; no wav3.wav.
      const input = await page.$('#add-input');
      await input.uploadFile(tempFile('wav1.wav', sineWav({ seconds: 3 })));
      await addFile(page, 'wav2.wav', Buffer.from('RIFF not really a sound'));
      assert.deepEqual((await page.evaluate(() => window.atbasic.files())).sort(), ['wav1.wav', 'wav2.wav']);
      await page.evaluate((p) => window.atbasic.run(p), program);

      await waitForScreen(page, 'ONE');
      const one = await level(page);
      assert.ok(Math.abs(one - FULL) < 0.05, `WAV(1) plays at ${one}, not ${FULL}`);

      await waitForScreen(page, 'LOOP');
      const loop = await level(page);
      assert.ok(Math.abs(loop / one - 0.3) < 0.05, `BGM(1) plays at ${loop / one} of WAV's level`);

      await waitForScreen(page, 'QUIET');
      const quiet = await level(page, 'max');
      assert.ok(quiet < 0.005, `BGM(-1) stops the loop (${quiet})`);

      await waitForScreen(page, 'SHOT');
      const shot = await level(page);
      assert.ok(Math.abs(shot / one - 1) < 0.15, `BGM(-1) leaves WAV's one-shot playing (${shot / one})`);

      await waitForScreen(page, 'NONE');
      assert.ok(await level(page, 'max') < 0.005, 'WAV(-1) stops the loop and the one-shot');

      await waitForScreen(page, 'EMPTY');
      assert.ok(await level(page, 'max') < 0.005, 'an undecodable and a missing file play nothing');

      await waitForScreen(page, 'SYSTEM');
      assert.ok(await level(page, 'max') > 0.02, 'WAV(19) plays the fourth system sound');

      await waitForScreen(page, 'BELL');
      assert.ok(await peak(page, 1200) > 0.02, 'BEEP (a BEL in the output) beeps');

      await waitForScreen(page, 'Press Return');
      await waitForState(page, 'input');
      await page.keyboard.press('Enter');
      await waitForState(page, 'ended');
    },
  },
  {
    name: 'a sound and the bell reach the analyser; a stopped sound is silent',
    engines: EVERY_ENGINE,
    async run({ page }) {
      // The page's sound starts with its first run, and Firefox's some 0.5 s later, once its
      // device is open: a sound played before then comes as late.
      await run(page, '10 PRINT "READY"\n');
      await page.waitForFunction(() => window.atbasic.analyser?.context.state === 'running', { timeout: 10000 });
      await waitForState(page, 'input');
      await page.keyboard.press('Enter');
      await waitForState(page, 'ended');
      await addFile(page, 'wav1.wav', sineWav({ seconds: 3 }));
      await page.evaluate(() => window.atbasic.run('10 A=WAV(1)\n20 PRINT "ONE"\n30 A=WAIT(2500)+WAV(-1)\n'
        + '40 PRINT "NONE"\n50 A=WAIT(1500)+BEEP+WAIT(1000)\n60 PRINT "RANG"\n'));
      await waitForScreen(page, 'ONE');
      const one = await level(page);
      assert.ok(Math.abs(one - FULL) < 0.05, `WAV(1) plays at ${one}, not ${FULL}`);
      await waitForScreen(page, 'NONE');
      assert.ok(await level(page, 'max') < 0.005, 'WAV(-1) stops it');
      const bell = await loudestUntil(page, 'RANG');
      assert.ok(bell > 0.1, `BEEP beeps (${bell})`);
      await waitForState(page, 'input');
      await page.keyboard.press('Enter');
      await waitForState(page, 'ended');
    },
  },
];
