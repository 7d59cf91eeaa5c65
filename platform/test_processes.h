// Test switches for a run of many test processes side by side, each a test of its own.
#pragma once

// Called each time the kit has made its window and OpenGL context, before anything is drawn.
void TestOnWindowOpened(void (*hook)());

// Decodes each picture file once for every process that names the same folder: the pictures, with
// their colour key, are kept there under checksums of their files' bytes and mapped read-only by
// the next process that loads the same file, so its pages are read only where a draw samples
// them. Files that do not decode are decoded each time. Null switches it off.
void TestSharePictures(const char* folder);
