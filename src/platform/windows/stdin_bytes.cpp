#include "platform/windows/stdin_bytes.h"

namespace atb::win {

StdinBytes::StdinBytes(HANDLE in) : in_(in), type_(FILE_TYPE_UNKNOWN)
{
    if (in_ == nullptr || in_ == INVALID_HANDLE_VALUE)
        eof_ = true;
    else
        type_ = GetFileType(in_);
}

// Whether a read would return at once. Files and devices such as NUL never
// keep a reader waiting; a pipe does until its writer writes or goes away.
bool StdinBytes::ready()
{
    if (type_ != FILE_TYPE_PIPE) return true;
    DWORD available = 0;
    if (!PeekNamedPipe(in_, nullptr, 0, nullptr, &available, nullptr)) return true;  // the read tells the end
    return available > 0;
}

bool StdinBytes::fill(bool wait)
{
    if (next_ < end_) return true;
    if (eof_) return false;
    if (!wait && !ready()) return false;
    DWORD n = 0;
    if (!ReadFile(in_, buffer_, sizeof buffer_, &n, nullptr) || n == 0) {
        eof_ = true;  // the end, or an input that cannot be read at all
        return false;
    }
    next_ = 0;
    end_ = n;
    return true;
}

std::string StdinBytes::readLine()
{
    std::string line;
    while (fill(true)) {
        // Input without line ends (an endless device) still gives lines and
        // cannot fill the memory.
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

std::string StdinBytes::takeAvailable()
{
    // One buffer at most: a source that is never empty must not keep a key
    // snapshot from ending.
    std::string bytes;
    if (fill(false)) {
        bytes.assign(buffer_ + next_, end_ - next_);
        next_ = end_;
    }
    return bytes;
}

} // namespace atb::win
