// Taking large pages for the zero-filled tables the leak check reads must leave every byte as it
// was: a stretch made one large page has its written pages copied in, the rest still reads zero,
// and what is written afterwards stays.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <cstdint>
#include <cstring>
#include "tests/lsan_options.h"

namespace {

const size_t Large = (size_t)2 << 20, Small = 4096;

struct WrittenPages {
    const char* what;
    int firstPage, lastPage, step;  // small pages written before, within two large pages
    size_t startOffset, endOffset;  // how much of the stretch, from its large-page-aligned start
};

// The byte a page holds once written: unlike zero, and unlike its neighbours.
unsigned char Mark(int page)
{
    return (unsigned char)(page * 7 + 1);
}

TEST(LargeZeroPagesTest, EveryByteKeepsWhatItHeld)
{
    const WrittenPages cases[] = {
        {"nothing written: left to the advice", 0, -1, 1, 0, 2 * Large},
        {"one page written: made a large page", 5, 5, 1, 0, 2 * Large},
        {"every eighth page: made a large page", 0, 1023, 8, 0, 2 * Large},
        {"nearly all written: left in small pages", 0, 1023, 1, 0, 2 * Large},
        {"a stretch ending inside the second large page", 3, 700, 97, 0, Large + 5 * Small + 17},
        {"a stretch starting inside the first large page", 3, 700, 97, 17, 2 * Large},
    };
    for (const WrittenPages& c : cases) {
        SCOPED_TRACE(c.what);
        void* mapped = mmap(nullptr, 3 * Large, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(mapped, MAP_FAILED);
        unsigned char* base = (unsigned char*)(((uintptr_t)mapped + Large - 1) & ~(uintptr_t)(Large - 1));
        for (int page = c.firstPage; page <= c.lastPage; page += c.step) base[page * Small + 11] = Mark(page);

        TakeLargePagesForZeroes((uintptr_t)base + c.startOffset, (uintptr_t)base + c.endOffset);

        int wrongPages = 0;
        for (int page = 0; page < (int)(2 * Large / Small); page++) {
            unsigned char expected[Small] = {};
            if (page >= c.firstPage && page <= c.lastPage && (page - c.firstPage) % c.step == 0) expected[11] = Mark(page);
            wrongPages += memcmp(base + page * Small, expected, Small) != 0;
        }
        EXPECT_EQ(wrongPages, 0);
        // A page written after the change keeps its byte, and its neighbours stay zero.
        base[Large + 3 * Small] = 0x5a;
        EXPECT_EQ(base[Large + 3 * Small], 0x5a);
        EXPECT_EQ(base[Large + 3 * Small + 1], 0);
        munmap(mapped, 3 * Large);
    }
}

}  // namespace
