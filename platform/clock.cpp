#include "platform/clock.h"
#include <sched.h>
#include <sys/prctl.h>
#include <cerrno>
#include <ctime>
#include "platform/internal.h"

// <chrono> cannot be used here: its unit names hold characters that Shift-JIS lacks.
static int64_t MonotonicMicroseconds()
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (int64_t)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}

static const int64_t ProcessStart = MonotonicMicroseconds();

KitLoadTimes KitLoadTime;

void ReadKitLoadTimes(KitLoadTimes* out)
{
    *out = KitLoadTime;
}

int64_t KitRealMicroseconds()
{
    return MonotonicMicroseconds() - ProcessStart;
}

void SleepMicroseconds(int64_t microseconds)
{
    struct timespec span = {(time_t)(microseconds / 1000000), (long)(microseconds % 1000000) * 1000};
    nanosleep(&span, nullptr);
}

void StartKitClock()
{
    // The frame wait sleeps to its deadline; the kernel's default slack of 50 microseconds on
    // every wake-up would make frames start that much late.
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
}

int64_t MicrosecondCount()
{
    return KitTest.manualClock ? KitTest.clockMicroseconds : KitRealMicroseconds();
}

int MillisecondCount()
{
    return (int)((MicrosecondCount() / 1000) & 0x7fffffff);
}

uint32_t SystemMillisecondCount()
{
    return (uint32_t)(MicrosecondCount() / 1000);
}

void KitWait(int milliseconds)
{
    if (KitTest.manualClock) {
        if (milliseconds > 0) KitTest.clockMicroseconds += (int64_t)milliseconds * 1000;
        return;
    }
    if (milliseconds <= 0) {
        sched_yield();
        return;
    }
    SleepMicroseconds((int64_t)milliseconds * 1000);
}

int64_t IdleClockMicroseconds()
{
    return MicrosecondCount();
}

void NoteIdleStepDone()
{
    if (KitTest.manualClock) KitTest.clockMicroseconds += KitTest.idleStepMicroseconds;
}

void WaitUntilMicrosecond(int64_t deadline)
{
    if (!KitTest.manualClock || KitTest.idleStepMicroseconds > 0) {
        // The menus draw the pictures of the start long before play needs the programs.
        UploadWaitingPicturesUntil(deadline);
        WarmUpKitProgramsUntil(deadline);
    }
    if (KitTest.manualClock) {
        // A step that ran past the deadline made the frame late, and a late frame is not made up.
        if (KitTest.clockMicroseconds < deadline) KitTest.clockMicroseconds = deadline;
        return;
    }
    // One sleep on the absolute monotonic clock: a wake-up the scheduler delays does not push the
    // deadline on, and no time slice is spent spinning.
    int64_t at = ProcessStart + deadline;
    struct timespec until = {(time_t)(at / 1000000), (long)(at % 1000000) * 1000};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

void LocalDateOf(int64_t secondsSince1970, KitDate* out)
{
    time_t t = (time_t)secondsSince1970;
    struct tm local;
    if (!localtime_r(&t, &local)) {
        *out = {};
        return;
    }
    out->year = local.tm_year + 1900;
    out->month = local.tm_mon + 1;
    out->day = local.tm_mday;
    out->hour = local.tm_hour;
    out->minute = local.tm_min;
    out->second = local.tm_sec;
}

void ReadLocalDateTime(KitDate* out)
{
    if (KitTest.fixedDate) {
        *out = KitTest.date;
        return;
    }
    LocalDateOf((int64_t)time(nullptr), out);
}
