// One 4096-byte buffer behind both readers; a line stops at MaxLineBytes, and polling takes at most
// one buffer's worth.
#include "platform/portable/byte_input.h"

namespace atb {

bool ByteInput::fill(bool wait)
{
    if (next_ < end_) return true;
    if (eof_) return false;
    if (!wait && !readReady()) return false;
    size_t n = readSome(buffer_, sizeof buffer_);
    if (n == 0) {
        eof_ = true;
        return false;
    }
    next_ = 0;
    end_ = n;
    return true;
}

std::string ByteInput::readLine()
{
    std::string line;
    while (fill(true)) {
        // A line never grows past MaxLineBytes: the bytes after that begin
        // the next line, so input without line ends (/dev/zero) still gives
        // lines and cannot fill the memory.
        if (line.size() >= MaxLineBytes) return line;
        char ch = buffer_[next_++];
        if (pendingLf_) {
            pendingLf_ = false;
            if (ch == '\n') continue;
        }
        if (ch == '\n') return line;
        if (ch == '\r') {
            pendingLf_ = true;
            return line;
        }
        line += ch;
    }
    return line;
}

std::string ByteInput::takeAvailable()
{
    // One buffer at most: a source that is never empty (/dev/zero, a busy
    // pipe) must not keep a key snapshot from ending.
    std::string bytes;
    if (fill(false)) {
        bytes.assign(buffer_ + next_, end_ - next_);
        next_ = end_;
    }
    return bytes;
}

} // namespace atb
