#include <malloc.h>
#include <sys/mman.h>
#include <cstdint>
#include <cstdlib>
#include "platform/internal.h"

// Starting the kit and the game's start after it take some tens of megabytes of memory never used
// before: the driver's and its shader compiler's own, the draw buffers, the textures. Each first
// touch of a 4 KiB page is a fault, and on a virtual machine a fault costs several microseconds,
// so the start spent a good part of its time in them. Memory of the heap's start is asked for in
// 2 MiB pages instead, where the system offers them (a fault each), and large blocks come from the
// heap rather than from mappings of their own, fresh at every allocation; freed memory stays with
// the heap for the next block instead of going back to the system and being faulted in again.
// The sanitizers' allocators manage their own memory and are left alone.
enum : size_t {
    StartHeapBytes = 48 << 20,
    LargestHeapBlock = 64 << 20,   // above this a block is mapped on its own
    HeapKeptFree = 128 << 20,      // freed memory at the heap's end kept up to this
    LargePage = 2 << 20,
};

void PrepareKitStartMemory()
{
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    static int prepared;
    if (prepared) return;
    prepared = 1;
    if (!mallopt(M_MMAP_THRESHOLD, LargestHeapBlock) || !mallopt(M_TRIM_THRESHOLD, HeapKeptFree)) return;
    // A block the size of the start's heap, freed at once: the heap keeps its memory, and the
    // blocks of the start are cut from it.
    char* block = (char*)malloc(StartHeapBytes);
    if (!block) return;
    uintptr_t from = ((uintptr_t)block + LargePage - 1) & ~(uintptr_t)(LargePage - 1);
    uintptr_t to = ((uintptr_t)block + StartHeapBytes) & ~(uintptr_t)(LargePage - 1);
    if (to > from) madvise((void*)from, to - from, MADV_HUGEPAGE);
    free(block);
#endif
}
