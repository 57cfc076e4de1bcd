// The JavaScript side of page_host.h, linked into the page's interpreter by
// emscripten: the page worker's link (self.atbasicLink, made by worker.js),
// and messages to the page, of the types Msg (web/messages.js) names.
mergeInto(LibraryManager.library, {
  // The waits (page_host.h). Built with Asyncify, the stack is unwound until
  // wakeUp; built without, a wait blocks the worker where it runs blocking,
  // or else gives the engine a promise to wait for with the run's stack kept
  // (worker.js makes these imports suspending).
  $atbWait: function (start) {
#if ASYNCIFY
    Asyncify.handleSleep(function (wakeUp) { start(function () { wakeUp(); }); });
#else
    if (self.atbasicLink.blocking) return self.atbasicLink.block(start);
    return new Promise(function (resolve) { start(function () { resolve(); }); });
#endif
  },

  atb_page_now_ms: function () {
    return performance.now();
  },

  atb_page_write: function (utf8, size) {
    var text = new TextDecoder().decode(HEAPU8.subarray(utf8, utf8 + size));
    return self.atbasicLink.write(text) ? 1 : 0;
  },

  atb_page_wait_shown__deps: ['$atbWait'],
  atb_page_wait_shown: function () {
    return atbWait(function (wakeUp) { self.atbasicLink.whenShown(wakeUp); });
  },

  atb_page_state: function (waitsForLine) {
    self.atbasicLink.post({ type: Msg.state, state: waitsForLine ? RunState.input : RunState.running });
  },

  atb_page_wait_ms__deps: ['$atbWait'],
  atb_page_wait_ms: function (ms) {
    return atbWait(function (wakeUp) { self.atbasicLink.pause(ms, wakeUp); });
  },

  atb_page_line_input: function (on) {
    self.atbasicLink.lineInput(!!on);
  },

  atb_page_take_typed: function (into, room) {
    var bytes = self.atbasicLink.takeTyped(room);
    HEAPU8.set(bytes, into);
    return bytes.length;
  },

  atb_page_wait_typed__deps: ['$atbWait'],
  atb_page_wait_typed: function () {
    return atbWait(function (wakeUp) { self.atbasicLink.whenTyped(wakeUp); });
  },

  atb_page_take_keys: function (into, events) {
    var numbers = self.atbasicLink.takeKeys(events);
    HEAPF64.set(numbers, into >> 3);
    return numbers.length / 3;
  },

  atb_page_decode_cp932: function (bytes, size, into, room) {
    var text;
    try {
      text = self.atbasicLink.cp932.decode(HEAPU8.subarray(bytes, bytes + size));
    } catch (e) {
      return 0;
    }
    var utf8 = new TextEncoder().encode(text);
    if (utf8.length > room) return 0;
    HEAPU8.set(utf8, into);
    return utf8.length;
  },

  atb_page_sound: function (op, slot, volume, name) {
    var message = { type: Msg.sound, op: op, slot: slot };
    if (name) message.name = UTF8ToString(name);
    else message.volume = volume;
    self.atbasicLink.post(message);
  },

  atb_page_media: function (op, slot, name) {
    var message = { type: Msg.media, op: op, slot: slot };
    if (name) message.name = UTF8ToString(name);
    self.atbasicLink.post(message);
  },

  atb_page_message: function (title, text, subject) {
    self.atbasicLink.post({
      type: Msg.message, title: UTF8ToString(title), text: UTF8ToString(text), subject: UTF8ToString(subject),
    });
  },

  atb_page_take_command: function () {
    return self.atbasicLink.takeCommand();
  },

  atb_page_take_breakpoints: function (lines, room) {
    var taken = self.atbasicLink.takeBreakpoints();
    if (taken === null) return -1;
    var n = Math.min(taken.length, room);
    for (var i = 0; i < n; ++i) HEAP32[(lines >> 2) + i] = taken[i];
    return n;
  },

  atb_page_take_cells: function (from, count) {
    var cells = self.atbasicLink.takeCells();
    if (cells === null) return 0;
    HEAP32[from >> 2] = cells.from;
    HEAP32[count >> 2] = cells.count;
    return 1;
  },

  atb_page_wait_request__deps: ['$atbWait'],
  atb_page_wait_request: function () {
    return atbWait(function (wakeUp) { self.atbasicLink.whenRequested(wakeUp); });
  },

  atb_page_stopped: function (json) {
    self.atbasicLink.post({ type: Msg.paused, view: JSON.parse(UTF8ToString(json)) });
  },

  atb_page_view: function (json) {
    self.atbasicLink.post({ type: Msg.view, view: JSON.parse(UTF8ToString(json)) });
  },

  atb_page_resumed: function () {
    self.atbasicLink.post({ type: Msg.resumed });
  },

  atb_page_run_error: function (word, number, index, column, why) {
    self.atbasicLink.post({ type: Msg.runError, kind: UTF8ToString(word), line: number, index: index, column: column,
                            message: UTF8ToString(why) });
  },

  atb_page_run_began: function (run, jumpsLeft) {
    self.atbasicLink.run = run;
    self.atbasicLink.turnSoon = function () {
      HEAPU32[jumpsLeft >> 2] = 1;
      HEAPU32[(jumpsLeft >> 2) + 1] = 0;
    };
  },

  atb_page_abandon_run: function (kind) {
    self.atbasicLink.abandonRun(kind);
  },

  atb_page_ended: function () {
    self.atbasicLink.post({ type: Msg.ended });
  },
});
