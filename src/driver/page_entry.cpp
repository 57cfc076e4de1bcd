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
#include "interp/interpreter.h"
#include "platform/system_platform.h"
#include "platform/web/page_host.h"

#include <emscripten/emscripten.h>

namespace atb {

namespace {

// Everything of one run, kept on the heap while the worker holds it: its
// stack may be dropped at any error.
struct PageRun {
    SystemPlatform system;
    std::unique_ptr<Interpreter> in;
};

} // namespace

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
    atb::SessionSetup setup;
    setup.args = {"atbasic", name};
    setup.workingDirectory = atb::SystemPlatform::workingDirectory();
    setup.systemSoundPath = &atb::SystemPlatform::systemSoundPath;
    auto* run = new atb::PageRun;
    setup.notice = [run](const std::string& line) { run->system.notice(line); };
    run->in = atb::loadSession(run->system.platform(), setup);
    if (run->in) {
        atb_page_run_began(run);
        atb::runProgram(*run->in);
    }
    delete run;  // the page learns that the run is over
}

// The report of the error that abandoned run, its wait, and the end of the run.
EMSCRIPTEN_KEEPALIVE void atb_page_report(void* run, int kind)
{
    auto* r = static_cast<atb::PageRun*>(run);
    atb::reportError(*r->in, static_cast<atb::ErrorKind>(kind));
    delete r;
}

} // extern "C"
