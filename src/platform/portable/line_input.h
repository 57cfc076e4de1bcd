// Where typed lines come from: a console's own line input, or the bytes of a
// stdin that is no terminal or console. Either way a line comes without its
// line end and is at most MaxLineBytes long (the rest of a longer one begins
// the next line), and at the end of input every line is empty.
#pragma once

#include <cstddef>
#include <string>

namespace atb {

class LineInput {
public:
    static constexpr size_t MaxLineBytes = 4096;

    virtual ~LineInput() = default;
    // Line input is about to begin; called before the prompt is shown.
    virtual void begin() {}
    // Waits for one line.
    virtual std::string readLine() = 0;
    // The program's file is code page 932, not UTF-8; a source that
    // converts typed text gives it in that encoding.
    virtual void setCp932(bool) {}
};

} // namespace atb
