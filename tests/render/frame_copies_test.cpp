#include <gtest/gtest.h>
#include <cstring>
#include <set>
#include <vector>
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "player/player.h"
#include "render/effects/effects.h"
#include "render/frame_chain.h"
#include "render/render.h"
#include "stage/stage.h"
#include "tests/golden_pictures.h"
#include "tests/sample_data_fixture.h"
#include "tools/scenerunner/effect_showcase.h"
#include "tools/scenerunner/scene_runner.h"

namespace {
typedef std::vector<unsigned char> Pixels;

// The heavy passes over the finished picture: a live screen effect, the zoom blur, the screen
// zoom, the target-move flash and the mosaic lens about the boss.
void KeepHeavyPassesRunning()
{
    ScreenEffects[0].active = 1;
    ScreenEffects[0].timer = 100;
    ZoomBlurMode = 0;
    ZoomBlurStrength = 8;
    ScreenZoom = 1.5;
    ZoomFocusX = 300;
    ZoomFocusY = 200;
    Player.zoomTime = 16;
    MosaicTimer = 18;
    EnemyRecords[0].E_X = CameraX + 400;
    EnemyRecords[0].E_Y = CameraY + 225;
}

void StopHeavyPasses()
{
    memset(ScreenEffects, 0, sizeof ScreenEffects);
    ZoomBlurStrength = 0;
    ScreenZoom = 1.0;
    MosaicTimer = 0;
}

// Frames of a stage played from its start on the same clock, past its intro and the stage-start
// fade: one with only the passes every frame runs, one with the heavy passes, and one without them
// again (what the heavy frame left in the chain's targets must not show). The pictures in
// ScreenTarget, read into buffers kept from play to play so the reads take no fresh memory.
struct Play {
    std::vector<Pixels> pictures;
    size_t count = 0;
    void ReadScreenTarget() { ReadTargetInto(ScreenTarget, pictures, count++); }
};

void StartStageOnClock(Play& play, int stage, int area)
{
    play.count = 0;
    TestSetClockMicroseconds(0);
    FpsFrameCount = FpsValue = 0;
    FpsSecondStart = 0;
    StartStageRun(stage, area);
    TestSkipRasterizing(2);
    for (int frame = 0; frame < 34; frame++) RunMainLoopFrame();
    TestSkipRasterizing(0);
}

void PlayStage(Play& play, int stage, int area, int laterFrames = 0)
{
    StartStageOnClock(play, stage, area);
    TestSkipRasterizing(2);
    for (int frame = 0; frame < laterFrames; frame++) RunMainLoopFrame();
    TestSkipRasterizing(0);
    for (int heavy : {0, 1, 0}) {
        if (heavy) KeepHeavyPassesRunning();
        RunMainLoopFrame();
        StopHeavyPasses();
        play.ReadScreenTarget();
    }
}

void PlayStageFive(Play& play)
{
    PlayStage(play, 5, 0);
}

// Stage 3 in an area without a backdrop, once its motes have grown bright: what the chain's
// targets hold from the frame before must not show through.
void PlayStageThreeBare(Play& play)
{
    PlayStage(play, 3, 7, 200);
}

// Stage 3 (a backdrop of large additive sprites) with each set of the effect showcase and a
// screen effect spawned over it, pictured a few frames into the set's life.
void PlayShowcaseOverStageThree(Play& play)
{
    StartStageOnClock(play, 3, 0);
    for (int set = 0; set < EffectShowcaseSetCount; set++) {
        SpawnEffectShowcase(set);
        SpawnScreenShowcase(set);
        TestSkipRasterizing(2);
        for (int frame = 0; frame < 5; frame++) RunMainLoopFrame();
        TestSkipRasterizing(0);
        RunMainLoopFrame();
        play.ReadScreenTarget();
    }
}

// The game started once for the test's plays: each comparison plays first to leave the state a
// play leaves behind, whatever ran before it.
struct FrameCopiesTest : testing::Test {
    void SetUp() override
    {
        InstallSampleData();
        TestUseManualClock(1);
        ASSERT_EQ(StartGame(), 0);
    }
    void TearDown() override
    {
        EndGame();
        TestUseManualClock(0);
    }
};

// A sample stage played twice, once the old way (the switch on) and once the kit's way: the same
// pixels in every frame, and pictures rather than cleared targets.
void ExpectSamePlays(void (*useOldWay)(int), void (*play)(Play&) = PlayStageFive)
{
    static Play old, now;
    // A first play leaves the state that a play leaves behind, so both compared plays start alike.
    play(old);
    useOldWay(1);
    play(old);
    useOldWay(0);
    play(now);
    ASSERT_EQ(old.count, now.count);
    for (size_t f = 0; f < old.count; f++) {
        EXPECT_EQ(DifferingBytes(old.pictures[f], now.pictures[f]), 0u) << "frame " << f;
        const Pixels& picture = now.pictures[f];
        std::set<unsigned> colours;
        for (size_t p = 0; p < picture.size() && colours.size() < 4; p += 4 * 97)
            colours.insert(picture[p] << 16 | picture[p + 1] << 8 | picture[p + 2]);
        EXPECT_GE(colours.size(), 4u) << "frame " << f;
    }
}
}   // namespace

// Blitted copies, the chain's skipped copies and the one-pass present change no pixel of what
// the game draws: the old way draws every copy as a sprite.
TEST_F(FrameCopiesTest, StageFramesAreTheSamePixelsWhetherCopiesAreBlittedOrDrawn)
{
    ExpectSamePlays(TestUseSpriteCopies);
}

// The stage drawn straight under the world when no pass reads it alone changes no pixel of the
// frames that draw it so, nor of the frames with the heavy passes, which still copy it.
TEST_F(FrameCopiesTest, StageFramesAreTheSamePixelsWhetherTheStageIsCopiedOrNot)
{
    ExpectSamePlays([](int on) { StagePictureAlwaysCopied = on; });
    ExpectSamePlays([](int on) { StagePictureAlwaysCopied = on; }, PlayStageThreeBare);
    ExpectSamePlays([](int on) { StagePictureAlwaysCopied = on; }, PlayShowcaseOverStageThree);
}

// The whole-picture passes in their cheaper forms (reads without scaling, filters in place, levels
// looked up in a table, the bloom's small passes spread over bands) change no pixel either.
TEST_F(FrameCopiesTest, StageFramesAreTheSamePixelsWhetherPassesAreGeneralOrCheap)
{
    ExpectSamePlays(TestUseGeneralPasses);
}

// Sprites shaded only over their visible texels, and left out where they miss the target, change
// no pixel: on the busy stage with its heavy passes, and under every set of the effect showcase.
TEST_F(FrameCopiesTest, StageFramesAreTheSamePixelsWhetherSpritesAreTrimmedOrWhole)
{
    ExpectSamePlays(TestDrawWholeSprites);
    ExpectSamePlays(TestDrawWholeSprites, PlayShowcaseOverStageThree);
}
