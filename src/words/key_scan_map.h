// VKEY's keys: each Windows virtual-key code it knows, with the keyboard's
// scan code it reads and the key's name, and the map from code to scan code
// built from them (-1 where a code names no key).
#pragma once

#include "platform/scan_codes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace atb {

// Each entry pairs a virtual-key code with the scan code of the matching key and a name to show
// for it.
struct VirtualKey {
    int16_t code;  // the virtual-key code VKEY is given
    int16_t scan;
    std::string_view name;
};

// How many codes VKEY knows.
constexpr size_t VirtualKeyCount = 91;

// Adds the 33 fixed entries and then the generated runs (10 digits, 26 letters, 10 keypad digits,
// 12 function keys), for 91 in all, and sorts them by code.
constexpr std::array<VirtualKey, VirtualKeyCount> makeVirtualKeys()
{
    // Plain int for the code lets the table be written without casts; add narrows it to int16_t.
    struct Named {
        int code;
        int32_t scan;
        std::string_view name;
    };
    constexpr Named Fixed[] = {
        {8, scan::Backspace, "Backspace"},
        {9, scan::Tab, "Tab"},
        {13, scan::Enter, "Enter"},
        {16, scan::Shift, "Shift (the left one)"},
        {17, scan::Ctrl, "Ctrl (the left one)"},
        {18, scan::Alt, "Alt (the left one)"},
        {19, scan::Pause, "Pause"},
        {20, scan::CapsLock, "Caps Lock"},
        {27, scan::Esc, "Esc"},
        {32, scan::Space, "Space"},
        {33, scan::PageUp, "Page Up"},
        {34, scan::PageDown, "Page Down"},
        {35, scan::End, "End"},
        {36, scan::Home, "Home"},
        {37, scan::Left, "Left arrow"},
        {38, scan::Up, "Up arrow"},
        {39, scan::Right, "Right arrow"},
        {40, scan::Down, "Down arrow"},
        {45, scan::Insert, "Insert"},
        {46, scan::Delete, "Delete"},
        {106, scan::KeypadStar, "Keypad *"},
        {107, scan::KeypadPlus, "Keypad +"},
        {109, scan::KeypadMinus, "Keypad -"},
        {110, scan::KeypadPeriod, "Keypad ."},
        {111, scan::KeypadSlash, "Keypad /"},
        {144, scan::NumLock, "Num Lock"},
        {145, scan::ScrollLock, "Scroll Lock"},
        // The keys named by where they sit, as the scan codes are: 187 is the
        // key right of L.
        {187, scan::Semicolon, "; (; + in Japanese layouts)"},
        {188, scan::Comma, ", (comma)"},
        {190, scan::Period, ". (period)"},
        {191, scan::Slash, "/ (slash)"},
        {219, scan::LeftBracket, "[ (left bracket)"},
        {221, scan::RightBracket, "] (right bracket)"},
    };
    constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", Digits = "0123456789";
    constexpr std::string_view KeypadNames[] = {"Keypad 0", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4",
                                                "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9"};
    constexpr std::string_view FunctionNames[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                  "F7", "F8", "F9", "F10", "F11", "F12"};

    // Value-initialised, so any slot left unfilled keeps an empty name, which the last
    // static_assert catches.
    std::array<VirtualKey, VirtualKeyCount> keys{};
    size_t n = 0;
    // Writes at n and advances. In constant evaluation, a write past the array's end makes the
    // build fail rather than run.
    auto add = [&](int code, int32_t scanCode, std::string_view name) {
        keys[n++] = {static_cast<int16_t>(code), static_cast<int16_t>(scanCode), name};
    };
    for (const Named& k : Fixed) add(k.code, k.scan, k.name);
    // Codes 48..57 are the digit keys 0..9, each named by its one-character substring.
    for (int d = 0; d <= 9; ++d) add(48 + d, scan::digit(d), Digits.substr(static_cast<size_t>(d), 1));
    // Codes 65..90 are the letters A..Z.
    for (int i = 0; i < 26; ++i) add(65 + i, scan::Letters[i], Letters.substr(static_cast<size_t>(i), 1));
    // Codes 96..105 are the keypad digits.
    for (int i = 0; i < 10; ++i) add(96 + i, scan::Keypad[i], KeypadNames[i]);
    // Codes 112..123 are F1..F12, since 111+i runs with i from 1.
    for (int i = 1; i <= 12; ++i) add(111 + i, scan::function(i), FunctionNames[i - 1]);
    // The fixed codes reach 221 and sit among the generated runs, so sorting is what makes
    // VirtualKeys rise. It also puts any duplicate codes next to each other.
    std::sort(keys.begin(), keys.end(), [](const VirtualKey& a, const VirtualKey& b) { return a.code < b.code; });
    return keys;
}

// VKEY's keys, by rising code.
inline constexpr std::array<VirtualKey, VirtualKeyCount> VirtualKeys = makeVirtualKeys();

constexpr std::array<int16_t, 256> makeKeyScanMap()
{
    std::array<int16_t, 256> m{};
    // -1 marks codes that name no key, and wordVkey returns 0 for those. Every code here is at
    // most 221, so all of them fit within the 256 slots.
    m.fill(-1);
    // A repeated code would overwrite an earlier entry, but the first static_assert rules out
    // repeats.
    for (const VirtualKey& k : VirtualKeys) m[static_cast<size_t>(k.code)] = k.scan;
    return m;
}

// wordVkey checks that n is in 1..255 before indexing this map.
inline constexpr std::array<int16_t, 256> KeyScanMap = makeKeyScanMap();

// adjacent_find finds a repeat only because the sort has placed equal codes side by side.
static_assert(std::adjacent_find(VirtualKeys.begin(), VirtualKeys.end(),
                                 [](const VirtualKey& a, const VirtualKey& b) { return a.code == b.code; }) ==
                  VirtualKeys.end(),
              "a virtual-key code is named twice");
// Fails if fewer keys are added than VirtualKeyCount, since unfilled slots have empty names.
static_assert(std::none_of(VirtualKeys.begin(), VirtualKeys.end(), [](const VirtualKey& k) { return k.name.empty(); }),
              "VirtualKeyCount is more than the keys named");

} // namespace atb
