// Readiness by PeekNamedPipe for a pipe, always for files and devices; reads by ReadFile.
#include "platform/windows/stdin_bytes.h"

namespace atb::win {

StdinBytes::StdinBytes(HANDLE in) : in_(in), type_(FILE_TYPE_UNKNOWN)
{
    if (in_ == nullptr || in_ == INVALID_HANDLE_VALUE)
        markEnded();
    else
        type_ = GetFileType(in_);
}

// Files and devices such as NUL never keep a reader waiting; a pipe does
// until its writer writes or goes away.
bool StdinBytes::readReady()
{
    if (type_ != FILE_TYPE_PIPE) return true;
    DWORD available = 0;
    if (!PeekNamedPipe(in_, nullptr, 0, nullptr, &available, nullptr)) return true;  // the read tells the end
    return available > 0;
}

size_t StdinBytes::readSome(char* into, size_t size)
{
    DWORD n = 0;
    if (!ReadFile(in_, into, static_cast<DWORD>(size), &n, nullptr)) return 0;  // the end, or unreadable
    return n;
}

} // namespace atb::win
