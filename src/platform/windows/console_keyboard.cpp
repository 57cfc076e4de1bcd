// Events drained by ReadConsoleInputW, at most 4096 a snapshot, after a zero wait that has Wine
// take in the terminal's keys; losing the focus lets every key up.
#include "platform/windows/console_keyboard.h"

#include "platform/scan_codes.h"

#include <chrono>

namespace atb::win {

namespace {

// Enough for any burst of typing; a queue that never empties (a key stuck
// repeating) cannot keep a snapshot from ending.
constexpr DWORD MostEventsPerSnapshot = 4096;

bool isNavigation(WORD vk)
{
    switch (vk) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE: return true;
    default: return false;
    }
}

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

int32_t ConsoleKeyboard::scanCodeOf(const KEY_EVENT_RECORD& key, bool navigationUnmarked)
{
    // Windows counts Num Lock among the enhanced keys and Pause not; for
    // DirectInput it is the other way round.
    if (key.wVirtualKeyCode == VK_NUMLOCK) return scan::NumLock;
    if (key.wVirtualKeyCode == VK_PAUSE) return scan::Pause;
    int32_t code = key.wVirtualScanCode & 0x7F;
    if (code == 0) return -1;
    bool enhanced = (key.dwControlKeyState & ENHANCED_KEY) != 0 ||
                    (navigationUnmarked && isNavigation(key.wVirtualKeyCode));
    return enhanced ? code + 128 : code;
}

bool ConsoleKeyboard::examine()
{
    host_.notePolled();
    bool ok = true;
    // Waiting on the input, even for no time, is what has Wine's console on
    // a terminal take the keys the terminal has sent into its queue; on
    // Windows it costs nothing.
    WaitForSingleObject(host_.in(), 0);
    for (DWORD taken = 0; taken < MostEventsPerSnapshot;) {
        DWORD waiting = 0;
        if (!GetNumberOfConsoleInputEvents(host_.in(), &waiting)) {
            ok = false;
            break;
        }
        if (waiting == 0) break;
        INPUT_RECORD events[64];
        DWORD got = 0;
        DWORD want = waiting < 64 ? waiting : 64;
        if (!ReadConsoleInputW(host_.in(), events, want, &got) || got == 0) {
            ok = false;
            break;
        }
        taken += got;
        for (DWORD i = 0; i < got; ++i) {
            const INPUT_RECORD& e = events[i];
            if (e.EventType == FOCUS_EVENT && !e.Event.FocusEvent.bSetFocus) {
                keys_.allUp();  // key releases go elsewhere while the focus is away
            } else if (e.EventType == KEY_EVENT) {
                int32_t code = scanCodeOf(e.Event.KeyEvent, navigationUnmarked_);
                if (code < 0) continue;
                if (e.Event.KeyEvent.bKeyDown)
                    keys_.down(code, nowMs());
                else
                    keys_.up(code);
            }
        }
    }
    // A failed snapshot reads every key up.
    if (!ok) keys_.allUp();
    keys_.look(nowMs());
    return ok;
}

} // namespace atb::win
