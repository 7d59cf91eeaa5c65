// The machine's monotonic clock, for timing what benchmarks and tools measure; the game's own
// clock may be the manual test clock and is never used for that.
#pragma once

double WallMicroseconds();
inline double WallMilliseconds()
{
    return WallMicroseconds() / 1e3;
}
