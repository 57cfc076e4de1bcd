// The command line's two options, --help and --version.
#pragma once

namespace atb {

// When the first argument is exactly --help or --version, prints the usage or
// the version on stdout and returns true; any other first argument is a
// program file.
bool optionsHandled(int argc, const char* const* argv);

} // namespace atb
