// The usage text, and the first argument compared with the two options.
#include "driver/options.h"

#include <cstdio>
#include <cstring>

namespace atb {

namespace {

const char Usage[] =
    "Usage: atbasic [PROGRAM]\n"
    "Runs a line-numbered integer BASIC program from its source file, then waits\n"
    "for Return. Without PROGRAM, offers the .bas and .txt files of the working\n"
    "directory to choose from.\n"
    "\n"
    "Sounds wav1.wav to wav15.wav and movies mov1 to mov9 are taken from the\n"
    "working directory.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Any other first argument is the program file: a program named --help is\n"
    "run as atbasic ./--help. The manual: man atbasic.\n";

} // namespace

bool optionsHandled(int argc, const char* const* argv)
{
    if (argc < 2) return false;
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs(Usage, stdout);
    } else if (std::strcmp(argv[1], "--version") == 0) {
        std::fputs("atbasic " ATBASIC_VERSION "\n", stdout);
    } else {
        return false;
    }
    std::fflush(stdout);
    return true;
}

} // namespace atb
