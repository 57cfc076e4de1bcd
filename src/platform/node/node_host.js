// The JavaScript side of node_host.h, linked into the command-line form by
// emscripten: Node.js's standard streams and a sleep of the thread.
mergeInto(LibraryManager.library, {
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

  atb_node_create: function (path, why, room) {
    try {
      return require('fs').openSync(UTF8ToString(path), 'w');
    } catch (e) {
      stringToUTF8(String(e.message), why, room);
      return -1;
    }
  },

  atb_node_close: function (fd) {
    try {
      require('fs').closeSync(fd);
    } catch (e) {
      // already gone: nothing to do
    }
  },

  atb_node_sleep__deps: ['$atbNode'],
  atb_node_sleep: function (ms) {
    atbNode.sleep(ms);
  },
});
