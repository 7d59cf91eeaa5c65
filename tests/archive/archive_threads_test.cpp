/*
 * Runs two reader threads and a churn thread against one archive through ArchiveAwareOpen,
 * ArchiveAwareRead and ArchiveAwareClose, checking that reads of different open files each return
 * their own bytes while opens and closes go on beside them. failures counts each failed open, each
 * mismatch and each open of a missing file that succeeds. stop ends the churn only after both
 * readers have joined, and no file may be left open.
 */
#include <atomic>
#include <thread>
#include "tests/archive/archive_fixture.h"

using namespace archive_test;

struct ArchiveThreadsTest : ArchiveFolderTest {};

// Reads of different open files need no lock; opens and closes on a third thread take it.
TEST_F(ArchiveThreadsTest, ReadersOfOneArchiveGetTheirBytesWhileOthersOpenAndClose)
{
    ASSERT_TRUE(WriteFileBytes("Resource.qzd", Pack(SampleTree(), 6, nullptr)));
    std::atomic<int> failures{0};
    std::atomic<int> stop{0};
    // Each reader opens its file 40 times and reads pieces of at most 997 bytes into a buffer 10
    // bytes larger than expected, so a file that gave too many bytes would show as a mismatch.
    auto reader = [&](const char* path, Bytes expected) {
        for (int round = 0; round < 40; round++) {
            FileStream s = ArchiveAwareOpen(path, nullptr, 1, 0);
            if (!s) {
                failures++;
                continue;
            }
            Bytes got(expected.size() + 10);
            size_t at = 0;
            int64_t n;
            while ((n = ArchiveAwareRead(got.data() + at, 1, 997 < got.size() - at ? 997 : got.size() - at, s)) > 0) at += (size_t)n;
            got.resize(at);
            if (got != expected) failures++;
            ArchiveAwareClose(s);
        }
    };
    std::thread churn([&] {
        while (!stop) {
            // Each round opens a real file and a missing one; the missing file must come back
            // null.
            FileStream s = ArchiveAwareOpen("Resource\\num_00.dat", nullptr, 1, 0);
            FileStream missing = ArchiveAwareOpen("Resource\\none.dat", nullptr, 1, 0);
            if (!s || missing) failures++;
            ArchiveAwareClose(s);
        }
    });
    std::thread a(reader, "Resource\\Graphics\\big.dat", SampleTree()[5].data);
    std::thread b(reader, "Resource\\SE\\Deep\\Inner\\z.bin", SampleTree()[1].data);
    a.join();
    b.join();
    stop = 1;
    churn.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(CountOpenFiles(), 0);
}
