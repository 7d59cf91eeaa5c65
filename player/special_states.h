// The running special state's steps, split over the files that hold them.
#pragma once

// The drifting weather of the kind on a tick at time (the kinds without any spawn nothing).
void SpawnSpecialStateDrifts(int kind, int time);
// The boss Gol's four glows over the area's width, on the ticks at time mod 8 = 1.
void SpawnGolGlows(int time);
