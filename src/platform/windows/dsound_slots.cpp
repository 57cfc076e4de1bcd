// The device at priority level on the console's window; buffers heard whatever has the focus and
// filled again when lost; one-shots that have played swept every 250 ms on its COM thread.
#include "platform/windows/dsound_slots.h"

#include "platform/windows/riff_wave.h"
#include "platform/windows/win_files.h"

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace atb::win {

namespace {

// DirectSound's largest buffer.
constexpr size_t MostSoundBytes = DSBSIZE_MAX;
// How often finished one-shots are looked for and released.
constexpr DWORD SweepMs = 250;

bool validSlot(int32_t slot) { return slot >= 1 && slot <= SoundSlotCount; }

struct Slot {
    std::string path;                     // read when the slot is first used, for a system sound
    WaveSound sound;                      // kept to fill the buffer again should it be lost
    IDirectSoundBuffer* main = nullptr;   // the main playback
    std::vector<IDirectSoundBuffer*> shots;  // the one-shots playing or not yet released
};

} // namespace

struct DsoundSlots::Device {
    bool tried = false;
    IDirectSound8* ds = nullptr;
    std::array<Slot, SoundSlotCount> slots;

    ~Device() { close(); }

    bool open()
    {
        if (tried) return ds != nullptr;
        tried = true;
        if (FAILED(DirectSoundCreate8(nullptr, &ds, nullptr))) {
            ds = nullptr;
            return false;
        }
        HWND window = GetConsoleWindow();
        if (window == nullptr) window = GetDesktopWindow();
        if (FAILED(ds->SetCooperativeLevel(window, DSSCL_PRIORITY))) {
            ds->Release();
            ds = nullptr;
        }
        return ds != nullptr;
    }

    void close()
    {
        for (Slot& s : slots) {
            releaseShots(s);
            if (s.main != nullptr) {
                s.main->Stop();
                s.main->Release();
                s.main = nullptr;
            }
        }
        if (ds != nullptr) ds->Release();
        ds = nullptr;
    }

    static bool fill(IDirectSoundBuffer* b, const WaveSound& sound)
    {
        void* p1 = nullptr;
        void* p2 = nullptr;
        DWORD n1 = 0, n2 = 0;
        DWORD size = static_cast<DWORD>(sound.samples.size());
        if (FAILED(b->Lock(0, size, &p1, &n1, &p2, &n2, 0))) return false;
        std::memcpy(p1, sound.samples.data(), n1);
        if (p2 != nullptr) std::memcpy(p2, sound.samples.data() + n1, n2);
        b->Unlock(p1, n1, p2, n2);
        return true;
    }

    // Reads the file into the slot's buffer; the slot stays empty when the
    // file cannot be read or decoded, or there is no device.
    void load(Slot& s)
    {
        std::string path = std::move(s.path);
        s.path.clear();
        std::string bytes;
        if (!open() || !readWholeFile(path, MostSoundBytes + (1 << 20), bytes)) return;
        if (!readRiffWave(bytes, s.sound) || s.sound.samples.size() > MostSoundBytes ||
            s.sound.samples.size() < DSBSIZE_MIN)
            return;
        DSBUFFERDESC desc{};
        desc.dwSize = sizeof desc;
        // Heard whichever window has the focus: a console program's window
        // often has not (Windows Terminal, a test's terminal).
        desc.dwFlags = DSBCAPS_CTRLVOLUME | DSBCAPS_GLOBALFOCUS | DSBCAPS_GETCURRENTPOSITION2;
        desc.dwBufferBytes = static_cast<DWORD>(s.sound.samples.size());
        desc.lpwfxFormat = reinterpret_cast<WAVEFORMATEX*>(s.sound.format.data());
        IDirectSoundBuffer* b = nullptr;
        if (FAILED(ds->CreateSoundBuffer(&desc, &b, nullptr))) return;
        if (!fill(b, s.sound)) {
            b->Release();
            return;
        }
        s.main = b;
    }

    // The slot's buffer, read now for a system sound, filled again when the
    // system took its memory away; null for an empty slot.
    IDirectSoundBuffer* buffer(int32_t slot)
    {
        Slot& s = slots[static_cast<size_t>(slot - 1)];
        if (!s.path.empty()) load(s);
        if (s.main == nullptr) return nullptr;
        DWORD status = 0;
        if (SUCCEEDED(s.main->GetStatus(&status)) && (status & DSBSTATUS_BUFFERLOST)) {
            if (FAILED(s.main->Restore()) || !fill(s.main, s.sound)) return nullptr;
        }
        return s.main;
    }

    static void releaseShots(Slot& s)
    {
        for (IDirectSoundBuffer* b : s.shots) {
            b->Stop();
            b->Release();
        }
        s.shots.clear();
    }

    // Releases the one-shots that have played to their end.
    void sweep()
    {
        for (Slot& s : slots) {
            std::erase_if(s.shots, [](IDirectSoundBuffer* b) {
                DWORD status = 0;
                if (SUCCEEDED(b->GetStatus(&status)) && (status & DSBSTATUS_PLAYING)) return false;
                b->Release();
                return true;
            });
        }
    }
};

DsoundSlots::DsoundSlots() : device_(std::make_shared<Device>()) {}

DsoundSlots::~DsoundSlots()
{
    if (!comThread_) return;
    std::shared_ptr<Device> device = device_;
    comThread_->post([device] { device->close(); });
    comThread_->finish(2000);
}

long DsoundSlots::hundredthsOfDecibel(int32_t percent)
{
    if (percent >= 100) return DSBVOLUME_MAX;
    if (percent <= 0) return DSBVOLUME_MIN;
    long v = std::lround(2000.0 * std::log10(percent / 100.0));
    return v < DSBVOLUME_MIN ? DSBVOLUME_MIN : v;
}

ComThread& DsoundSlots::comThread()
{
    if (!comThread_) {
        std::shared_ptr<Device> device = device_;
        comThread_ =
            std::make_unique<ComThread>(ComThread::Apartment::Multi, SweepMs, [device] { device->sweep(); });
    }
    return *comThread_;
}

void DsoundSlots::load(int32_t slot, const std::string& path)
{
    if (!validSlot(slot) || !isFile(path)) return;
    size_t i = static_cast<size_t>(slot - 1);
    hasFile_[i] = true;
    if (slot >= FirstSystemSoundSlot) {
        // Read when first played: a program that never plays one opens no device for it.
        systemPaths_[i] = path;
        return;
    }
    std::shared_ptr<Device> device = device_;
    comThread().post([device, i, path] {
        Slot& s = device->slots[i];
        s.path = path;
        device->load(s);
    });
}

bool DsoundSlots::post(int32_t slot, void (*job)(Device&, int32_t, int32_t), int32_t volume)
{
    if (!validSlot(slot)) return false;
    size_t i = static_cast<size_t>(slot - 1);
    if (!hasFile_[i]) return false;
    std::shared_ptr<Device> device = device_;
    if (!systemPaths_[i].empty()) {
        std::string path = std::move(systemPaths_[i]);
        systemPaths_[i].clear();
        comThread().post([device, i, path] { device->slots[i].path = path; });
    }
    comThread().post([device, job, slot, volume] { job(*device, slot, volume); });
    return true;
}

void DsoundSlots::playChannel(int32_t slot, int32_t volume)
{
    post(slot, [](Device& d, int32_t s, int32_t v) {
        IDirectSoundBuffer* main = d.buffer(s);
        if (main == nullptr) return;
        d.sweep();
        IDirectSoundBuffer* shot = nullptr;
        if (FAILED(d.ds->DuplicateSoundBuffer(main, &shot))) return;
        shot->SetVolume(hundredthsOfDecibel(v));
        shot->SetCurrentPosition(0);
        if (FAILED(shot->Play(0, 0, 0))) {
            shot->Release();
            return;
        }
        d.slots[static_cast<size_t>(s - 1)].shots.push_back(shot);
    }, volume);
}

void DsoundSlots::playLoop(int32_t slot, int32_t volume)
{
    post(slot, [](Device& d, int32_t s, int32_t v) {
        IDirectSoundBuffer* main = d.buffer(s);
        if (main == nullptr) return;
        main->Stop();
        main->SetCurrentPosition(0);
        main->SetVolume(hundredthsOfDecibel(v));
        main->Play(0, 0, DSBPLAY_LOOPING);
    }, volume);
}

void DsoundSlots::stopAll(int32_t slot)
{
    post(slot, [](Device& d, int32_t s, int32_t) {
        IDirectSoundBuffer* main = d.buffer(s);
        if (main == nullptr) return;
        main->Stop();
        main->SetCurrentPosition(0);
        Device::releaseShots(d.slots[static_cast<size_t>(s - 1)]);
    });
}

void DsoundSlots::stopMain(int32_t slot)
{
    post(slot, [](Device& d, int32_t s, int32_t) {
        IDirectSoundBuffer* main = d.buffer(s);
        if (main == nullptr) return;
        main->Stop();
        main->SetCurrentPosition(0);
    });
}

} // namespace atb::win
