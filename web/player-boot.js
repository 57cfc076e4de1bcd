// A published game's first script, kept to what any browser can read: checks that the browser can
// play the game, unpacks the player, the interpreter and the game from the file's blocks (base64,
// some deflated) and starts the player (player.js); where the browser cannot, says so in words.
(function () {
  'use strict';

  function cannot(text) {
    var box = document.getElementById('unplayable');
    box.textContent = text;
    box.hidden = false;
    document.body.className += ' cannot-play';
    document.getElementById('status').textContent = 'The game cannot be played here.';
  }

  function inWords(names) {
    return names.length === 1 ? names[0] : names.slice(0, -1).join(', ') + ' and ' + names[names.length - 1];
  }

  var lacking = [];
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') lacking.push('WebAssembly');
  if (typeof Worker !== 'function') lacking.push('web workers');
  if (typeof Promise !== 'function' || typeof Blob !== 'function' || typeof FileReader !== 'function'
    || typeof TextDecoder !== 'function' || typeof Response !== 'function' || typeof URL !== 'function') {
    lacking.push('the files of a page');
  }
  try {
    new DecompressionStream('deflate-raw');
  } catch (e) {
    lacking.push('DecompressionStream');
  }
  if (lacking.length) {
    cannot('This browser cannot play this game: it has no ' + inWords(lacking)
      + ', which the game needs. A recent Chrome, Edge, Firefox or Safari plays it.');
    return;
  }

  // The site's own player.html, before a game is put into it.
  if (!document.getElementById('program')) {
    cannot('This file holds no game yet: Publish in the atbasic page, or publish.mjs, puts one into it.');
    return;
  }

  // A block's bytes: its base64 text, inflated where it is deflated.
  function bytesOf(block) {
    var binary = atob(block.textContent);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    if (!block.hasAttribute('data-deflated')) return Promise.resolve(bytes);
    var inflated = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return new Response(inflated).arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); });
  }

  // A page opened from disk may start a worker from a blob: URL, but the worker may load no other
  // blob: URL of the page's: it is given its files as data: URLs.
  function dataUrl(bytes, type) {
    return new Promise(function (resolve, reject) {
      var reader = new FileReader();
      reader.onload = function () { resolve(reader.result); };
      reader.onerror = function () { reject(reader.error); };
      reader.readAsDataURL(new Blob([bytes], { type: type }));
    });
  }

  // The blocks of a selector, each as [block, its bytes], in the file's order.
  function decoded(selector) {
    return Promise.all([].slice.call(document.querySelectorAll(selector)).map(function (block) {
      return bytesOf(block).then(function (bytes) { return [block, bytes]; });
    }));
  }

  var parts = {};     // the player's own files: name -> {bytes, type}
  var workerFiles = {}; // the worker's files: name -> data: URL
  var files = [];     // the game's files beside the program: [name, Blob]
  var program = null;

  Promise.all([decoded('script[data-part]'), decoded('script[data-file]'), decoded('script#program')]).then(function (all) {
    all[0].forEach(function (part) {
      parts[part[0].getAttribute('data-part')] = { bytes: part[1], type: part[0].getAttribute('data-type') };
    });
    all[1].forEach(function (file) { files.push([file[0].getAttribute('data-file'), new Blob([file[1]])]); });
    program = all[2][0][1];
    return Promise.all(Object.keys(parts).filter(function (name) {
      return name !== 'player.js' && name !== 'worker.js';
    }).map(function (name) {
      return dataUrl(parts[name].bytes, parts[name].type).then(function (url) { workerFiles[name] = url; });
    }));
  }).then(function () {
    var worker = new Blob(['self.atbasicFiles = ' + JSON.stringify(workerFiles) + ';\n', parts['worker.js'].bytes],
      { type: 'text/javascript' });
    var script = document.createElement('script');
    script.textContent = new TextDecoder().decode(parts['player.js'].bytes);
    document.head.appendChild(script);
    if (typeof atbasicPlayer !== 'object') throw new Error('its player did not start in this browser');
    var game = JSON.parse(document.getElementById('game').textContent);
    atbasicPlayer.start({
      name: game.name, keys: game.keys, program: program, files: files, workerUrl: URL.createObjectURL(worker),
    });
  }).catch(function (e) {
    cannot('This game could not be started: ' + (e && e.message ? e.message : String(e)) + '.');
  });
}());
