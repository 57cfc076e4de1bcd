// Private copies of the process's standard descriptors, taken before any
// library is loaded. Every read and write of atbasic's own goes through them,
// so a library that closes or reuses descriptors 0, 1 or 2 (libmpv's Vulkan
// probe closes 0, and the next X11 connection takes it) cannot take the
// program's input or output away.
#pragma once

#include <cstddef>
#include <string_view>

namespace atb {

class StandardStreams {
public:
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

    // The copies of descriptors 0, 1 and 2; -1 where that one was not open.
    int in() const { return in_; }
    int out() const { return out_; }
    int err() const { return err_; }

    // Writes a line to the standard error copy; control bytes in it (from a
    // file name, say) are shown as '?', so the line cannot drive a terminal.
    void notice(std::string_view line) const;
    // Writes some of the bytes to a descriptor, again after a signal; gives
    // how many, 0 when none can be written.
    static size_t writeSome(int fd, const char* bytes, size_t size);

private:
    int in_, out_, err_;
};

} // namespace atb
