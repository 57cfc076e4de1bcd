// The page's composition root: makes the page's parts (toolbar, editor, terminal, key pad, the
// paused run's panel, status line) around the interpreter's worker and connects their hooks.
import { pageApi } from './api.js';
import { ProgramEditor } from './editor.js';
import { ErrorLink } from './error-link.js';
import { MediaFiles } from './files.js';
import { fitTerminal, foldSections } from './layout.js';
import { keepOffline } from './offline.js';
import { Msg, RunState } from './messages.js';
import { loadReader } from './reader.js';
import { Opening } from './opening.js';
import { ProgramChecker } from './checking.js';
import { WatchPanel } from './panel.js';
import { ProgramSource } from './program.js';
import { Publisher } from './publishing.js';
import { RunControls } from './run-controls.js';
import { RunKeys } from './run-keys.js';
import { RunRecord } from './run-record.js';
import { documentStage } from './run-stage.js';
import { RunStarter } from './run-starter.js';
import { Runner, waitsForPage } from './runner.js';
import { ShareBar } from './share-bar.js';
import { StatusLine } from './status-line.js';
import { FONT_SIZE, createTerminal, focusForProgram } from './terminal.js';

const $ = (id) => document.getElementById(id);

// The interpreter's reader, which the editor reads every line with, before anything is made; the
// page goes on without it (plain text in the editor) where it cannot be loaded.
const readerFailure = await loadReader().then(() => null, (e) => e);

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
  findings: () => program.findings(),
});
const program = new ProgramSource(editor, new ProgramChecker());
const panel = new WatchPanel($('watch'), {
  goto: (index) => record.showLine(index),
  cells: (from, count) => runner.cells(from, count),
});
const record = new RunRecord(editor, panel, status, folds);
const files = new MediaFiles($('file-list'));
const stage = documentStage(term, { send, status, focusTerminal });
const { output, sound } = stage;
const errorLink = new ErrorLink(term, output, editor, () => record.showError());

runner = new Runner({
  ...stage.runHandlers(),
  state: (state) => showState(state),
  ended: () => {
    runKeys.forget();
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
  fellBack: (why) => status.say(`The interpreter could not run blocking on shared memory here (${why}):`
    + ' it runs the slower way, waiting through the browser.', 'error'),
}, { waits: waitsForPage() });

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

const runKeys = new RunKeys(runner, term, {
  pad: $('pad'), padTyping: $('pad-typing'), typing: $('typing'), padToggle: $('pad-toggle'),
}, {
  stop: () => controls.stop(),
  // The way to type a line is said as the pad is there or not.
  padShown: () => { if (runner.state === RunState.input) showState(RunState.input); },
});
const { pad } = runKeys;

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
  runKeys.showState(state);
  controls.showState(state);
  if (state !== RunState.paused) panel.stale();
  status.sayState(state, record.error, pad.shown);
}

term.onBell(() => sound.beep());
sound.wakeOnUserAction(document);

pad.setShown(touchFirst);
showState(RunState.idle);
if (readerFailure) {
  status.say(`The editor cannot read programs in this browser (${readerFailure.message}): it shows them without`
    + ' colours, help or checking.', 'error');
}
term.write('\x1b[90mWrite a program or open one, then press Run.\x1b[0m\r\n');
runner.prepare();
opening.openLink();
opening.takeLaunches();
// Kept for use offline once the page has loaded, as it may have by now (while the reader loaded).
const keep = () => keepOffline({
  say: (text) => status.add(text),
  untouched: () => runner.state === RunState.idle && !program.editedByUser,
});
if (document.readyState === 'complete') keep();
else window.addEventListener('load', keep);

window.atbasic = pageApi({ starter, controls, opening, files, program, runner, record, term, editor, sound, publisher });
