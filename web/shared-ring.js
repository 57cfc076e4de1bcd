// The page's messages to a worker that blocks while it waits (Atomics.wait): a worker blocked in
// a run never takes a posted message, so the page writes its messages into memory they share, a
// ring of bytes, and wakes it. One writer (the page) and one reader (the worker); each message is
// its length in four bytes, then its JSON text.

// The header's cells: a count bumped at each write (what the reader waits on), where the next
// message is written and read (byte counts that wrap at 2^32), and whether a message found no
// room (the reader then takes every key as up: a key whose release was lost must not stay down).
const SIGNAL = 0;
const WRITTEN = 1;
const READ = 2;
const LOST = 3;
const HEADER_BYTES = 16;

// Room for far more than a page sends between two looks of a run at its messages.
export const RING_BYTES = 1 << 20;

export class SharedRing {
  // memory: a SharedArrayBuffer of HEADER_BYTES + a power of two bytes, or none to make one.
  constructor(memory = new SharedArrayBuffer(HEADER_BYTES + RING_BYTES)) {
    this.memory = memory;
    this.header = new Int32Array(memory, 0, HEADER_BYTES / 4);
    this.bytes = new Uint8Array(memory, HEADER_BYTES);
    this.size = this.bytes.length;
    this.encoder = new TextEncoder();
    this.decoder = new TextDecoder();
  }

  // Writes a message and wakes the reader; false when there was no room (the message is lost).
  send(message) {
    const text = this.encoder.encode(JSON.stringify(message));
    const written = Atomics.load(this.header, WRITTEN) >>> 0;
    const used = (written - (Atomics.load(this.header, READ) >>> 0)) >>> 0;
    if (used + 4 + text.length > this.size) {
      Atomics.store(this.header, LOST, 1);
      this.wake();
      return false;
    }
    const length = new Uint8Array(4);
    new DataView(length.buffer).setUint32(0, text.length, true);
    this.put(written, length);
    this.put(written + 4, text);
    // The message's bytes are in place before the reader can see where it ends.
    Atomics.store(this.header, WRITTEN, (written + 4 + text.length) | 0);
    this.wake();
    return true;
  }

  wake() {
    Atomics.add(this.header, SIGNAL, 1);
    Atomics.notify(this.header, SIGNAL);
  }

  // The writes seen so far: a reader waits while it stays the same.
  signal() { return Atomics.load(this.header, SIGNAL); }

  // Blocks until a write after signal (see signal()), or for at most ms milliseconds.
  waitAfter(signal, ms) {
    Atomics.wait(this.header, SIGNAL, signal, ms);
  }

  // Hands receive(message) each message written since the last take, oldest first; gives whether
  // a message was lost meanwhile.
  take(receive) {
    const written = Atomics.load(this.header, WRITTEN) >>> 0;
    let read = Atomics.load(this.header, READ) >>> 0;
    while (read !== written) {
      const length = new DataView(this.copy(read, 4).buffer).getUint32(0, true);
      // A copy: a decoder takes no view of shared memory.
      const text = this.decoder.decode(this.copy(read + 4, length));
      read = (read + 4 + length) >>> 0;
      Atomics.store(this.header, READ, read | 0);
      receive(JSON.parse(text));
    }
    return Atomics.exchange(this.header, LOST, 0) !== 0;
  }

  // at: a byte count; the ring's place is its remainder by the size.
  put(at, data) {
    const from = (at >>> 0) % this.size;
    const first = Math.min(data.length, this.size - from);
    this.bytes.set(data.subarray(0, first), from);
    this.bytes.set(data.subarray(first), 0);
  }

  copy(at, length) {
    const from = (at >>> 0) % this.size;
    const out = new Uint8Array(length);
    const first = Math.min(length, this.size - from);
    out.set(this.bytes.subarray(from, from + first), 0);
    out.set(this.bytes.subarray(0, length - first), first);
    return out;
  }
}
