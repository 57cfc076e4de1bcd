// Output through an OutputBuffer, flushed at every line end and before each read; the input turns
// to CP932 when the program's text is not UTF-8.
#include "platform/portable/piped_console.h"

#include "platform/portable/utf8.h"

namespace atb {

PipedConsole::PipedConsole(OutputBuffer::Writer write, LineInput& input, bool inputIsInteractive)
    : input_(input), inputIsInteractive_(inputIsInteractive), out_(std::move(write))
{
}

void PipedConsole::flush() { out_.flush(); }

void PipedConsole::print(std::string_view bytes) { out_.print(bytes); }

void PipedConsole::printLine(std::string_view bytes)
{
    out_.print(bytes);
    out_.print("\r\n");
    out_.flush();
}

std::string PipedConsole::inputLine()
{
    input_.begin();
    out_.flush();
    return input_.readLine();
}

void PipedConsole::waitForReturn()
{
    if (inputIsInteractive_)
        out_.flush();
    else
        inputLine();
}

void PipedConsole::useProgramText(std::string_view programBytes) { input_.setCp932(!utf8::isValid(programBytes)); }

} // namespace atb
