// Each operation passed to the page as a number with the slot, a volume and the file's bare name.
#include "platform/web/page_slots.h"

#include "platform/web/page_host.h"

namespace atb {

namespace {

// The numbers by which the page knows the operations.
enum SoundOp { SoundLoad, SoundPlayChannel, SoundPlayLoop, SoundStopAll, SoundStopMain };
enum MediaOp { MediaLoad, MediaPlay, MediaStop };

// The page holds the files by name, as a folder holds them beside the program.
std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

} // namespace

void PageSoundSlots::load(int32_t slot, const std::string& path)
{
    atb_page_sound(SoundLoad, slot, 0, fileName(path).c_str());
}

void PageSoundSlots::playChannel(int32_t slot, int32_t volume) { atb_page_sound(SoundPlayChannel, slot, volume, nullptr); }

void PageSoundSlots::playLoop(int32_t slot, int32_t volume) { atb_page_sound(SoundPlayLoop, slot, volume, nullptr); }

void PageSoundSlots::stopAll(int32_t slot) { atb_page_sound(SoundStopAll, slot, 0, nullptr); }

void PageSoundSlots::stopMain(int32_t slot) { atb_page_sound(SoundStopMain, slot, 0, nullptr); }

void PageMediaSlots::load(int32_t slot, const std::string& path) { atb_page_media(MediaLoad, slot, fileName(path).c_str()); }

void PageMediaSlots::play(int32_t slot) { atb_page_media(MediaPlay, slot, nullptr); }

void PageMediaSlots::stop(int32_t slot) { atb_page_media(MediaStop, slot, nullptr); }

} // namespace atb
