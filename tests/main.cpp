// Every test runs headless: SDL's offscreen video driver gives a real OpenGL context on Mesa's
// software rasteriser, and its dummy audio driver a real mixer thread without a device.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <string>
#include "archive/archive.h"
#include "platform/test_processes.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/lsan_options.h"
#include "support/scratch_folder.h"

// SDL unloads the GL libraries at SDL_Quit and Mesa its driver, and LeakSanitizer then cannot
// name their allocations; keeping them loaded lets the suppressions file name those libraries
// while our own leaks stay reported. Only tests that open the kit's window load them at all
// (loading the driver's LLVM is a large part of a test process's start), so they are pinned
// when the first window has its context.
static void KeepGraphicsLibrariesLoaded()
{
    static bool kept = false;
    if (kept) return;
    kept = true;
    const char* libraries[] = {
        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1",
        "libGLX_mesa.so.0", "libGLdispatch.so.0", "libgbm.so.1",
    };
    for (const char* library : libraries) dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

// A maintainer runs a test program whole, every test in one process. The log is opened by the
// first line a run writes, in the folder current then, and kept open: a test that moved to a
// scratch folder and back would leave the next test writing into a folder that is gone. Likewise
// the archive layer, when a file is read through it with no kit running, starts itself with the
// folder current then as its data root, and a later kit start keeps that root: every archive in
// the next test's data folder would go unseen. Each test starts with the log and the archive layer
// as a fresh process has them: no "Log.txt", no log open, the layer stopped unless the kit runs.
struct FreshProcessStatePerTest : testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        TestRestartLog();
        unlink("Log.txt");
        if (!IsKitInitialized() && ArchiveTablesReady()) StopArchiveLayer();
    }
};

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // ctest already runs a test process per core: Mesa's rasteriser threads would only add their
    // start-up and hand-offs to every process that opens a window. The pixels are the same.
    setenv("LP_NUM_THREADS", "0", 0);
    TestOnWindowOpened(KeepGraphicsLibrariesLoaded);
    // Most tests check the game's state and draw nothing that is rasterised: the window, the GL
    // context and the driver behind them (half of such a test's start) come with the first draw.
    TestDeferWindow(1);
    // Test processes run side by side: each works in a folder of its own, so their Log.txt and
    // data files never meet.
    std::string folder = MakeScratchFolder("run");
    bool own = !folder.empty() && chdir(folder.c_str()) == 0;
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessStatePerTest);
    // Most tests load whole stages and draw a few of their pictures, or none.
    TestDeferPictureUploads(1);
    int result = RUN_ALL_TESTS();
    // Removing the scratch folder is tidying up; it never decides the result.
    if (own) RemoveScratchFolder(folder);
    ScanGlobalsInLargePages();
    return result;
}
