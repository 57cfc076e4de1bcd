/*
 * Turns bytes written to the console into UTF-8 for the terminal, reading them as UTF-8 or as
 * CP932 depending on setCp932. Bytes are handled one at a time, and the start of a multibyte
 * character waits in pending_ until it completes, even across convert calls. Controls the console
 * does not act on, C1 controls and malformed bytes all become U+FFFD. CP932 characters go through
 * a single iconv converter that is reset after each one.
 */
#include "platform/terminal/display_text.h"

#include "platform/portable/utf8.h"

#include <iconv.h>

namespace atb {

namespace {

const char Replacement[] = "\xEF\xBF\xBD";  // U+FFFD

bool isCp932Lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isCp932Trail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// C1 controls, which some terminals would act on.
bool isC1(std::string_view utf8)
{
    return utf8.size() == 2 && static_cast<unsigned char>(utf8[0]) == 0xC2 &&
           static_cast<unsigned char>(utf8[1]) <= 0x9F;
}

} // namespace

// If iconv_open fails, converter_ holds (iconv_t)-1, and every CP932 character above ASCII then
// becomes U+FFFD.
DisplayText::DisplayText() : converter_(reinterpret_cast<void*>(iconv_open("UTF-8", "CP932"))) {}

DisplayText::~DisplayText()
{
    if (converter_ != reinterpret_cast<void*>(-1)) iconv_close(static_cast<iconv_t>(converter_));
}

bool DisplayText::isUtf8(std::string_view bytes) { return utf8::isValid(bytes); }

void DisplayText::setCp932(bool on)
{
    cp932_ = on;
    // Switching encodings drops a half-read character without writing anything for it.
    pendingLen_ = need_ = 0;
}

void DisplayText::convert(std::string_view bytes, std::string& out)
{
    for (char ch : bytes) byte(static_cast<unsigned char>(ch), out);
}

void DisplayText::byte(unsigned char b, std::string& out)
{
    if (cp932_)
        cp932Byte(b, out);
    else
        utf8Byte(b, out);
}

// The controls the console acts on; any other is shown, never obeyed.
void DisplayText::control(unsigned char b, std::string& out)
{
    switch (b) {
    case 0: break;
    // A newline is written as CR LF so the cursor also goes back to the start of the line.
    case '\n': out += "\r\n"; break;
    case 7:
    case 8:
    case '\t':
    case '\r': out += static_cast<char>(b); break;
    default: out += Replacement;
    }
}

void DisplayText::utf8Byte(unsigned char b, std::string& out)
{
    if (pendingLen_ > 0) {
        // Once pendingLen_ reaches need_, the whole sequence is written, so C3 A9 comes out as é,
        // while C2 85, a C1 control, comes out as U+FFFD.
        if (utf8::continues(pending_, pendingLen_, b)) {
            pending_[pendingLen_++] = b;
            if (pendingLen_ == need_) {
                std::string_view ch(reinterpret_cast<char*>(pending_), pendingLen_);
                if (isC1(ch))
                    out += Replacement;
                else
                    out.append(ch);
                pendingLen_ = 0;
            }
            return;
        }
        out += Replacement;  // a character cut short; the byte starts afresh
        pendingLen_ = 0;
    }
    // After a character is cut short, the byte that broke it is read here as a new one.
    if (b < 0x20 || b == 0x7F) {
        control(b, out);
    } else if (b < 0x80) {
        out += static_cast<char>(b);
    } else if ((need_ = utf8::sequenceLength(b)) >= 2) {
        pending_[0] = b;
        pendingLen_ = 1;
    } else {
        out += Replacement;
    }
}

void DisplayText::cp932Byte(unsigned char b, std::string& out)
{
    if (pendingLen_ > 0) {
        // With a lead byte held, a valid trail forms a pair for iconv, so 82 A0 converts as one
        // character. Otherwise the lead becomes U+FFFD and b is read afresh, so 82 0A gives U+FFFD
        // and then CR LF.
        pendingLen_ = 0;
        if (isCp932Trail(b)) {
            const char pair[2] = {static_cast<char>(pending_[0]), static_cast<char>(b)};
            fromCp932(pair, 2, out);
            return;
        }
        out += Replacement;  // a lead byte without its trail
    }
    if (b < 0x20 || b == 0x7F) {
        control(b, out);
    } else if (b < 0x80) {
        out += static_cast<char>(b);
    } else if (isCp932Lead(b)) {
        pending_[0] = b;
        pendingLen_ = 1;
    } else {
        // High bytes that are not leads, such as the half-width katakana range A1 to DF, are
        // converted on their own.
        const char single = static_cast<char>(b);
        fromCp932(&single, 1, out);
    }
}

void DisplayText::fromCp932(const char* bytes, size_t n, std::string& out)
{
    char buffer[16];
    char* in = const_cast<char*>(bytes);
    char* to = buffer;
    size_t inLeft = n, outLeft = sizeof buffer;
    iconv_t cd = static_cast<iconv_t>(converter_);
    bool ok = cd != reinterpret_cast<iconv_t>(-1) && iconv(cd, &in, &inLeft, &to, &outLeft) != static_cast<size_t>(-1) &&
              inLeft == 0;
    // Resetting after every call, whether or not it succeeded, keeps any shift state from one
    // character out of the next.
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string_view done(buffer, static_cast<size_t>(to - buffer));
    // U+FFFD is written when iconv fails, leaves input unread, produces nothing, or produces a C0
    // or C1 control.
    if (!ok || done.empty() || isC1(done) || static_cast<unsigned char>(done[0]) < 0x20)
        out += Replacement;
    else
        out.append(done);
}

} // namespace atb
