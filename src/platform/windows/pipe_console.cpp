#include "platform/windows/pipe_console.h"

#include "platform/portable/utf8.h"

#include <algorithm>
#include <cstring>

namespace atb::win {

PipeConsole::~PipeConsole()
{
    try {
        flush();
    } catch (const ConsoleClosed&) {
    }
}

void PipeConsole::flush()
{
    size_t done = 0;
    while (done < used_ && !closed_) {
        DWORD n = 0;
        if (WriteFile(out_, buffer_ + done, static_cast<DWORD>(used_ - done), &n, nullptr) && n > 0)
            done += n;
        else
            closed_ = true;  // a closed pipe, a full disk, no stdout at all
    }
    used_ = 0;
    if (closed_) throw ConsoleClosed{};
}

void PipeConsole::print(std::string_view bytes)
{
    if (closed_) throw ConsoleClosed{};
    while (!bytes.empty()) {
        if (used_ == sizeof buffer_) flush();
        size_t k = std::min(bytes.size(), sizeof buffer_ - used_);
        std::memcpy(buffer_ + used_, bytes.data(), k);
        used_ += k;
        bytes.remove_prefix(k);
    }
}

void PipeConsole::printLine(std::string_view bytes)
{
    print(bytes);
    print("\r\n");
    flush();
}

std::string PipeConsole::inputLine()
{
    input_.begin();
    flush();
    return input_.readLine();
}

void PipeConsole::useProgramText(std::string_view programBytes) { input_.setCp932(!utf8::isValid(programBytes)); }

} // namespace atb::win
