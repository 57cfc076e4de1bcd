// A watcher of a run: told of each statement before it runs, and of the
// run's end. The run loop tells one only while one is set; without one it
// runs exactly as if there were no watching at all.
#pragma once

#include "shared/error.h"
#include "shared/reading.h"

namespace atb {

struct Interpreter;

class RunWatcher {
public:
    virtual ~RunWatcher() = default;
    // A statement is about to run: it begins at p, in the line the cursor
    // holds (the cursor's position is not brought up to date).
    virtual void beforeStatement(Interpreter& in, TextPos p) = 0;
    // The run ran off its last line or stopped.
    virtual void runEnded(Interpreter& in) = 0;
    // An error ended the run; its report follows. The cursor stands where
    // the report shows the line read to.
    virtual void errorRaised(Interpreter& in, ErrorKind kind) = 0;
};

} // namespace atb
