// What the test programs tell the leak checker.
#pragma once
#include <cstdint>

// The leak check at exit reads every writable segment of every library loaded, the sanitizer
// runtimes' own megabytes of zeroes that nothing ever wrote among them, and each 4 KiB page it
// reads for the first time is a page fault. Called last before exit (and by the test programs
// before their first constructor), this asks for those zero-filled stretches in 2 MiB pages: the
// kernel gives an untouched one as its one large zero page, a fault per 2 MiB, and a stretch
// partly written and mostly still to come is made one large page with its written pages copied
// in. Every byte is still scanned, and holds what it held.
void ScanGlobalsInLargePages();

// The same for one stretch of zero-filled memory, in the whole 2 MiB pages inside it.
void TakeLargePagesForZeroes(uintptr_t start, uintptr_t end);
