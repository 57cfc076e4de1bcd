// Filing a line number: open addressing, a later line replacing an earlier
// one of the same number.
#include "loader/program_store.h"

namespace atb {

void LineIndexMap::set(int32_t number, int32_t index)
{
    for (uint32_t i = hash(number);; i = (i + 1) & (Slots - 1)) {
        if (slots_[i].index == 0 || slots_[i].number == number) {
            slots_[i] = {number, index};
            return;
        }
    }
}

} // namespace atb
