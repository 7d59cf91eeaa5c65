// Start-up touches a few hundred megabytes of new memory (decoded pictures, the driver's copies of
// them, the render targets) and, in pages of 4 KB, spends much of its time in page faults. The C
// library backs its big allocations with 2 MB pages only when told so before the process starts.
#pragma once

// Starts the program again at once with the C library told to (GLIBC_TUNABLES), unless it runs
// so already or the setting was chosen outside; returns only when no restart happens.
void RestartWithLargePages(char** argv);
