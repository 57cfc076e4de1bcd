// The console set to line input with echo and processed output, and a control handler, reached
// through the program's one global, that restores it and ends the process by TerminateProcess.
#include "platform/windows/console_host.h"

#include <chrono>

namespace atb::win {

namespace {

// The console whose restore the control handler runs. The handler runs on a
// thread the system starts, with no argument: this pointer is the only way
// to reach the console from there, so it is the one global of the program.
std::atomic<ConsoleHost*> controlTarget{nullptr};

// How long a restore waits for a write in progress; the process ends on
// Ctrl-C whether or not the console takes it.
constexpr auto RestoreWait = std::chrono::milliseconds(500);

// Line input with echo, Ctrl-C as a signal rather than a key, and no mouse
// or window events in the input queue; the user's quick-edit and insert
// settings are kept.
DWORD inputMode(DWORD saved)
{
    return ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_EXTENDED_FLAGS |
           (saved & (ENABLE_QUICK_EDIT_MODE | ENABLE_INSERT_MODE));
}

// The console's normal mode: bell, backspace, tab, carriage return and line
// feed act as controls (a line feed also returns to column 0), and text
// wraps at the end of a line.
constexpr DWORD OutputMode = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT;

bool isConsole(HANDLE h)
{
    DWORD mode = 0;
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode) != 0;
}

} // namespace

ConsoleHost::ConsoleHost()
    : in_(GetStdHandle(STD_INPUT_HANDLE)), out_(GetStdHandle(STD_OUTPUT_HANDLE)), err_(GetStdHandle(STD_ERROR_HANDLE))
{
    inConsole_ = isConsole(in_);
    outConsole_ = isConsole(out_);
    if (outConsole_) {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (GetConsoleScreenBufferInfo(out_, &info)) savedAttribute_ = info.wAttributes;
        GetConsoleCursorInfo(out_, &savedCursor_);
        GetConsoleMode(out_, &savedOutMode_);
        SetConsoleMode(out_, OutputMode);
    }
    if (inConsole_) {
        GetConsoleMode(in_, &savedInMode_);
        SetConsoleMode(in_, inputMode(savedInMode_));
    }
    // Installed whether or not there is a console to restore: Ctrl-C ends
    // the run with status 0 either way. It is never removed, so a Ctrl-C
    // that comes while the run ends still finds it.
    controlTarget.store(this);
    SetConsoleCtrlHandler(&ConsoleHost::onControl, TRUE);
}

ConsoleHost::~ConsoleHost()
{
    restore();
    controlTarget.store(nullptr);
}

void ConsoleHost::restore()
{
    bool locked = lock_.try_lock_for(RestoreWait);
    restoreHolding();
    if (locked) lock_.unlock();
}

void ConsoleHost::restoreHolding()
{
    if (restored_) return;
    restored_ = true;
    if (outConsole_) {
        SetConsoleTextAttribute(out_, savedAttribute_);
        SetConsoleCursorInfo(out_, &savedCursor_);
        SetConsoleMode(out_, savedOutMode_);
    }
    if (inConsole_) {
        if (polled_) FlushConsoleInputBuffer(in_);  // keys of the game are not left to the shell
        SetConsoleMode(in_, savedInMode_);
    }
}

// The lock stays taken until the process is gone, so nothing the program
// still does can undo the restore.
void ConsoleHost::endOnControl()
{
    lock_.try_lock_for(RestoreWait);
    bool wasRestored = restored_;
    restoreHolding();
    if (outConsole_ && !wasRestored) {
        DWORD written = 0;
        WriteConsoleW(out_, L"\r\n", 2, &written, nullptr);
    }
}

BOOL WINAPI ConsoleHost::onControl(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
    if (ConsoleHost* host = controlTarget.load()) host->endOnControl();
    // Like _exit: no other thread runs on, and no library's shutdown can
    // hold the end up. Playback ends with the process.
    TerminateProcess(GetCurrentProcess(), 0);
    return TRUE;
}

} // namespace atb::win
