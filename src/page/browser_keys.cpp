// The keys of a full PC keyboard, by the browser's names and the one table
// of scan codes.
#include "page/browser_keys.h"

#include "platform/scan_codes.h"

namespace atb {

// Builds the list afresh on each call and returns it by value; page_facts writes each entry out as
// an unquoted property name with its scan code, so each name here must stay a plain identifier.
std::vector<BrowserKey> browserKeys()
{
    // The keys whose names follow no pattern, 46 of them, each with its code from the one scan
    // table.
    std::vector<BrowserKey> keys = {
        {"Escape", scan::Esc},
        {"Minus", scan::Minus},
        {"Equal", scan::Equals},
        {"Backspace", scan::Backspace},
        {"Tab", scan::Tab},
        {"BracketLeft", scan::LeftBracket},
        {"BracketRight", scan::RightBracket},
        {"Enter", scan::Enter},
        {"ControlLeft", scan::Ctrl},
        {"Semicolon", scan::Semicolon},
        {"Quote", scan::Quote},
        {"Backquote", scan::Grave},
        {"ShiftLeft", scan::Shift},
        {"Backslash", scan::Backslash},
        {"Comma", scan::Comma},
        {"Period", scan::Period},
        {"Slash", scan::Slash},
        {"ShiftRight", scan::RightShift},
        {"NumpadMultiply", scan::KeypadStar},
        {"AltLeft", scan::Alt},
        {"Space", scan::Space},
        {"CapsLock", scan::CapsLock},
        {"NumLock", scan::NumLock},
        {"ScrollLock", scan::ScrollLock},
        {"NumpadSubtract", scan::KeypadMinus},
        {"NumpadAdd", scan::KeypadPlus},
        {"NumpadDecimal", scan::KeypadPeriod},
        {"IntlBackslash", scan::Oem102},
        {"NumpadEnter", scan::KeypadEnter},
        {"ControlRight", scan::RightCtrl},
        {"NumpadDivide", scan::KeypadSlash},
        {"AltRight", scan::RightAlt},
        {"Pause", scan::Pause},
        {"Home", scan::Home},
        {"ArrowUp", scan::Up},
        {"PageUp", scan::PageUp},
        {"ArrowLeft", scan::Left},
        {"ArrowRight", scan::Right},
        {"End", scan::End},
        {"ArrowDown", scan::Down},
        {"PageDown", scan::PageDown},
        {"Insert", scan::Insert},
        {"Delete", scan::Delete},
        {"MetaLeft", scan::LeftWindows},
        {"MetaRight", scan::RightWindows},
        {"ContextMenu", scan::Apps},
    };
    // Digit and keypad keys are interleaved (Digit0, Numpad0, Digit1 and so on), giving 20
    // entries, with Keypad indexed by the digit.
    for (int d = 0; d <= 9; ++d) {
        keys.push_back({"Digit" + std::to_string(d), scan::digit(d)});
        keys.push_back({"Numpad" + std::to_string(d), scan::Keypad[d]});
    }
    // 'A' + i names KeyA to KeyZ, taking the letters as consecutive codes as in ASCII; Letters is
    // read at indexes 0 to 25.
    for (int i = 0; i < 26; ++i) keys.push_back({std::string("Key") + static_cast<char>('A' + i), scan::Letters[i]});
    // F1 to F12, with function given the 1-based number.
    for (int n = 1; n <= 12; ++n) keys.push_back({"F" + std::to_string(n), scan::function(n)});
    // 46 named keys, 20 digit and keypad keys, 26 letters and 12 function keys make 104 entries.
    return keys;
}

} // namespace atb
