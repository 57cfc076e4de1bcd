// Bytes cut into the characters of their encoding, UTF-8 or code page 932,
// for a console to show or a line editor to keep: a character split across
// writes (a lead byte from one PUTC, its trail from the next) or reads waits
// for its rest.
#pragma once

#include "platform/portable/utf8.h"

#include <cstddef>
#include <string_view>

namespace atb {

class CharSplitter {
public:
    enum class Piece {
        Control,  // a byte below 0x20, or 0x7F
        Char,     // an ASCII byte, or a whole UTF-8 character
        Cp932,    // a code page 932 byte of 0x80 and up, alone or a lead with its trail
        Invalid,  // no character: a byte that begins none, or one cut short
    };

    bool cp932() const { return cp932_; }
    // Chooses the encoding of everything from now on.
    void setCp932(bool on)
    {
        cp932_ = on;
        pendingLen_ = need_ = 0;
    }

    // Whether b is the next byte of a character whose bytes are still coming.
    bool continues(unsigned char b) const
    {
        return pendingLen_ > 0 && (cp932_ ? isCp932Trail(b) : utf8::continues(pending_, pendingLen_, b));
    }
    // Forgets a character whose bytes are still coming.
    void drop() { pendingLen_ = 0; }

    // Feeds one byte; calls emit(piece, bytes) for each piece it ends (a
    // character cut short, then the byte that cut it).
    template <class Emit>
    void feed(unsigned char b, Emit&& emit)
    {
        if (pendingLen_ > 0) {
            if (continues(b)) {
                pending_[pendingLen_++] = b;
                if (pendingLen_ == need_) {
                    pendingLen_ = 0;
                    emit(cp932_ ? Piece::Cp932 : Piece::Char, std::string_view(reinterpret_cast<char*>(pending_), need_));
                }
                return;
            }
            pendingLen_ = 0;
            emit(Piece::Invalid, std::string_view());
        }
        const std::string_view one(reinterpret_cast<const char*>(&b), 1);
        if (b < 0x20 || b == 0x7F) {
            emit(Piece::Control, one);
        } else if (b < 0x80) {
            emit(Piece::Char, one);
        } else if ((need_ = cp932_ ? (isCp932Lead(b) ? 2 : 1) : utf8::sequenceLength(b)) >= 2) {
            pending_[0] = b;
            pendingLen_ = 1;
        } else {
            emit(cp932_ ? Piece::Cp932 : Piece::Invalid, one);
        }
    }

private:
    static bool isCp932Lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
    static bool isCp932Trail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

    bool cp932_ = false;
    unsigned char pending_[4] = {};
    size_t pendingLen_ = 0, need_ = 0;
};

} // namespace atb
