// The system sounds, synthesized here: chimes, chord, notify and tada, in the order of their slots
// (from FIRST_SYSTEM_SOUND_SLOT of facts.js).

// notes: [frequency Hz, start s, length s, level]; each a sine with its octave, decaying.
function render(ctx, notes, seconds) {
  const rate = ctx.sampleRate;
  const buffer = ctx.createBuffer(1, Math.ceil(seconds * rate), rate);
  const data = buffer.getChannelData(0);
  for (const [freq, start, length, level] of notes) {
    const from = Math.floor(start * rate);
    const count = Math.min(Math.floor(length * rate), data.length - from);
    for (let i = 0; i < count; i++) {
      const t = i / rate;
      const envelope = Math.min(1, t / 0.005) * Math.exp(-4 * t / length);
      const wave = Math.sin(2 * Math.PI * freq * t) + 0.3 * Math.sin(4 * Math.PI * freq * t);
      data[from + i] += level * envelope * wave;
    }
  }
  return buffer;
}

const SOUNDS = [
  [[[1318.5, 0, 0.7, 0.25], [1046.5, 0.18, 0.7, 0.25], [784, 0.36, 0.9, 0.25]], 1.3],
  [[[523.3, 0, 1.0, 0.18], [659.3, 0, 1.0, 0.18], [784, 0, 1.0, 0.18]], 1.0],
  [[[880, 0, 0.25, 0.3], [1174.7, 0.12, 0.4, 0.3]], 0.55],
  [[[523.3, 0, 0.2, 0.25], [659.3, 0.1, 0.2, 0.25], [784, 0.2, 0.2, 0.25],
    [1046.5, 0.3, 0.9, 0.2], [784, 0.3, 0.9, 0.12], [659.3, 0.3, 0.9, 0.12]], 1.25],
];

// The sound of the system sound that comes nth (0 for the first); null past the last.
export function systemSound(ctx, nth) {
  const entry = SOUNDS[nth];
  return entry ? render(ctx, entry[0], entry[1]) : null;
}
