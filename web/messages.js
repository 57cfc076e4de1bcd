// The messages between the page (runner.js) and the interpreter's worker (worker.js, with
// page_host.js inside it): every type, which way it goes and its fields (a field ending in "?" may
// be left out), and the run's states. Both sides take them from here: the page imports this
// module, the worker loads worker-facts.js, which web/assemble.mjs makes of it.

// A run as the page knows it: none yet, running, waiting for a typed line, stopped by the
// debugger, or over.
export const RunState = Object.freeze({
  idle: 'idle', running: 'running', input: 'input', paused: 'paused', ended: 'ended',
});

// How a worker's waits keep the run's stack (worker.js): the page asks for one (?waits= in the
// worker's address), and the worker says in ready which it took.
export const WaitsBy = Object.freeze({ blocking: 'blocking', jspi: 'jspi', asyncify: 'asyncify' });

// The name of a program that has none of its own (one typed in, or a link's).
export const DEFAULT_PROGRAM_NAME = 'program.bas';

// From the page to the worker.
const TO_WORKER = {
  start: ['program', 'name', 'breakpoints', 'shared?'],  // the program file's bytes (a Uint8Array), its name
                               // and the line numbers to stop at; one per worker. shared: for a worker that
                               // blocks, the memory of the ring (shared-ring.js) that carries every later message
  key: ['scan', 'down'],       // the key of that scan code went down (down true) or came up
  keysUp: [],                  // every key is up: the page lost the focus or was hidden
  data: ['text'],              // text typed into the terminal, kept while a line is read
  ack: ['chars'],              // the page has shown that many more characters of out
  breakpoints: ['lines'],      // the line numbers to stop at from now on
  pause: [],                   // stop before the next statement
  step: [],                    // while stopped: run one statement and stop again
  resume: [],                  // while stopped: run on to the next breakpoint
  cells: ['from', 'count'],    // the @ cells that views show from now on (while stopped: a view comes)
};

// From the worker to the page.
const TO_PAGE = {
  ready: ['waits'],            // the interpreter is loaded, its waits kept by WaitsBy[waits]: start may come
  state: ['state'],            // the run: RunState.running, or RunState.input while it waits for a typed line
  out: ['text'],               // output for the terminal, acknowledged once shown
  log: ['text'],               // a line the command line would print on its standard streams
  sound: ['op', 'slot', 'volume?', 'name?'],  // SOUND_OPS[op] (facts.js) on a slot: name for a load, else volume
  media: ['op', 'slot', 'name?'],             // MEDIA_OPS[op] (facts.js) on a slot: name for a load
  message: ['title', 'text', 'subject'],      // a message box
  paused: ['view'],            // the run stopped before a statement; view: where, and its state (view_json.cpp)
  view: ['view'],              // the same stop shown again, with the @ cells asked for since
  resumed: [],                 // the run goes on after a stop
  runError: ['kind', 'line', 'index', 'column', 'message'],  // an error ended the run: 'WHAT?', 'HOW?' or
                               // 'SORRY', its line's number (0: none) and place in the file, the column of the
                               // line as written where reading stopped, and why (as the interpreter explains
                               // it); its report follows
  ended: [],                   // the run is over, and everything it printed was sent
};

export const MESSAGES = Object.freeze({ toWorker: TO_WORKER, toPage: TO_PAGE });

// The messages between the page's checking (checking.js) and its worker (check-worker.js).
export const CHECK_MESSAGES = Object.freeze({
  toWorker: { check: ['id', 'bytes', 'encoding'] },  // a program file's bytes to read, shown in encoding
  toPage: { checked: ['id', 'findings'] },            // the findings of check id (reader.js's readProgram)
});

// Each type by its name, for senders and receivers: { type: Msg.key, scan, down }.
export const Msg = Object.freeze(Object.fromEntries(
  [...Object.keys(TO_WORKER), ...Object.keys(TO_PAGE)].map((type) => [type, type])));
