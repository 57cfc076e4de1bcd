// Every error of a running program is final: raiseError leaves the run where
// the error is found, and its report ends the run.
#pragma once

namespace atb {

enum class ErrorKind { What = 1, How = 2, Sorry = 3 };

struct BasicError {
    ErrorKind kind;
};

// Leaves the run: by throwing BasicError, which runLoaded catches to print
// the report, or, where a system links its own, in that system's way (the
// page abandons the run's stack and reports from a fresh start). Nothing
// raised is ever resumed, so nothing on the way out needs cleaning up.
[[noreturn]] void raiseError(ErrorKind kind);

// "WHAT?", "HOW?" or "SORRY".
const char* errorWord(ErrorKind kind);

} // namespace atb
