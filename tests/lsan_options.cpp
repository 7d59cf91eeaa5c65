#include <link.h>
#include <sys/mman.h>
#include <cstdint>
#include "tests/lsan_options.h"

// LeakSanitizer follows the dynamic thread-local blocks it sees handed out through
// __tls_get_addr; those of Mesa's software rasteriser and its LLVM are left in a state that makes
// its scan crash at exit in some tests, depending on how much shader code was compiled. Without
// the interception the blocks are not scanned as roots, which can only add leak reports, never
// hide one. The suppressions name only foreign libraries (Mesa, SDL and the like).
extern "C" const char* __lsan_default_options()
{
    return "intercept_tls_get_addr=0:print_suppressions=0:suppressions=" QUENVARY_LSAN_SUPPRESSIONS;
}

// The zero-filled tail of a writable segment, in whole large pages.
static int AdviseLargeZeroPages(dl_phdr_info* info, size_t, void*)
{
    const uintptr_t large = (uintptr_t)2 << 20;
    for (int i = 0; i < info->dlpi_phnum; i++) {
        const ElfW(Phdr)& h = info->dlpi_phdr[i];
        if (h.p_type != PT_LOAD || !(h.p_flags & PF_W) || h.p_memsz <= h.p_filesz) continue;
        uintptr_t start = (info->dlpi_addr + h.p_vaddr + h.p_filesz + large - 1) & ~(large - 1);
        uintptr_t end = (info->dlpi_addr + h.p_vaddr + h.p_memsz) & ~(large - 1);
        if (start < end) madvise((void*)start, end - start, MADV_HUGEPAGE);
    }
    return 0;
}

void ScanGlobalsInLargePages()
{
    dl_iterate_phdr(AdviseLargeZeroPages, nullptr);
}
