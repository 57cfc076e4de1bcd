// Debian's Firefox ESR, headless, driven by puppeteer-core over WebDriver BiDi, with a sound
// server of its own to play into.
import { createRequire } from 'node:module';
import { existsSync, mkdirSync, openSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { scratchFolder, startHelper, waitUntil } from './processes.mjs';

const require = createRequire(new URL('../../../web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

// Web Audio as Chromium's tests have it: a page may start sound without a click.
const PREFS = {
  'media.autoplay.default': 0,
  'media.autoplay.blocking_policy': 0,
  'media.autoplay.block-webaudio': false,
};

// Firefox's Web Audio runs only with a sound device to play into, and keeps its clock: a
// PulseAudio server of this run's own, with a sink that plays into nothing in real time.
async function startSoundServer(folder) {
  const socket = join(folder, 'native');
  const log = join(folder, 'pulseaudio.log');
  const fd = openSync(log, 'w');
  const server = startHelper('pulseaudio', [
    '-n', '--daemonize=no', '--system=false', '--use-pid-file=no', '--exit-idle-time=-1', '--disable-shm=yes',
    '--realtime=no', '--high-priority=no', '--log-target=stderr',
    '-L', `module-native-protocol-unix socket=${socket} auth-anonymous=1`,
    '-L', 'module-null-sink sink_name=quiet',
  ], {
    stdio: ['ignore', fd, fd],
    env: { ...process.env, HOME: folder, XDG_RUNTIME_DIR: folder, XDG_CONFIG_HOME: folder },
  });
  try {
    await waitUntil(async () => {
      if (server.child.exitCode !== null) throw new Error(`pulseaudio ended: ${readFileSync(log, 'latin1')}`);
      return existsSync(socket);
    }, 20000, 'the sound server');
  } catch (e) {
    await server.stop();
    throw e;
  }
  return { address: `unix:${socket}`, stop: server.stop };
}

export async function launchFirefox() {
  const scratch = scratchFolder('atbasic-firefox-');
  const profile = join(scratch.path, 'profile');
  mkdirSync(profile);
  let sound = null;
  let browser = null;
  const close = async () => {
    await browser?.close().catch(() => {});
    await sound?.stop();
    scratch.remove();
  };
  try {
    sound = await startSoundServer(scratch.path);
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: '/usr/bin/firefox-esr',
      headless: true,
      userDataDir: profile,
      extraPrefsFirefox: PREFS,
      env: { ...process.env, PULSE_SERVER: sound.address },
    });
  } catch (e) {
    await close();
    throw e;
  }
  return { browser, close };
}
