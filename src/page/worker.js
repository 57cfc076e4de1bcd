// The page's worker: runs one program in atbasic-page.js, carrying the
// page's keys as they go down and up, typed text and acknowledgements of
// output shown in, and the program's output, state, sounds and movies out
// (self.atbasicLink is what page_host.js reaches). The messages are those of
// web/messages.js; worker-facts.js defines here what the worker shares with
// the page and the interpreter (Msg, RunState, PageCommands, ...). The page
// ends a run by ending the worker, and starts a new worker for the next run.
'use strict';

// Where the worker finds the site's files: beside itself, or where a page that carries them inline
// (a published game) says, in self.atbasicFiles (a file's name -> its URL), set before this script.
var siteFiles = self.atbasicFiles || {};
function siteFile(name) {
  return Object.prototype.hasOwnProperty.call(siteFiles, name) ? siteFiles[name] : name;
}

importScripts(siteFile('worker-facts.js'), siteFile('worker-ring.js'));

// How the run's waits keep its stack, as the page asks (?waits= in this script's address) where
// this browser can: 'blocking', the worker blocked in Atomics.wait, the page's messages coming
// through memory they share (a cross-origin isolated page); 'jspi', the engine keeping the stack
// while the worker takes its messages (JavaScript Promise Integration); 'asyncify', the build
// that unwinds and rewinds the stack itself, wherever neither is there.
var waits = (function () {
  var asked = new URLSearchParams(self.location.search).get('waits');
  var canBlock = self.crossOriginIsolated === true && typeof SharedArrayBuffer === 'function' &&
    typeof Atomics === 'object' && typeof Atomics.wait === 'function';
  var jspi = typeof WebAssembly.Suspending === 'function' && typeof WebAssembly.promising === 'function';
  if (asked === WaitsBy.blocking && canBlock) return WaitsBy.blocking;
  if (asked !== WaitsBy.asyncify && jspi) return WaitsBy.jspi;
  return WaitsBy.asyncify;
})();

var MaxTypedBytes = 1 << 16;
// Characters sent to the page and not yet shown, beyond which the program waits.
var MaxUnshown = 1 << 20;
// Key reports kept for a program that does not look at the keys; past
// these, the page is taken to have lost the focus.
var MaxKeyReports = 1 << 14;

var atbasicLink = (self.atbasicLink = {
  // Keys reported down and up, until the interpreter takes them (page_host.h,
  // atb_page_take_keys), three numbers each: the scan code (-1: every key up),
  // 1 down or 0 up, and when it came on the interpreter's clock.
  keyReports: [],
  typed: [],                    // UTF-8 chunks typed while a line is read
  typedBytes: 0,
  readingLine: false,
  typedWaiter: null,
  unshown: 0,
  shownWaiter: null,
  cp932: new TextDecoder('shift_jis', { fatal: true }),
  encoder: new TextEncoder(),
  wakeChannel: new MessageChannel(),
  wakeQueue: [],
  // Blocking: the page's messages come through this ring (SharedRing of worker-ring.js), and a
  // pause ends at wakeAt (performance.now()), when timerWaiter is called.
  blocking: waits === WaitsBy.blocking,
  ring: null,
  wakeAt: 0,
  timerWaiter: null,

  post: function (message) {
    self.postMessage(message);
  },

  // Output for the terminal; true when the page has fallen behind.
  write: function (text) {
    this.unshown += text.length;
    this.post({ type: Msg.out, text: text });
    return this.unshown > MaxUnshown;
  },

  whenShown: function (wakeUp) {
    if (this.unshown <= MaxUnshown) wakeUp();
    else this.shownWaiter = wakeUp;
  },

  // The page showed chars characters.
  shown: function (chars) {
    if (typeof chars !== 'number' || !(chars > 0)) return;
    this.unshown = Math.max(0, this.unshown - chars);
    if (this.unshown <= MaxUnshown && this.shownWaiter) {
      var waiter = this.shownWaiter;
      this.shownWaiter = null;
      waiter();
    }
  },

  // A zero pause is a round through the worker's message queue, never clamped
  // the way nested timers are; messages from the page queued before it run first.
  // Blocking, the page's messages are taken at once and a pause ends on time.
  pause: function (ms, wakeUp) {
    if (this.blocking) {
      this.wakeAt = performance.now() + Math.max(0, ms);
      this.timerWaiter = wakeUp;
    } else if (ms > 0) {
      setTimeout(wakeUp, ms);
    } else {
      this.wakeQueue.push(wakeUp);
      this.wakeChannel.port2.postMessage(0);
    }
  },

  lineInput: function (on) {
    this.readingLine = on;
    if (!on) {
      this.typed = [];
      this.typedBytes = 0;
    }
  },

  takeTyped: function (room) {
    this.takeMessages();
    var parts = [], size = 0;
    while (this.typed.length && size + this.typed[0].length <= room) {
      var chunk = this.typed.shift();
      parts.push(chunk);
      size += chunk.length;
    }
    if (!parts.length && this.typed.length) {  // a chunk larger than the room
      parts.push(this.typed[0].subarray(0, room));
      this.typed[0] = this.typed[0].subarray(room);
      size = room;
    }
    this.typedBytes -= size;
    var bytes = new Uint8Array(size), at = 0;
    parts.forEach(function (p) { bytes.set(p, at); at += p.length; });
    return bytes;
  },

  whenTyped: function (wakeUp) {
    if (this.typed.length) wakeUp();
    else this.typedWaiter = wakeUp;
  },

  type: function (text) {
    if (!this.readingLine || typeof text !== 'string') return;
    var bytes = this.encoder.encode(text);
    if (this.typedBytes + bytes.length > MaxTypedBytes) return;  // a flood is dropped, not kept
    this.typed.push(bytes);
    this.typedBytes += bytes.length;
    var waiter = this.typedWaiter;
    this.typedWaiter = null;
    if (waiter) waiter();
  },

  // The oldest reports, at most `most` of them, as one list of numbers.
  takeKeys: function (most) {
    this.takeMessages();
    return this.keyReports.splice(0, 3 * Math.min(most, this.keyReports.length / 3));
  },

  key: function (scan, down) {
    if (!Number.isInteger(scan) || scan < 0 || scan > 255) return;
    if (this.keyReports.length >= 3 * MaxKeyReports) this.allKeysUp();
    this.keyReports.push(scan, down ? 1 : 0, performance.now());
  },

  // What came before no longer counts: every key is up.
  allKeysUp: function () {
    this.keyReports = [-1, 0, performance.now()];
  },

  // The debugger's requests, until the interpreter takes them (page_host.h):
  // commands by their numbers (PageCommands), the newest breakpoints and cells.
  commands: [],
  breakpoints: null,
  cells: null,
  requestWaiter: null,

  // A request reaches a run that waits most of its time (WAIT in a game's loop) at its next jump.
  turnSoon: null,
  request: function () {
    if (this.turnSoon) this.turnSoon();
    var waiter = this.requestWaiter;
    this.requestWaiter = null;
    if (waiter) waiter();
  },
  command: function (code) {
    if (this.commands.length < 64) this.commands.push(code);
    this.request();
  },
  setBreakpoints: function (lines) {
    if (!Array.isArray(lines)) return;
    this.breakpoints = lines.filter(function (n) { return Number.isInteger(n) && n >= 1 && n <= MAX_LINE_NUMBER; })
      .slice(0, MAX_BREAKPOINTS);
    this.request();
  },
  setCells: function (from, count) {
    if (!Number.isInteger(from) || !Number.isInteger(count)) return;
    this.cells = { from: from, count: count };
    this.request();
  },
  takeCommand: function () {
    this.takeMessages();
    return this.commands.length ? this.commands.shift() : 0;
  },
  takeBreakpoints: function () {
    this.takeMessages();
    var lines = this.breakpoints;
    this.breakpoints = null;
    return lines;
  },
  takeCells: function () {
    this.takeMessages();
    var cells = this.cells;
    this.cells = null;
    return cells;
  },
  whenRequested: function (wakeUp) {
    if (this.commands.length || this.breakpoints || this.cells) wakeUp();
    else this.requestWaiter = wakeUp;
  },

  // Blocking: the messages the page wrote since the last look, handled now. A message that found
  // no room may have been a key's release: every key is then up.
  takeMessages: function () {
    if (this.ring && this.ring.take(receive)) this.allKeysUp();
  },

  // Blocking: a wait that start(wakeUp) begins, over once wakeUp is called by a message of the
  // page taken meanwhile, or by the end of a pause.
  block: function (start) {
    var woken = false;
    this.timerWaiter = null;
    start(function () { woken = true; });
    for (;;) {
      var signal = this.ring.signal();
      this.takeMessages();
      if (!woken && this.timerWaiter && performance.now() >= this.wakeAt) {
        var timer = this.timerWaiter;
        this.timerWaiter = null;
        timer();
      }
      if (woken) return;
      this.ring.waitAfter(signal, this.timerWaiter ? Math.max(0, this.wakeAt - performance.now()) : Infinity);
    }
  },
});

atbasicLink.wakeChannel.port1.onmessage = function () {
  var wakeUp = atbasicLink.wakeQueue.shift();
  if (wakeUp) wakeUp();
};

// An error of the program abandons its run: thrown from the interpreter
// through the run's WebAssembly frames up to callRun, which needs no C++
// cleanup on the way (host.h, atb_page_abandon_run).
function AbandonedRun(kind) {
  this.kind = kind;
}
atbasicLink.abandonRun = function (kind) {
  throw new AbandonedRun(kind);
};

// Under JSPI the imports that wait (named atb_page_wait_*) suspend the run
// until the promise they give settles. (Two module names may share one
// object of imports: each wait is made suspending once.)
function suspendWaits(imports) {
  Object.keys(imports).forEach(function (module) {
    var functions = imports[module];
    Object.keys(functions).forEach(function (name) {
      if (/^atb_page_wait_/.test(name) && typeof functions[name] === 'function') {
        functions[name] = new WebAssembly.Suspending(functions[name]);
      }
    });
  });
}

function instantiateWithSuspendingWaits(imports, receiveInstance) {
  suspendWaits(imports);
  var url = siteFile('atbasic-page.wasm');
  // Compiled while it downloads where the server says it is WebAssembly;
  // from its bytes otherwise.
  var fromBytes = function () {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status);
      return response.arrayBuffer();
    }).then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
  };
  var streamed = typeof WebAssembly.instantiateStreaming === 'function'
    ? WebAssembly.instantiateStreaming(fetch(url), imports).catch(fromBytes)
    : fromBytes();
  streamed
    .then(function (result) { receiveInstance(result.instance, result.module); })
    .catch(function (e) { setTimeout(function () { throw e; }); });
  return {};
}

// Calls one of the interpreter's entries (numbers for arguments), which may
// wait any number of times; settles once it has returned for good, or failed.
// Blocking, it returns only then.
function callRun(entry, args) {
  return new Promise(function (resolve, reject) {
    try {
      var done;
      if (waits === WaitsBy.blocking) done = Module.asm[entry].apply(null, args);
      else if (waits === WaitsBy.jspi) done = WebAssembly.promising(Module.asm[entry]).apply(null, args);
      else done = Module.ccall(entry, null, args.map(function () { return 'number'; }), args, { async: true });
      Promise.resolve(done).then(resolve, reject);
    } catch (e) {
      reject(e);
    }
  });
}

var pendingStart = null;
var runtimeReady = false;
var started = false;  // a worker runs one program

// Only a plain file name: the program is written into the worker's own folder.
function programName(name) {
  name = typeof name === 'string' ? name.replace(/^.*[\\/]/, '') : '';
  return /^[^\x00-\x1f"]{1,200}$/.test(name) && name !== '.' && name !== '..' ? name : DEFAULT_PROGRAM_NAME;
}

function start(message) {
  if (started) return;
  started = true;
  var program = message.program instanceof Uint8Array ? message.program : new Uint8Array(0);
  var name = programName(message.name);
  if (atbasicLink.blocking) {
    // The page's messages come through this memory from now on.
    if (!(message.shared instanceof SharedArrayBuffer)) throw new Error('a blocking run needs the page\'s shared memory');
    atbasicLink.ring = new SharedRing(message.shared);
    atbasicLink.takeMessages();
  }
  atbasicLink.setBreakpoints(message.breakpoints || []);
  var FS = Module.FS;
  FS.mkdir('/atbasic');
  FS.chdir('/atbasic');
  FS.writeFile('/atbasic/' + name, program);
  atbasicLink.post({ type: Msg.state, state: RunState.running });
  callRun('atb_page_start', [Module.allocateUTF8(name)]).catch(function (e) {
    if (!(e instanceof AbandonedRun)) throw e;
    // The run's stack is left where the error dropped it (nothing on it is
    // used again); the report runs below it.
    return callRun('atb_page_report', [atbasicLink.run, e.kind]);
  }).catch(function (e) {
    // A fault of the interpreter itself: thrown where the page sees a worker's errors.
    setTimeout(function () { throw e; });
  });
}

// A message of the page, posted or (blocking) taken from the shared ring.
function receive(m) {
  m = m || {};
  switch (m.type) {
    case Msg.key: atbasicLink.key(m.scan, m.down); break;
    case Msg.keysUp: atbasicLink.allKeysUp(); break;
    case Msg.data: atbasicLink.type(m.text); break;
    case Msg.ack: atbasicLink.shown(m.chars); break;
    case Msg.breakpoints: atbasicLink.setBreakpoints(m.lines); break;
    case Msg.pause: atbasicLink.command(PageCommands.pause); break;
    case Msg.step: atbasicLink.command(PageCommands.step); break;
    case Msg.resume: atbasicLink.command(PageCommands.resume); break;
    case Msg.cells: atbasicLink.setCells(m.from, m.count); break;
    case Msg.start:
      if (runtimeReady) start(m);
      else pendingStart = m;
      break;
  }
}

self.onmessage = function (event) { receive(event.data); };

var Module = {
  noInitialRun: true,
  locateFile: siteFile,
  instantiateWasm: waits === WaitsBy.jspi ? instantiateWithSuspendingWaits : undefined,
  print: function (text) { atbasicLink.post({ type: Msg.log, text: text }); },
  printErr: function (text) { atbasicLink.post({ type: Msg.log, text: text }); },
  onRuntimeInitialized: function () {
    runtimeReady = true;
    atbasicLink.post({ type: Msg.ready, waits: waits });
    if (pendingStart) start(pendingStart);
  },
};

// Blocking, the imports that wait just block: the build without Asyncify, its waits not suspending.
importScripts(siteFile(waits === WaitsBy.asyncify ? 'atbasic-page-asyncify.js' : 'atbasic-page.js'));
