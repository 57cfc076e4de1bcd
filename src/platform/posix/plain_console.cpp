/*
 * A console for a stdout that is no terminal: text gathers in an OutputBuffer whose writer calls
 * write(2) on the given descriptor and tries again after a signal. The buffer reaches the
 * descriptor at each line's end, before each input line and at flush. Input lines come from the
 * shared ByteInput, and screen control does nothing.
 */
#include "platform/posix/plain_console.h"

#include <cerrno>
#include <unistd.h>

namespace atb {

namespace {

size_t writeSome(int fd, const char* bytes, size_t size)
{
    for (;;) {
        ssize_t n = ::write(fd, bytes, size);
        if (n > 0) return static_cast<size_t>(n);
        if (n < 0 && errno == EINTR) continue;
        return 0;
    }
}

} // namespace

PlainConsole::PlainConsole(ByteInput& input, int outFd, bool inputIsTerminal)
    : input_(input), inputIsTerminal_(inputIsTerminal),
      out_([outFd](const char* bytes, size_t size) { return writeSome(outFd, bytes, size); })
{
}

void PlainConsole::flush() { out_.flush(); }

void PlainConsole::print(std::string_view bytes) { out_.print(bytes); }

// Each line ends in "\r\n" and is flushed at once, so a reader of the pipe sees whole lines as
// they are printed.
void PlainConsole::printLine(std::string_view bytes)
{
    out_.print(bytes);
    out_.print("\r\n");
    out_.flush();
}

std::string PlainConsole::inputLine()
{
    // A prompt left by print must be out before the read can block.
    out_.flush();
    return input_.readLine();
}

void PlainConsole::waitForReturn()
{
    // From a terminal nobody would see the wait, so only the buffer is flushed; piped input gives
    // up one line, which keeps later input lines in step.
    if (inputIsTerminal_)
        out_.flush();
    else
        inputLine();
}

} // namespace atb
