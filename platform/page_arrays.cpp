#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <unistd.h>
#include <cstdlib>
#include "platform/internal.h"

// The array ends where its mapping ends, and a page no access may touch lies on either side: a
// write past either end stops the program at once, as the redzones round a global array would. The
// slack between the first guard page and the array's start (when its size is not a whole number
// of pages) is poisoned for the address checker, so a read just before the start is caught too.
void* MapPageArray(size_t bytes)
{
    const size_t page = (size_t)sysconf(_SC_PAGESIZE);
    const size_t pages = (bytes + page - 1) / page * page;
    uint8_t* mapping = (uint8_t*)mmap(nullptr, pages + 2 * page, PROT_READ | PROT_WRITE,
                                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    // Without a mapping the array is an ordinary zeroed block, which the leak checker reads.
    if (mapping == MAP_FAILED) return calloc(1, bytes);
    mprotect(mapping, page, PROT_NONE);
    mprotect(mapping + page + pages, page, PROT_NONE);
    uint8_t* start = mapping + page + (pages - bytes);
    ASAN_POISON_MEMORY_REGION(mapping + page, pages - bytes);
    return start;
}
