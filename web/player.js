// A published game's player, its composition root: the game's name with Play, Stop and Keys, the
// terminal, the key pad (shown on touch screens, behind Keys elsewhere), sounds and movies around
// the interpreter's worker, made of the page's own parts; window.atbasic for embedding pages and
// tests. web/assemble.mjs bundles it with xterm.js into player.html, whose first script
// (player-boot.js) unpacks the game and calls start().
import { Terminal } from '@xterm/xterm';
import { fitTerminal } from './layout.js';
import { RunState } from './messages.js';
import { padKeys } from './pad.js';
import { RunKeys } from './run-keys.js';
import { documentStage } from './run-stage.js';
import { Runner } from './runner.js';
import { StatusLine } from './status-line.js';
import { FONT_SIZE, createTerminal, focusForProgram, screenRows } from './terminal.js';

const $ = (id) => document.getElementById(id);

// What the player says where the page would speak of its editor.
const PLAYER_TEXT = {
  [RunState.idle]: 'Press Play to start the game.',
  [RunState.ended]: 'The game is over: Play starts it again.',
  stopped: 'Stopped: Play starts the game again.',
};

// game: {name: the program's, keys: the pad's (by KeyboardEvent.code; none: every key), program: its
// bytes, files: [[name, Blob]] beside it, workerUrl: the interpreter's worker}.
export function start(game) {
  // A phone or a tablet: the pad shows from the start, and the terminal never takes the focus.
  const touchFirst = matchMedia('(pointer: coarse)').matches;
  const term = createTerminal($('terminal'), Terminal);
  fitTerminal(term, $('terminal').closest('.screen'), $('terminal').closest('.terminal-frame'), FONT_SIZE);
  const focusTerminal = () => focusForProgram(term, touchFirst);
  const status = new StatusLine($('status'));
  const files = new Map(game.files);

  // The parts below reach the runner through these hooks; it is made once they all are.
  let runner = null;
  const send = (msg) => runner.send(msg);

  const stage = documentStage(term, { send, status, focusTerminal });
  const { sound } = stage;

  runner = new Runner({
    ...stage.runHandlers(),
    state: (state) => showState(state),
    ended: () => {
      runKeys.forget();
      stage.quiet();
      showState(RunState.ended);
    },
    // No debugger here: no run stops before a statement, and an error's report is the terminal's.
    paused: () => {},
    view: () => {},
    resumed: () => {},
    runError: () => {},
  }, { workerUrl: game.workerUrl });

  const play = async () => {
    stage.open();
    await runner.start(game.program, game.name, () => stage.ready(files));
  };
  const stop = () => {
    if (!runner.active()) return;
    runner.stop(null);
    stage.stopped();
    status.say(PLAYER_TEXT.stopped);
  };
  $('play').addEventListener('click', () => {
    play().catch((e) => status.say(`The game could not start: ${e.message}`, 'error'));
  });
  $('stop').addEventListener('click', stop);

  const runKeys = new RunKeys(runner, term, {
    pad: $('pad'), padTyping: $('pad-typing'), typing: $('typing'), padToggle: $('pad-toggle'),
  }, {
    stop,
    padShown: () => { if (runner.state === RunState.input) showState(RunState.input); },
  });
  const { pad } = runKeys;
  const { keys } = padKeys(String(game.keys ?? ''));
  pad.setKeys(keys.length ? keys : null);

  function showState(state) {
    document.body.dataset.state = state;
    runKeys.showState(state);
    $('play').disabled = false;
    $('stop').disabled = !runner.active();
    if (PLAYER_TEXT[state]) status.say(PLAYER_TEXT[state]);
    else status.sayState(state, null, pad.shown);
  }

  term.onBell(() => sound.beep());
  sound.wakeOnUserAction(document);

  pad.setShown(touchFirst);
  showState(RunState.idle);
  term.write(`\x1b[90m${PLAYER_TEXT[RunState.idle]}\x1b[0m\r\n`);
  runner.prepare();
  if (!touchFirst) $('play').focus();

  window.atbasic = Object.freeze({
    run: () => play(),
    stop,
    screen: () => screenRows(term),
    state: () => runner.state,
    // How the interpreter keeps a run's stack while it waits here: 'jspi' or 'asyncify'.
    waits: () => runner.waitsBy(),
    files: () => [...files.keys()],
    name: game.name,
    program: () => game.program.slice(),
    keys: () => [...keys],
    terminal: term,
    get analyser() { return sound.analyser; },
  });
}
