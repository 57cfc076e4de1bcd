// The page: toolbar, editor, terminal and status line around the interpreter's worker; window.atbasic.
import { attachKeyboard } from './keys.js';
import { MediaFiles } from './files.js';
import { MediaSlots } from './media.js';
import { Msg } from './messages.js';
import { MAX_FILE_BYTES, MEDIA_FILES, SOUND_FILES } from './facts.js';
import { ProgramSource, toBytes } from './program.js';
import { Runner } from './runner.js';
import { LinkError, programFromFragment, shareLink } from './share.js';
import { SoundSlots } from './sound.js';
import { RESET_SEQUENCE, createTerminal, screenRows } from './terminal.js';
import { TerminalOutput } from './output.js';
import { loadExampleList, loadExample } from './examples.js';

const $ = (id) => document.getElementById(id);

const term = createTerminal($('terminal'));
const program = new ProgramSource($('editor'));
const files = new MediaFiles($('file-list'));
const sound = new SoundSlots();
const media = new MediaSlots($('media-layer'), sound);

const STATE_TEXT = {
  idle: 'Ready.',
  running: 'Running. Stop or Ctrl+C ends the run.',
  input: 'Waiting for a typed line: type in the terminal and press Return.',
  ended: 'The run is over.',
};

function status(text, kind = 'info') {
  const line = $('status');
  line.textContent = text;
  line.className = kind;
}

function showState(state) {
  document.body.dataset.state = state;
  $('run').disabled = false;
  $('stop').disabled = !(state === 'running' || state === 'input');
  status(STATE_TEXT[state]);
}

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
  ended: () => { keyboard.forget(); quietMedia(); showState('ended'); },
  failed: (text) => { term.write(`${RESET_SEQUENCE}\r\n${text}\r\n`); },
});

const keyboard = attachKeyboard({
  active: () => runner.active(),
  polling: () => runner.state === 'running',
  send: (scan, down) => runner.send({ type: Msg.key, scan, down }),
  allUp: () => runner.send({ type: Msg.keysUp }),
  interrupt: () => stop(),
});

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
$('message-ok').addEventListener('click', () => { $('message').close(); term.focus(); });

// The AudioContext is made before the first await: browsers allow audio only from the click.
async function run(source) {
  sound.ensureContext();
  if (source !== undefined) program.load(toBytes(source));
  const bytes = program.current();
  const present = files.snapshot();
  if ($('message').open) $('message').close();
  await runner.start(bytes, program.name, async () => {
    quietMedia();
    // Output of an earlier run still on its way must not land on the new screen.
    output.discard();
    await output.settled();
    term.reset();
    term.focus();
    await sound.prepare(present);
    media.prepare(present);
  });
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
  let bytes;
  try {
    bytes = await programFromFragment(location.hash);
  } catch (e) {
    program.load(new Uint8Array(0));
    const why = e instanceof LinkError ? e.message : 'it could not be read';
    status(`This link holds no program that can be opened (${why}). The editor is empty.`, 'error');
    return;
  }
  if (bytes === null) return;
  openProgram(bytes, 'program.bas');
  status(`Opened the program of the link (${bytes.length} bytes): press Run to run it.`);
}

async function share() {
  const bytes = program.current();
  try {
    const link = await shareLink(bytes, location);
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
    document.body.classList.remove('dropping');
    if (e.dataTransfer?.files?.length) takeFiles(e.dataTransfer.files);
  }, true);
  window.addEventListener('hashchange', openLink);
}

wire();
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
  terminal: term,
  get analyser() { return sound.analyser; },
});
