// The letterbox of a new stage's chapter card: it goes with the card when the player gets the
// input, and stays when the card hands over to the opening talk.
#include <gtest/gtest.h>
#include "stage/stage.h"
#include "tests/stage/stage_scene_fixture.h"

namespace {

constexpr int CardFrames = 310;     // the card's 300 frames and a few
constexpr int BarsOutFrames = 30;   // the bars fold away one step a frame from 24

TEST_F(StageSceneTest, ChapterCardTakesTheLetterboxOnlyWhenThePlayerGetsTheInput)
{
    struct Case {
        int stage, area;
        bool talk;   // the opening talk follows the card and keeps the bars
    } cases[] = {
        {0, StageBossArea[0], false},   // the boss arenas: the battle runs under the card
        {2, StageBossArea[2], false},
        {4, StageBossArea[4], false},
        {5, StageBossArea[5], false},
        {1, 1, false},                  // an area of the way
        {1, 5, true},                   // the talk room
        {0, 0, true},
    };
    for (const Case& c : cases) {
        EnterStage(c.stage, c.area);
        EXPECT_EQ(LetterboxFlag, 1) << c.stage << "/" << c.area << ": the card opens with the bars";
        RunFrames(CardFrames);
        EXPECT_EQ(InputRoutingMode, c.talk ? RoutingTalk : RoutingNormal) << c.stage << "/" << c.area;
        EXPECT_EQ(LetterboxFlag, c.talk ? 1 : 0) << c.stage << "/" << c.area;
        RunFrames(BarsOutFrames);
        if (c.talk) EXPECT_GT(LetterboxHeight, 0) << c.stage << "/" << c.area;
        else EXPECT_EQ(LetterboxHeight, 0) << c.stage << "/" << c.area << ": the HUD slides back in";
    }
}

}   // namespace
