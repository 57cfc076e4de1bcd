// Before the module compiles under Node.js: the interpreter's run loop is
// entered once and runs for the whole program, and V8 never moves a running
// WebAssembly function from its baseline code to its optimised code, so the
// optimised code is made from the start.
if (typeof process === 'object' && process.versions && process.versions.node) {
  require('v8').setFlagsFromString('--no-liftoff');
}
