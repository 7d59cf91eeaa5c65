#include "platform/clock.h"
#include <sched.h>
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

static int64_t RealMicroseconds()
{
    return MonotonicMicroseconds() - ProcessStart;
}

static void SleepMicroseconds(int64_t microseconds)
{
    struct timespec span = {(time_t)(microseconds / 1000000), (long)(microseconds % 1000000) * 1000};
    nanosleep(&span, nullptr);
}

void StartKitClock()
{
}

int64_t MicrosecondCount()
{
    return KitTest.manualClock ? KitTest.clockMicroseconds : RealMicroseconds();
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

void WaitUntilMicrosecond(int64_t deadline)
{
    if (KitTest.manualClock) {
        if (KitTest.clockMicroseconds < deadline) KitTest.clockMicroseconds = deadline;
        return;
    }
    // Sleep until about a millisecond remains (the scheduler rarely oversleeps by more), then
    // spin the rest so the frame starts on time.
    for (;;) {
        int64_t left = deadline - RealMicroseconds();
        if (left <= 0) return;
        if (left > 1000) SleepMicroseconds(left - 1000);
        else sched_yield();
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
    LocalDateOf((int64_t)time(nullptr), out);
}
