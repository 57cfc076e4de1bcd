// The page's entry: its worker starts a run, and asks for an error's report
// from a fresh start once the run has been abandoned.
//
// An error in the page leaves the run without unwinding it: raiseError hands
// the kind to the worker, which drops the run's whole stack at once (nothing
// on it needs cleaning up: no statement of the run ever runs again) and then
// calls atb_page_report. So the interpreter is built without C++ exceptions,
// and only the functions on the way to a wait give the browser its turn
// (Asyncify), the error's report and its wait among them.
#include "driver/session.h"
#include "interp/explain.h"
#include "page/page_host.h"
#include "page/page_run.h"

#include <emscripten/emscripten.h>

namespace atb {

void raiseError(ErrorKind kind)
{
    atb_page_abandon_run(static_cast<int>(kind));
    __builtin_unreachable();  // the worker has dropped this stack
}

} // namespace atb

extern "C" {

// Loads the program file name from the worker's folder and runs it to its end.
EMSCRIPTEN_KEEPALIVE void atb_page_start(const char* name)
{
    // On the heap while the worker holds it: its stack may be dropped at any error.
    auto* run = new atb::PageRun(name);
    if (run->load()) {
        atb_page_run_began(run, &run->interpreter().jumpsLeft);
        atb::runProgram(run->interpreter());
    }
    delete run;  // the page learns that the run is over
}

// The report of the error that abandoned run, its wait, and the end of the
// run. The page learns first where the error stopped reading, to mark it.
EMSCRIPTEN_KEEPALIVE void atb_page_report(void* run, int kind)
{
    auto* r = static_cast<atb::PageRun*>(run);
    atb::Interpreter& in = r->interpreter();
    const atb::Cursor& c = in.cursor;
    auto errorKind = static_cast<atb::ErrorKind>(kind);
    atb_page_run_error(atb::errorWord(errorKind), in.store.numberOf(c.lineIndex), c.lineIndex,
                       r->columnOf(c.lineIndex, c.pos), atb::explain(in.raised).c_str());
    atb::reportError(in, errorKind);
    delete r;
}

} // extern "C"
