/*
 * Tests the kit's asynchronous requests: parameters put into a request are taken back in the same
 * order by its function, which runs on the loader thread once queued, and a handle marked as
 * loading stays so until that function ends its load. A second test checks the limit on parameters
 * and the refusal of null requests, and a third checks the loading switch and the kit lock shared
 * between two threads.
 */
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include "platform/async.h"
#include "platform/handles.h"

namespace {
std::atomic<int> Seen;
std::atomic<bool> RanOnOtherThread;
std::thread::id MainThread;
const int LoadType = 22;

// Takes its parameters back in the order they were put (int, string, pointer), and writes 42 for a
// path starting with 'R'.
void RunLoad(AsyncRequest* request)
{
    int handle = (int)TakeRequestInt(request);
    const char* path = TakeRequestString(request);
    int* out = (int*)TakeRequestPointer(request);
    RanOnOtherThread = std::this_thread::get_id() != MainThread;
    *out = path[0] == 'R' ? 42 : -1;
    Seen++;
    // Ending the load here is what makes IsHandleLoading read 0 after the wait.
    EndHandleAsyncLoad(handle);
}
}   // namespace

TEST(AsyncTest, RequestsRunOnTheLoaderThreadAndClearTheirHandle)
{
    MainThread = std::this_thread::get_id();
    ASSERT_EQ(InitHandleType(LoadType, 16, 0, nullptr, "load"), 0);
    int results[8] = {};
    int handles[8];
    for (int i = 0; i < 8; i++) {
        handles[i] = NewHandle(LoadType);
        AsyncRequest* request = NewAsyncRequest(RunLoad);
        ASSERT_NE(request, nullptr);
        PutRequestInt(request, handles[i]);
        PutRequestString(request, "Resource\\x.dat");
        PutRequestPointer(request, &results[i]);
        // The load is begun before the request is queued, so the loader thread cannot end it
        // before it has begun.
        BeginHandleAsyncLoad(handles[i]);
        ASSERT_EQ(QueueAsyncRequest(request), 0);
    }
    WaitAsyncRequestsDone();
    EXPECT_EQ(Seen.load(), 8);
    EXPECT_TRUE(RanOnOtherThread.load());
    EXPECT_EQ(CountQueuedAsyncRequests(), 0);
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(results[i], 42);
        EXPECT_EQ(IsHandleLoading(handles[i]), 0);
    }
    TerminateHandleType(LoadType);
}

TEST(AsyncTest, ParametersAreCheckedWhenTakenBack)
{
    AsyncRequest* request = NewAsyncRequest(RunLoad);
    for (int i = 0; i < 8; i++) EXPECT_EQ(PutRequestInt(request, i), 0);
    // Eight ints are taken, and the ninth is refused with -1.
    EXPECT_EQ(PutRequestInt(request, 9), -1);
    EXPECT_EQ(TakeRequestInt(request), 0);
    EXPECT_STREQ(TakeRequestString(request), "");   // an int where a string was expected
    FreeAsyncRequest(request);
    EXPECT_EQ(NewAsyncRequest(nullptr), nullptr);
    EXPECT_EQ(QueueAsyncRequest(nullptr), -1);
}

TEST(AsyncTest, SwitchAndLock)
{
    EXPECT_EQ(IsAsyncLoading(), 0);
    // A value of 5 reads back as 1.
    SetAsyncLoading(5);
    EXPECT_EQ(IsAsyncLoading(), 1);
    SetAsyncLoading(0);
    KitLock* lock = CreateKitLock();
    int counter = 0;
    // Both threads add 10000 each under the lock, so a total of 20000 shows that no increment was
    // lost.
    std::thread other([&] {
        for (int i = 0; i < 10000; i++) {
            TakeKitLock(lock);
            counter++;
            ReleaseKitLock(lock);
        }
    });
    for (int i = 0; i < 10000; i++) {
        TakeKitLock(lock);
        counter++;
        ReleaseKitLock(lock);
    }
    other.join();
    EXPECT_EQ(counter, 20000);
    DeleteKitLock(lock);
}
