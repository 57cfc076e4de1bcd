"""RIFF files the tests write: plain 16-bit mono WAVE sounds (a tone, or any
samples) through the standard library's wave module, and the chunks that
hand-made WAVE and AVI files are built of."""
import array
import math
import struct
import sys
import wave

RATE = 44100


def tone(seconds, hz, amplitude, rate=RATE):
    """The samples of a sine tone."""
    n = int(seconds * rate)
    return (amplitude * math.sin(2 * math.pi * hz * i / rate) for i in range(n))


def write_wav(path, samples, rate=RATE):
    """A 16-bit mono WAVE file of the sample values, each cut to 16 bits."""
    data = array.array("h", (max(-32768, min(32767, int(s))) for s in samples))
    if sys.byteorder != "little":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())


def chunk(fourcc, body, size=None):
    """One chunk, padded to an even length; it claims `size` bytes when given."""
    return fourcc + struct.pack("<I", len(body) if size is None else size) + body + b"\0" * (len(body) % 2)


def write_riff(path, form, *chunks):
    """A RIFF file of the form (b"WAVE", b"AVI ") holding the chunks."""
    body = form + b"".join(chunks)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)
