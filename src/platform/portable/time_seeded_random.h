// The random source of RND and SHUF: one generator per run, seeded from the
// time and the system's entropy when first used.
#pragma once

#include "platform/platform.h"

#include <memory>
#include <random>

namespace atb {

class TimeSeededRandom : public RandomSource {
public:
    uint32_t below(uint32_t bound) override;

private:
    std::unique_ptr<std::mt19937> engine_;  // made at first use
};

} // namespace atb
