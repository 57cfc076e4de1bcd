// What Node.js provides the command line (node_host.js): its standard
// streams, read and written as a native program's are, and a sleep.
#pragma once

#include <cstddef>

extern "C" {

// Whether a descriptor is a terminal.
int atb_node_isatty(int fd);
// Writes to 1 or 2: the count written, 0 when nothing can be.
size_t atb_node_write(int fd, const char* bytes, size_t size);
// Reads stdin: bytes read, 0 at its end, -1 when wait is 0 and nothing has arrived.
int atb_node_read(char* into, size_t size, int wait);
// A sleep of the whole thread.
void atb_node_sleep(int ms);
// A file made anew for writing: its descriptor, or -1 with the reason
// (UTF-8, cut to room) in why.
int atb_node_create(const char* path, char* why, size_t room);
void atb_node_close(int fd);
}
