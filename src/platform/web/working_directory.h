// The working directory of a web run: the real one under Node.js, the
// worker's own folder (where the page puts the program) in the page.
#pragma once

#include <string>

namespace atb {

// With a separator after it.
std::string webWorkingDirectory();

} // namespace atb
