// The running special state's steps, split over the files that hold them.
#pragma once

// The drifting weather of the kind on a tick at time (the kinds without any spawn nothing).
void SpawnSpecialStateDrifts(int kind, int time);
