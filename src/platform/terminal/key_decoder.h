// Bytes from a terminal turned into key events by scan code: plain bytes,
// the escape sequences of cursor and function keys, and the events of the
// kitty keyboard protocol (press, repeat, release). Replies to queries and
// sequences it does not know are skipped whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace atb {

// A lone Esc is told from the start of a sequence by the silence after it.
constexpr int EscTimeoutMs = 50;

struct KeyEvent {
    enum Type : uint8_t { Press = 1, Repeat = 2, Release = 3 };
    static constexpr uint8_t Shift = 1, Alt = 2, Ctrl = 4;
    int32_t scan = 0;
    Type type = Press;
    uint8_t mods = 0;     // Shift | Alt | Ctrl as reported or inferred
    bool explicitType = false;  // the terminal reports releases for this key
};

class KeyDecoder {
public:
    // With the kitty flags pushed, every key sequence is a true event: one
    // without an event type (kitty sends a plain arrow's first press as
    // "CSI D") is a press, and the key stays down until its release.
    void setKitty(bool on) { kitty_ = on; }
    // Forgets an unfinished sequence.
    void reset() { held_.clear(); }
    // True once since a reply to the kitty flags query was skipped.
    bool takeKittyReply()
    {
        bool seen = kittyReplySeen_;
        kittyReplySeen_ = false;
        return seen;
    }
    // Decodes what is complete; an unfinished sequence waits for more bytes.
    void feed(std::string_view bytes, std::vector<KeyEvent>& out);
    // True while an escape sequence is unfinished.
    bool pending() const { return !held_.empty(); }
    // No more bytes came in time: a lone Esc is the Esc key.
    void timeout(std::vector<KeyEvent>& out);

private:
    // Decodes one item at the front of s; 0 when it is unfinished.
    size_t decodeOne(std::string_view s, std::vector<KeyEvent>& out);
    size_t decodeCsi(std::string_view s, std::vector<KeyEvent>& out);
    std::string held_;
    bool kitty_ = false;
    bool kittyReplySeen_ = false;
};

} // namespace atb
