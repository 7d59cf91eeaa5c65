// What the records screens and the gallery share: their frame (the white ground, the glow, the
// turning ornaments, the heading and the bars) and the clock of their slide.
#pragma once
#include <cstdint>

enum { ViewerSlideFrames = 24 };

// 0..100 over the first 24 frames of the screen.
int ViewerFade();
// The frame under fade o (0..100), with the heading sheet's cell at (x, y); the bar at the foot
// only where asked.
void DrawViewerFrame(int headingSheet, int headingCell, int x, int y, int o, bool lowerBar);
// The page or cursor slide moves one step toward 0.
void StepViewerSlide();
// The page arrows at x left and right of the page title, blinking outward, and the key hint
// pulsing at the foot.
void DrawViewerArrows(int left, int right, int y);
void DrawViewerHint();
// A frame count in the large digits as h m s, its seconds' ones digit centred at x, with the two
// separators between the fields.
void DrawLargeFrameTime(int x, int y, uint32_t frames);
