// RIFF WAVE files read in memory: the "fmt " chunk as the WAVEFORMATEX that
// DirectSound takes, and the samples of the "data" chunk. Written on the
// standard library alone.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace atb::win {

struct WaveSound {
    // A WAVEFORMATEX, little-endian: 18 bytes with cbSize 0 for plain PCM
    // and float formats, 40 for WAVE_FORMAT_EXTENSIBLE.
    std::vector<uint8_t> format;
    // Whole sample frames only.
    std::vector<uint8_t> samples;

    uint16_t formatTag() const;
    uint16_t channels() const;
    uint32_t sampleRate() const;
    uint16_t blockAlign() const;
    uint16_t bitsPerSample() const;
};

// Reads the file's bytes as RIFF WAVE: "RIFF", a size, "WAVE", then chunks
// in any order, each padded to an even length. A "data" chunk that claims
// more than the file holds keeps what there is. False when there is no
// usable "fmt " or "data" chunk, or no whole sample frame.
bool readRiffWave(std::string_view file, WaveSound& sound);

} // namespace atb::win
