// Running another program: found on PATH, started without a shell, its
// output collected.
#pragma once

#include <string>
#include <vector>

namespace atb {

// The full path of an executable found on PATH, or "".
std::string findOnPath(const std::string& name);

// Runs a program with the given arguments (and environment, or this
// process's own), its stdin /dev/null, and gives its exit status (-1 when it
// could not run), its stdout and its stderr.
int runProcess(const std::vector<std::string>& argv, std::string& output, std::string& errors,
               const std::vector<std::string>* environment = nullptr);

} // namespace atb
