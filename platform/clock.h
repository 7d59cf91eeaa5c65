// Clocks, waits and the local date.
#pragma once
#include <cstdint>

struct KitDate {
    int year, month, day, hour, minute, second;
};

int MillisecondCount();                 // 31-bit millisecond clock
int64_t MicrosecondCount();             // 64-bit microsecond counter for frame pacing
uint32_t SystemMillisecondCount();      // the system millisecond clock (wraps at 2^32)
void KitWait(int milliseconds);
// Sleeps to the deadline on the absolute monotonic clock, so pacing neither drifts nor burns a
// core. Under the manual test clock it moves the clock to the deadline and returns.
void WaitUntilMicrosecond(int64_t deadline);
void ReadLocalDateTime(KitDate* out);
void LocalDateOf(int64_t secondsSince1970, KitDate* out);   // zeroed when out of range
