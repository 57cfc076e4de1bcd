// window.atbasic: the page's calls for embedding pages and tests.
import { DEFAULT_PROGRAM_NAME, RunState } from './messages.js';
import { toBytes } from './program.js';
import { screenRows } from './terminal.js';

// parts: {starter, controls, opening, files, program, runner, record, term, editor, sound, publisher}.
export function pageApi({ starter, controls, opening, files, program, runner, record, term, editor, sound, publisher }) {
  return Object.freeze({
    run: (source) => starter.run(source),
    stop: () => controls.stop(),
    addFile: (name, bytes) => files.add(String(name), bytes instanceof Blob ? bytes : new Blob([toBytes(bytes)])),
    removeFile: (name) => files.remove(String(name)),
    files: () => files.names(),
    load: (source, name = DEFAULT_PROGRAM_NAME) => opening.openProgram(toBytes(source), String(name)),
    program: () => program.current(),
    screen: () => screenRows(term),
    state: () => runner.state,
    // How the interpreter keeps a run's stack while it waits here: 'blocking', 'jspi' or 'asyncify'.
    waits: () => runner.waitsBy(),
    pause: () => controls.pause(),
    step: () => controls.step(),
    resume: () => controls.resume(),
    breakpoints: (lines) => controls.breakpoints(lines),
    inspect: () => (runner.state === RunState.paused ? record.inspect() : null),
    lastError: () => record.lastError(),
    // Where a run of the editor's program would stop, found by reading it with nothing run:
    // [{row, column, line, kind, message}], as atbasic --check gives them.
    check: async () => (await program.findings()).map(({ row, column, line, kind, message }) => ({
      row, column, line, kind, message,
    })),
    // The program, its files and the key pad (keys: as a link names them; the share bar's unless
    // given) as one HTML file that plays the game: a Blob of type text/html.
    publish: (keys) => publisher.make(keys === undefined ? undefined : String(keys)),
    terminal: term,
    editor: editor.view,
    get analyser() { return sound.analyser; },
  });
}
