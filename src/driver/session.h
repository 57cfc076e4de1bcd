// One run of atbasic: start-up, the run loop, the time or error report and
// the final wait, on the services it is given.
#pragma once

#include "platform/platform.h"
#include "shared/error.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace atb {

struct Interpreter;
class RunHost;
class RunWatcher;

struct SessionSetup {
    std::vector<std::string> args;          // the command line, args[0] the program's own name
    std::string workingDirectory;           // with a separator after it, for the media slots
    std::function<std::string(int32_t)> systemSoundPath;
    // Where messages that are not the program's own go (stderr).
    std::function<void(const std::string&)> notice;
    // Whoever is given the run's turns (see RunHost); none by default.
    RunHost* host = nullptr;
    // Told of every statement run (see RunWatcher): the trace; none by default.
    RunWatcher* watcher = nullptr;
};

// The program file a command-line argument names: its double quotes dropped.
std::string programFileName(std::string_view argument);

// What a run says of a program file name of lines lines, more than a program
// may have (given as texts, so that the page can fill in its own).
std::string tooManyLinesNotice(std::string_view name, std::string_view lines);

// Start-up: the media slots loaded, the program file chosen and stored in a
// new interpreter. Null when there is nothing to run: the file could not be
// read (its message shown) or has too many lines (its notice given).
std::unique_ptr<Interpreter> loadSession(Platform& platform, const SessionSetup& setup);

// Runs a loaded program from its first line to its end, then gives the time
// report and waits for Return. An error leaves it through raiseError.
void runProgram(Interpreter& in);

// The report of the error that ended the run, and the wait for Return.
void reportError(Interpreter& in, ErrorKind kind);

// Runs a loaded program to its end with the time report, or to its first
// error with the error report; both wait for Return.
void runLoaded(Interpreter& in);

// Runs the session to its end; the process then exits with status 0.
void runSession(Platform& platform, const SessionSetup& setup);

} // namespace atb
