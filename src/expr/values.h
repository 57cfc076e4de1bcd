// The tests and operations the readers make on a run's values; expr/known.h
// gives a check's the same names.
#pragma once

#include "shared/vocabulary.h"
#include "words/word_state.h"

#include <cstdint>

namespace atb {

inline bool isZero(int32_t v) { return v == 0; }
// An index that names no @ cell.
inline bool isNoCell(int32_t index) { return static_cast<uint32_t>(index) >= static_cast<uint32_t>(AtCells); }
// The number an explanation names for a value.
inline int32_t numberOf(int32_t v) { return v; }

inline bool holds(RelationCode code, int32_t l, int32_t r)
{
    switch (code) {
    case RelationCode::Greater: return l > r;
    case RelationCode::Less: return l < r;
    case RelationCode::Equal: return l == r;
    case RelationCode::GreaterOrEqual: return l >= r;
    case RelationCode::LessOrEqual: return l <= r;
    case RelationCode::NotEqual: return l != r;
    }
    return false;
}

// A relation's value: 1 when it holds, else 0.
inline int32_t relate(RelationCode code, int32_t l, int32_t r) { return holds(code, l, r) ? 1 : 0; }

} // namespace atb
