#include "platform/posix/plain_console.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace atb {

PlainConsole::~PlainConsole()
{
    try {
        flush();
    } catch (const ConsoleClosed&) {
    }
}

void PlainConsole::flush()
{
    size_t done = 0;
    while (done < used_ && !closed_) {
        ssize_t n = ::write(fd_, buffer_ + done, used_ - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            closed_ = true;
        }
    }
    used_ = 0;
    if (closed_) throw ConsoleClosed{};
}

void PlainConsole::print(std::string_view bytes)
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

void PlainConsole::printLine(std::string_view bytes)
{
    print(bytes);
    print("\r\n");
    flush();
}

std::string PlainConsole::inputLine()
{
    flush();
    return input_.readLine();
}

void PlainConsole::waitForReturn()
{
    if (inputIsTerminal_)
        flush();
    else
        inputLine();
}

} // namespace atb
