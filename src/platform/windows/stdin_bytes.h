// A stdin that is not a console (a pipe, a file, the NUL device), read by
// line input and key polling alike.
#pragma once

#include "platform/portable/byte_input.h"

#include <windows.h>

#include <string>

namespace atb::win {

class StdinBytes : public ByteInput {
public:
    explicit StdinBytes(HANDLE in);

protected:
    bool readReady() override;
    size_t readSome(char* into, size_t size) override;

private:
    HANDLE in_;
    DWORD type_;
};

} // namespace atb::win
