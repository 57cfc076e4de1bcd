// A snapshot reads until no byte waits, gives an unfinished sequence the Esc timeout and applies
// each event to the key states; a key pressed in it reads down even if released, and Ctrl-C interrupts.
#include "platform/terminal/terminal_keyboard.h"

#include "platform/scan_codes.h"

#include <chrono>
#include <poll.h>
#include <unistd.h>

namespace atb {

namespace {

int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

void TerminalKeyboard::readAvailable(int timeoutMs)
{
    pollfd p{tty_.inputFd(), POLLIN, 0};
    while (::poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN)) {
        char buf[512];
        ssize_t n = ::read(tty_.inputFd(), buf, sizeof buf);
        if (n <= 0) return;
        decoder_.feed(std::string_view(buf, static_cast<size_t>(n)), events_);
        timeoutMs = 0;
    }
}

bool TerminalKeyboard::examine()
{
    tty_.startPolling();
    if (tty_.kittyActive() != kitty_) {  // releases start or stop being reported
        kitty_ = tty_.kittyActive();
        decoder_.setKitty(kitty_);
        states_.clear();
    }
    if (tty_.lineInputs() != lineInputsSeen_) {  // what was typed before a line input was dropped
        lineInputsSeen_ = tty_.lineInputs();
        decoder_.reset();
    }
    events_.clear();
    decoder_.feed(tty_.takePendingKeys(), events_);
    readAvailable(0);
    if (decoder_.pending()) {
        readAvailable(EscTimeoutMs);
        if (decoder_.pending()) decoder_.timeout(events_);
    }
    if (decoder_.takeKittyReply()) {
        tty_.kittyAnsweredLate();
        tty_.startPolling();
    }
    int64_t now = nowMs();
    // A key pressed since the last snapshot reads down in this one, even when
    // its release came in the same read: a quick tap is never missed.
    std::array<bool, 256> pressed{};
    for (const KeyEvent& e : events_) {
        if (e.scan == scan::Letters['C' - 'A'] && (e.mods & KeyEvent::Ctrl) && e.type == KeyEvent::Press)
            tty_.interrupt();
        states_.apply(e, now);
        if (e.type == KeyEvent::Press && e.scan >= 0 && e.scan < 256) pressed[static_cast<size_t>(e.scan)] = true;
    }
    any_ = false;
    for (int32_t s = 0; s < 256; ++s) {
        size_t i = static_cast<size_t>(s);
        down_[i] = states_.isDown(s, now) || pressed[i];
        if (s <= 254 && down_[i]) any_ = true;
    }
    return true;
}

bool TerminalKeyboard::isPushed(int32_t scanCode)
{
    return scanCode >= 0 && scanCode < 256 && down_[static_cast<size_t>(scanCode)];
}

} // namespace atb
