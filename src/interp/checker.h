// A check of a program's statements: read by the run's own statement list
// and handlers, on a state that holds only what reading needs. Nothing is
// evaluated, no variable changes, no service is called and no jump is taken.
#pragma once

#include "expr/check_state.h"

#include <cstdint>
#include <unordered_map>

namespace atb {

struct Checker : CheckState {
    // Line number -> line index, each line filed as a run's store files it
    // (a later line of the same number replacing an earlier one).
    std::unordered_map<int32_t, int32_t> lineIndexByNumber;
    bool continueList = false;  // as in a run: a true IF hands on the rest of its line
};

} // namespace atb
