// Standard input under Node.js, read by line input and key polling alike.
#pragma once

#include "platform/portable/byte_input.h"

namespace atb {

class NodeStdin : public ByteInput {
protected:
    bool readReady() override;
    size_t readSome(char* into, size_t size) override;

private:
    char held_[4096];  // read by readReady, given by the next readSome
    size_t heldSize_ = 0;
    bool holding_ = false;
};

} // namespace atb
