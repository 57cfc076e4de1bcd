// WAV, BGM and PLAY: the sign of the argument starts or stops, its magnitude
// names the slot.
#include "words/media_words.h"

#include "shared/vocabulary.h"

namespace atb {

namespace {

// The slot of an argument of a word, or How when it lies outside 1 to Last.
template <BuiltinCode Word, int32_t Last>
int32_t slotOf(WordState& w, int32_t n)
{
    int64_t m = n < 0 ? -static_cast<int64_t>(n) : n;
    require<Reason::SlotArgument, static_cast<int32_t>(Word)>(w, m >= 1 && m <= Last);
    return static_cast<int32_t>(m);
}

} // namespace

int32_t wordWav(WordState& w, int32_t n)
{
    int32_t slot = slotOf<BuiltinCode::Wav, SoundSlotCount>(w, n);
    if (n > 0)
        w.platform.sound.playChannel(slot, 100);
    else
        w.platform.sound.stopAll(slot);
    return 0;
}

int32_t wordBgm(WordState& w, int32_t n)
{
    int32_t slot = slotOf<BuiltinCode::Bgm, SoundSlotCount>(w, n);
    if (n > 0)
        w.platform.sound.playLoop(slot, 30);
    else
        w.platform.sound.stopMain(slot);
    return 0;
}

int32_t wordPlay(WordState& w, int32_t n)
{
    int32_t slot = slotOf<BuiltinCode::Play, MediaSlotCount>(w, n);
    if (n > 0)
        w.platform.media.play(slot);
    else
        w.platform.media.stop(slot);
    return 0;
}

} // namespace atb
