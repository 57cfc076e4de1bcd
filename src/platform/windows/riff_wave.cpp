// Chunks walked by their sizes; the format rebuilt as a WAVEFORMATEX with cbSize set, and the data
// cut to whole frames.
#include "platform/windows/riff_wave.h"

#include <algorithm>

namespace atb::win {

namespace {

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatFloat = 3;
constexpr uint16_t FormatExtensible = 0xFFFE;
constexpr size_t PlainFormatBytes = 16;        // WAVEFORMAT plus wBitsPerSample
constexpr size_t ExtensibleFormatBytes = 40;  // WAVEFORMATEXTENSIBLE

// Reads the four bytes from at as a little-endian number. The chunk walk calls it only where at +
// 8 fits in the file.
uint32_t le32(std::string_view s, size_t at)
{
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + i])); };
    return b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
}

uint16_t le16(const std::vector<uint8_t>& v, size_t at)
{
    return static_cast<uint16_t>(v[at] | (v[at + 1] << 8));
}

uint32_t le32(const std::vector<uint8_t>& v, size_t at)
{
    return static_cast<uint32_t>(v[at]) | (static_cast<uint32_t>(v[at + 1]) << 8) |
           (static_cast<uint32_t>(v[at + 2]) << 16) | (static_cast<uint32_t>(v[at + 3]) << 24);
}

// The "fmt " chunk as a WAVEFORMATEX; false for one too short to be a format.
bool takeFormat(std::string_view chunk, std::vector<uint8_t>& format)
{
    if (chunk.size() < PlainFormatBytes) return false;
    uint16_t tag = static_cast<uint16_t>(static_cast<unsigned char>(chunk[0]) | (static_cast<unsigned char>(chunk[1]) << 8));
    // Plain PCM and float keep 16 bytes and get cbSize 0, 18 bytes in all. Extensible keeps 40.
    // Any other tag with at least 18 bytes keeps its own cbSize and that many extra bytes.
    size_t keep = PlainFormatBytes;
    uint16_t extra = 0;
    if (tag == FormatExtensible) {
        if (chunk.size() < ExtensibleFormatBytes) return false;
        keep = ExtensibleFormatBytes;
        // 40 less the 18 bytes of a WAVEFORMATEX leaves 22 extension bytes.
        extra = static_cast<uint16_t>(ExtensibleFormatBytes - 18);
    } else if (tag != FormatPcm && tag != FormatFloat && chunk.size() >= 18) {
        // Another coding: its own extra bytes follow, as the file gives them.
        extra = static_cast<uint16_t>(static_cast<unsigned char>(chunk[16]) | (static_cast<unsigned char>(chunk[17]) << 8));
        // A declared cbSize larger than the chunk rejects the whole format.
        if (chunk.size() < 18u + extra) return false;
        keep = 18u + extra;
    }
    // The first 16 bytes are copied as they stand, then cbSize is written little-endian as bytes
    // 16 and 17, in place of whatever the file held there.
    format.assign(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(std::min(keep, PlainFormatBytes)));
    format.push_back(static_cast<uint8_t>(extra & 0xFF));
    format.push_back(static_cast<uint8_t>(extra >> 8));
    // Only formats with extra bytes copy from byte 18 on. An extensible chunk gives 16 + 2 + 22 =
    // 40 bytes.
    if (keep > 18) format.insert(format.end(), chunk.begin() + 18, chunk.begin() + static_cast<std::ptrdiff_t>(keep));
    return true;
}

} // namespace

uint16_t WaveSound::formatTag() const { return le16(format, 0); }
uint16_t WaveSound::channels() const { return le16(format, 2); }
uint32_t WaveSound::sampleRate() const { return le32(format, 4); }
uint16_t WaveSound::blockAlign() const { return le16(format, 12); }
uint16_t WaveSound::bitsPerSample() const { return le16(format, 14); }

bool readRiffWave(std::string_view file, WaveSound& sound)
{
    // Reset first, so no bytes from an earlier file remain in sound.
    sound = WaveSound{};
    if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE") return false;
    bool haveFormat = false, haveData = false;
    std::string_view data;
    size_t at = 12;
    // The walk stops once both chunks are found. A second "fmt " or "data" chunk is passed over by
    // the flags below.
    while (at + 8 <= file.size() && !(haveFormat && haveData)) {
        std::string_view id = file.substr(at, 4);
        size_t size = le32(file, at + 4);
        size_t start = at + 8;
        // A chunk claiming more than the file holds is clipped to the bytes present. start never
        // passes the file's end, because at + 8 fits.
        size_t available = std::min(size, file.size() - start);
        std::string_view body = file.substr(start, available);
        if (id == "fmt " && !haveFormat) {
            if (!takeFormat(body, sound.format)) return false;
            haveFormat = true;
        } else if (id == "data" && !haveData) {
            data = body;
            haveData = true;
        }
        if (size > file.size() - start) break;  // the chunk runs past the end of the file
        // Chunks are padded to even length. A 15-byte chunk at 12 has its body at 20 and the next
        // header at 36.
        at = start + size + (size & 1);
    }
    if (!haveFormat || !haveData) return false;
    // Zero channels, rate or block align rejects the file, and blockAlign is the divisor just
    // below.
    if (sound.channels() == 0 || sound.sampleRate() == 0 || sound.blockAlign() == 0) return false;
    // A trailing partial frame is dropped. 1001 data bytes at blockAlign 4 give 250 frames, and
    // 1000 bytes are kept.
    size_t frames = data.size() / sound.blockAlign();
    if (frames == 0) return false;
    sound.samples.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(frames * sound.blockAlign()));
    return true;
}

} // namespace atb::win
