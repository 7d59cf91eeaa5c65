#include <sys/mman.h>
#include <unistd.h>
#include <cstdint>
#include "platform/frame_repeat.h"
#include "platform/graphics_internal.h"

// The first write to a page of memory stops the thread for a page fault, which on a virtual machine
// costs from tens of microseconds to a few milliseconds, and so does the first access to a page
// made resident where the hypervisor fills page tables of its own: a play frame that first reaches
// a page of the game's records (a shot slot never used yet, a drawing's scratch vertices, the
// present's frame record) pays for it, several times the frame's own logic. The program's static
// memory, and the first part of the frame records, are made resident and read ahead in idle time,
// a slice a step; a page made resident stays so, and its contents are left as they were.

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

// The program's initialised and zeroed statics, from the C runtime's start of its data to the end
// the linker sets.
extern "C" char __data_start[] __attribute__((weak));
extern "C" char _end[] __attribute__((weak));

// A slice is made resident in well under a compile's time, even at the worst of a fault's cost.
enum { ResidentSliceBytes = 256 << 10 };

static uintptr_t NextResident;   // 0 before the first step

// The reads land anywhere in the statics, the sanitizers' guard bytes between them too, and race
// with nothing: a read changes nothing, whoever writes the page meanwhile.
__attribute__((no_sanitize("address"), no_sanitize("thread"))) void MakeMemoryResident(const void* start, size_t bytes)
{
    if (bytes == 0) return;
    uintptr_t page = (uintptr_t)sysconf(_SC_PAGESIZE), first = (uintptr_t)start & ~(page - 1);
    uintptr_t end = (uintptr_t)start + bytes;
    madvise((void*)first, end - first, MADV_POPULATE_WRITE);
    // A hypervisor that keeps its own copy of the page tables fills it at the program's first
    // access, populated or not: a read of each page pays for that here.
    for (uintptr_t at = first; at < end; at += page) (void)*(const volatile uint8_t*)at;
}

void RestartMemoryResidentScan()
{
    NextResident = 0;
}

int MakeNextMemoryResident()
{
    if (!__data_start || !_end) return 0;
    uintptr_t end = (uintptr_t)_end;
    if (NextResident == 0) {
        PrepareFrameRecords();
        NextResident = (uintptr_t)__data_start;
        return 1;
    }
    if (NextResident >= end) return 0;
    uintptr_t sliceEnd = NextResident + ResidentSliceBytes < end ? NextResident + ResidentSliceBytes : end;
    MakeMemoryResident((const void*)NextResident, sliceEnd - NextResident);
    NextResident = sliceEnd;
    return 1;
}
