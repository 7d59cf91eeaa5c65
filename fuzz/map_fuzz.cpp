// libFuzzer target over the map-file readers and what uses their tables; scripts/fuzz-files builds it
// with the scratch data folder of fuzz/scratch_data_folder.cpp.
#include <cstdlib>
#include "fuzz/map_input.h"
#include "platform/test_processes.h"
#include "platform/testing.h"
#include "platform/window.h"

// The kit the chips are drawn through, started once without a screen and stopped at the exit,
// before its threads' records go. The draws reach the kit and are traced, but neither batched
// nor rasterised, so each input draws a frame per area at little cost.
static bool StartDrawingKit()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TestDeferWindow(1);
    TestSkipRasterizing(2);
    SetScreenMode(800, 450, 32, 60);
    SetWindowed(1);
    if (InitializeKit() != 0) return false;
    atexit(ShutdownKit);
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool kitStarted = StartDrawingKit();
    if (!kitStarted) abort();
    if (RunMapFuzzInput(data, size) != 0) abort();
    return 0;
}
