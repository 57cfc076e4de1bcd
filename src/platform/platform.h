// The services a BASIC program reaches beyond its own tables: console,
// keyboard, clock, random source, sound, media and dialogs. Each is a small
// interface with a real backend and a fake for tests; the interpreter sees
// only these declarations and never a system header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace atb {

// The slots the media words reach: sounds 1 to 19, of which 16 to 19 are the
// system's own, and media 1 to 9.
constexpr int32_t SoundSlotCount = 19;
constexpr int32_t FirstSystemSoundSlot = 16;
constexpr int32_t SystemSoundCount = SoundSlotCount - FirstSystemSoundSlot + 1;
constexpr int32_t MediaSlotCount = 9;
constexpr bool isSystemSoundSlot(int32_t slot) { return slot >= FirstSystemSoundSlot && slot <= SoundSlotCount; }

// The files beside the program that a run loads into the slots: wav1.wav to
// wav15.wav for the sounds below the system's, mov1 to mov9 for the media.
std::string soundFileName(int32_t slot);
std::string mediaFileName(int32_t slot);

// The console programs are written for; a console of a fixed size (the
// page's) has this one.
constexpr int32_t ConsoleColumns = 80;
constexpr int32_t ConsoleRows = 25;

// Thrown by a console whose output has gone away (a closed pipe, a hung-up
// terminal): the run ends quietly, as when the console window is closed.
struct ConsoleClosed {};

class Console {
public:
    virtual ~Console() = default;
    // Writes the bytes at the cursor and adds nothing.
    virtual void print(std::string_view bytes) = 0;
    // Writes the bytes, then CR LF, then flushes.
    virtual void printLine(std::string_view bytes) = 0;
    // Writes n blanks (nothing when n <= 0) without building them in memory.
    virtual void printBlanks(int64_t n);
    // Waits for one typed line and gives it without its line end; at the end
    // of input it gives an empty line.
    virtual std::string inputLine() = 0;
    // The wait for Return at the end of a run and after an error report.
    virtual void waitForReturn() { inputLine(); }
    virtual void clear() = 0;
    virtual void locate(int32_t column, int32_t row) = 0;
    virtual void setColor(int32_t foreground, int32_t background) = 0;
    virtual void setCursorHeight(int32_t tenths) = 0;
    virtual void setDirectMode(bool on) = 0;
    virtual void flush() = 0;
    // The program's file, once loaded: a console that shows text converts it
    // from the file's own encoding.
    virtual void useProgramText(std::string_view) {}
};

// Key states by DirectInput scan code (0 to 255).
class Keyboard {
public:
    virtual ~Keyboard() = default;
    // Takes a snapshot of every key; false when it failed (all keys read up).
    virtual bool examine() = 0;
    virtual bool isPushed(int32_t scanCode) = 0;
    virtual bool isAnyPushed() = 0;
    // True once no key can ever come (piped input at its end): a wait for a
    // key then ends instead of hanging.
    virtual bool exhausted() { return false; }
};

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock's first reading.
    virtual int64_t elapsedMs() = 0;
    virtual void sleepMs(int32_t ms) = 0;
};

// One source per run, seeded at first use, shared by RND and SHUF.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniformly distributed integer from 0 to bound - 1; bound >= 1.
    virtual uint32_t below(uint32_t bound) = 0;
};

// Sound slots 1 to SoundSlotCount: one looping main playback each, plus any number of
// overlapping one-shot playbacks. Every operation on an empty slot does nothing.
class SoundSlots {
public:
    virtual ~SoundSlots() = default;
    virtual void load(int32_t slot, const std::string& path) = 0;
    virtual void playChannel(int32_t slot, int32_t volume) = 0;
    virtual void playLoop(int32_t slot, int32_t volume) = 0;
    virtual void stopAll(int32_t slot) = 0;
    virtual void stopMain(int32_t slot) = 0;
};

// Media slots 1 to MediaSlotCount, each an opened movie or piece of music.
class MediaSlots {
public:
    virtual ~MediaSlots() = default;
    virtual void load(int32_t slot, const std::string& path) = 0;
    virtual void play(int32_t slot) = 0;
    virtual void stop(int32_t slot) = 0;
};

class Files {
public:
    // No program comes near this; a source without end (/dev/zero) stops here.
    static constexpr size_t MaxBytes = size_t{64} << 20;

    virtual ~Files() = default;
    // Reads a whole file as bytes; false when it cannot be opened or read (a
    // folder, a read error) or is larger than any program could be.
    virtual bool readWhole(const std::string& path, std::string& contents) = 0;
};

// Text written out as it comes, with nothing held back, so that all of it
// survives the process however it ends: where a run's trace goes.
class TraceOutput {
public:
    virtual ~TraceOutput() = default;
    // Writes all of the bytes; false once nothing more can be written.
    virtual bool write(std::string_view bytes) = 0;
};

// The program files a file dialog offers: names ending in a dot and one of
// these extensions, in any letter case, under this title and description.
inline constexpr std::string_view ProgramDialogTitle = "ファイルを開く";
inline constexpr std::string_view ProgramFilterName = "BasicFile (*.Bas *.txt)";
inline constexpr std::string_view ProgramExtensions[] = {"bas", "txt"};
// Whether a file's name ends in ".bas" or ".txt", in any letter case.
bool isProgramFileName(std::string_view name);

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Offers a program file to open; an empty name when cancelled.
    virtual std::string chooseProgramFile() = 0;
    // Shows a message with a single OK; texts are UTF-8. The subject (a file
    // name, or empty) is what the message is about: a box keeps to its text,
    // a line on stderr also names the subject.
    virtual void messageBox(std::string_view title, std::string_view text, std::string_view subject) = 0;
};

// The services of one run, owned by whoever made them (the driver or a test).
struct Platform {
    Console& console;
    Keyboard& keyboard;
    Clock& clock;
    RandomSource& random;
    SoundSlots& sound;
    MediaSlots& media;
    Dialogs& dialogs;
    Files& files;
};

} // namespace atb
