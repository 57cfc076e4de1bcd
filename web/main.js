// The page's composition root: makes the page's parts (toolbar, editor, terminal, key pad, the
// paused run's panel, status line) around the interpreter's worker and connects their hooks.
import { pageApi } from './api.js';
import { ProgramEditor } from './editor.js';
import { ErrorLink } from './error-link.js';
import { MediaFiles } from './files.js';
import { attachKeyboard } from './keys.js';
import { fitTerminal, foldSections } from './layout.js';
import { MediaSlots } from './media.js';
import { MessageBox } from './message-box.js';
import { Msg, RunState } from './messages.js';
import { Opening } from './opening.js';
import { TerminalOutput } from './output.js';
import { KeyPad, typedBy } from './pad.js';
import { WatchPanel } from './panel.js';
import { ProgramSource } from './program.js';
import { Publisher } from './publishing.js';
import { RunControls } from './run-controls.js';
import { RunRecord } from './run-record.js';
import { RunStage } from './run-stage.js';
import { RunStarter } from './run-starter.js';
import { Runner } from './runner.js';
import { ShareBar } from './share-bar.js';
import { SoundSlots } from './sound.js';
import { StatusLine } from './status-line.js';
import { FONT_SIZE, createTerminal, focusForProgram } from './terminal.js';
import { DeviceTyping } from './typing.js';

const $ = (id) => document.getElementById(id);

// A phone or a tablet: the pad shows from the start, and the terminal never takes the focus.
const touchFirst = matchMedia('(pointer: coarse)').matches;

const term = createTerminal($('terminal'));
fitTerminal(term, $('terminal').closest('.screen'), $('terminal').closest('.terminal-frame'), FONT_SIZE);
const folds = foldSections(matchMedia('(min-width: 600px) and (min-height: 600px)').matches);
const focusTerminal = () => focusForProgram(term, touchFirst);
const status = new StatusLine($('status'));

// The parts below reach the runner through these hooks; it is made once they all are.
let runner = null;
const send = (msg) => runner.send(msg);

const editor = new ProgramEditor($('editor'), {
  edited: () => program.edited(),
  breakpoints: (lines) => send({ type: Msg.breakpoints, lines }),
  message: (text) => status.say(text, 'error'),
});
const program = new ProgramSource(editor);
const panel = new WatchPanel($('watch'), {
  goto: (index) => record.showLine(index),
  cells: (from, count) => runner.cells(from, count),
});
const record = new RunRecord(editor, panel, status, folds);
const files = new MediaFiles($('file-list'));
const sound = new SoundSlots();
const media = new MediaSlots($('media-layer'), sound);
const messageBox = new MessageBox({
  dialog: $('message'), title: $('message-title'), text: $('message-text'), subject: $('message-subject'),
  ok: $('message-ok'),
}, focusTerminal);
const output = new TerminalOutput(
  term,
  (chars) => send({ type: Msg.ack, chars }),
  () => status.say('The program writes faster than the page can show: some of its output was dropped.', 'error'),
);
const errorLink = new ErrorLink(term, output, editor, () => record.showError());

const stage = new RunStage({ output, term, sound, media, messageBox, focusTerminal });

runner = new Runner({
  ...stage.runHandlers(),
  state: (state) => showState(state),
  ended: () => {
    keyboard.forget();
    stage.quiet();
    editor.showPaused(null);
    showState(RunState.ended);
  },
  paused: (view) => record.stopped(view),
  view: (view) => record.stopped(view),
  resumed: () => editor.showPaused(null),
  runError: (error) => {
    record.failed(error);
    errorLink.expectReport();
  },
});

const starter = new RunStarter({ runner, program, files, editor, panel, record, errorLink, stage });
const controls = new RunControls(
  { run: $('run'), stop: $('stop'), pause: $('pause'), step: $('step'), resume: $('continue') },
  runner, editor, status, {
    run: () => starter.run(),
    stopped: () => stage.stopped(),
    // As Run does: the program may read a line or keys next.
    resumed: () => {
      editor.showPaused(null);
      focusTerminal();
    },
    errorEnded: () => record.error !== null,
  },
);

const keyboard = attachKeyboard({
  active: () => runner.active(),
  polling: () => runner.state === RunState.running,
  send: (scan, down) => send({ type: Msg.key, scan, down }),
  allUp: () => send({ type: Msg.keysUp }),
  interrupt: () => controls.stop(),
});

// The pad's keys and the device's keyboard reach the run as a keyboard's do: keys down and up
// for VKEY and WAIT(0), text for a line being read.
const typeText = (text) => send({ type: Msg.data, text });
const typing = new DeviceTyping($('typing'), $('pad-typing'), typeText);
const pad = new KeyPad($('pad'), $('pad-typing'), {
  press: (code, holder) => {
    keyboard.press(code, holder);
    const text = typedBy(code);
    if (text !== null) typeText(text);
  },
  release: (code, holder) => keyboard.release(code, holder),
});
// The way to type a line is said as the pad is there or not.
pad.attachToggle($('pad-toggle'), () => { if (runner.state === RunState.input) showState(RunState.input); });

const share = new ShareBar({
  share: $('share'), bar: $('share-bar'), link: $('share-link'), keys: $('share-keys'), close: $('share-close'),
}, program, pad, status);
const publisher = new Publisher($('publish'), program, files, () => share.padText(), status);
const opening = new Opening({
  open: $('open'), openInput: $('open-input'), add: $('add'), addInput: $('add-input'), examples: $('examples'),
  dropHint: document.querySelector('.drop-hint'),
}, program, files, runner, status, { choosePad: (text) => share.choosePad(text) });

// Every part that shows the run's state, told of each change.
function showState(state) {
  document.body.dataset.state = state;
  // Whatever was typed before belongs to no line the run reads now.
  if (state === RunState.ended) typing.close();
  else typing.clear();
  controls.showState(state);
  if (state !== RunState.paused) panel.stale();
  status.sayState(state, record.error, pad.shown);
}

term.onData((text) => {
  if (text === '\x03') controls.stop();
  else send({ type: Msg.data, text });
});
term.onBell(() => sound.beep());
sound.wakeOnUserAction(document);

pad.setShown(touchFirst);
showState(RunState.idle);
term.write('\x1b[90mWrite a program or open one, then press Run.\x1b[0m\r\n');
runner.prepare();
opening.openLink();

window.atbasic = pageApi({ starter, controls, opening, files, program, runner, record, term, editor, sound, publisher });
