// The 150-frame fade that starts a run from the title or the extra menu: the music fades, the
// frame is captured and zooms away, the cursor swells and the screen goes black behind a cover.
#pragma once

enum {
    StartFadeFrames = 150,
    MusicFadeEnd = 90,       // the music is silent from here on
    CaptureFrame = 120,      // the frame the zoom fade captures
    ItemsGone = 119,         // the menu's items are no longer drawn
};

// One frame of the fade: counts the timer down; true on the frame it reaches 0 (the run starts).
bool StepStartFade(int* timer);
// The cursor at (310, y); above the capture frame it swells and fades out.
void DrawStartFadeCursor(int y, int timer);
// The captured picture zooming away in eight soft copies while the screen goes dark.
void DrawStartZoomFade();
// The black-out of the fade's last 90 frames, ending on the cover picture (a sheet's cell 0).
void DrawStartBlackOut(int timer, int coverSheet, bool started);
