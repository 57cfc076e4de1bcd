// A Mersenne Twister seeded from both halves of the steady clock and one draw of std::random_device,
// drawn from through uniform_int_distribution.
#include "platform/portable/time_seeded_random.h"

#include <chrono>

namespace atb {

uint32_t TimeSeededRandom::below(uint32_t bound)
{
    if (!engine_) {
        auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        std::random_device device;
        std::seed_seq seed{static_cast<uint32_t>(now), static_cast<uint32_t>(now >> 32), device()};
        engine_ = std::make_unique<std::mt19937>(seed);
    }
    if (bound <= 1) return 0;
    return std::uniform_int_distribution<uint32_t>(0, bound - 1)(*engine_);
}

} // namespace atb
