// Bytes copied into the buffer in pieces, written out when it is full; once a write has failed,
// every later print and flush throws.
#include "platform/portable/output_buffer.h"

#include "platform/platform.h"

#include <algorithm>
#include <cstring>

namespace atb {

OutputBuffer::~OutputBuffer()
{
    try {
        flush();
    } catch (const ConsoleClosed&) {
    }
}

void OutputBuffer::flush()
{
    size_t done = 0;
    while (done < used_ && !closed_) {
        size_t n = write_(buffer_ + done, used_ - done);
        if (n > 0)
            done += n;
        else
            closed_ = true;
    }
    used_ = 0;
    if (closed_) throw ConsoleClosed{};
}

void OutputBuffer::print(std::string_view bytes)
{
    if (closed_) throw ConsoleClosed{};
    while (!bytes.empty()) {
        if (used_ == sizeof buffer_) flush();
        size_t k = std::min(bytes.size(), sizeof buffer_ - used_);
        std::memcpy(buffer_ + used_, bytes.data(), k);
        used_ += k;
        bytes.remove_prefix(k);
    }
}

} // namespace atb
