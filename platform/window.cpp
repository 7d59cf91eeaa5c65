#include "platform/window.h"
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "platform/frame_repeat.h"
#include "platform/graphics_internal.h"
#include "platform/internal.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/clock.h"
#include "platform/text_encoding.h"

KitWindowState KitWindow = {
    nullptr, nullptr, 0, 1, 0, 0, "", 1, 1, 800, 450, 32, 60, 1, 0, 0, 0, 0, 0,
};

static ImageRestoreHandler RestoreHandler;

static void ApplyWindowTitle()
{
    if (!KitWindow.window) return;
    char utf8[1024];
    ShiftJisToUtf8(KitWindow.title, utf8, sizeof utf8);
    SDL_SetWindowTitle(KitWindow.window, utf8);
}

void SetWindowIcon(int)
{
    // The game names its icon by number; on a Linux desktop the icon comes from the launcher.
}

void SetVsyncWait(int wait)
{
    KitWindow.vsync = wait != 0;
    if (KitWindow.glContext) SDL_GL_SetSwapInterval(KitWindow.vsync);
}

void SetWindowTitle(const char* title)
{
    if (!title) title = "";
    strncpy(KitWindow.title, title, sizeof KitWindow.title - 1);
    KitWindow.title[sizeof KitWindow.title - 1] = 0;
    ApplyWindowTitle();
}

void ShowMouseCursor(int show)
{
    KitWindow.cursorShown = show != 0;
    if (KitWindow.initialized) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SetScreenMode(int width, int height, int colorBits, int refreshRate)
{
    KitWindow.width = width;
    KitWindow.height = height;
    KitWindow.colorBits = colorBits;
    KitWindow.refreshRate = refreshRate;
}

void SetWindowed(int windowed)
{
    KitWindow.windowed = windowed != 0;
}

void SetPresentRect(int left, int top, int right, int bottom)
{
    KitWindow.presentLeft = left;
    KitWindow.presentTop = top;
    KitWindow.presentRight = right;
    KitWindow.presentBottom = bottom;
    KitWindow.hasPresentRect = 1;
}

static void CloseKitWindow()
{
    if (KitWindow.glContext) SDL_GL_DeleteContext(KitWindow.glContext);
    if (KitWindow.window) SDL_DestroyWindow(KitWindow.window);
    KitWindow.glContext = nullptr;
    KitWindow.window = nullptr;
}

static int OpenKitWindow()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    int bits = KitWindow.colorBits == 16 ? 5 : 8;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, KitWindow.colorBits == 16 ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits);

    Uint32 flags = SDL_WINDOW_OPENGL;
    int w = KitWindow.width, h = KitWindow.height;
    if (!KitWindow.windowed) {
        flags |= SDL_WINDOW_FULLSCREEN;
    } else {
        // The game always draws 800 x 450 into the window, whatever mode it asked for.
        w = 800;
        h = 450;
    }
    char title[1024];
    ShiftJisToUtf8(KitWindow.title, title, sizeof title);
    KitWindow.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!KitWindow.window && !KitWindow.windowed) {
        AppendKitLogFormatted("full screen %dx%d failed (%s); using a window\n", w, h, SDL_GetError());
        KitWindow.windowed = 1;
        KitWindow.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 450,
                                            SDL_WINDOW_OPENGL);
    }
    if (!KitWindow.window) {
        AppendKitLogFormatted("window could not be made: %s\n", SDL_GetError());
        return -1;
    }
    if (!KitWindow.windowed) {
        SDL_DisplayMode mode = {};
        mode.w = KitWindow.width;
        mode.h = KitWindow.height;
        mode.refresh_rate = KitWindow.refreshRate;
        SDL_DisplayMode closest;
        if (SDL_GetClosestDisplayMode(0, &mode, &closest)) SDL_SetWindowDisplayMode(KitWindow.window, &closest);
    }
    KitWindow.glContext = SDL_GL_CreateContext(KitWindow.window);
    if (!KitWindow.glContext) {
        AppendKitLogFormatted("OpenGL 3.3 context could not be made: %s\n", SDL_GetError());
        CloseKitWindow();
        return -1;
    }
    SDL_GL_SetSwapInterval(KitWindow.vsync);
    KitTest.windowsOpened++;
    if (KitTest.windowOpened) KitTest.windowOpened();
    return 0;
}

static int CreateKitWindow()
{
    if (!KitTest.deferWindow && OpenKitWindow() != 0) return -1;
    if (StartKitGraphics() != 0) {
        AppendKitLog("the graphics device could not be set up\n");
        CloseKitWindow();
        return -1;
    }
    return 0;
}

int NeedKitDevice()
{
    if (IsKitDeviceReady()) return 0;
    if (!IsKitGraphicsReady() || (!KitWindow.glContext && OpenKitWindow() != 0)) return -1;
    if (StartKitDevice() != 0) {
        AppendKitLog("the graphics device could not be set up\n");
        return -1;
    }
    return 0;
}

// Whether the driver that was asked for (a comma-separated list) names the one SDL chose.
static bool DriverAsked(const char* asked, const char* chosen)
{
    size_t length = strlen(chosen);
    while (asked && *asked) {
        size_t n = strcspn(asked, ",");
        if (n == length && SDL_strncasecmp(asked, chosen, n) == 0) return true;
        asked += n + (asked[n] == ',');
    }
    return false;
}

// Without a display SDL falls back to a driver that shows nothing, and the game would play unseen,
// using the processor, with no word to the player. Only a run that asked for such a driver (the
// tests and the scene runner do) plays without a display.
static bool DisplayFound()
{
    const char* chosen = KitTest.videoDriver ? KitTest.videoDriver : SDL_GetCurrentVideoDriver();
    const char* asked = KitTest.videoDriver ? KitTest.videoDriverAsked : getenv("SDL_VIDEODRIVER");
    if (!chosen || (strcmp(chosen, "offscreen") != 0 && strcmp(chosen, "dummy") != 0)) return true;
    if (DriverAsked(asked, chosen)) return true;
    AppendKitLogFormatted("no display was found (SDL could only start its %s driver)\n", chosen);
    fprintf(stderr, "Quenvary: no display was found; the game needs a desktop to show its window\n");
    return false;
}

static int StartKit()
{
    AppendKitLog("Quenvary kit start\n");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        AppendKitLogFormatted("SDL could not start: %s\n", SDL_GetError());
        EndPicturePrefetch();
        return -1;
    }
    if (!DisplayFound()) {
        EndPicturePrefetch();
        SDL_Quit();
        return -1;
    }
    // The archive layer comes up first, so the pictures the game named for its start are read
    // while the window and the graphics device are made.
    RunKitStartHook();
    StartPicturePrefetch();
    if (CreateKitWindow() != 0) {
        EndPicturePrefetch();
        RunKitEndHook();
        SDL_Quit();
        return -1;
    }
    KitWindow.initialized = 1;
    KitWindow.active = 1;
    KitWindow.closed = 0;
    SDL_ShowCursor(KitWindow.cursorShown ? SDL_ENABLE : SDL_DISABLE);
    StartKitClock();
    SeedRandom(MillisecondCount());
    StartKitInput();
    StartKitLoader();
    StartKitSound();
    return 0;
}

int InitializeKit()
{
    if (KitWindow.initialized) return 0;
    int64_t start = KitRealMicroseconds();
    int result = StartKit();
    KitLoadTime.startKit += KitRealMicroseconds() - start;
    return result;
}

void ShutdownKit()
{
    if (!KitWindow.initialized) return;
    EndPicturePrefetch();
    // Loads still queued and sounds still streaming read through the archive layer, so they go
    // before it does: a load run after it would bring it up again in whatever folder is current,
    // and the next start would find it up and keep that folder as its data root.
    StopKitLoader();
    StopKitSound();
    RunKitEndHook();
    StopKitInput();
    StopKitGraphics();
    CloseKitWindow();
    KitWindow.initialized = 0;
    SDL_Quit();
}

int IsKitInitialized()
{
    return KitWindow.initialized;
}

int CountDisplayModes()
{
    if (KitTest.injectedModes) return KitTest.modeCount;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
    int n = SDL_GetNumDisplayModes(0);
    return n < 0 ? 0 : n;
}

int GetDisplayModeInfo(int index, DisplayModeInfo* out)
{
    if (!out || index < 0) return -1;
    if (KitTest.injectedModes) {
        if (index >= KitTest.modeCount) return -1;
        *out = KitTest.modes[index];
        return 0;
    }
    SDL_DisplayMode mode;
    if (index >= CountDisplayModes() || SDL_GetDisplayMode(0, index, &mode) != 0) return -1;
    out->width = mode.w;
    out->height = mode.h;
    out->colorBits = SDL_BITSPERPIXEL(mode.format);
    out->refreshRate = mode.refresh_rate;
    return 0;
}

int PumpWindowMessages()
{
    BeginKitInputPoll();
    if (!KitWindow.initialized) return -1;
    SDL_Event event;
    for (;;) {
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
            case SDL_QUIT:
                KitWindow.closed = 1;
                break;
            case SDL_WINDOWEVENT:
                ForceNextPresent();   // shown, exposed, resized, restored: the window may have lost its picture
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) KitWindow.active = 0;
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) KitWindow.active = 1;
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) KitWindow.closed = 1;
                break;
            default:
                HandleKitInputEvent(&event);
                break;
            }
        }
        if (KitWindow.closeRequested) {
            KitWindow.closeRequested = 0;
            KitWindow.closed = 1;
        }
        // Without the focus the whole game waits here, as drawing, sound and input would.
        if (KitWindow.closed || IsWindowActive()) break;
        SDL_WaitEventTimeout(nullptr, 100);
    }
    return KitWindow.closed ? -1 : 0;
}

int KitQuitAsked()
{
    // The system's signals reach the game as a quit event, queued only when events are pumped.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return 0;
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

int IsWindowActive()
{
    if (KitTest.injectedInput) return KitTest.windowActive;
    return KitWindow.active;
}

void SetImageRestoreHandler(ImageRestoreHandler handler)
{
    RestoreHandler = handler;
}

void PresentFrame()
{
    if (!KitWindow.initialized) return;
    // A window still to be made (TestDeferWindow) would open at the size of the mode.
    int width = KitWindow.windowed ? 800 : KitWindow.width, height = KitWindow.windowed ? 450 : KitWindow.height;
    if (KitWindow.window) SDL_GL_GetDrawableSize(KitWindow.window, &width, &height);
    if (PresentBackBuffer(width, height) && KitWindow.window) SDL_GL_SwapWindow(KitWindow.window);
    NoteKitFrameShown();
}
