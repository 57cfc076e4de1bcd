// Sound slots on Web Audio: one looping main playback and overlapping one-shots per slot, and the bell.
import { FIRST_SYSTEM_SOUND_SLOT, SOUND_FILES, SOUND_OPS, SYSTEM_SOUNDS } from './facts.js';
import { systemSound } from './system-sounds.js';

export class SoundSlots {
  constructor() {
    this.ctx = null;
    this.analyser = null;
    this.decoded = new Map(); // file name (lower case) -> AudioBuffer, for the run being started
    this.slots = new Map();   // slot -> { buffer, loop, shots }
    this.system = new Map();  // slot -> synthesized AudioBuffer, made once
  }

  // Browsers let audio start only from a user's action: called first thing in Run's handler.
  ensureContext() {
    if (!this.ctx) {
      this.ctx = new AudioContext();
      this.analyser = this.ctx.createAnalyser();
      this.analyser.fftSize = 2048;
      this.analyser.connect(this.ctx.destination);
    }
    if (this.ctx.state === 'suspended') this.ctx.resume().catch(() => {});
    return this.ctx;
  }

  // Any touch, click or key: a context that the browser kept suspended (made without a user's
  // action, or stopped by the system meanwhile, as phones do) starts now.
  wake() {
    if (this.ctx && this.ctx.state !== 'running' && this.ctx.state !== 'closed') this.ctx.resume().catch(() => {});
  }

  // Browsers let sound start only from a user's action: the first touch, click or key on target
  // wakes it.
  wakeOnUserAction(target) {
    for (const type of ['pointerdown', 'pointerup', 'touchend', 'click', 'keydown']) {
      target.addEventListener(type, () => this.wake(), { capture: true, passive: true });
    }
  }

  get output() { return this.analyser; }

  // Decodes the sound files among files (name -> Blob) before the run starts, so the worker's
  // loads find them ready; a file that does not decode leaves its slot empty.
  async prepare(files) {
    this.stopEverything();
    this.slots.clear();
    this.decoded.clear();
    const ctx = this.ensureContext();
    const wanted = [...files].filter(([name]) => SOUND_FILES.includes(name.toLowerCase()));
    await Promise.all(wanted.map(async ([name, blob]) => {
      try {
        this.decoded.set(name.toLowerCase(), await ctx.decodeAudioData(await blob.arrayBuffer()));
      } catch {
        // undecodable: the slot stays empty
      }
    }));
  }

  // A sound message of the worker (messages.js).
  handle(msg) {
    if (!this.ctx) return;
    const slot = this.slots.get(msg.slot);
    switch (SOUND_OPS[msg.op]) {
      case 'load': this.load(msg.slot, String(msg.name ?? '')); break;
      case 'playChannel': if (slot) this.playChannel(slot, msg.volume); break;
      case 'playLoop': if (slot) this.playLoop(slot, msg.volume); break;
      case 'stopAll': if (slot) this.stopAll(slot); break;
      case 'stopMain': if (slot) this.stopMain(slot); break;
      default: break;
    }
  }

  load(number, name) {
    const system = Object.hasOwn(SYSTEM_SOUNDS, name) ? SYSTEM_SOUNDS[name] : null;
    const buffer = system !== null ? this.systemBuffer(system) : this.decoded.get(name.toLowerCase());
    if (buffer) this.slots.set(number, { buffer, loop: null, shots: new Set() });
    else this.slots.delete(number);
  }

  systemBuffer(number) {
    if (!this.system.has(number)) this.system.set(number, systemSound(this.ctx, number - FIRST_SYSTEM_SOUND_SLOT));
    return this.system.get(number);
  }

  // A volume v is an amplitude of v/100.
  start(buffer, volume, loop) {
    const source = this.ctx.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    const gain = this.ctx.createGain();
    gain.gain.value = Math.max(0, Math.min(100, Number(volume) || 0)) / 100;
    source.connect(gain).connect(this.analyser);
    source.start();
    return { source, gain };
  }

  static halt(playback) {
    try { playback.source.stop(); } catch { /* already stopped */ }
    playback.gain.disconnect();
  }

  playChannel(slot, volume) {
    const shot = this.start(slot.buffer, volume, false);
    slot.shots.add(shot);
    shot.source.onended = () => { slot.shots.delete(shot); shot.gain.disconnect(); };
  }

  playLoop(slot, volume) {
    this.stopMain(slot);
    slot.loop = this.start(slot.buffer, volume, true);
  }

  stopMain(slot) {
    if (slot.loop) SoundSlots.halt(slot.loop);
    slot.loop = null;
  }

  stopAll(slot) {
    this.stopMain(slot);
    for (const shot of slot.shots) SoundSlots.halt(shot);
    slot.shots.clear();
  }

  stopEverything() {
    for (const slot of this.slots.values()) this.stopAll(slot);
  }

  // BEL: a short beep.
  beep() {
    if (!this.ctx) return;
    // Begun a little ahead: on a busy machine the sound is rendered past currentTime, which cut
    // the beep, or all of it (WebKit).
    const t = this.ctx.currentTime + 0.1;
    const osc = this.ctx.createOscillator();
    const gain = this.ctx.createGain();
    osc.frequency.value = 880;
    gain.gain.setValueAtTime(0.25, t);
    gain.gain.exponentialRampToValueAtTime(0.001, t + 0.15);
    osc.connect(gain).connect(this.analyser);
    osc.start(t);
    osc.stop(t + 0.15);
    osc.onended = () => gain.disconnect();
  }
}
