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
// fade: one with only the
// passes every frame runs, one with the heavy passes, and one without them again (what the heavy
// frame left in the chain's targets must not show). The pictures in ScreenTarget.
Pixels ReadScreenTarget()
{
    Pixels rgba(800 * 450 * 4);
    EXPECT_EQ(TestReadPixels(ScreenTarget, 0, 0, 800, 450, rgba.data()), 0);
    return rgba;
}

void StartStageOnClock(int stage, int area)
{
    TestSetClockMicroseconds(0);
    FpsFrameCount = FpsValue = 0;
    FpsSecondStart = 0;
    StartStageRun(stage, area);
    TestSkipRasterizing(2);
    for (int frame = 0; frame < 34; frame++) RunMainLoopFrame();
    TestSkipRasterizing(0);
}

std::vector<Pixels> PlayStage(int stage, int area, int laterFrames = 0)
{
    StartStageOnClock(stage, area);
    TestSkipRasterizing(2);
    for (int frame = 0; frame < laterFrames; frame++) RunMainLoopFrame();
    TestSkipRasterizing(0);
    std::vector<Pixels> pictures;
    for (int heavy : {0, 1, 0}) {
        if (heavy) KeepHeavyPassesRunning();
        RunMainLoopFrame();
        StopHeavyPasses();
        pictures.push_back(ReadScreenTarget());
    }
    return pictures;
}

std::vector<Pixels> PlayStageFive()
{
    return PlayStage(5, 0);
}

// Stage 3 in an area without a backdrop, once its motes have grown bright: what the chain's
// targets hold from the frame before must not show through.
std::vector<Pixels> PlayStageThreeBare()
{
    return PlayStage(3, 7, 200);
}

// Stage 3 (a backdrop of large additive sprites) with each set of the effect showcase and a
// screen effect spawned over it, pictured a few frames into the set's life.
std::vector<Pixels> PlayShowcaseOverStageThree()
{
    StartStageOnClock(3, 0);
    std::vector<Pixels> pictures;
    for (int set = 0; set < EffectShowcaseSetCount; set++) {
        SpawnEffectShowcase(set);
        SpawnScreenShowcase(set);
        TestSkipRasterizing(2);
        for (int frame = 0; frame < 5; frame++) RunMainLoopFrame();
        TestSkipRasterizing(0);
        RunMainLoopFrame();
        pictures.push_back(ReadScreenTarget());
    }
    return pictures;
}

// A sample stage played twice, once the old way (the switch on) and once the kit's way: the same
// pixels in every frame, and pictures rather than cleared targets.
void ExpectSamePlays(void (*useOldWay)(int), std::vector<Pixels> (*play)() = PlayStageFive)
{
    InstallSampleData();
    TestUseManualClock(1);
    ASSERT_EQ(StartGame(), 0);
    // A first play leaves the state that a play leaves behind, so both compared plays start alike.
    play();
    useOldWay(1);
    std::vector<Pixels> old = play();
    useOldWay(0);
    std::vector<Pixels> now = play();
    ASSERT_EQ(old.size(), now.size());
    for (size_t f = 0; f < old.size(); f++) {
        size_t differing = 0;
        for (size_t i = 0; i < old[f].size(); i++) differing += old[f][i] != now[f][i];
        EXPECT_EQ(differing, 0u) << "frame " << f;
        std::set<unsigned> colours;
        for (size_t p = 0; p < now[f].size() && colours.size() < 4; p += 4 * 97)
            colours.insert(now[f][p] << 16 | now[f][p + 1] << 8 | now[f][p + 2]);
        EXPECT_GE(colours.size(), 4u) << "frame " << f;
    }
    EndGame();
    TestUseManualClock(0);
}
}   // namespace

// Blitted copies, the chain's skipped copies and the one-pass present change no pixel of what
// the game draws: the old way draws every copy as a sprite.
TEST(FrameCopiesTest, StageFramesAreTheSamePixelsWhetherCopiesAreBlittedOrDrawn)
{
    ExpectSamePlays(TestUseSpriteCopies);
}

// The stage drawn straight under the world when no pass reads it alone changes no pixel of the
// frames that draw it so, nor of the frames with the heavy passes, which still copy it.
TEST(FrameCopiesTest, StageFramesAreTheSamePixelsWhetherTheStageIsCopiedOrNot)
{
    ExpectSamePlays([](int on) { StagePictureAlwaysCopied = on; });
    ExpectSamePlays([](int on) { StagePictureAlwaysCopied = on; }, PlayStageThreeBare);
    ExpectSamePlays([](int on) { StagePictureAlwaysCopied = on; }, PlayShowcaseOverStageThree);
}

// The whole-picture passes in their cheaper forms (reads without scaling, filters in place, levels
// looked up in a table, the bloom's small passes spread over bands) change no pixel either.
TEST(FrameCopiesTest, StageFramesAreTheSamePixelsWhetherPassesAreGeneralOrCheap)
{
    ExpectSamePlays(TestUseGeneralPasses);
}

// Sprites shaded only over their visible texels, and left out where they miss the target, change
// no pixel: on the busy stage with its heavy passes, and under every set of the effect showcase.
TEST(FrameCopiesTest, StageFramesAreTheSamePixelsWhetherSpritesAreTrimmedOrWhole)
{
    ExpectSamePlays(TestDrawWholeSprites);
    ExpectSamePlays(TestDrawWholeSprites, PlayShowcaseOverStageThree);
}
