// Media slots on DirectShow: one filter graph per slot whose file exists,
// built by RenderFile and left paused at the beginning (a video shows its
// first frame in its window at the top-left corner of the screen, at the
// video's own size). PLAY rewinds and runs the graph; PLAY(-n) stops it and
// rewinds it.
//
// Building a graph takes from a tenth to half a second, and a video window
// lives on the thread that made it, which must keep handling its messages.
// So every graph is built, driven and released on one thread of its own
// that pumps messages: the words post their request there and go on at
// once, and a request for a slot still being built runs when it is ready.
#pragma once

#include "platform/platform.h"
#include "platform/windows/com_thread.h"

#include <array>
#include <memory>
#include <string>

namespace atb::win {

class DshowMediaSlots : public MediaSlots {
public:
    DshowMediaSlots();
    ~DshowMediaSlots() override;
    DshowMediaSlots(const DshowMediaSlots&) = delete;
    DshowMediaSlots& operator=(const DshowMediaSlots&) = delete;

    void load(int32_t slot, const std::string& path) override;
    void play(int32_t slot) override;
    void stop(int32_t slot) override;

    struct Graphs;  // what lives on its COM thread

private:
    std::shared_ptr<Graphs> graphs_;
    std::unique_ptr<ComThread> comThread_;  // started by the first slot with a file
    std::array<bool, MediaSlotCount> hasFile_{};
};

} // namespace atb::win
