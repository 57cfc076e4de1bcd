// The command line's options: --help, --version, --trace FILE and --check
// PROGRAM.
#pragma once

#include <string>
#include <vector>

namespace atb {

// What a command line asks for.
struct Options {
    enum class Action { Run, Check, Help, Version, Refuse };
    Action action = Action::Run;
    // For the session: [0] the program's own name, then the program file if
    // one is named, then whatever follows it.
    std::vector<std::string> args;
    std::string traceFile;  // --trace FILE: "" for none, "-" for stderr
    std::string checkFile;  // --check PROGRAM: the program to check
    std::string refusal;    // why the command line cannot be run, for Refuse
};

// Options are the exact words --help, --version, --trace and --check, and only as
// the first argument; any other first argument is the program file (a
// program named --help is run as ./--help).
Options readOptions(std::vector<std::string> args);

// The usage (Help) or the version (Version), on stdout.
void printUsage();
void printVersion();

} // namespace atb
