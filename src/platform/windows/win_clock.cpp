// The timer's resolution asked for at the first sleep and given back when the clock goes.
#include "platform/windows/win_clock.h"

#include <windows.h>
#include <mmsystem.h>

namespace atb::win {

WinClock::~WinClock()
{
    if (fine_) timeEndPeriod(1);
}

void WinClock::sleepMs(int32_t ms)
{
    if (ms <= 0) return;
    if (!fine_) fine_ = timeBeginPeriod(1) == TIMERR_NOERROR;
    Sleep(static_cast<DWORD>(ms));
}

} // namespace atb::win
