// A stdin that is no terminal or console, as bytes shared by line input and
// key polling, so that bytes taken by one are never seen by the other. Each
// system supplies the two reads; lines end at LF, CR LF or CR.
#pragma once

#include "platform/portable/line_input.h"

#include <cstddef>
#include <string>

namespace atb {

class ByteInput : public LineInput {
public:
    // Reads one line, blocking. At the end of input it gives what was read,
    // possibly nothing.
    std::string readLine() override;
    // Takes bytes that have already arrived (one buffer at most), without
    // waiting.
    std::string takeAvailable();
    bool atEnd() const { return eof_ && next_ == end_; }

protected:
    // Whether a read would return at once (with bytes or with the end).
    virtual bool readReady() = 0;
    // Reads up to size bytes, waiting for some; 0 at the end of input or
    // when it cannot be read at all.
    virtual size_t readSome(char* into, size_t size) = 0;
    void markEnded() { eof_ = true; }

private:
    bool fill(bool wait);
    char buffer_[4096];
    size_t next_ = 0, end_ = 0;
    bool eof_ = false;
    bool pendingLf_ = false;  // a CR ended the last line; an LF right after it belongs to it
};

} // namespace atb
