// The word an error's report begins with.
#include "shared/error.h"

namespace atb {

const char* errorWord(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::What: return "WHAT?";
    case ErrorKind::How: return "HOW?";
    case ErrorKind::Sorry: return "SORRY";
    }
    return "WHAT?";
}

} // namespace atb
