#include <gtest/gtest.h>
#include <algorithm>
#include "core/core.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/stage/stage_scene_fixture.h"

namespace {
// The exit walks played on the sample data through the main loop, from a player walking into the
// exit's line on the surface of the area.
struct ExitWalkPlayTest : StageSceneTest {
    static constexpr int SurfaceFeetY = 352;
    static constexpr int FadeBeyondEdge = 100;
    static constexpr int FadeClock = 180;   // the clock the fade sets, and where a walk that never gets there is by then

    // The x of the event's line in the current area, or -1.
    static int ExitLineX(int event)
    {
        for (int k = 0; k < CurrentLineCount(); k++) {
            const TerrainLine& line = CurrentArea()->lines[k];
            if (line.TYPE == LineEvent && line.prevLine == event) return line.X1;
        }
        return -1;
    }
    static void StandOnSurface(float x)
    {
        Player.x = x;
        Player.y = SurfaceFeetY - 33;
        for (float& h : Player.px) h = Player.x;
        for (float& h : Player.py) h = Player.y;
        Player.dx = Player.dy = 0;
        Player.jumpf = 0;
        Player.state = Player.action = PlayerStateStand;
    }
};
}   // namespace

// The exits from the areas that hold water or magma: the walk carries the player over the liquid
// and 100 px past the right edge within the walk's first 180 frames, so the event fades out there
// (its clock jumps to 180) instead of holding the player against a wall until the warp cuts in.
TEST_F(ExitWalkPlayTest, ExitsOverWaterAndMagmaReachTheFade)
{
    struct Exit {
        int stage, area, event;
        int liquid, level;   // what the way into the area brings, where its placements hold none
        int nextArea;
    } exits[] = {
        {2, 4, 32, GimmickNone, 0, 3},        // the lake is placed in the area
        {3, 3, 57, GimmickMagma, 1248, 4},    // as the lift's ride leaves it
        {3, 4, 58, GimmickMagma, 896, 6},     // as event 57 leaves it
        {4, 4, 80, GimmickNone, 0, 6},        // the lake is placed in the area
    };
    for (const Exit& e : exits) {
        SCOPED_TRACE(testing::Message() << "event " << e.event);
        EnterPlay(e.stage, e.area);
        ASSERT_EQ(AreaNumber, e.area);
        if (e.liquid != GimmickNone) {
            ASSERT_GE(SpawnGimmickObject(e.liquid, 0, e.level), 0);
        }
        bool liquid = false;
        for (const GimmickRecord& g : GimmickTable) liquid |= g.type == GimmickWater || g.type == GimmickMagma;
        ASSERT_TRUE(liquid);
        int lineX = ExitLineX(e.event);
        ASSERT_GT(lineX, 0);
        int edge = MapWidth;
        StandOnSurface((float)lineX - 48);
        int frame = 0;
        for (; frame < 120 && StageEventId != e.event; frame++) {
            TestSetPadButtons(PadRight);
            RunFrames(1);
        }
        TestSetPadButtons(0);
        ASSERT_EQ(StageEventId, e.event) << "the line was not met";
        int life = Player.LIFE;
        int walked = 0, fadedAt = -1;
        float fadedX = 0, furthestX = Player.x;
        for (; walked < 300 && StageEventId == e.event && AreaNumber == e.area; walked++) {
            int before = EVENT_TIME;
            RunFrames(1);
            if (AreaNumber == e.area) furthestX = std::max(furthestX, Player.x);
            if (fadedAt < 0 && EVENT_TIME >= FadeClock && before < FadeClock - 1) {
                fadedAt = walked;
                fadedX = Player.x;
            }
        }
        if (fadedAt < 0) {
            ADD_FAILURE() << "no fade: the walk went no further than x " << furthestX << ", the edge at " << edge;
            continue;
        }
        EXPECT_LT(fadedAt, FadeClock);
        EXPECT_GE(fadedX, (float)(edge + FadeBeyondEdge));
        EXPECT_EQ(Player.LIFE, life) << "the liquid reached the walk";
        RunFrames(60);
        EXPECT_EQ(AreaNumber, e.nextArea);
    }
}
