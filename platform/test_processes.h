// Test switches for a run of many test processes side by side, each a test of its own.
#pragma once

// Called each time the kit has made its window and OpenGL context, before anything is drawn.
void TestOnWindowOpened(void (*hook)());

// The kit starts without its window and OpenGL context, and makes them at the first thing that
// needs the GPU: an upload, a draw or pass that is rasterised, a target's storage, a read-back, a
// program compiled. Until then pictures keep their decoded texels and glyphs their atlas in memory.
// Tests of game state never pay for the driver's start; tests that draw get the same device, and
// the same pixels, at their first draw. A real run makes them at the kit's start.
void TestDeferWindow(int on);
// Makes them now, for a test of what the kit does with a device that is there: 0 or -1.
int TestOpenWindow();
// Windows the kit has opened since the program started.
int TestCountWindowsOpened();

// Decodes each picture file once for every process that names the same folder: the pictures, with
// their colour key, are kept there under checksums of their files' bytes and mapped read-only by
// the next process that loads the same file, so its pages are read only where a draw samples
// them. Files that do not decode are decoded each time. Null switches it off.
void TestSharePictures(const char* folder);
