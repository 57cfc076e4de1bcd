// The program's output on its way to a pipe or a file: kept until a flush or
// a full buffer, then written whole. A write that fails (a closed pipe, a
// full disk) ends the run through ConsoleClosed, as closing a console would.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace atb {

class OutputBuffer {
public:
    // Writes some of the bytes; gives how many, 0 when no more can be written.
    using Writer = std::function<size_t(const char* bytes, size_t size)>;

    explicit OutputBuffer(Writer write) : write_(std::move(write)) {}
    ~OutputBuffer();  // flushes what is left, quietly
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void print(std::string_view bytes);
    void flush();

private:
    Writer write_;
    bool closed_ = false;
    size_t used_ = 0;
    char buffer_[1 << 16];
};

} // namespace atb
