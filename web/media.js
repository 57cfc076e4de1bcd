// Media slots: <video> elements at the terminal's top-left corner, at the video's own size.
import { MEDIA_FILES, MEDIA_OPS } from './facts.js';

export class MediaSlots {
  // overlay: an element placed over the terminal's top-left corner; sound: SoundSlots, whose
  // output the media's sound joins.
  constructor(overlay, sound) {
    this.overlay = overlay;
    this.sound = sound;
    this.slots = new Map(); // slot -> { video, shown }
    this.urls = new Map();  // file name (lower case) -> blob URL, for the run being started
    this.layer = 0;
  }

  // Blob URLs for the media files among files (name -> Blob), made at the start of each run.
  prepare(files) {
    this.clear();
    for (const [name, blob] of files) {
      if (MEDIA_FILES.includes(name.toLowerCase())) this.urls.set(name.toLowerCase(), URL.createObjectURL(blob));
    }
  }

  clear() {
    for (const { video } of this.slots.values()) {
      video.pause();
      video.removeAttribute('src');
      video.load();
      video.remove();
    }
    this.slots.clear();
    for (const url of this.urls.values()) URL.revokeObjectURL(url);
    this.urls.clear();
  }

  // A media message of the worker (messages.js).
  handle(msg) {
    const entry = this.slots.get(msg.slot);
    switch (MEDIA_OPS[msg.op]) {
      case 'load': this.load(msg.slot, String(msg.name ?? '')); break;
      case 'play': if (entry) this.play(entry); break;
      case 'stop': if (entry) this.stop(entry); break;
      default: break;
    }
  }

  load(number, name) {
    const url = this.urls.get(name.toLowerCase());
    if (!url) return;
    const video = document.createElement('video');
    video.className = 'media-slot';
    video.dataset.slot = String(number);
    video.preload = 'auto';
    video.playsInline = true;
    video.hidden = true;
    const entry = { video, shown: false };
    // A file the browser cannot play leaves the slot empty.
    video.addEventListener('error', () => {
      if (this.slots.get(number) === entry) this.slots.delete(number);
      video.remove();
    });
    // Sound alone shows nothing; a video shows once its size is known.
    const show = () => { video.hidden = !(entry.shown && video.videoWidth > 0); };
    video.addEventListener('loadedmetadata', show);
    video.addEventListener('resize', show);
    video.addEventListener('ended', () => { entry.shown = false; show(); });
    entry.show = show;
    video.src = url;
    this.overlay.append(video);
    this.route(video);
    this.slots.set(number, entry);
  }

  // Through the sound output when there is one, so what plays can be measured in one place.
  route(video) {
    const ctx = this.sound.ctx;
    if (!ctx) return;
    try {
      ctx.createMediaElementSource(video).connect(this.sound.output);
    } catch {
      // the element then plays straight to the speakers
    }
  }

  play(entry) {
    const { video } = entry;
    video.pause();
    video.currentTime = 0;
    entry.shown = true;
    video.style.zIndex = String(++this.layer);
    entry.show();
    video.play().catch(() => {});
  }

  stop(entry) {
    entry.video.pause();
    entry.video.currentTime = 0;
    entry.shown = false;
    entry.show();
  }
}
