// The fakes' longer members: each call written down as a short text such as "locate 10 5".
#include "platform/fake/fake_platform.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace atb {

// inputCount counts every call, including calls made after the typed lines run out. Lines come
// back in the order they were queued, and an empty string comes back once none are left.
std::string FakeConsole::inputLine()
{
    ++inputCount;
    if (typedLines.empty()) return {};
    std::string line = typedLines.front();
    typedLines.pop_front();
    return line;
}

void FakeConsole::locate(int32_t column, int32_t row)
{
    // Each call is recorded as a short text, so a test compares lists of strings: locate(10, 5)
    // gives "locate 10 5".
    calls.push_back("locate " + std::to_string(column) + " " + std::to_string(row));
}

void FakeConsole::setColor(int32_t foreground, int32_t background)
{
    calls.push_back("color " + std::to_string(foreground) + " " + std::to_string(background));
}

void FakeConsole::setCursorHeight(int32_t tenths)
{
    calls.push_back("cursor " + std::to_string(tenths));
}

bool FakeKeyboard::examine()
{
    ++examineCount;
    // From examine number pressAfterExamines onward (a negative value means never), pressScanCode
    // is held down. With 3, the third call adds it, and later calls add it to the set again with
    // no effect. While failing is set, the result is false.
    if (pressAfterExamines >= 0 && examineCount >= pressAfterExamines) down.insert(pressScanCode);
    return !failing;
}

bool FakeKeyboard::isAnyPushed()
{
    if (failing) return false;
    // Only scan codes 0 to 254 count. Any other code in down is ignored.
    for (int32_t scan : down)
        if (scan >= 0 && scan <= 254) return true;
    return false;
}

// Builds "<what> <a> <b>": call("channel", 2, 80) gives "channel 2 80".
static std::string call(const char* what, int32_t a, int32_t b)
{
    return std::string(what) + " " + std::to_string(a) + " " + std::to_string(b);
}

void FakeSound::load(int32_t slot, const std::string& path)
{
    calls.push_back("load " + std::to_string(slot) + " " + path);
}
void FakeSound::playChannel(int32_t slot, int32_t volume) { calls.push_back(call("channel", slot, volume)); }
void FakeSound::playLoop(int32_t slot, int32_t volume) { calls.push_back(call("loop", slot, volume)); }
void FakeSound::stopAll(int32_t slot) { calls.push_back("stopAll " + std::to_string(slot)); }
void FakeSound::stopMain(int32_t slot) { calls.push_back("stopMain " + std::to_string(slot)); }

void FakeMedia::load(int32_t slot, const std::string& path)
{
    calls.push_back("load " + std::to_string(slot) + " " + path);
}
void FakeMedia::play(int32_t slot) { calls.push_back("play " + std::to_string(slot)); }
void FakeMedia::stop(int32_t slot) { calls.push_back("stop " + std::to_string(slot)); }

bool FakeFiles::readWhole(const std::string& path, std::string& contents)
{
    // contents is cleared first, so a failed read leaves it empty. A path in the files map is
    // served from there before the real filesystem is tried.
    contents.clear();
    if (auto it = files.find(path); it != files.end()) {
        contents = it->second;
        return true;
    }
    std::error_code ec;
    // An empty path or a directory gives false without opening anything. The error_code form keeps
    // is_directory from throwing.
    if (path.empty() || std::filesystem::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    contents.assign(std::istreambuf_iterator<char>(in), {});
    // Reading to the end of the file sets eof and fail but not bad, so only a broken read reports
    // false.
    return !in.bad();
}

} // namespace atb
