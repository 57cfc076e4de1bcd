// Media slots on libmpv: one player per slot whose file exists, opened
// paused at the beginning. Opening a player takes from a tenth of a second to
// a second (the library itself, the video output, the window), so every slot
// opens on a thread of its own while the program already runs: a word waits
// only for the slot it uses, and only while that slot is still opening.
// Nothing here waits for playback.
#pragma once

#include "platform/platform.h"

#include <array>
#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>

struct mpv_handle;

namespace atb {

struct MpvApi;
class StderrQuiet;

class MpvMediaSlots : public MediaSlots {
public:
    struct Outputs {
        std::string video; // "" for mpv's own choice
        std::string audio;
        int openTimeoutMs = 2000; // for each file
    };
    // Outputs for this machine: a video window only where there is a display.
    static Outputs defaultOutputs();

    MpvMediaSlots(StderrQuiet& quiet, Outputs outputs = defaultOutputs());
    ~MpvMediaSlots() override;
    MpvMediaSlots(const MpvMediaSlots&) = delete;
    MpvMediaSlots& operator=(const MpvMediaSlots&) = delete;

    // These wait for the slot to finish opening.
    bool loaded(int32_t slot);
    // Playback position in seconds, or -1 for an empty slot or while unknown.
    double position(int32_t slot);
    bool paused(int32_t slot);
    bool atEnd(int32_t slot);

    // Starts opening the file; returns at once.
    void load(int32_t slot, const std::string& path) override;
    void play(int32_t slot) override;
    void stop(int32_t slot) override;

    
private:
    mpv_handle* open(const std::string& path);
    mpv_handle* player(int32_t slot);
    bool flag(int32_t slot, const char* name);
    void drain(mpv_handle* h);
    bool waitLoaded(mpv_handle* h);
    void seekToStart(mpv_handle* h);
    void setAsync(mpv_handle* h, const char* name, const char* value);

    StderrQuiet& quiet_;
    Outputs outputs_;
    std::once_flag apiOnce_;
    std::unique_ptr<MpvApi> api_; // loaded by the first slot that opens
    std::atomic<bool> closing_{false};
    std::array<std::future<mpv_handle*>, MediaSlotCount> opening_;
    std::array<mpv_handle*, MediaSlotCount> players_{};
};

} // namespace atb
