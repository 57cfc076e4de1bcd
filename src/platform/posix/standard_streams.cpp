// The copies made with F_DUPFD_CLOEXEC at 20 and above, out of the way of the low numbers that
// libraries open and close.
#include "platform/posix/standard_streams.h"

#include "platform/portable/message_line.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace atb {

namespace {

// Well above the low numbers that libraries open and close on their own.
constexpr int FirstPrivate = 20;

int privateCopy(int fd) { return ::fcntl(fd, F_DUPFD_CLOEXEC, FirstPrivate); }

} // namespace

StandardStreams::StandardStreams() : in_(privateCopy(0)), out_(privateCopy(1)), err_(privateCopy(2)) {}

StandardStreams::~StandardStreams()
{
    for (int fd : {in_, out_, err_})
        if (fd >= 0) ::close(fd);
}

void StandardStreams::notice(std::string_view text) const
{
    std::string line(text);
    showControlsAsQuestionMarks(line);
    line += '\n';
    const char* p = line.data();
    size_t left = line.size();
    while (left > 0) {
        size_t n = writeSome(err_, p, left);
        if (n == 0) return;
        p += n;
        left -= n;
    }
}

size_t StandardStreams::writeSome(int fd, const char* bytes, size_t size)
{
    while (fd >= 0) {
        ssize_t n = ::write(fd, bytes, size);
        if (n > 0) return static_cast<size_t>(n);
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    return 0;
}

} // namespace atb
