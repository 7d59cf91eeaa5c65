#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <unistd.h>
#include <cstdlib>
#include "platform/internal.h"

// Every array starts on this boundary: enough for any element, and whole granules of the address
// checker's shadow, which can only mark the start of a granule as usable, not its end.
enum { ArrayAlignment = 16 };

// The array ends within a few bytes of where its mapping ends, and a page no access may touch lies
// on either side: a step past either end stops the program, as the redzones round a global array
// would. The slack on either side of the array within its pages is poisoned for the address
// checker, so a step just outside it is caught before it reaches a guard page.
void* MapPageArray(size_t bytes)
{
    const size_t page = (size_t)sysconf(_SC_PAGESIZE);
    const size_t pages = (bytes + ArrayAlignment + page - 1) / page * page;
    uint8_t* mapping = (uint8_t*)mmap(nullptr, pages + 2 * page, PROT_READ | PROT_WRITE,
                                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    // Without a mapping the array is an ordinary zeroed block, which the leak checker reads.
    if (mapping == MAP_FAILED) return calloc(1, bytes);
    uint8_t* first = mapping + page;
    uint8_t* end = first + pages;
    mprotect(mapping, page, PROT_NONE);
    mprotect(end, page, PROT_NONE);
    uint8_t* start = end - (bytes + ArrayAlignment - 1) / ArrayAlignment * ArrayAlignment;
    ASAN_POISON_MEMORY_REGION(first, (size_t)(start - first));
    ASAN_POISON_MEMORY_REGION(start + bytes, (size_t)(end - start - bytes));
    return start;
}
