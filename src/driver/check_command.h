// atbasic --check PROGRAM: a check's findings, one a line, on stdout.
#pragma once

#include <string>

namespace atb {

// Checks the program file named (as the command line names it) and prints
//   PROGRAM:ROW:COLUMN: KIND explanation
// for each finding, with " (line N)" after the explanation where the line
// has a number. Gives the exit status: 0 for no finding, 1 for some, 2 when
// the file cannot be read (told on stderr).
int runCheckCommand(const std::string& programArgument);

} // namespace atb
