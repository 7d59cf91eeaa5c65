#include <link.h>
#include <sys/mman.h>
#include <cstdint>
#include "tests/lsan_options.h"

#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25
#endif

// LeakSanitizer follows the dynamic thread-local blocks it sees handed out through
// __tls_get_addr; those of Mesa's software rasteriser and its LLVM are left in a state that makes
// its scan crash at exit in some tests, depending on how much shader code was compiled. Without
// the interception the blocks are not scanned as roots, which can only add leak reports, never
// hide one. The suppressions name only foreign libraries (Mesa, SDL and the like).
extern "C" const char* __lsan_default_options()
{
    return "intercept_tls_get_addr=0:print_suppressions=0:suppressions=" QUENVARY_LSAN_SUPPRESSIONS;
}

enum { LargePage = 2 << 20, SmallPage = 4 << 10, SmallPagesPerLarge = LargePage / SmallPage };
// Making one large page costs about as much as this many small-page faults (measured on the test
// machines: a gigabyte touched in large pages takes a seventh of the time it takes in small ones).
enum { SmallFaultsWorthALargePage = 64 };

// Once a stretch has a single small page in it, the kernel gives the rest of it small pages too,
// one fault each, whatever the advice. Such a stretch with many pages still to come is made one
// large page at once (the pages already there are copied into it); an empty one is left to the
// advice, which maps it as one large page at its first touch, the zero page if only read.
static void TakeLargePage(uintptr_t start)
{
    unsigned char resident[SmallPagesPerLarge];
    if (mincore((void*)start, LargePage, resident) != 0) return;
    int present = 0;
    for (unsigned char r : resident) present += r & 1;
    if (present > 0 && SmallPagesPerLarge - present >= SmallFaultsWorthALargePage)
        madvise((void*)start, LargePage, MADV_COLLAPSE);
}

void TakeLargePagesForZeroes(uintptr_t start, uintptr_t end)
{
    const uintptr_t large = LargePage;
    start = (start + large - 1) & ~(large - 1);
    end &= ~(large - 1);
    if (start >= end) return;
    madvise((void*)start, end - start, MADV_HUGEPAGE);
    for (uintptr_t at = start; at < end; at += large) TakeLargePage(at);
}

// The zero-filled tail of every writable segment.
static int AdviseLargeZeroPages(dl_phdr_info* info, size_t, void*)
{
    for (int i = 0; i < info->dlpi_phnum; i++) {
        const ElfW(Phdr)& h = info->dlpi_phdr[i];
        if (h.p_type != PT_LOAD || !(h.p_flags & PF_W) || h.p_memsz <= h.p_filesz) continue;
        uintptr_t segment = info->dlpi_addr + h.p_vaddr;
        TakeLargePagesForZeroes(segment + h.p_filesz, segment + h.p_memsz);
    }
    return 0;
}

// Runs before any constructor, just after the sanitizer runtime has set itself up: the runtime's
// own tables (its record of every allocation's stack above all) are megabytes of zeroes written
// at scattered places by every allocation that follows, a small page at a time unless their
// stretches are large pages before that.
static void TakeLargePagesFirst(int, char**, char**)
{
    dl_iterate_phdr(AdviseLargeZeroPages, nullptr);
}
__attribute__((section(".preinit_array"), used)) static void (*RunBeforeConstructors)(int, char**, char**) =
    TakeLargePagesFirst;

void ScanGlobalsInLargePages()
{
    dl_iterate_phdr(AdviseLargeZeroPages, nullptr);
}
