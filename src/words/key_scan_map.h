// VKEY's map from Windows virtual-key codes to the keyboard's scan codes;
// -1 where a code names no key.
#pragma once

#include "platform/scan_codes.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace atb {

constexpr std::array<int16_t, 256> makeKeyScanMap()
{
    std::array<int16_t, 256> m{};
    m.fill(-1);
    struct Entry {
        int vk;
        int32_t scan;
    };
    constexpr Entry Fixed[] = {
        {8, scan::Backspace},   {9, scan::Tab},           {13, scan::Enter},        {16, scan::Shift},
        {17, scan::Ctrl},       {18, scan::Alt},          {19, scan::Pause},        {20, scan::CapsLock},
        {27, scan::Esc},        {32, scan::Space},        {33, scan::PageUp},       {34, scan::PageDown},
        {35, scan::End},        {36, scan::Home},         {37, scan::Left},         {38, scan::Up},
        {39, scan::Right},      {40, scan::Down},         {45, scan::Insert},       {46, scan::Delete},
        {106, scan::KeypadStar}, {107, scan::KeypadPlus}, {109, scan::KeypadMinus}, {110, scan::KeypadPeriod},
        {111, scan::KeypadSlash}, {144, scan::NumLock},   {145, scan::ScrollLock},  {187, scan::Semicolon},
        {188, scan::Comma},     {190, scan::Period},      {191, scan::Slash},       {219, scan::LeftBracket},
        {221, scan::RightBracket},
    };
    for (const Entry& e : Fixed) m[static_cast<size_t>(e.vk)] = static_cast<int16_t>(e.scan);
    for (int d = 0; d <= 9; ++d) m[static_cast<size_t>(48 + d)] = static_cast<int16_t>(scan::digit(d));
    for (int i = 0; i < 26; ++i) m[static_cast<size_t>(65 + i)] = static_cast<int16_t>(scan::Letters[i]);
    for (int i = 0; i < 10; ++i) m[static_cast<size_t>(96 + i)] = static_cast<int16_t>(scan::Keypad[i]);
    for (int i = 1; i <= 12; ++i) m[static_cast<size_t>(111 + i)] = static_cast<int16_t>(scan::function(i));
    return m;
}

inline constexpr std::array<int16_t, 256> KeyScanMap = makeKeyScanMap();

} // namespace atb
