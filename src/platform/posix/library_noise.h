// The sound and media libraries write their own log lines to stderr; the
// program's screen must show none of them.
#pragma once

#include <mutex>

namespace atb {

// Sends ALSA's error lines nowhere (it prints "ALSA lib ..." when there is no
// sound card). Harmless to call more than once.
void silenceAlsa();

// Points fd 2 at /dev/null while any of its scopes is open, for library calls
// that print directly to stderr while they probe devices. atbasic's own
// messages never go through fd 2 (see StandardStreams), so nothing of ours is
// lost; the scopes of the sound and media services may overlap, from any
// thread, which is why they are counted.
class StderrQuiet {
public:
    StderrQuiet() = default;
    ~StderrQuiet();
    StderrQuiet(const StderrQuiet&) = delete;
    StderrQuiet& operator=(const StderrQuiet&) = delete;

    class Scope {
    public:
        explicit Scope(StderrQuiet& quiet) : quiet_(quiet) { quiet_.enter(); }
        ~Scope() { quiet_.leave(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        StderrQuiet& quiet_;
    };

private:
    void enter();
    void leave();
    std::mutex lock_;
    int open_ = 0;
    int saved_ = -1;
};

} // namespace atb
