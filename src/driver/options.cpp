// The usage text, and the first argument compared with the options.
#include "driver/options.h"

#include <cstdio>

namespace atb {

namespace {

// The text printUsage writes. Its last lines promise that the option words count only as the first
// argument, which readOptions keeps by looking at args[1] alone.
const char Usage[] =
    "Usage: atbasic [PROGRAM]\n"
    "       atbasic --trace FILE [PROGRAM]\n"
    "       atbasic --check PROGRAM\n"
    "Runs a line-numbered integer BASIC program from its source file, then waits\n"
    "for Return. Without PROGRAM, offers the .bas and .txt files of the working\n"
    "directory to choose from.\n"
    "\n"
    "Sounds wav1.wav to wav15.wav and movies mov1 to mov9 are taken from the\n"
    "working directory.\n"
    "\n"
    "  --trace FILE  write every statement run and what it changed to FILE\n"
    "                (- for stderr) as the program runs; see man atbasic\n"
    "  --check PROGRAM\n"
    "                run nothing: read every line as a run would and print,\n"
    "                one a line, PROGRAM:ROW:COLUMN: KIND explanation for each\n"
    "                statement where a run reaching it would stop with an\n"
    "                error; exit status 0 when none, 1 when some, 2 when\n"
    "                PROGRAM cannot be read\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Any other first argument is the program file: a program named --help is\n"
    "run as atbasic ./--help. The manual: man atbasic.\n";

} // namespace

// Only args[1] is compared, so "atbasic p.bas --help" runs p.bas with --help among its arguments.
// args is taken by value because the --trace branch removes two words from it before it is stored.
Options readOptions(std::vector<std::string> args)
{
    Options o;
    if (args.size() >= 2 && args[1] == "--help") {
        o.action = Options::Action::Help;
    } else if (args.size() >= 2 && args[1] == "--version") {
        o.action = Options::Action::Version;
    } else if (args.size() >= 2 && args[1] == "--check") {
        // An empty word after --check is refused like a missing one, so the Check action never
        // carries an empty checkFile.
        if (args.size() < 3 || args[2].empty()) {
            o.action = Options::Action::Refuse;
            o.refusal = "--check needs the program file to check";
        } else {
            o.action = Options::Action::Check;
            o.checkFile = args[2];
        }
    } else if (args.size() >= 2 && args[1] == "--trace") {
        // The same rule as for --check: an empty trace file name is refused, not taken as "no
        // trace".
        if (args.size() < 3 || args[2].empty()) {
            o.action = Options::Action::Refuse;
            o.refusal = "--trace needs the file to write the trace to (- for stderr)";
        } else {
            o.traceFile = args[2];
            // Removing args[1] and args[2] makes args look like a run without --trace:
            // ["atbasic","--trace","t.txt","p.bas"] becomes ["atbasic","p.bas"], and the action
            // stays Run.
            args.erase(args.begin() + 1, args.begin() + 3);
        }
    }
    o.args = std::move(args);
    return o;
}

void printUsage()
{
    std::fputs(Usage, stdout);
    // Flushed here, so the whole text is written out before the caller goes on.
    std::fflush(stdout);
}

void printVersion()
{
    // ATBASIC_VERSION must be a string literal, because it is joined at compile time with the
    // literals on either side.
    std::fputs("atbasic " ATBASIC_VERSION "\n", stdout);
    std::fflush(stdout);
}

} // namespace atb
