// Each operation passed to the page as a number with the slot, a volume and the file's bare name.
#include "page/page_slots.h"

#include "page/page_host.h"

namespace atb {

namespace {

// The page holds the files by name, as a folder holds them beside the program.
std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

} // namespace

void PageSoundSlots::load(int32_t slot, const std::string& path)
{
    atb_page_sound(PageSoundLoad, slot, 0, fileName(path).c_str());
}

void PageSoundSlots::playChannel(int32_t slot, int32_t volume)
{
    atb_page_sound(PageSoundPlayChannel, slot, volume, nullptr);
}

void PageSoundSlots::playLoop(int32_t slot, int32_t volume)
{
    atb_page_sound(PageSoundPlayLoop, slot, volume, nullptr);
}

void PageSoundSlots::stopAll(int32_t slot) { atb_page_sound(PageSoundStopAll, slot, 0, nullptr); }

void PageSoundSlots::stopMain(int32_t slot) { atb_page_sound(PageSoundStopMain, slot, 0, nullptr); }

void PageMediaSlots::load(int32_t slot, const std::string& path)
{
    atb_page_media(PageMediaLoad, slot, fileName(path).c_str());
}

void PageMediaSlots::play(int32_t slot) { atb_page_media(PageMediaPlay, slot, nullptr); }

void PageMediaSlots::stop(int32_t slot) { atb_page_media(PageMediaStop, slot, nullptr); }

} // namespace atb
