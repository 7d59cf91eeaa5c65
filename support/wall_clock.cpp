/*
 * Reads the monotonic clock and gives its current value in microseconds.
 */
#include "support/wall_clock.h"
#include <time.h>

double WallMicroseconds()
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec * 1e6 + (double)now.tv_nsec / 1e3;
}
