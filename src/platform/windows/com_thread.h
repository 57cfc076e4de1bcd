// A thread of its own that runs the jobs posted to it, in order, inside a
// COM apartment, pumping the thread's window messages while it waits
// (DirectShow's video windows and a single-threaded apartment's calls come
// as messages). Posting never waits, so the program goes on at once.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace atb::win {

class ComThread {
public:
    using Job = std::function<void()>;
    enum class Apartment { Single, Multi };

    // tick, when given, runs every tickMs while the thread waits.
    ComThread(Apartment apartment, DWORD tickMs = INFINITE, Job tick = nullptr);
    // Waits a while for the jobs posted so far (see finish()).
    ~ComThread();
    ComThread(const ComThread&) = delete;
    ComThread& operator=(const ComThread&) = delete;

    void post(Job job);
    // Runs the jobs posted so far, then ends the thread. Waits for that at
    // most timeoutMs; a thread that takes longer (a system call that hangs)
    // is left to end with the process, keeping what its jobs use alive.
    void finish(DWORD timeoutMs);

private:
    struct Shared {
        std::mutex lock;
        std::deque<Job> jobs;
        bool stopping = false;
        HANDLE wake = nullptr;
        HANDLE done = nullptr;
        Apartment apartment;
        DWORD tickMs;
        Job tick;
        ~Shared();
    };
    static void run(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

} // namespace atb::win
