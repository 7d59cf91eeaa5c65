/*
 * Implements the test switches, most of which only set fields of the shared KitTest state that the
 * rest of the kit reads on its next use; a few instead read back window or texture state or force
 * work at once. Switches that change how draws are batched, shaded or rasterised first flush the
 * pending batch when graphics are ready. That way draws already queued are sent under the setting
 * they were made with.
 */
#include "platform/testing.h"
#include "platform/test_processes.h"
#include <cstring>
#include "platform/graphics_internal.h"
#include "platform/internal.h"

KitTestState KitTest;

void TestUseManualClock(int on)
{
    KitTest.manualClock = on != 0;
    // Turning the manual clock on or off also turns idle work off, so TestTimeIdleSteps must be
    // called after it, not before.
    KitTest.idleStepMicroseconds = 0;
}

void TestTimeIdleSteps(int64_t microsecondsEach)
{
    // Zero or negative steps store 0 (e.g. -5 gives 0), which leaves the manual clock's waits
    // doing nothing.
    KitTest.idleStepMicroseconds = microsecondsEach > 0 ? microsecondsEach : 0;
}

void TestSetClockMicroseconds(int64_t now)
{
    KitTest.clockMicroseconds = now;
}

void TestAdvanceClock(int64_t microseconds)
{
    KitTest.clockMicroseconds += microseconds;
}

void TestSetLocalDateTime(const KitDate* date)
{
    KitTest.fixedDate = date != nullptr;
    // A null date only clears the flag; the last date stays stored but unread.
    if (date) KitTest.date = *date;
}

void TestUseInjectedInput(int on)
{
    KitTest.injectedInput = on != 0;
    // Switching injected input on marks the window active; switching it off leaves windowActive as
    // it was.
    if (on) KitTest.windowActive = 1;
}

void TestSetKey(int scanCode, int down)
{
    // Scan codes outside 0..255 are ignored, as the key table holds 256 entries.
    if (scanCode >= 0 && scanCode < 256) KitTest.keys[scanCode] = down ? 1 : 0;
}

void TestReleaseAllKeys()
{
    memset(KitTest.keys, 0, sizeof KitTest.keys);
    KitTest.padBits = 0;
}

void TestSetPadButtons(int padBits)
{
    KitTest.padBits = padBits;
}

void TestSetWindowActive(int active)
{
    KitTest.windowActive = active != 0;
}

void TestSetMouse(int x, int y, int buttons, int wheelNotches)
{
    KitTest.mouseX = x;
    KitTest.mouseY = y;
    KitTest.mouseButtons = buttons;
    KitTest.wheelNotches = wheelNotches;
}

void TestSetDisplayModes(const DisplayModeInfo* modes, int count)
{
    if (count < 0) count = 0;
    // The count is held to 0..64, the size of the mode table, e.g. 100 modes keep the first 64;
    // with 0, modes is never read.
    if (count > 64) count = 64;
    KitTest.injectedModes = 1;
    KitTest.modeCount = count;
    for (int i = 0; i < count; i++) KitTest.modes[i] = modes[i];
}

void TestPretendVideoDriver(const char* asked, const char* chosen)
{
    // Both pointers are kept as given, so the strings must stay valid while the kit reads them.
    KitTest.videoDriverAsked = asked;
    KitTest.videoDriver = chosen;
}

void TestClearDisplayModes()
{
    KitTest.injectedModes = 0;
    KitTest.modeCount = 0;
}

void TestReadScreenMode(AppliedScreenMode* out)
{
    out->width = KitWindow.width;
    out->height = KitWindow.height;
    out->colorBits = KitWindow.colorBits;
    out->windowed = KitWindow.windowed;
    out->presentLeft = KitWindow.presentLeft;
    out->presentTop = KitWindow.presentTop;
    out->presentRight = KitWindow.presentRight;
    out->presentBottom = KitWindow.presentBottom;
    out->hasPresentRect = KitWindow.hasPresentRect;
    out->vsync = KitWindow.vsync;
}

void TestRequestWindowClose()
{
    KitWindow.closeRequested = 1;
}

void TestOnWindowOpened(void (*hook)())
{
    KitTest.windowOpened = hook;
}

void TestDeferWindow(int on)
{
    KitTest.deferWindow = on != 0;
}

int TestOpenWindow()
{
    return NeedKitDevice();
}

int TestCountWindowsOpened()
{
    return KitTest.windowsOpened;
}

void TestSharePictures(const char* folder)
{
    // The folder pointer is kept as given, not copied.
    KitTest.sharedPictures = folder;
}

void TestDeferPictureUploads(int on)
{
    KitTest.deferPictureUploads = on != 0;
}

void TestUseSpriteCopies(int on)
{
    // Flushes first, so queued draws keep the way they were made.
    if (IsKitGraphicsReady()) FlushBatch();
    KitTest.spriteCopies = on != 0;
}

void TestUseGeneralPasses(int on)
{
    if (IsKitGraphicsReady()) FlushBatch();
    KitTest.generalPasses = on != 0;
}

void TestDrawWholeSprites(int on)
{
    if (IsKitGraphicsReady()) FlushBatch();
    KitTest.wholeSprites = on != 0;
}

void TestBatchInOrder(int on)
{
    if (IsKitGraphicsReady()) FlushBatch();
    KitTest.batchInOrder = on != 0;
}

void TestStorePicturesInFourChannels(int on)
{
    KitTest.fourChannelPictures = on != 0;
}

int TestImageTextureChannels(int image)
{
    DrawSource source;
    if (ImageDrawSource(image, &source) != 0) return 0;
    const KitTexture* t = KitTextureAt(source.texture);
    // A texture slot that is empty or records no channel count reads as four channels; only a bad
    // image handle gives 0.
    return t && t->form.channels ? t->form.channels : 4;
}

void TestFinishProgramWarmUp()
{
    FinishKitProgramWarmUp();
}

void TestRestartStaticMemoryWarmUp()
{
    RestartMemoryResidentScan();
}

int TestProgramsLeftToWarmUp()
{
    return KitProgramsLeftToWarmUp();
}

int TestTargetsWaitingForStorage()
{
    return CountWaitingStorages();
}

int TestPicturesWaiting()
{
    int waiting = 0;
    for (int i = 0; i < KitTextureSlots(); i++) {
        const KitTexture* t = KitTextureAt(i);
        // Empty slots add nothing to the count.
        waiting += t && KitTextureWaits(t);
    }
    return waiting;
}

void TestSkipRasterizing(int on)
{
    // What was drawn before the switch is drawn as it was asked.
    if (IsKitGraphicsReady()) FlushBatch();
    KitTest.skipRasterizing = on != 0;
    // Any nonzero value skips rasterising, and only 2 or more also skips building shapes; a
    // negative value skips rasterising alone.
    KitTest.skipShapes = on > 1;
}
