// Window, screen mode and the kit's lifetime.
#pragma once

struct DisplayModeInfo {
    int width;
    int height;
    int colorBits;
    int refreshRate;
};

// Settings made before InitializeKit are stored and applied when the window is made.
void SetWindowIcon(int resourceId);
void SetVsyncWait(int wait);
void SetWindowTitle(const char* title);   // Shift-JIS
void ShowMouseCursor(int show);
void SetScreenMode(int width, int height, int colorBits, int refreshRate);
void SetWindowed(int windowed);
void SetPresentRect(int left, int top, int right, int bottom);

int InitializeKit();   // 0, or -1 when the window or the graphics device cannot be made
void ShutdownKit();
int IsKitInitialized();

int CountDisplayModes();
int GetDisplayModeInfo(int index, DisplayModeInfo* out);   // 0, or -1 for an index past the list

// Shows the back buffer; may wait for the vertical blank when the vsync wait is on.
void PresentFrame();

int PumpWindowMessages();   // 0, or -1 once the window was closed
// Whether the game was asked to end (the window closed, SIGINT or SIGTERM) since the last pump, for
// the start, which pumps no messages: the request stays for the next pump.
int KitQuitAsked();
int IsWindowActive();       // 1 while the window has the focus

typedef void (*ImageRestoreHandler)();
// OpenGL keeps its objects across focus and mode changes, so the handler is kept but never called.
void SetImageRestoreHandler(ImageRestoreHandler handler);
