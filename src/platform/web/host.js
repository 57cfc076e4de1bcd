// The JavaScript side of host.h, linked into atbasic by emscripten: Node.js's
// standard streams for the command line, and the page worker's link
// (self.atbasicLink, made by worker.js) for the page.
mergeInto(LibraryManager.library, {
  atb_host_is_node: function () {
    return (typeof process === 'object' && process.versions && process.versions.node) ? 1 : 0;
  },

  atb_host_now_ms: function () {
    return performance.now();
  },

  // Node.js.
  $atbNode: {
    stdin: null,
    // A pipe or a terminal is read through a descriptor of its own that never
    // waits, so key polling can look without blocking; a file is always ready.
    input: function () {
      if (atbNode.stdin) return atbNode.stdin;
      var fs = require('fs');
      var s = { fd: 0, ended: false };
      try {
        if (!fs.fstatSync(0).isFile()) {
          s.fd = fs.openSync('/proc/self/fd/0', fs.constants.O_RDONLY | fs.constants.O_NONBLOCK);
        }
      } catch (e) {
        if (e.code === 'EBADF') s.ended = true;
        s.fd = 0;
      }
      atbNode.stdin = s;
      return s;
    },
    sleep: function (ms) {
      Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, ms);
    },
  },

  atb_node_isatty: function (fd) {
    return require('tty').isatty(fd) ? 1 : 0;
  },

  atb_node_write__deps: ['$atbNode'],
  atb_node_write: function (fd, bytes, size) {
    var fs = require('fs');
    var data = Buffer.from(HEAPU8.buffer, bytes, size);
    for (;;) {
      try {
        return fs.writeSync(fd, data, 0, size);
      } catch (e) {
        if (e.code !== 'EAGAIN') return 0;  // a closed pipe, a full disk: nothing more goes out
        atbNode.sleep(1);
      }
    }
  },

  atb_node_read__deps: ['$atbNode'],
  atb_node_read: function (into, size, wait) {
    var fs = require('fs');
    var s = atbNode.input();
    if (s.ended) return 0;
    var buffer = Buffer.from(HEAPU8.buffer, into, size);
    for (;;) {
      try {
        var n = fs.readSync(s.fd, buffer, 0, size, null);
        if (n === 0) s.ended = true;
        return n;
      } catch (e) {
        if (e.code !== 'EAGAIN') {
          s.ended = true;  // unreadable: as at its end
          return 0;
        }
        if (!wait) return -1;
        atbNode.sleep(2);
      }
    }
  },

  atb_node_sleep__deps: ['$atbNode'],
  atb_node_sleep: function (ms) {
    atbNode.sleep(ms);
  },

  // The page's worker.
  atb_page_size: function (columns, rows) {
    HEAP32[columns >> 2] = self.atbasicLink.columns;
    HEAP32[rows >> 2] = self.atbasicLink.rows;
  },

  atb_page_write: function (utf8, size) {
    var text = new TextDecoder().decode(HEAPU8.subarray(utf8, utf8 + size));
    return self.atbasicLink.write(text) ? 1 : 0;
  },

  atb_page_wait_shown: function () {
    Asyncify.handleSleep(function (wakeUp) {
      self.atbasicLink.whenShown(wakeUp);
    });
  },

  atb_page_state: function (waitsForLine) {
    self.atbasicLink.post({ type: 'state', state: waitsForLine ? 'input' : 'running' });
  },

  atb_page_sleep: function (ms) {
    Asyncify.handleSleep(function (wakeUp) {
      self.atbasicLink.pause(ms, wakeUp);
    });
  },

  atb_page_line_input: function (on) {
    self.atbasicLink.lineInput(!!on);
  },

  atb_page_take_typed: function (into, room) {
    var bytes = self.atbasicLink.takeTyped(room);
    HEAPU8.set(bytes, into);
    return bytes.length;
  },

  atb_page_wait_typed: function () {
    Asyncify.handleSleep(function (wakeUp) {
      self.atbasicLink.whenTyped(wakeUp);
    });
  },

  atb_page_keys: function (into) {
    HEAPU8.set(self.atbasicLink.takeKeys(), into);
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
    var ops = ['load', 'playChannel', 'playLoop', 'stopAll', 'stopMain'];
    var message = { type: 'sound', op: ops[op], slot: slot };
    if (name) message.name = UTF8ToString(name);
    else message.volume = volume;
    self.atbasicLink.post(message);
  },

  atb_page_media: function (op, slot, name) {
    var ops = ['load', 'play', 'stop'];
    var message = { type: 'media', op: ops[op], slot: slot };
    if (name) message.name = UTF8ToString(name);
    self.atbasicLink.post(message);
  },

  atb_page_message: function (title, text, subject) {
    self.atbasicLink.post({
      type: 'message', title: UTF8ToString(title), text: UTF8ToString(text), subject: UTF8ToString(subject),
    });
  },

  atb_page_ended: function () {
    self.atbasicLink.post({ type: 'ended' });
  },
});
