#!/usr/bin/env python3
"""A sound card for ALSA's file plugin that plays in real time.

ALSA's file plugin writes what is played into a file, but its "null" slave
takes samples as fast as they come, so Wine's sound runs ahead of the clock
and DirectShow's renderer, which keeps to the clock, drops what is late.
Given as the plugin's output command (file "|exec python3 pacer.py OUT"),
this takes the samples from a small pipe no faster than they would be
heard, 16-bit stereo at 44100 Hz, and writes them to OUT.<pid>: each opening
of the device gets a file of its own, made when its first sample comes.
"""
import fcntl
import os
import sys
import time

F_SETPIPE_SZ = 1031
BYTES_PER_SECOND = 44100 * 4
CHUNK = BYTES_PER_SECOND // 100  # 10 ms


def main():
    try:
        fcntl.fcntl(0, F_SETPIPE_SZ, 4096)  # a writer ahead of the clock waits
    except OSError:
        pass
    out = None
    start = time.monotonic()
    total = 0
    while True:
        data = os.read(0, CHUNK)
        if not data:
            break
        if out is None:
            out = open("%s.%d" % (sys.argv[1], os.getpid()), "wb", buffering=0)
            start = time.monotonic()
        out.write(data)
        total += len(data)
        ahead = total / BYTES_PER_SECOND - (time.monotonic() - start)
        if ahead > 0:
            time.sleep(ahead)
    if out is not None:
        out.close()


if __name__ == "__main__":
    main()
