// CP932 characters decoded by the C library's iconv, for the console's text.
#pragma once

#include <string>
#include <string_view>

namespace atb {

class IconvCp932 {
public:
    IconvCp932();
    ~IconvCp932();
    IconvCp932(const IconvCp932&) = delete;
    IconvCp932& operator=(const IconvCp932&) = delete;

    // Appends the UTF-8 form of one character; false when it does not convert.
    bool decode(std::string_view character, std::string& out);

private:
    void* converter_;  // iconv_t, kept out of this header
};

} // namespace atb
