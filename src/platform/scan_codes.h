// The keyboard's scan codes, as DirectInput numbers them (the PC keyboard's
// make code, 128 added for the extended keys): the one table of them that
// every keyboard backend, the words' key map and the page (its facts.js)
// share. Oem102 is the key beside the left Shift on ISO keyboards.
#pragma once

#include <cstdint>

namespace atb::scan {

// Every scan code is below Count: the size of a table by scan code.
constexpr int32_t Count = 256;

constexpr int32_t Esc = 1, Minus = 12, Equals = 13, Backspace = 14, Tab = 15, LeftBracket = 26, RightBracket = 27,
                  Enter = 28, Ctrl = 29, Semicolon = 39, Quote = 40, Grave = 41, Shift = 42, Backslash = 43,
                  Comma = 51, Period = 52, Slash = 53, RightShift = 54, KeypadStar = 55, Alt = 56, Space = 57,
                  CapsLock = 58, F1 = 59, NumLock = 69, ScrollLock = 70, KeypadMinus = 74, KeypadPlus = 78,
                  KeypadPeriod = 83, Oem102 = 86, F11 = 87, F12 = 88, KeypadEnter = 156,
                  RightCtrl = 157, KeypadSlash = 181, RightAlt = 184, Pause = 197, Home = 199, Up = 200,
                  PageUp = 201, Left = 203, Right = 205, End = 207, Down = 208, PageDown = 209, Insert = 210,
                  Delete = 211, LeftWindows = 219, RightWindows = 220, Apps = 221;

// A to Z.
constexpr int32_t Letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
// The keypad's 0 to 9.
constexpr int32_t Keypad[10] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};

// The digit keys 0 to 9 of the main keyboard.
constexpr int32_t digit(int d) { return d == 0 ? 11 : d + 1; }
// F1 to F12.
constexpr int32_t function(int n) { return n <= 10 ? F1 + n - 1 : (n == 11 ? F11 : F12); }

// The key that types an ASCII byte, with Shift when that byte is typed
// shifted (US layout); -1 for none.
constexpr int32_t ofAscii(uint8_t b, bool& shifted)
{
    shifted = false;
    if (b >= 'a' && b <= 'z') return Letters[b - 'a'];
    if (b >= 'A' && b <= 'Z') {
        shifted = true;
        return Letters[b - 'A'];
    }
    if (b >= '0' && b <= '9') return digit(b - '0');
    constexpr char ShiftedDigits[] = ")!@#$%^&*(";
    for (int i = 0; i < 10; ++i)
        if (b == static_cast<uint8_t>(ShiftedDigits[i])) {
            shifted = true;
            return digit(i);
        }
    struct Pair {
        char plain, shift;
        int32_t scan;
    };
    constexpr Pair Others[] = {{'-', '_', Minus},        {'=', '+', Equals}, {'[', '{', LeftBracket},
                               {']', '}', RightBracket}, {';', ':', Semicolon}, {'\'', '"', Quote},
                               {'`', '~', Grave},        {'\\', '|', Backslash}, {',', '<', Comma},
                               {'.', '>', Period},       {'/', '?', Slash}};
    for (const Pair& p : Others) {
        if (b == static_cast<uint8_t>(p.plain)) return p.scan;
        if (b == static_cast<uint8_t>(p.shift)) {
            shifted = true;
            return p.scan;
        }
    }
    switch (b) {
    case ' ': return Space;
    case '\r':
    case '\n': return Enter;
    case 27: return Esc;
    case '\t': return Tab;
    case 8:
    case 127: return Backspace;
    default: return -1;
    }
}

} // namespace atb::scan
