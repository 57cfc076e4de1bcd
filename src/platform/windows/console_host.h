// The Win32 console a run is attached to: its handles, what it was like when
// the run began, the lock that every write and change to it is made under,
// and its restore on every way out. The restore gives back the text
// attribute, the cursor's visibility and size, and the input and output
// modes; it runs when the host is destroyed at the end of a run, and on
// Ctrl-C, Ctrl-Break and the console window being closed, which then end
// the process with status 0.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>

namespace atb::win {

class ConsoleHost {
public:
    ConsoleHost();
    ~ConsoleHost();
    ConsoleHost(const ConsoleHost&) = delete;
    ConsoleHost& operator=(const ConsoleHost&) = delete;

    HANDLE in() const { return in_; }
    HANDLE out() const { return out_; }
    HANDLE err() const { return err_; }
    bool inputIsConsole() const { return inConsole_; }
    bool outputIsConsole() const { return outConsole_; }

    // Held for every write to the console and every change of it. Once the
    // console has been restored nothing may change it any more.
    std::timed_mutex& lock() { return lock_; }
    bool restored() const { return restored_; }

    // Keys have been polled: from now on a line input first drops the
    // keystrokes that polling left unread, and so does the restore.
    void notePolled() { polled_ = true; }
    bool polled() const { return polled_; }

    // Gives the console back as it was found. Safe to call more than once.
    void restore();

private:
    static BOOL WINAPI onControl(DWORD event);
    void endOnControl();
    void restoreHolding();

    HANDLE in_, out_, err_;
    bool inConsole_ = false, outConsole_ = false;
    DWORD savedInMode_ = 0, savedOutMode_ = 0;
    WORD savedAttribute_ = 7;
    CONSOLE_CURSOR_INFO savedCursor_{25, TRUE};
    std::timed_mutex lock_;
    bool restored_ = false;  // under lock_
    std::atomic<bool> polled_{false};
};

} // namespace atb::win
