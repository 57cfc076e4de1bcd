// The terminal a run is attached to: its saved mode, the key mode, whole
// writes of escape sequences, size changes, and the restore on every way out
// (normal end, Ctrl-C, SIGTERM, SIGHUP, a fatal signal).
#pragma once

#include "platform/portable/line_editor.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace atb {

class Tty {
public:
    // Either side may be a terminal; with neither, nothing is changed.
    Tty(int inFd, int outFd);
    ~Tty();
    Tty(const Tty&) = delete;
    Tty& operator=(const Tty&) = delete;

    bool inputIsTerminal() const { return inTty_; }
    int inputFd() const { return inFd_; }

    // Writes the bytes whole under the output lock; false once the output is gone.
    bool write(std::string_view bytes);
    // The terminal's size in cells; false when it cannot be had.
    bool size(int& columns, int& rows) const;

    // Key polling starts: the kitty keyboard flags go on where supported.
    void startPolling();
    // The terminal answered the kitty flags query after start-up had
    // stopped waiting (a busy machine): the flags go on from the next poll.
    void kittyAnsweredLate() { kittySupported_ = true; }
    bool kittyActive() const { return kittyPushed_; }
    // Bytes typed while start-up waited for the terminal's answers.
    std::string takePendingKeys();
    // Line input starts (INPUT, the final waits): the kitty flags come off so
    // that keys type text, and keystrokes left unread by polling are dropped,
    // not typed into the line. The terminal stays without echo: the line is
    // echoed and edited by the console itself.
    void beginLineInput();
    // The editing keys the terminal was set up with (erase, kill, ...).
    LineEditor::Keys lineKeys() const;
    // Counts the line inputs begun: bytes a key decoder held from before the
    // count changed belong to keystrokes that were dropped.
    unsigned lineInputs() const { return lineInputs_; }

    // Called on the signal thread when the terminal's size changes.
    void onResize(std::function<void()> callback);

    // The program changed the cursor's shape: the end gives back the usual one.
    void noteCursorShaped() { cursorShaped_ = true; }

    void enterAlternateScreen();
    void leaveAlternateScreen();

    // Gives the terminal back as it was found. Safe to call more than once.
    void restore();
    // Ctrl-C seen as a key event (the kitty protocol swallows the signal).
    void interrupt();
    // From a fatal signal's handler: async-signal-safe, no lock taken.
    void emergencyRestore();

private:
    void applyKeyMode();
    void detectKitty();
    bool writeRestore(const char* bytes, size_t n);
    void signalLoop();
    std::string restoreSequence() const;
    bool lockForRestore();
    void restoreHolding(bool locked);

    int inFd_, outFd_;
    int restoreFd_ = -1;  // the terminal opened again, non-blocking, for the restore
    bool inTty_ = false, outTty_ = false;
    std::atomic<bool> kittySupported_{false};
    std::atomic<bool> kittyPushed_{false};
    std::atomic<bool> alternate_{false};
    std::atomic<bool> cursorShaped_{false};
    bool polled_ = false;
    std::atomic<bool> restored_{false};
    std::string pendingKeys_;
    std::timed_mutex outLock_;
    struct Saved;
    std::unique_ptr<Saved> saved_;
    std::thread signals_;
    std::atomic<bool> stopping_{false};
    std::atomic<unsigned> lineInputs_{0};
    std::mutex resizeLock_;
    std::function<void()> resized_;
};

} // namespace atb
