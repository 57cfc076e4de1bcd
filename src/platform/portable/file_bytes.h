// A file read whole as bytes with the standard library alone, by its UTF-8
// name: what a command that needs no other service reads a program with.
#pragma once

#include <string>

namespace atb {

// False for a name that opens nothing, a folder, a read error or more than
// Files::MaxBytes.
bool readFileBytes(const std::string& utf8Path, std::string& contents);

} // namespace atb
