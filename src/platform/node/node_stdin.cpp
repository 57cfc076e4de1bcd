// Readiness found by a read that does not wait, its bytes held over for the next readSome.
#include "platform/node/node_stdin.h"

#include "platform/node/node_host.h"

#include <algorithm>
#include <cstring>

namespace atb {

// Node.js cannot ask whether a read would wait; a read that does not wait
// answers, and what it got is kept for the next readSome.
bool NodeStdin::readReady()
{
    if (holding_) return true;
    int n = atb_node_read(held_, sizeof held_, 0);
    if (n < 0) return false;
    holding_ = true;
    heldSize_ = static_cast<size_t>(n);
    return true;
}

size_t NodeStdin::readSome(char* into, size_t size)
{
    if (holding_) {
        size_t n = std::min(size, heldSize_);
        std::memcpy(into, held_, n);
        std::memmove(held_, held_ + n, heldSize_ - n);
        heldSize_ -= n;
        if (heldSize_ == 0) holding_ = false;
        return n;
    }
    int n = atb_node_read(into, size, 1);
    return n > 0 ? static_cast<size_t>(n) : 0;
}

} // namespace atb
