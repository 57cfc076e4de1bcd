// A stdin that is not a console (a pipe, a file, the NUL device) as a byte
// source shared by line input and key polling, so that bytes taken by one
// are never seen by the other. Lines end at LF, CR LF or CR.
#pragma once

#include "platform/windows/line_source.h"

#include <windows.h>

#include <string>

namespace atb::win {

class StdinBytes : public LineSource {
public:
    explicit StdinBytes(HANDLE in);
    std::string readLine() override;
    // The bytes that have already arrived (one buffer at most), without
    // waiting.
    std::string takeAvailable();
    bool atEnd() const { return eof_ && next_ == end_; }

private:
    bool fill(bool wait);
    bool ready();

    HANDLE in_;
    DWORD type_;
    char buffer_[4096];
    size_t next_ = 0, end_ = 0;
    bool eof_ = false;
    bool pendingLf_ = false;  // a CR ended the last line; an LF right after it belongs to it
};

} // namespace atb::win
