// Jobs taken one at a time from a locked queue; between them MsgWaitForMultipleObjectsEx waits for
// the wake event, a message or the next tick, and the messages are dispatched.
#include "platform/windows/com_thread.h"

#include <objbase.h>

namespace atb::win {

// Either event is closed only if CreateEventW made it.
ComThread::Shared::~Shared()
{
    if (wake != nullptr) CloseHandle(wake);
    if (done != nullptr) CloseHandle(done);
}

// Without a tick job tickMs becomes INFINITE, so the wait never times out. The thread holds its
// own shared_ptr, so Shared outlives a thread that finish detaches.
ComThread::ComThread(Apartment apartment, DWORD tickMs, Job tick) : shared_(std::make_shared<Shared>())
{
    shared_->apartment = apartment;
    shared_->tickMs = tick ? tickMs : INFINITE;
    shared_->tick = std::move(tick);
    shared_->wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    shared_->done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::shared_ptr<Shared> shared = shared_;
    thread_ = std::thread([shared] { run(shared); });
}

// Waits up to 3000 ms for the thread; after that it is detached.
ComThread::~ComThread() { finish(3000); }

void ComThread::post(Job job)
{
    {
        std::lock_guard lock(shared_->lock);
        // Jobs posted once finish has begun are dropped.
        if (shared_->stopping) return;
        shared_->jobs.push_back(std::move(job));
    }
    SetEvent(shared_->wake);
}

void ComThread::finish(DWORD timeoutMs)
{
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(shared_->lock);
        shared_->stopping = true;
    }
    SetEvent(shared_->wake);
    // done is a manual-reset event, set only after the loop has ended and COM is released.
    if (WaitForSingleObject(shared_->done, timeoutMs) == WAIT_OBJECT_0)
        thread_.join();
    else
        thread_.detach();
}

void ComThread::run(const std::shared_ptr<Shared>& shared)
{
    DWORD model = shared->apartment == Apartment::Single ? COINIT_APARTMENTTHREADED : COINIT_MULTITHREADED;
    HRESULT com = CoInitializeEx(nullptr, model | COINIT_DISABLE_OLE1DDE);
    ULONGLONG nextTick = GetTickCount64() + shared->tickMs;
    for (;;) {
        // The lock is held only to pop a job, so a running job can post more; those run in this
        // same pass.
        for (;;) {
            Job job;
            {
                std::lock_guard lock(shared->lock);
                if (shared->jobs.empty()) break;
                job = std::move(shared->jobs.front());
                shared->jobs.pop_front();
            }
            job();
        }
        {
            std::lock_guard lock(shared->lock);
            // Stopping ends the loop only once the queue is drained, so jobs posted before finish
            // still run.
            if (shared->stopping && shared->jobs.empty()) break;
        }
        DWORD wait = INFINITE;
        if (shared->tickMs != INFINITE) {
            ULONGLONG now = GetTickCount64();
            if (now >= nextTick) {
                shared->tick();
                nextTick = now + shared->tickMs;
            }
            // With tickMs 100, nextTick 1000 and now 940, the wait is 60 ms.
            wait = static_cast<DWORD>(nextTick - now > shared->tickMs ? shared->tickMs : nextTick - now);
        }
        // Wakes on the event, on input or on the timeout; the messages then dispatched keep a
        // single-threaded apartment's COM calls moving.
        MsgWaitForMultipleObjectsEx(1, &shared->wake, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // Balances only a CoInitializeEx that succeeded.
    if (SUCCEEDED(com)) CoUninitialize();
    SetEvent(shared->done);
}

} // namespace atb::win
