// Sound slots on DirectSound 8. Each slot's sound lives in one secondary
// buffer, its main playback, which BGM loops; every WAV plays a duplicate of
// it (DuplicateSoundBuffer), released once it has played to its end. Volume
// v plays at 2000*log10(v/100) hundredths of a decibel (30 gives -1046).
//
// Opening the sound device and reading the files take from a few tens of
// milliseconds to half a second, so all of it runs on a thread of its own:
// the device is opened when the first of the program's own sound files
// (slots 1 to 15) is loaded, the system sounds (16 to 19) are read when
// first played, and the words only post their request there and go on. No
// device means silence, never an error.
#pragma once

#include "platform/platform.h"
#include "platform/windows/com_thread.h"

#include <array>
#include <memory>
#include <string>

namespace atb::win {

class DsoundSlots : public SoundSlots {
public:
    DsoundSlots();
    ~DsoundSlots() override;
    DsoundSlots(const DsoundSlots&) = delete;
    DsoundSlots& operator=(const DsoundSlots&) = delete;

    void load(int32_t slot, const std::string& path) override;
    void playChannel(int32_t slot, int32_t volume) override;
    void playLoop(int32_t slot, int32_t volume) override;
    void stopAll(int32_t slot) override;
    void stopMain(int32_t slot) override;

    // The volume of a percentage, in DirectSound's hundredths of a decibel.
    static long hundredthsOfDecibel(int32_t percent);

    struct Device;  // what lives on its COM thread

private:
    // Posts a job for a slot that has a file; false for one without.
    bool post(int32_t slot, void (*job)(Device&, int32_t, int32_t), int32_t volume = 0);
    ComThread& comThread();

    std::shared_ptr<Device> device_;
    std::unique_ptr<ComThread> comThread_;  // started by the first slot with a file
    std::array<bool, SoundSlotCount> hasFile_{};
    std::array<std::string, SoundSlotCount> systemPaths_;  // not read yet
};

} // namespace atb::win
