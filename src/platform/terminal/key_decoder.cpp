// The decoder's tables (keys by CSI number, by final letter, by kitty key number) and its reading
// of one item at a time from the bytes held; Esc before a key adds Alt.
#include "platform/terminal/key_decoder.h"

#include "platform/scan_codes.h"

namespace atb {

namespace {

// Scan codes of the CSI n ~ keys, by n.
int32_t tildeKey(int n)
{
    switch (n) {
    case 1:
    case 7: return scan::Home;
    case 2: return scan::Insert;
    case 3: return scan::Delete;
    case 4:
    case 8: return scan::End;
    case 5: return scan::PageUp;
    case 6: return scan::PageDown;
    case 11: case 12: case 13: case 14: case 15: return scan::function(n - 10);  // F1 to F5
    case 17: case 18: case 19: case 20: case 21: return scan::function(n - 11);  // F6 to F10
    case 23: return scan::F11;
    case 24: return scan::F12;
    default: return -1;
    }
}

// Scan codes of the keys that end in a letter: CSI x and SS3 x.
int32_t letterKey(char final)
{
    switch (final) {
    case 'A': return scan::Up;
    case 'B': return scan::Down;
    case 'C': return scan::Right;
    case 'D': return scan::Left;
    case 'H': return scan::Home;
    case 'F': return scan::End;
    case 'P': return scan::function(1);
    case 'Q': return scan::function(2);
    case 'R': return scan::function(3);
    case 'S': return scan::function(4);
    default: return -1;
    }
}

// Scan codes of kitty key numbers: the Unicode key and the private-use keys.
int32_t kittyKey(int code)
{
    switch (code) {
    case 27: return scan::Esc;
    case 13: return scan::Enter;
    case 9: return scan::Tab;
    case 127:
    case 8: return scan::Backspace;
    case 57358: return scan::CapsLock;
    case 57359: return scan::ScrollLock;
    case 57360: return scan::NumLock;
    case 57362: return scan::Pause;
    case 57409: return scan::KeypadPeriod;
    case 57410: return scan::KeypadSlash;
    case 57411: return scan::KeypadStar;
    case 57412: return scan::KeypadMinus;
    case 57413: return scan::KeypadPlus;
    case 57414: return scan::KeypadEnter;
    case 57441: return scan::Shift;
    case 57442: return scan::Ctrl;
    case 57443: return scan::Alt;
    case 57447: return scan::RightShift;
    case 57448: return scan::RightCtrl;
    case 57449: return scan::RightAlt;
    default: break;
    }
    if (code >= 57399 && code <= 57408) {  // keypad 0 to 9
        return scan::Keypad[code - 57399];
    }
    if (code > 0 && code < 128) {
        bool shifted = false;
        return scan::ofAscii(static_cast<uint8_t>(code), shifted);
    }
    return -1;
}

// The first of a parameter's colon-separated fields, and the second if any.
void fields(std::string_view p, int& first, int& second)
{
    first = 0;
    second = 0;
    int* f = &first;
    bool any = false;
    for (char ch : p) {
        if (ch == ':') {
            if (f == &second) break;
            f = &second;
        } else if (ch >= '0' && ch <= '9') {
            if (*f < 1000000) *f = *f * 10 + (ch - '0');
            any = true;
        }
    }
    if (!any) first = 0;
}

void push(std::vector<KeyEvent>& out, int32_t scan, uint8_t mods, int type = KeyEvent::Press,
          bool explicitType = false)
{
    if (scan < 0) return;
    KeyEvent e;
    e.scan = scan;
    e.mods = mods;
    e.type = type == 2 ? KeyEvent::Repeat : type == 3 ? KeyEvent::Release : KeyEvent::Press;
    e.explicitType = explicitType;
    out.push_back(e);
}

} // namespace

void KeyDecoder::feed(std::string_view bytes, std::vector<KeyEvent>& out)
{
    held_.append(bytes);
    std::string_view s = held_;
    size_t used = 0;
    while (used < s.size()) {
        size_t n = decodeOne(s.substr(used), out);
        if (n == 0) break;
        used += n;
    }
    held_.erase(0, used);
    if (held_.size() > 64) held_.clear();  // no sequence is this long: noise
}

void KeyDecoder::timeout(std::vector<KeyEvent>& out)
{
    if (held_.empty()) return;
    // Only a lone Esc or Esc [ / Esc O can wait; they were keys of their own.
    std::string rest = held_.substr(1);
    held_.clear();
    push(out, scan::Esc, 0);
    if (!rest.empty()) feed(rest, out);
    if (!held_.empty()) held_.clear();
}

size_t KeyDecoder::decodeOne(std::string_view s, std::vector<KeyEvent>& out)
{
    uint8_t b = static_cast<uint8_t>(s[0]);
    if (b == 27) {
        if (s.size() < 2) return 0;
        uint8_t c = static_cast<uint8_t>(s[1]);
        if (c == '[') return decodeCsi(s, out);
        if (c == 'O') {
            if (s.size() < 3) return 0;
            push(out, letterKey(s[2]), 0, KeyEvent::Press, kitty_);
            return 3;
        }
        if (c == 27) {  // Esc typed twice: the first stands alone
            push(out, scan::Esc, 0);
            return 1;
        }
        // Esc before a byte: that key with Alt.
        size_t before = out.size();
        size_t n = decodeOne(s.substr(1), out);
        if (n == 0) return 0;
        if (out.size() > before) out.back().mods |= KeyEvent::Alt;
        return n + 1;
    }
    if (b >= 0x80) return 1;  // text beyond ASCII types no key of the map
    bool shifted = false;
    int32_t scan = scan::ofAscii(b, shifted);
    if (scan >= 0) {
        push(out, scan, shifted ? KeyEvent::Shift : 0);
    } else if (b == 0) {
        push(out, scan::Space, KeyEvent::Ctrl);
    } else if (b >= 1 && b <= 26) {
        push(out, scan::Letters[b - 1], KeyEvent::Ctrl);
    }
    return 1;
}

// CSI params final: kitty events (final u), keys ending in ~ or a letter, and
// the linux console's F1 to F5 (CSI [ A to E).
size_t KeyDecoder::decodeCsi(std::string_view s, std::vector<KeyEvent>& out)
{
    size_t i = 2;
    if (i < s.size() && s[i] == '[') {
        if (s.size() < 4) return 0;
        char f = s[3];
        if (f >= 'A' && f <= 'E') push(out, scan::function(f - 'A' + 1), 0, KeyEvent::Press, kitty_);
        return 4;
    }
    bool privateReply = i < s.size() && (s[i] == '?' || s[i] == '>' || s[i] == '<' || s[i] == '=');
    size_t start = i;
    while (i < s.size() && static_cast<uint8_t>(s[i]) >= 0x20 && static_cast<uint8_t>(s[i]) <= 0x3F) ++i;
    if (i >= s.size()) return 0;
    char final = s[i];
    size_t length = i + 1;
    // The kitty flags' reply, "CSI ? flags u", came after start-up stopped waiting for it.
    if (privateReply && s[start] == '?' && final == 'u') kittyReplySeen_ = true;
    if (privateReply || static_cast<uint8_t>(final) < 0x40 || static_cast<uint8_t>(final) > 0x7E)
        return length;

    // Split the parameters at ';'.
    std::string_view params = s.substr(start, i - start);
    std::string_view p[3];
    int count = 0;
    for (size_t from = 0; count < 3;) {
        size_t semi = params.find(';', from);
        p[count++] = params.substr(from, semi == std::string_view::npos ? semi : semi - from);
        if (semi == std::string_view::npos) break;
        from = semi + 1;
    }
    int code = 0, alternate = 0, modsField = 0, type = 0;
    fields(p[0], code, alternate);
    if (count > 1) fields(p[1], modsField, type);
    uint8_t mods = modsField > 1 ? static_cast<uint8_t>((modsField - 1) & 7) : 0;
    bool explicitType = kitty_ || type != 0 || final == 'u';
    if (type == 0) type = 1;

    int32_t scan = -1;
    if (final == 'u') {
        scan = kittyKey(code);
        if (scan == scan::Ctrl || scan == scan::RightCtrl) mods &= static_cast<uint8_t>(~KeyEvent::Ctrl);
        if (scan == scan::Shift || scan == scan::RightShift) mods &= static_cast<uint8_t>(~KeyEvent::Shift);
        if (scan == scan::Alt || scan == scan::RightAlt) mods &= static_cast<uint8_t>(~KeyEvent::Alt);
    } else if (final == '~') {
        scan = tildeKey(code);
    } else if (final == 'Z') {
        scan = scan::Tab;
        mods |= KeyEvent::Shift;
    } else {
        scan = letterKey(final);
    }
    push(out, scan, mods, type, explicitType);
    return length;
}

} // namespace atb
