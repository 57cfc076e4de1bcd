// Standard input, read by line input and key polling alike.
#pragma once

#include "platform/portable/byte_input.h"

namespace atb {

class StdinSource : public ByteInput {
public:
    explicit StdinSource(int fd = 0) : fd_(fd) {}

protected:
    bool readReady() override;
    size_t readSome(char* into, size_t size) override;

private:
    int fd_;
};

} // namespace atb
