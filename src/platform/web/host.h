// What the JavaScript around atbasic provides (host.js): Node.js's standard
// streams for the command line, and for the page the worker's link to the
// terminal, the keys, the sound and the movies on the page.
#pragma once

#include <cstddef>

extern "C" {

// 1 under Node.js, 0 in the page's worker.
int atb_host_is_node(void);
// Milliseconds of a monotonic clock.
double atb_host_now_ms(void);

// Node.js: whether a descriptor is a terminal; writes of 1 and 2 (the count
// written, 0 when nothing can be); reads of stdin (bytes read, 0 at its end,
// -1 when wait is 0 and nothing has arrived); a sleep of the whole thread.
int atb_node_isatty(int fd);
size_t atb_node_write(int fd, const char* bytes, size_t size);
int atb_node_read(char* into, size_t size, int wait);
void atb_node_sleep(int ms);

// The page: the console's size; output (UTF-8 with escape sequences) and
// the run's state shown on the page. A write gives 1 when the page has more
// output still to show than it should be sent; atb_page_wait_shown then
// waits until it has caught up.
void atb_page_size(int* columns, int* rows);
int atb_page_write(const char* utf8, size_t size);
void atb_page_wait_shown(void);
void atb_page_state(int waitsForLine);
// Returns to the browser for ms milliseconds (0: only to take the messages
// that wait); the run then goes on where it was.
void atb_page_sleep(int ms);
// Typed text (UTF-8) kept while line input is on: taken without waiting, or
// waited for.
void atb_page_line_input(int on);
size_t atb_page_take_typed(char* into, size_t size);
void atb_page_wait_typed(void);
// The 256 key states (1 down, or pressed since the last look).
void atb_page_keys(unsigned char* into);
// A CP932 character to UTF-8 by the browser's own decoder: its length, 0 when
// it does not convert.
size_t atb_page_decode_cp932(const char* bytes, size_t size, char* into, size_t room);
// Sound and media operations, by number (SoundOp, MediaOp); name for loads.
void atb_page_sound(int op, int slot, int volume, const char* name);
void atb_page_media(int op, int slot, const char* name);
void atb_page_message(const char* title, const char* text, const char* subject);
void atb_page_ended(void);
}
