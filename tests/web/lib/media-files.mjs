// Test media made on the spot: sine WAV files, and small videos made with ffmpeg.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// Every file made here lies in one folder, removed when the tests end.
const scratch = mkdtempSync(join(tmpdir(), 'atbasic-web-test-'));
process.on('exit', () => rmSync(scratch, { recursive: true, force: true }));
const freshFolder = () => mkdtempSync(join(scratch, 'f'));

// A 16-bit mono PCM RIFF WAVE file of a sine.
export function sineWav({ seconds, freq = 440, amplitude = 0.5, rate = 44100 }) {
  const count = Math.round(seconds * rate);
  const out = Buffer.alloc(44 + count * 2);
  out.write('RIFF', 0); out.writeUInt32LE(36 + count * 2, 4); out.write('WAVE', 8);
  out.write('fmt ', 12); out.writeUInt32LE(16, 16); out.writeUInt16LE(1, 20); out.writeUInt16LE(1, 22);
  out.writeUInt32LE(rate, 24); out.writeUInt32LE(rate * 2, 28); out.writeUInt16LE(2, 32); out.writeUInt16LE(16, 34);
  out.write('data', 36); out.writeUInt32LE(count * 2, 40);
  for (let i = 0; i < count; i++) {
    out.writeInt16LE(Math.round(32767 * amplitude * Math.sin(2 * Math.PI * freq * i / rate)), 44 + i * 2);
  }
  return out;
}

// A video of the given size (VP8 in WebM), in a file named like a media slot, without extension.
export function testVideo({ width, height, seconds }) {
  const dir = freshFolder();
  const file = join(dir, 'mov1');
  execFileSync('ffmpeg', ['-loglevel', 'error', '-f', 'lavfi',
    '-i', `testsrc=size=${width}x${height}:rate=10:duration=${seconds}`,
    '-c:v', 'libvpx', '-b:v', '200k', '-f', 'webm', '-y', file]);
  return readFileSync(file);
}

// Writes bytes into a fresh folder under the given name, for a file chooser.
export function tempFile(name, bytes) {
  const file = join(freshFolder(), name);
  writeFileSync(file, bytes);
  return file;
}

// Adds a file beside the program through window.atbasic.addFile.
export function addFile(page, name, bytes) {
  return page.evaluate((n, b) => window.atbasic.addFile(n, new Uint8Array(b)), name, [...bytes]);
}

// Media slot n's video as it shows over the terminal: where (from the terminal's top-left corner),
// how large, whether it is seen, and how far it has played; null when the slot has none.
export function videoSlot(page, n) {
  return page.evaluate((s) => {
    const video = document.querySelector(`video[data-slot="${s}"]`);
    if (!video) return null;
    const box = video.getBoundingClientRect();
    const screen = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();
    return {
      visible: !video.hidden && box.width > 0,
      x: box.left - screen.left, y: box.top - screen.top, width: box.width, height: box.height,
      time: video.currentTime, paused: video.paused,
    };
  }, n);
}

// The RMS level of what plays now, as the page's analyser reads it: the median (or the
// loudest, for short sounds) of several readings, taken once the analyser's window (43 ms) and
// the output's latency hold only what plays since the last change.
export function level(page, pick = 'median') {
  return page.evaluate(async (how) => {
    await new Promise((resolve) => setTimeout(resolve, 150));
    const analyser = window.atbasic.analyser;
    const data = new Float32Array(analyser.fftSize);
    const readings = [];
    for (let i = 0; i < 7; i++) {
      analyser.getFloatTimeDomainData(data);
      readings.push(Math.sqrt(data.reduce((sum, v) => sum + v * v, 0) / data.length));
      await new Promise((resolve) => setTimeout(resolve, 60));
    }
    readings.sort((a, b) => a - b);
    return how === 'max' ? readings[readings.length - 1] : readings[3];
  }, pick);
}

// The loudest RMS level the analyser reads within the next ms milliseconds.
export function peak(page, ms) {
  return page.evaluate(async (span) => {
    const analyser = window.atbasic.analyser;
    const data = new Float32Array(analyser.fftSize);
    let loudest = 0;
    for (const end = performance.now() + span; performance.now() < end;) {
      analyser.getFloatTimeDomainData(data);
      loudest = Math.max(loudest, Math.sqrt(data.reduce((sum, v) => sum + v * v, 0) / data.length));
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    return loudest;
  }, ms);
}

// The loudest sample that passes the page's analyser from now until text shows on the screen:
// every sample, however late the page's timers run on a busy machine.
export function loudestUntil(page, text) {
  return page.evaluate((until) => new Promise((resolve) => {
    const { analyser } = window.atbasic;
    const tap = analyser.context.createScriptProcessor(1024, 1, 1);
    let loudest = 0;
    tap.onaudioprocess = (e) => {
      for (const v of e.inputBuffer.getChannelData(0)) loudest = Math.max(loudest, Math.abs(v));
    };
    analyser.connect(tap);
    tap.connect(analyser.context.destination);
    const look = () => {
      if (!window.atbasic.screen().some((row) => row.includes(until))) return setTimeout(look, 20);
      // What was played just before is still on its way to the tap.
      return setTimeout(() => {
        analyser.disconnect(tap);
        tap.disconnect();
        resolve(loudest);
      }, 300);
    };
    look();
  }), text);
}

