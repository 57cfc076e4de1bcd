// Raising an error as a C++ exception, caught where the run is driven
// (runLoaded). A system whose runs end another way links its own raiseError
// instead of this file.
#include "shared/error.h"

namespace atb {

void raiseError(ErrorKind kind) { throw BasicError{kind}; }

} // namespace atb
