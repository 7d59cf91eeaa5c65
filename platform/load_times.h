// Where the kit's time went: the split of a start-up that its benchmark prints.
#pragma once
#include <cstdint>

// Microseconds of real time since the program started that the kit spent starting (InitializeKit)
// and loading pictures on the threads that asked for them (reading, decoding or waiting for a
// decoder, uploading).
struct KitLoadTimes {
    int64_t startKit, pictureLoads;
};
void ReadKitLoadTimes(KitLoadTimes* out);
