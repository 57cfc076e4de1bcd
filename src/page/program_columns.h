// The columns of the program's lines as written, for places in their stored
// texts: the page marks errors and stops where the user wrote them.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace atb {

class ProgramColumns {
public:
    // path: the program file, read through files when first needed.
    ProgramColumns(Files& files, std::string path) : files_(files), path_(std::move(path)) {}

    // The 1-based column (of bytes) of the line as written that position
    // storedPos of line lineIndex's stored text comes from; 1 for a line the
    // file does not have.
    int32_t column(int32_t lineIndex, int32_t storedPos);

private:
    Files& files_;
    std::string path_;
    bool read_ = false;
    std::string source_;
    std::vector<std::string_view> lines_;
};

} // namespace atb
