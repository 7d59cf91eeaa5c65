/*
 * Tests of the handle table, which hands out positive handles for a registered type with a fixed
 * number of slots, each carrying a record, and refuses wrong, stale or deleted ones. Each deletion
 * goes through the type's callback, which here logs the handle into Deleted. The fixture registers
 * TestType before each test and terminates it afterwards, so a test that terminates it must
 * register it again.
 */
#include <gtest/gtest.h>
#include <vector>
#include "platform/handles.h"

namespace {
struct Record {
    int value;
};
// Handles passed to the delete callback, in the order deleted; SetUp clears it so each test sees
// only its own.
std::vector<int> Deleted;
void RememberDelete(int handle, void* record)
{
    Deleted.push_back(handle);
    EXPECT_NE(record, nullptr);
}
const int TestType = 20;

struct HandlesTest : testing::Test {
    void SetUp() override
    {
        Deleted.clear();
        // Four slots, so a fifth live handle is refused; a fresh record reads zero.
        ASSERT_EQ(InitHandleType(TestType, 4, sizeof(Record), RememberDelete, "test"), 0);
    }
    void TearDown() override { TerminateHandleType(TestType); }
};
}   // namespace

TEST_F(HandlesTest, HandlesArePositiveAndCarryTheirRecord)
{
    int a = NewHandle(TestType), b = NewHandle(TestType);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(HandleTypeOf(a), TestType);
    Record* r = (Record*)GetHandleRecord(a, TestType);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->value, 0);
    r->value = 7;
    EXPECT_EQ(((Record*)GetHandleRecord(a, TestType))->value, 7);
    EXPECT_EQ(CountHandles(TestType), 2);
}

TEST_F(HandlesTest, BadHandlesAreRefused)
{
    int a = NewHandle(TestType);
    struct Case {
        int handle;
        int type;
    } cases[] = {{0, TestType}, {-1, TestType}, {a, TestType + 1}, {a ^ (1 << 17), TestType}, {a + 1, TestType}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetHandleRecord(c.handle, c.type), nullptr) << c.handle;
    }
    EXPECT_EQ(DeleteHandle(0), -1);
    EXPECT_EQ(DeleteHandle(-1), -1);
    EXPECT_EQ(IsHandleLoading(0), -1);
}

TEST_F(HandlesTest, StaleHandleIsRefusedAfterDeleteAndReuse)
{
    int a = NewHandle(TestType);
    ASSERT_EQ(DeleteHandle(a), 0);
    ASSERT_EQ(Deleted.size(), 1u);
    EXPECT_EQ(Deleted[0], a);
    EXPECT_EQ(DeleteHandle(a), -1);
    EXPECT_EQ(GetHandleRecord(a, TestType), nullptr);
    // Fill every slot so the old one is reused: the stale handle must still not match.
    for (int i = 0; i < 4; i++) ASSERT_GT(NewHandle(TestType), 0);
    EXPECT_EQ(GetHandleRecord(a, TestType), nullptr);
    // All four slots are live now, so no fifth handle is given.
    EXPECT_EQ(NewHandle(TestType), -1);
}

TEST_F(HandlesTest, TerminateDeletesEveryLiveHandle)
{
    int a = NewHandle(TestType), b = NewHandle(TestType);
    DeleteHandle(a);
    Deleted.clear();
    TerminateHandleType(TestType);
    ASSERT_EQ(Deleted.size(), 1u);
    EXPECT_EQ(Deleted[0], b);
    EXPECT_EQ(GetHandleRecord(b, TestType), nullptr);
    EXPECT_EQ(NewHandle(TestType), -1);
    // Registered again so that TearDown's terminate finds the type in place.
    ASSERT_EQ(InitHandleType(TestType, 4, sizeof(Record), RememberDelete, "test"), 0);
}

// Deleting every handle walks only the slots ever handed out; a handle in the last slot, or one
// placed after the search wrapped round to the first, is still among them.
TEST_F(HandlesTest, DeletingAllReachesTheLastSlotAndTheReusedFirst)
{
    int handles[4];
    for (int& h : handles) h = NewHandle(TestType);
    for (int i = 0; i < 3; i++) ASSERT_EQ(DeleteHandle(handles[i]), 0);
    int reused = NewHandle(TestType);
    ASSERT_GT(reused, 0);
    Deleted.clear();
    ASSERT_EQ(DeleteAllHandles(TestType), 0);
    ASSERT_EQ(Deleted.size(), 2u);
    // The new handle took the first freed slot, so it is deleted before the one in the last slot.
    EXPECT_EQ(Deleted[0], reused);
    EXPECT_EQ(Deleted[1], handles[3]);
    EXPECT_EQ(CountHandles(TestType), 0);
}

TEST_F(HandlesTest, PendingOperationsAreCounted)
{
    int a = NewHandle(TestType);
    EXPECT_EQ(IsHandleLoading(a), 0);
    // Loads nest: two begins need two ends, and an extra end leaves the count at zero.
    BeginHandleAsyncLoad(a);
    BeginHandleAsyncLoad(a);
    EXPECT_EQ(IsHandleLoading(a), 1);
    EndHandleAsyncLoad(a);
    EXPECT_EQ(IsHandleLoading(a), 1);
    EndHandleAsyncLoad(a);
    EXPECT_EQ(IsHandleLoading(a), 0);
    EndHandleAsyncLoad(a);
    EXPECT_EQ(IsHandleLoading(a), 0);
}

TEST(HandleTypesTest, RegistrationRejectsBadTypesAndTwins)
{
    // No fixture here: type 21 is registered and terminated within the test, and type 0 and
    // HandleTypeCount lie outside the accepted range.
    EXPECT_EQ(InitHandleType(0, 4, 0, nullptr, "zero"), -1);
    EXPECT_EQ(InitHandleType(HandleTypeCount, 4, 0, nullptr, "past"), -1);
    ASSERT_EQ(InitHandleType(21, 4, 0, nullptr, "once"), 0);
    EXPECT_EQ(InitHandleType(21, 4, 0, nullptr, "twice"), -1);
    int h = NewHandle(21);
    EXPECT_GT(h, 0);
    EXPECT_EQ(CloseFileHandle(h), -1);   // not a file handle
    TerminateHandleType(21);
}
