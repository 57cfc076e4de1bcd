// Slots where nothing can be heard or seen (the command line under Node.js):
// every slot stays empty.
#pragma once

#include "platform/platform.h"

namespace atb {

class SilentSlots : public SoundSlots, public MediaSlots {
public:
    void load(int32_t, const std::string&) override {}
    void playChannel(int32_t, int32_t) override {}
    void playLoop(int32_t, int32_t) override {}
    void stopAll(int32_t) override {}
    void stopMain(int32_t) override {}
    void play(int32_t) override {}
    void stop(int32_t) override {}
};

} // namespace atb
