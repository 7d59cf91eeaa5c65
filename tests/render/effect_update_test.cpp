#include "tests/render/effect_fixture.h"

namespace {

struct EffectUpdateTest : EffectTest {
    // A still record of a type without a rule of its own.
    static EffectRecord& Place(int index, float x, int life, float vx = 0)
    {
        EffectRecord& e = Effects[index];
        e = {};
        e.active = 1;
        e.type = EffectPuff;
        e.x = x;
        e.life = life;
        e.vx = vx;
        return e;
    }
    // One frame of the loop's slow-motion clock: the phase runs 0..3 while SlowMotion lasts.
    static void SlowFrame(int frame)
    {
        SlowMotion = 100;
        SlowMotionPhase = frame % 4;
        UpdateEffects();
    }
};

TEST_F(EffectUpdateTest, CountsMovesAndAges)
{
    Place(3, 10, 5, 0.5f);
    Place(700, 20, 5, -1);
    Place(40, 0, 5).active = 0;
    UpdateEffects();
    EXPECT_EQ(EFFECT, 2);
    EXPECT_EQ(Effects[3].x, 12.0f);   // four quarter steps
    EXPECT_EQ(Effects[700].x, 16.0f);
    EXPECT_EQ(Effects[3].life, 4);
    EXPECT_EQ(Effects[40].x, 0.0f);
}

TEST_F(EffectUpdateTest, HitStopMovesOnlyTheSpecialStateFlash)
{
    Place(0, 10, 5, 1);
    EffectRecord& flash = Place(1, 10, 5, 1);
    flash.type = EffectSpecialStateFlash;
    EffectRecord& ambient = AmbientEffects[0];
    ambient = {};
    ambient.active = 1;
    ambient.type = AmbientTypeBase + AmbientSideDrift;   // a kind that only moves
    ambient.vy = -1;
    ambient.life = 5;
    GlobalHitStop = 3;
    UpdateEffects();
    EXPECT_EQ(EFFECT, 1);
    EXPECT_EQ(Effects[0].x, 10.0f);
    EXPECT_EQ(Effects[0].life, 5);
    EXPECT_EQ(flash.x, 14.0f);
    EXPECT_EQ(flash.life, 4);
    EXPECT_EQ(flash.param, 1);
    EXPECT_EQ(ambient.y, 0.0f);
    EXPECT_EQ(ambient.life, 5);

    GlobalHitStop = 0;
    UpdateEffects();
    EXPECT_EQ(EFFECT, 2);
    EXPECT_EQ(ambient.y, -4.0f);
    EXPECT_EQ(ambient.life, 4);
}

TEST_F(EffectUpdateTest, LifeIsCountedInTicks)
{
    struct Case {
        bool slow;
        int framesLive;   // frames after which the record is still there to be drawn
    } cases[] = {
        {false, 15},
        // Ticks fall on every fourth frame: the 16th is frame 60, which frees it.
        {true, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slow);
        ClearEffectRecords();
        SpawnBackEffect(0, 0, 0, EffectPuff, 16, 0, 0);
        int frames = 0;
        for (int frame = 0; Effects[0].active && frame < 100; frame++) {
            if (c.slow) SlowFrame(frame);
            else UpdateEffects();
            frames += Effects[0].active;
        }
        EXPECT_EQ(frames, c.framesLive);
    }
}

TEST_F(EffectUpdateTest, HistoryHoldsTheFrameStartOrTheLastThreeQuarterSteps)
{
    EffectRecord& e = Place(0, 0, 50, 1);
    UpdateEffects();
    UpdateEffects();
    for (int k = 0; k < 3; k++) EXPECT_EQ(e.historyX[k], 4.0f);
    EXPECT_EQ(e.x, 8.0f);
    for (int frame = 1; frame <= 3; frame++) SlowFrame(frame);
    EXPECT_EQ(e.x, 11.0f);
    EXPECT_EQ(e.historyX[0], 10.0f);
    EXPECT_EQ(e.historyX[1], 9.0f);
    EXPECT_EQ(e.historyX[2], 8.0f);
}

TEST_F(EffectUpdateTest, ReleaseClearsOnlyActiveAndTheFlags)
{
    EffectRecord& e = Place(0, 5, 1);
    e.param = 42;
    e.chained = e.chainHidden = e.historyFrozen = e.detached = 1;
    e.holdFrames = 3;
    e.chainNext = 9;
    UpdateEffects();
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(e.chained + e.chainHidden + e.historyFrozen + e.detached + e.holdFrames, 0);
    EXPECT_EQ(e.life, 0);
    EXPECT_EQ(e.param, 42);
    EXPECT_EQ(e.chainNext, 9);
    EXPECT_EQ(e.type, EffectPuff);
    EXPECT_EQ(e.x, 5.0f);   // held: no motion in its last frame either
}

TEST_F(EffectUpdateTest, RecordsEndingOnASlowedQuarterWaitForTheNextTick)
{
    struct Case {
        int life;
        int phase;
        uint16_t activeAfter;
    } cases[] = {
        {1, 0, 0},
        {1, 2, 1},
        // Lives that never count down to exactly 0 last until the stage is cleared.
        {0, 0, 1},
        {-5, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "life " << c.life << " phase " << c.phase);
        ClearEffectRecords();
        Place(0, 0, c.life);
        SlowMotion = c.phase ? 10 : 0;
        SlowMotionPhase = c.phase;
        UpdateEffects();
        EXPECT_EQ(Effects[0].active, c.activeAfter);
    }
}

TEST_F(EffectUpdateTest, HeldRecordsDoNotMove)
{
    EffectRecord& e = Place(0, 0, 20, 1);
    e.holdFrames = 2;
    UpdateEffects();
    EXPECT_EQ(e.x, 0.0f);
    EXPECT_EQ(e.holdFrames, 2);   // only the burst streak counts its hold down
}

TEST_F(EffectUpdateTest, ChainTrailsOneFramePerLink)
{
    SpawnBackEffect(3, 100, 50, EffectMoveGlow, 60, 0, 0);
    ASSERT_EQ(Effects[0].chainNext, 1);
    Effects[3].vx = 1;   // the last copy leads, 4 px a frame
    for (int frame = 0; frame < 5; frame++) UpdateEffects();
    EXPECT_EQ(Effects[3].x, 120.0f);
    EXPECT_EQ(Effects[2].x, 116.0f);
    EXPECT_EQ(Effects[1].x, 112.0f);
    EXPECT_EQ(Effects[0].x, 108.0f);

    // In slow motion a follower takes its successor's oldest history entry: the leader moves a
    // pixel a frame and the links settle 4 px apart again, as long as at normal speed.
    for (int frame = 0; frame < 8; frame++) SlowFrame(frame);
    EXPECT_EQ(Effects[3].x, 128.0f);
    EXPECT_EQ(Effects[2].x, 124.0f);
    EXPECT_EQ(Effects[1].x, 120.0f);
}

TEST_F(EffectUpdateTest, FollowersStayPutWithoutALiveChainedSuccessor)
{
    struct Case {
        const char* name;
        int chainNext;
        uint16_t nextActive;
        uint8_t nextChained;
        uint8_t detached;
        float expectedX;
    } cases[] = {
        {"follows", 5, 1, 1, 0, 77},
        {"detached", 5, 1, 1, 1, 10},
        {"successor freed", 5, 0, 1, 0, 10},
        {"successor not chained", 5, 1, 0, 0, 10},
        {"link past the pool", 900, 1, 1, 0, 10},
        {"negative link", -1, 1, 1, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearEffectRecords();
        EffectRecord& follower = Place(2, 10, 30);
        follower.chained = 1;
        follower.chainNext = c.chainNext;
        follower.detached = c.detached;
        EffectRecord& next = Place(5, 77, 30);
        next.active = c.nextActive;
        next.chained = c.nextChained;
        UpdateEffects();
        EXPECT_EQ(follower.x, c.expectedX);
    }
}

TEST_F(EffectUpdateTest, AmbientRecordsMoveAndAgeWithoutHistory)
{
    EffectRecord& e = AmbientEffects[5];
    e.active = 1;
    e.type = AmbientTypeBase + AmbientSideDrift;
    e.vx = 0.5f;
    e.life = 2;
    e.holdFrames = 4;   // means nothing to an ambient record
    UpdateEffects();
    EXPECT_EQ(e.x, 2.0f);
    EXPECT_EQ(e.historyX[0], 0.0f);
    EXPECT_EQ(EFFECT, 0);
    UpdateEffects();
    EXPECT_EQ(e.active, 0);
}

}   // namespace
