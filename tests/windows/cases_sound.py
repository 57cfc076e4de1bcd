"""Sound and media heard through ALSA's file plugin: Wine's DirectSound and
DirectShow play into a file, in real time, and what was played is measured
in 50 ms windows (RMS), as the Linux tests measure SDL's output."""
import math
import os
import shutil
import struct

from winehost import (crossings_per_second, levels, peaks, played, runs, show_levels, sound_card, swelling_tone,
                      tone, without_wine_noise, write_program, write_wav)
from common import TIME_END
from riff_files import chunk, write_riff

AUDIBLE = 1000
SILENT = 50
FULL = 16000 / math.sqrt(2)  # the RMS of a tone of amplitude 16000


def play(wine, folder, program, stdout=b""):
    """Runs the program with the file plugin as the sound card; gives the
    levels of what was played. The program's output must be stdout and the
    time report, and nothing else may be said."""
    write_program(folder, "t.bas", program)
    p = wine.atbasic(["t.bas"], folder, env=wine.env(**sound_card(folder)))
    assert p.returncode == 0, p.returncode
    assert p.stdout.startswith(stdout) and TIME_END.search(p.stdout[len(stdout):]), p.stdout
    assert without_wine_noise(p.stderr) == b"", p.stderr
    left = played(folder)
    return left, levels(left)


def one_shot(wine, folder):
    """WAV(n) plays the sound once, at its own level and pitch."""
    write_wav(os.path.join(folder, "wav1.wav"), tone(0.3, 441, 16000))
    left, w = play(wine, folder, "10 A=WAV(1)\n20 A=WAIT(1000)\n")
    loud = runs(w, AUDIBLE)
    assert len(loud) == 1, "one playback: %s" % show_levels(w)
    first, end = loud[0]
    assert 6 <= end - first <= 7, "0.3 s: %s" % show_levels(w)
    assert abs(w[first + 3] - FULL) < 300, show_levels(w)
    pitch = crossings_per_second(left, (first + 1) * 2205, (first + 5) * 2205)
    assert abs(pitch - 882) < 30, pitch
    assert all(x < SILENT for x in w[end + 1:]), show_levels(w)


def loop_at_volume_30(wine, folder):
    """BGM(n) loops the sound without a gap at volume 30 (-10.5 dB, three
    tenths of the amplitude) until BGM(-n)."""
    write_wav(os.path.join(folder, "wav2.wav"), tone(0.2, 441, 16000))
    _, w = play(wine, folder, "10 A=BGM(2)\n20 A=WAIT(1500)\n30 A=BGM(-2)\n40 A=WAIT(600)\n")
    loud = runs(w, AUDIBLE)
    assert len(loud) == 1, "one unbroken loop: %s" % show_levels(w)
    first, end = loud[0]
    assert end - first >= 20, "five lengths of the sound and more: %s" % show_levels(w)
    middle = sorted(w[first + 1:end - 1])[(end - first - 2) // 2]
    assert abs(middle / FULL - 0.30) < 0.015, "volume 30: %s" % show_levels(w)
    assert all(x < SILENT for x in w[end + 1:]) and len(w) - end >= 4, "stopped: %s" % show_levels(w)


def loop_restarts(wine, folder):
    """BGM(n) on a slot that loops already starts it again from its
    beginning."""
    write_wav(os.path.join(folder, "wav3.wav"), swelling_tone(3.0, 441, 2000, 30000))
    _, w = play(wine, folder, "10 A=BGM(3)\n20 A=WAIT(900)\n30 A=BGM(3)\n40 A=WAIT(900)\n50 A=BGM(-3)\n")
    loud = runs(w, 200)
    assert loud, show_levels(w)
    first, end = loud[0]
    # The level swells, falls back to the sound's start, and swells again,
    # long before the sound's own end at 3 s.
    fall = next((i for i in range(first + 2, end) if w[i] < 0.6 * w[i - 1]), None)
    assert fall is not None, "no restart: %s" % show_levels(w)
    start_level = 0.3 * 2000 / math.sqrt(2)
    assert w[fall - 1] > 3 * start_level, "it swelled first: %s" % show_levels(w)
    assert w[fall - 1] < 0.3 * 28000 / math.sqrt(2), "before the sound's end: %s" % show_levels(w)
    assert w[fall] < 2 * start_level or w[fall + 1] < 2 * start_level, show_levels(w)
    assert max(w[fall + 1:end]) > 2 * w[fall + 1], "swelling again: %s" % show_levels(w)


def stops(wine, folder):
    """One-shots overlap the loop and add up; BGM(-n) stops only the loop,
    WAV(-n) every playback of the slot."""
    write_wav(os.path.join(folder, "wav4.wav"), (3000 for _ in range(int(4.0 * 44100))))
    _, w = play(wine, folder, "10 A=BGM(4)+WAV(4)+WAV(4)\n20 A=WAIT(700)\n30 A=BGM(-4)\n"
                              "40 A=WAIT(700)\n50 A=WAV(-4)\n60 A=WAIT(500)\n")
    loud = runs(w, AUDIBLE)
    assert len(loud) == 1, show_levels(w)
    first, end = loud[0]
    plateaus = [round(x / 100) * 100 for x in w[first + 1:end - 1]]
    together = [x for x in plateaus if abs(x - 6900) <= 100]   # 900 + 3000 + 3000
    one_shots = [x for x in plateaus if abs(x - 6000) <= 100]  # the loop stopped
    assert len(together) >= 5 and len(one_shots) >= 5, show_levels(w)
    assert plateaus.index(one_shots[0]) > plateaus.index(together[-1]), show_levels(w)
    assert end - first < 70, "stopped before the sound's end: %s" % show_levels(w)
    assert all(x < SILENT for x in w[end + 1:]), show_levels(w)


def system_sound(wine, folder):
    """Slot 19 is tada.wav in the Windows folder's Media folder."""
    media = os.path.join(wine.windows_dir(), "Media")
    os.makedirs(media, exist_ok=True)
    try:
        write_wav(os.path.join(media, "tada.wav"), tone(0.25, 661.5, 16000))
        left, w = play(wine, folder, "10 A=WAV(19)\n20 A=WAIT(800)\n")
    finally:
        shutil.rmtree(media)
    loud = runs(w, AUDIBLE)
    assert len(loud) == 1, show_levels(w)
    first, _ = loud[0]
    pitch = crossings_per_second(left, (first + 1) * 2205, (first + 4) * 2205)
    assert abs(pitch - 1323) < 40, pitch


def wave_file(path, fmt, data, before=(), after=(), claimed=None):
    """A RIFF WAVE file of the chunks given, each padded to an even length,
    its data chunk claiming `claimed` bytes when given."""
    write_riff(path, b"WAVE", *[chunk(*c) for c in before], chunk(b"fmt ", fmt), *[chunk(*c) for c in after],
               chunk(b"data", data, claimed))


def wave_forms(wine, folder):
    """Sound files as editors write them: an odd-sized LIST chunk before the
    format, a fact chunk, WAVE_FORMAT_EXTENSIBLE in stereo, a data chunk
    that claims more than the file holds; and 8-bit samples at 22050 Hz."""
    samples = [int(16000 * math.sin(2 * math.pi * 441 * i / 44100)) for i in range(int(0.3 * 44100))]
    stereo = b"".join(struct.pack("<hh", x, x) for x in samples)
    pcm_guid = struct.pack("<IHH", 1, 0, 0x10) + bytes([0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71])
    extensible = struct.pack("<HHIIHHHHI", 0xFFFE, 2, 44100, 44100 * 4, 4, 16, 22, 16, 3) + pcm_guid
    wave_file(os.path.join(folder, "wav1.wav"), extensible, stereo, before=[(b"LIST", b"INFOISFT\x03\0\0\0ab\0")],
              after=[(b"fact", struct.pack("<I", len(samples)))], claimed=len(stereo) + 4000)
    eight = bytes(128 + int(100 * math.sin(2 * math.pi * 661.5 * i / 22050)) for i in range(int(0.3 * 22050)))
    wave_file(os.path.join(folder, "wav2.wav"), struct.pack("<HHIIHH", 1, 1, 22050, 22050, 1, 8), eight)
    left, w = play(wine, folder, "10 A=WAV(1)\n20 A=WAIT(700)\n30 A=WAV(2)\n40 A=WAIT(700)\n")
    loud = runs(w, AUDIBLE)
    assert len(loud) == 2, show_levels(w)
    (first, end), (second, _) = loud
    assert 6 <= end - first <= 7 and abs(w[first + 3] - FULL) < 300, show_levels(w)
    assert abs(crossings_per_second(left, (first + 1) * 2205, (first + 5) * 2205) - 882) < 30
    assert abs(crossings_per_second(left, (second + 1) * 2205, (second + 5) * 2205) - 1323) < 40


def unusable_files(wine, folder):
    """A missing, empty or undecodable sound file leaves its slot empty: the
    words do nothing and raise nothing."""
    with open(os.path.join(folder, "wav5.wav"), "wb") as f:
        f.write(b"RIFF\x20\x00\x00\x00WAVEjunk that is no sound at all")
    open(os.path.join(folder, "wav6.wav"), "wb").close()
    with open(os.path.join(folder, "mov2"), "wb") as f:
        f.write(b"no movie at all" * 100)
    _, w = play(wine, folder, "10 A=WAV(5)+BGM(6)+WAV(7)+PLAY(2)+WAV(-5)+BGM(-6)+PLAY(-2)\n"
                              '20 PRINT "SILENT"\n30 A=WAIT(300)\n', stdout=b"SILENT\n")
    assert all(x < SILENT for x in w), show_levels(w)


def no_sound_device(wine, folder):
    """Without a sound device the program runs as it would with one."""
    write_wav(os.path.join(folder, "wav1.wav"), tone(0.3, 441, 16000))
    write_program(folder, "t.bas", '10 A=WAV(1)+BGM(1)+WAV(19)\n20 PRINT "RAN"\n30 A=WAV(-1)+BGM(-1)\n')
    conf = os.path.join(folder, "none.conf")
    with open(conf, "w") as f:
        f.write("</usr/share/alsa/alsa.conf>\npcm.!default { type hw; card 99 }\n")
    p = wine.atbasic(["t.bas"], folder, env=wine.env(ALSA_CONFIG_PATH=conf))
    assert p.returncode == 0, p.returncode
    assert p.stdout.startswith(b"RAN\n") and TIME_END.search(p.stdout), p.stdout
    assert without_wine_noise(p.stderr) == b"", p.stderr


def media(wine, folder):
    """PLAY(n) plays media n from its beginning; PLAY(n) while it plays
    starts it again; PLAY(-n) stops it and rewinds it, so the next PLAY(n)
    starts from the beginning. The media here is a sound file named mov1
    whose amplitude swells from 2000 to 30000 over 3 s, so the amplitude
    heard tells how far into it a playback is. DirectShow's renderer under
    Wine leaves short gaps when it starts, so amplitudes are taken as the
    peak of each 50 ms, which a gap inside a window does not lower."""
    write_wav(os.path.join(folder, "mov1"), swelling_tone(3.0, 441, 2000, 30000))
    # The first graph of a fresh Wine prefix also builds GStreamer's registry.
    play(wine, folder, "10 A=PLAY(1)\n20 A=WAIT(300)\n")
    # The wait before the first PLAY lets the graph be built, so that the
    # first playback has a while of its own before the restart.
    left, _ = play(wine, folder, "10 A=WAIT(1500)\n"
                                 "20 A=PLAY(1)\n30 A=WAIT(1200)\n"
                                 "40 A=PLAY(1)\n50 A=WAIT(1000)\n"
                                 "60 A=PLAY(-1)\n70 A=WAIT(900)\n"
                                 "80 A=PLAY(1)\n90 A=WAIT(800)\n")
    p = peaks(left)
    heard = runs(p, 1000, gap=6)  # the renderer's own short gaps are not a stop
    assert len(heard) == 2, "playing, then stopped, then playing again: %s" % show_levels(p)
    (first, end), (again, last) = heard
    audible = [(i, x) for i, x in enumerate(p[first:end], first) if x > 1000]
    highest, restart = 0, None
    for i, x in audible:
        if highest > 6000 and x < 4000:
            restart = i
            break
        highest = max(highest, x)
    assert restart is not None, "played a while, then again from the start: %s" % show_levels(p)
    assert max(p[restart:end]) > 6000, "played a while after the restart: %s" % show_levels(p)
    assert again - end >= 8, "silent while stopped: %s" % show_levels(p)
    assert p[again] < 4000, "rewound: %s" % show_levels(p)
    assert last - again >= 6, "playing again: %s" % show_levels(p)


CASES = [one_shot, loop_at_volume_30, loop_restarts, stops, wave_forms, system_sound, unusable_files, no_sound_device,
         media]
