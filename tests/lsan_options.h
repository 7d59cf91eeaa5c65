// What the test programs tell the leak checker.
#pragma once

// The leak check at exit reads every writable segment of every library loaded, the sanitizer
// runtimes' own megabytes of zeroes that nothing ever wrote among them, and each 4 KiB page it
// reads for the first time is a page fault. Called last before exit, this asks for the untouched
// stretches in 2 MiB pages, which the kernel gives as its one large zero page: a fault per 2 MiB.
// Every byte is still scanned, and a page already written stays as it is.
void ScanGlobalsInLargePages();
