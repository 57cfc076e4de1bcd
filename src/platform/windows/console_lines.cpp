// ReadConsoleW until a line feed arrives, the line end dropped; a line past MaxLineBytes is cut,
// and its rest given as the next line.
#include "platform/windows/console_lines.h"

namespace atb::win {

void ConsoleLines::begin()
{
    if (host_.polled()) FlushConsoleInputBuffer(host_.in());
}

std::string ConsoleLines::readLine()
{
    std::string line;
    if (!rest_.empty() || ended_) {
        line.swap(rest_);
    } else {
        std::wstring typed;
        for (;;) {
            wchar_t buffer[1024];
            DWORD n = 0;
            if (!ReadConsoleW(host_.in(), buffer, static_cast<DWORD>(std::size(buffer)), &n, nullptr) || n == 0) {
                ended_ = true;  // the console has gone: no line can come any more
                break;
            }
            typed.append(buffer, n);
            if (typed.back() == L'\n') break;
        }
        while (!typed.empty() && (typed.back() == L'\n' || typed.back() == L'\r')) typed.pop_back();
        line = text_.typed(typed);
    }
    if (line.size() > MaxLineBytes) {
        rest_.assign(line, MaxLineBytes);
        line.resize(MaxLineBytes);
    }
    return line;
}

} // namespace atb::win
