// What the page's worker provides the interpreter (page_host.js): the
// terminal, the keys, the sound and the movies on the page, and the run's
// beginning, state and end.
//
// The functions named atb_page_wait_* are the only ones that wait: they give
// the browser its turn and come back when what they wait for has come. The
// interpreter's stack stays as it is meanwhile, kept by the engine (JSPI) or
// unwound and rewound (Asyncify), by that name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace atb {

// The operations of atb_page_sound and atb_page_media by number, and the
// names the page knows them by (printed into its facts.js by page_facts).
enum PageSoundOp { PageSoundLoad, PageSoundPlayChannel, PageSoundPlayLoop, PageSoundStopAll, PageSoundStopMain };
inline constexpr const char* PageSoundOpNames[] = {"load", "playChannel", "playLoop", "stopAll", "stopMain"};
enum PageMediaOp { PageMediaLoad, PageMediaPlay, PageMediaStop };
inline constexpr const char* PageMediaOpNames[] = {"load", "play", "stop"};

// The debugger's commands, as atb_page_take_command gives them.
enum PageCommand { PageNoCommand = 0, PagePause = 1, PageStep = 2, PageResume = 3 };

// What a system sound's slot loads: the page makes the sound itself.
inline std::string pageSystemSoundName(int32_t slot) { return "system:" + std::to_string(slot); }

} // namespace atb

extern "C" {

// Milliseconds of a monotonic clock.
double atb_page_now_ms(void);

// Output (UTF-8 with escape sequences) for the page's console of
// ConsoleColumns by ConsoleRows. A write gives 1 when the page has more
// output still to show than it should be sent; atb_page_wait_shown then
// waits until it has caught up.
int atb_page_write(const char* utf8, size_t size);
void atb_page_wait_shown(void);
// Whether the run waits for a typed line.
void atb_page_state(int waitsForLine);
// Gives the browser its turn for ms milliseconds (0: only to take the
// messages that wait); the run then goes on where it was.
void atb_page_wait_ms(int ms);
// Typed text (UTF-8) kept while line input is on: taken without waiting, or
// waited for.
void atb_page_line_input(int on);
size_t atb_page_take_typed(char* into, size_t size);
void atb_page_wait_typed(void);
// The keys the page reported going down and up since the last take, oldest
// first, at most `events` of them; each is three numbers: the scan code (-1
// for every key up: the page lost the focus), 1 when it went down or 0 when
// up, and when it came, in atb_page_now_ms's milliseconds. Gives how many.
size_t atb_page_take_keys(double* into, size_t events);
// A CP932 character to UTF-8 by the browser's own decoder: its length, 0 when
// it does not convert.
size_t atb_page_decode_cp932(const char* bytes, size_t size, char* into, size_t room);
// Sound and media operations, by number (PageSoundOp, PageMediaOp); name
// for loads.
void atb_page_sound(int op, int slot, int volume, const char* name);
void atb_page_media(int op, int slot, const char* name);
void atb_page_message(const char* title, const char* text, const char* subject);
// The debugger's requests, taken without waiting: the next command
// (PageCommand: 0 none), new breakpoints (how many line numbers went into
// lines, or -1 when they did not change), and new @ cells to show (1 when
// from and count were set).
int atb_page_take_command(void);
int atb_page_take_breakpoints(int* lines, int room);
int atb_page_take_cells(int* from, int* count);
// Waits until the page sends the debugger a request.
void atb_page_wait_request(void);
// The run stopped before a statement: the view, as JSON; the same stop
// shown again (other cells asked for); and it goes on.
void atb_page_stopped(const char* json);
void atb_page_view(const char* json);
void atb_page_resumed(void);
// An error ended the run: its word ("WHAT?", "HOW?" or "SORRY"), its line's
// number (0: none) and place in the file, the column of the line as written
// where reading stopped, and why (as interp/explain explains its cause).
void atb_page_run_error(const char* word, int number, int index, int column, const char* why);
// The run begins: the worker keeps it, to ask for its error report, and the
// count of the run's jumps before its host's next turn, which it makes 1 when
// the debugger is asked something, so the run's next jump takes the request.
void atb_page_run_began(void* run, uint64_t* jumpsLeft);
// An error of the run: the worker drops the run's whole stack (this never
// returns) and asks for the report of the error from a fresh start.
void atb_page_abandon_run(int kind);
// Everything the run printed is shown: the run is over.
void atb_page_ended(void);
}
