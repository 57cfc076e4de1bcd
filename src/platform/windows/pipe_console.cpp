/*
 * Passes the program's bytes to a stdout that is not a console, through an OutputBuffer whose sink
 * is WriteFile, and takes typed lines from a LineSource. printLine adds CR LF and flushes.
 * inputLine begins the read, flushes the prompt, then waits for a line. Program text that is not
 * valid UTF-8 switches input to code page 932.
 */
#include "platform/windows/pipe_console.h"

#include "platform/portable/utf8.h"

namespace atb::win {

namespace {

// Fails on a closed pipe, a full disk, or no stdout at all.
size_t writeSome(HANDLE out, const char* bytes, size_t size)
{
    DWORD n = 0;
    if (!WriteFile(out, bytes, static_cast<DWORD>(size), &n, nullptr)) return 0;
    return n;
}

} // namespace

PipeConsole::PipeConsole(HANDLE out, LineSource& input)
    : input_(input), out_([out](const char* bytes, size_t size) { return writeSome(out, bytes, size); })
{
}

void PipeConsole::flush() { out_.flush(); }

void PipeConsole::print(std::string_view bytes) { out_.print(bytes); }

void PipeConsole::printLine(std::string_view bytes)
{
    out_.print(bytes);
    out_.print("\r\n");
    out_.flush();
}

std::string PipeConsole::inputLine()
{
    input_.begin();
    out_.flush();
    return input_.readLine();
}

void PipeConsole::useProgramText(std::string_view programBytes) { input_.setCp932(!utf8::isValid(programBytes)); }

} // namespace atb::win
