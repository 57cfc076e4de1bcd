// The browser's names of keys (KeyboardEvent.code, a key's name wherever it
// sits on the keyboard) with their scan codes: the page's keyboard and its
// key pad tell the run of keys by these names (facts.js carries them).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace atb {

struct BrowserKey {
    std::string code;
    int32_t scan;
};

std::vector<BrowserKey> browserKeys();

} // namespace atb
