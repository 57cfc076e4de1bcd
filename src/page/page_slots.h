// Sound and media slots played by the page (Web Audio, and a <video> over
// the terminal): each operation is handed to it, by slot.
#pragma once

#include "platform/platform.h"

namespace atb {

class PageSoundSlots : public SoundSlots {
public:
    void load(int32_t slot, const std::string& path) override;
    void playChannel(int32_t slot, int32_t volume) override;
    void playLoop(int32_t slot, int32_t volume) override;
    void stopAll(int32_t slot) override;
    void stopMain(int32_t slot) override;
};

class PageMediaSlots : public MediaSlots {
public:
    void load(int32_t slot, const std::string& path) override;
    void play(int32_t slot) override;
    void stop(int32_t slot) override;
};

} // namespace atb
