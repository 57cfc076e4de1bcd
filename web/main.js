// The page: toolbar, editor, terminal, key pad, the paused run's panel and status line around the
// interpreter's worker; window.atbasic.
import { ProgramEditor } from './editor.js';
import { attachKeyboard } from './keys.js';
import { fitTerminal, foldSections } from './layout.js';
import { MediaFiles } from './files.js';
import { MediaSlots } from './media.js';
import { Msg } from './messages.js';
import { MAX_FILE_BYTES, MEDIA_FILES, SOUND_FILES } from './facts.js';
import { KeyPad, padKeys, typedBy } from './pad.js';
import { WatchPanel, lineName, summary } from './panel.js';
import { ProgramSource, toBytes } from './program.js';
import { Runner } from './runner.js';
import { LinkError, keysFromFragment, programFromFragment, shareLink } from './share.js';
import { SoundSlots } from './sound.js';
import { FONT_SIZE, RESET_SEQUENCE, createTerminal, screenRows } from './terminal.js';
import { DeviceTyping } from './typing.js';
import { TerminalOutput } from './output.js';
import { loadExampleList, loadExample } from './examples.js';

const $ = (id) => document.getElementById(id);

// A phone or a tablet: the pad shows from the start, and the terminal never takes the focus
// (that would bring up the device's keyboard over the pad).
const touchFirst = matchMedia('(pointer: coarse)').matches;

const term = createTerminal($('terminal'));
fitTerminal(term, $('terminal').closest('.screen'), $('terminal').closest('.terminal-frame'), FONT_SIZE);
const folds = foldSections(matchMedia('(min-width: 600px) and (min-height: 600px)').matches);
const editor = new ProgramEditor($('editor'), {
  edited: () => program.edited(),
  breakpoints: (lines) => runner.send({ type: Msg.breakpoints, lines }),
  message: (text) => status(text, 'error'),
});
const program = new ProgramSource(editor);
const panel = new WatchPanel($('watch'), {
  goto: (index) => showRunLine(index),
  cells: (from, count) => runner.cells(from, count),
});
const files = new MediaFiles($('file-list'));
const sound = new SoundSlots();
const media = new MediaSlots($('media-layer'), sound);

const STATE_TEXT = {
  idle: 'Ready.',
  running: 'Running. Stop or Ctrl+C ends the run.',
  input: 'Waiting for a typed line: type in the terminal and press Return.',
  inputByPad: 'Waiting for a typed line: ⌨ brings up the keyboard to type it; Return ends it.',
  ended: 'The run is over.',
  paused: 'Paused: Step runs one statement, Continue runs on to the next breakpoint, Stop ends the run.',
};

// The run on or last run: its program as given (RunText), the view of its last stop, the error
// that ended it ({kind, line, index, column}) and the terminal's marker on that error's report.
const watch = { text: null, view: null, error: null, reportMarker: null };

function status(text, kind = 'info') {
  const line = $('status');
  line.textContent = text;
  line.className = kind;
}

function showState(state) {
  document.body.dataset.state = state;
  // Whatever was typed before belongs to no line the run reads now.
  if (state === 'ended') typing.close();
  else typing.clear();
  $('run').disabled = false;
  $('stop').disabled = !(state === 'running' || state === 'input' || state === 'paused');
  // After an error's report only the wait for Return is left: nothing to pause.
  $('pause').disabled = !(state === 'running' || (state === 'input' && !watch.error));
  $('step').disabled = state !== 'paused';
  $('continue').disabled = state !== 'paused';
  if (state !== 'paused') panel.stale();
  const error = watch.error && (state === 'input' || state === 'ended')
    ? `${watch.error.kind} in line ${lineName(watch.error)}: the editor marks where reading stopped. ` : '';
  const text = state === 'input' && !$('pad').hidden ? STATE_TEXT.inputByPad : STATE_TEXT[state];
  status(error + text, error ? 'error' : 'info');
}

// The program's keys are the page's wherever the focus is but in a field: a keyboard's user has
// the terminal focused to type, a touch screen's has nothing focused.
function focusTerminal() {
  if (!touchFirst) term.focus();
  else if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
}

// A place {index, column} of the run's program in the editor's text now, or null when its line
// is gone from there.
function placeInEditor(index, column, assoc = -1) {
  return watch.text ? editor.fromRun(watch.text.place(index, column), assoc) : null;
}

function showStop(view) {
  watch.view = view;
  const statement = watch.text.slice(view.index, view.column, view.endColumn);
  const from = placeInEditor(view.index, view.column, 1);
  const note = from === null ? `Line ${lineName(view)} of the program as it was run is no longer in the editor.` : null;
  editor.showPaused(from, from === null ? null : placeInEditor(view.index, view.endColumn, -1));
  panel.show(view, statement, note);
  status(`Paused before line ${lineName(view)}: ${statement}. ${STATE_TEXT.paused.replace(/^Paused: /, '')}`);
}

function showRunLine(index) {
  const at = placeInEditor(index, 1);
  if (at === null) {
    status(`That line of the program as it was run is no longer in the editor.`, 'error');
    return;
  }
  folds.open('program');
  editor.reveal(at);
}

// An error ended the run: its report comes next in the terminal, where a marker keeps its place.
function showError(error) {
  watch.error = { kind: String(error.kind), line: error.line, index: error.index, column: error.column };
  const at = placeInEditor(error.index, error.column);
  if (at !== null) editor.showError(at, watch.error.kind);
  output.then(() => {
    watch.reportMarker?.dispose();
    watch.reportMarker = term.registerMarker(0) ?? null;
  });
}

function showErrorInEditor() {
  const at = editor.errorAt();
  if (at === null) return;
  folds.open('program');
  editor.reveal(at);
}

// The rows of the error's report (its word, then the line as read, however many rows it takes)
// are a link to the error's point in the editor.
term.registerLinkProvider({
  provideLinks(y, callback) {
    const marker = watch.reportMarker;
    const buffer = term.buffer.active;
    const rows = [];
    if (marker && !marker.isDisposed) {
      rows.push(marker.line, marker.line + 1);
      while (buffer.getLine(rows.at(-1) + 1)?.isWrapped) rows.push(rows.at(-1) + 1);
    }
    if (!rows.includes(y - 1) || editor.errorAt() === null) {
      callback(undefined);
      return;
    }
    const text = buffer.getLine(y - 1)?.translateToString(true) ?? '';
    callback([{
      range: { start: { x: 1, y }, end: { x: Math.max(1, text.length), y } },
      text,
      decorations: { pointerCursor: true, underline: true },
      activate: showErrorInEditor,
    }]);
  },
});

function quietMedia() {
  sound.stopEverything();
  media.clear();
}

const output = new TerminalOutput(
  term,
  (chars) => runner.send({ type: Msg.ack, chars }),
  () => status('The program writes faster than the page can show: some of its output was dropped.', 'error'),
);

const runner = new Runner({
  out: (text) => output.write(text),
  // What the command line would print on its standard streams, such as a refused program.
  log: (text) => output.write(`${text.replace(/\r?\n/g, '\r\n')}\r\n`),
  state: showState,
  sound: (msg) => sound.handle(msg),
  media: (msg) => media.handle(msg),
  message: showMessage,
  ended: () => { keyboard.forget(); quietMedia(); editor.showPaused(null); showState('ended'); },
  failed: (text) => { term.write(`${RESET_SEQUENCE}\r\n${text}\r\n`); },
  paused: showStop,
  resumed: () => editor.showPaused(null),
  runError: showError,
});

const keyboard = attachKeyboard({
  active: () => runner.active(),
  polling: () => runner.state === 'running',
  send: (scan, down) => runner.send({ type: Msg.key, scan, down }),
  allUp: () => runner.send({ type: Msg.keysUp }),
  interrupt: () => stop(),
});

// The pad's keys and the device's keyboard reach the run as a keyboard's do: keys down and up
// for VKEY and WAIT(0), text for a line being read.
const typeText = (text) => runner.send({ type: Msg.data, text });
const typing = new DeviceTyping($('typing'), $('pad-typing'), typeText);
const pad = new KeyPad($('pad'), $('pad-typing'), {
  press: (code, holder) => {
    keyboard.press(code, holder);
    const text = typedBy(code);
    if (text !== null) typeText(text);
  },
  release: (code, holder) => keyboard.release(code, holder),
});

function showPad(shown) {
  if (!shown) pad.liftAll();
  $('pad').hidden = !shown;
  $('pad-toggle').setAttribute('aria-pressed', String(shown));
  // The way to type a line is said as the pad is there or not.
  if (runner.state === 'input') showState('input');
}

// The pad a link or the share bar names (null or nothing: every key); gives the names that are
// no key.
function choosePad(text) {
  const { keys, unknown } = padKeys(text ?? '');
  pad.setKeys(keys.length ? keys : null);
  $('share-keys').value = keys.join(',');
  return unknown;
}

// What to say of names that are no key: the first few, each cut short, so that no link floods the
// status line.
function notKeys(unknown) {
  const named = unknown.slice(0, 4).map((name) => (name.length > 24 ? `${name.slice(0, 24)}…` : name));
  if (unknown.length > named.length) named.push(`${unknown.length - named.length} more`);
  return `${named.join(', ')} ${unknown.length === 1 ? 'is no key' : 'are no keys'} of the pad`
    + ' (keys are named as KeyboardEvent.code names them: ArrowLeft, Space, KeyZ, Digit1, Enter, Escape, ...)';
}

term.onData((text) => {
  if (text === '\x03') { stop(); return; }
  runner.send({ type: Msg.data, text });
});
term.onBell(() => sound.beep());

function showMessage(msg) {
  const dialog = $('message');
  $('message-title').textContent = String(msg.title ?? '');
  $('message-text').textContent = String(msg.text ?? '');
  $('message-subject').textContent = msg.subject ? String(msg.subject) : '';
  if (!dialog.open) dialog.show();
}
$('message-ok').addEventListener('click', () => { $('message').close(); focusTerminal(); });

// The AudioContext is made before the first await: browsers allow audio only from the click.
async function run(source) {
  sound.ensureContext();
  if (source !== undefined) program.load(toBytes(source));
  const given = program.forRun();
  const present = files.snapshot();
  if ($('message').open) $('message').close();
  Object.assign(watch, { text: given.text, view: null, error: null });
  watch.reportMarker?.dispose();
  watch.reportMarker = null;
  editor.beginRun();
  panel.reset();
  await runner.start(given.bytes, program.name, async () => {
    quietMedia();
    // Output of an earlier run still on its way must not land on the new screen.
    output.discard();
    await output.settled();
    term.reset();
    focusTerminal();
    await sound.prepare(present);
    media.prepare(present);
  }, editor.breakpointLines(), panel.cellsWanted());
}

// Why the debugger's request cannot be met in this state.
const NOT_NOW = {
  idle: 'no run is on',
  ended: 'the run is over',
  running: 'the run is not paused (Pause stops it)',
  input: 'the run is not paused (Pause stops it)',
  paused: 'the run is paused already',
};

function pause() {
  if (runner.pause()) {
    status(runner.state === 'input'
      ? 'The run pauses before its next statement, once the line it waits for is typed.'
      : 'Pausing: the run stops before its next statement.');
    return true;
  }
  status(`Nothing to pause: ${NOT_NOW[runner.state]}.`, 'error');
  return false;
}

function step() {
  if (runner.step()) return true;
  status(`Step runs one statement of a paused run, and ${NOT_NOW[runner.state]}.`, 'error');
  return false;
}

function resume() {
  if (runner.resume()) {
    editor.showPaused(null);
    // As Run does: the program may read a line or keys next.
    focusTerminal();
    return true;
  }
  status(`Continue goes on with a paused run, and ${NOT_NOW[runner.state]}.`, 'error');
  return false;
}

// Breakpoints on the lines of these numbers (any others are said on the status line); gives the
// line numbers that have one.
function breakpoints(lines) {
  if (lines === undefined) return editor.breakpointLines();
  if (!Array.isArray(lines)) throw new TypeError('breakpoints(lines): lines is an array of line numbers');
  const valid = lines.filter((n) => Number.isInteger(n) && n >= 1 && n <= 0x7fffffff);
  const refused = [...lines.filter((n) => !valid.includes(n)).map((n) => String(n)),
    ...editor.setBreakpointLines(valid)];
  if (refused.length) {
    status(`No breakpoint at ${refused.join(', ')}: the program has no line of that number.`, 'error');
  }
  return editor.breakpointLines();
}

function stop() {
  if (!runner.active()) return;
  runner.stop(null);
  output.discard();
  term.write(`${RESET_SEQUENCE}\r\n\x1b[0m*** Stopped ***\r\n`);
  status('Stopped.');
}

function openProgram(bytes, name) {
  runner.stop(null);
  program.load(bytes, name);
  status(`Opened ${name} (${bytes.length} bytes).`);
}

async function openFile(file) {
  if (file.size > MAX_FILE_BYTES) {
    status(`${file.name} is ${file.size} bytes: more than a program may have (${MAX_FILE_BYTES}).`, 'error');
    return;
  }
  try {
    openProgram(new Uint8Array(await file.arrayBuffer()), file.name);
  } catch (e) {
    status(`${file.name} could not be read: ${e.message}`, 'error');
  }
}

// Program files open in the editor; any other file goes beside the program.
function takeFiles(list) {
  let opened = false;
  for (const file of list) {
    if (!opened && /\.(bas|txt)$/i.test(file.name)) {
      opened = true;
      openFile(file);
    } else {
      files.add(file.name, file);
    }
  }
}

async function openLink() {
  const unknown = choosePad(keysFromFragment(location.hash));
  const keysNote = unknown.length ? ` ${notKeys(unknown)}.` : '';
  let bytes;
  try {
    bytes = await programFromFragment(location.hash);
  } catch (e) {
    program.load(new Uint8Array(0));
    const why = e instanceof LinkError ? e.message : 'it could not be read';
    status(`This link holds no program that can be opened (${why}). The editor is empty.${keysNote}`, 'error');
    return;
  }
  if (bytes === null) {
    if (keysNote) status(keysNote.trim(), 'error');
    return;
  }
  openProgram(bytes, 'program.bas');
  status(`Opened the program of the link (${bytes.length} bytes): press Run to run it.${keysNote}`,
    keysNote ? 'error' : 'info');
}

async function share() {
  const bytes = program.current();
  try {
    const link = await shareLink(bytes, location, padKeys($('share-keys').value).keys);
    history.replaceState(null, '', link);
    $('share-link').value = link;
    $('share-bar').hidden = false;
    let copied = false;
    try {
      await navigator.clipboard.writeText(link);
      copied = true;
    } catch {
      // not allowed here: the link is shown to copy by hand
    }
    status(copied ? 'The link to this program is in the clipboard.' : 'The link to this program is shown above.');
  } catch (e) {
    status(`The program could not be put into a link: ${e.message}`, 'error');
  }
}

function wire() {
  $('add').title = `Add sounds (${SOUND_FILES[0]} ... ${SOUND_FILES.at(-1)})`
    + ` and movies (${MEDIA_FILES[0]} ... ${MEDIA_FILES.at(-1)})`;
  $('run').addEventListener('click', () => {
    run().catch((e) => status(`The run could not start: ${e.message}`, 'error'));
  });
  $('stop').addEventListener('click', stop);
  $('pause').addEventListener('click', pause);
  $('step').addEventListener('click', step);
  $('continue').addEventListener('click', resume);
  $('open').addEventListener('click', () => $('open-input').click());
  $('open-input').addEventListener('change', (e) => {
    if (e.target.files.length) openFile(e.target.files[0]);
    e.target.value = '';
  });
  $('add').addEventListener('click', () => $('add-input').click());
  $('add-input').addEventListener('change', (e) => {
    for (const file of e.target.files) files.add(file.name, file);
    e.target.value = '';
  });
  $('share').addEventListener('click', share);
  $('share-close').addEventListener('click', () => { $('share-bar').hidden = true; });
  // The pad the link names, shown on this page too as it is chosen.
  $('share-keys').addEventListener('change', async (e) => {
    const unknown = choosePad(e.target.value);
    await share();
    if (unknown.length) status(`${notKeys(unknown)}: the link leaves them out.`, 'error');
  });
  $('pad-toggle').addEventListener('click', () => showPad($('pad').hidden));
  // Browsers let sound start only from a user's action: the first touch, click or key wakes it.
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'click', 'keydown']) {
    document.addEventListener(type, () => sound.wake(), { capture: true, passive: true });
  }
  $('examples').addEventListener('change', async (e) => {
    const name = e.target.value;
    e.target.value = '';
    if (!name) return;
    try {
      const example = await loadExample(name);
      for (const [file, blob] of example.files) files.add(file, blob);
      openProgram(example.bytes, name);
      if (example.files.length) {
        status(`Opened ${name}, with ${example.files.map(([file]) => file).join(', ')} beside it.`);
      }
    } catch (err) {
      status(`The example ${name} could not be loaded: ${err.message}`, 'error');
    }
  });
  // Dropped files never replace the page or land as text in the editor.
  document.addEventListener('dragover', (e) => { e.preventDefault(); document.body.classList.add('dropping'); }, true);
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'), true);
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    e.stopPropagation();
    document.body.classList.remove('dropping');
    if (e.dataTransfer?.files?.length) takeFiles(e.dataTransfer.files);
  }, true);
  window.addEventListener('hashchange', openLink);
}

wire();
showPad(touchFirst);
showState('idle');
term.write('\x1b[90mWrite a program or open one, then press Run.\x1b[0m\r\n');
runner.prepare();
loadExampleList($('examples')).catch(() => {});
openLink();

window.atbasic = Object.freeze({
  run: (source) => run(source),
  stop: () => stop(),
  addFile: (name, bytes) => files.add(String(name), bytes instanceof Blob ? bytes : new Blob([toBytes(bytes)])),
  removeFile: (name) => files.remove(String(name)),
  files: () => files.names(),
  load: (source, name = 'program.bas') => openProgram(toBytes(source), String(name)),
  program: () => program.current(),
  screen: () => screenRows(term),
  state: () => runner.state,
  pause: () => pause(),
  step: () => step(),
  resume: () => resume(),
  breakpoints: (lines) => breakpoints(lines),
  inspect: () => (runner.state === 'paused' && watch.view
    ? summary(watch.view, watch.text.slice(watch.view.index, watch.view.column, watch.view.endColumn)) : null),
  lastError: () => (watch.error
    ? { kind: watch.error.kind, line: watch.error.line, column: watch.error.column } : null),
  terminal: term,
  editor: editor.view,
  get analyser() { return sound.analyser; },
});
