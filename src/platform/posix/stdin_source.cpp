// Readiness by a poll that does not wait, and reads again after a signal.
#include "platform/posix/stdin_source.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace atb {

bool StdinSource::readReady()
{
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

size_t StdinSource::readSome(char* into, size_t size)
{
    for (;;) {
        ssize_t n = ::read(fd_, into, size);
        if (n > 0) return static_cast<size_t>(n);
        if (n < 0 && errno == EINTR) continue;
        return 0;  // the end, or an input that cannot be read at all
    }
}

} // namespace atb
