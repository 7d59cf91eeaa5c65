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
#include "render/render.h"
#include "stage/stage.h"
#include "tests/sample_data_fixture.h"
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

// The same frames of a stage, played from its start on the same clock: the pictures in ScreenTarget.
std::vector<Pixels> PlayStage(int stage, int area, bool heavy)
{
    TestSetClockMicroseconds(0);
    FpsFrameCount = FpsValue = 0;
    FpsSecondStart = 0;
    StartStageRun(stage, area);
    // Past the stage's intro frames, without the pixels.
    TestSkipRasterizing(1);
    for (int frame = 0; frame < 34; frame++) RunMainLoopFrame();
    TestSkipRasterizing(0);
    std::vector<Pixels> pictures;
    for (int frame = 0; frame < 1; frame++) {
        if (heavy) KeepHeavyPassesRunning();
        RunMainLoopFrame();
        Pixels rgba(800 * 450 * 4);
        EXPECT_EQ(TestReadPixels(ScreenTarget, 0, 0, 800, 450, rgba.data()), 0);
        pictures.push_back(rgba);
    }
    memset(ScreenEffects, 0, sizeof ScreenEffects);
    ZoomBlurStrength = 0;
    ScreenZoom = 1.0;
    MosaicTimer = 0;
    return pictures;
}
}   // namespace

// Blitted copies, the chain's skipped copies and the one-pass present change no pixel of what
// the game draws: sample stages played twice, once with every copy drawn as a sprite.
TEST(FrameCopiesTest, StageFramesAreTheSamePixelsWhetherCopiesAreBlittedOrDrawn)
{
    InstallSampleData();
    TestUseManualClock(1);
    ASSERT_EQ(StartGame(), 0);
    struct Case {
        int stage, area;
        bool heavy;
    } cases[] = {{1, 0, false}, {1, 0, true}, {5, 0, false}, {5, 0, true}};
    for (const Case& c : cases) {
        TestUseSpriteCopies(1);
        std::vector<Pixels> drawn = PlayStage(c.stage, c.area, c.heavy);
        TestUseSpriteCopies(0);
        std::vector<Pixels> blitted = PlayStage(c.stage, c.area, c.heavy);
        ASSERT_EQ(drawn.size(), blitted.size());
        for (size_t f = 0; f < drawn.size(); f++) {
            size_t differing = 0;
            for (size_t i = 0; i < drawn[f].size(); i++) differing += drawn[f][i] != blitted[f][i];
            EXPECT_EQ(differing, 0u) << "stage " << c.stage << (c.heavy ? " heavy" : "") << " frame " << f;
        }
        // A picture, not a cleared target.
        std::set<unsigned> colours;
        for (size_t p = 0; p < blitted[0].size() && colours.size() < 4; p += 4 * 997)
            colours.insert(blitted[0][p] << 16 | blitted[0][p + 1] << 8 | blitted[0][p + 2]);
        EXPECT_GE(colours.size(), 4u) << "stage " << c.stage;
    }
    EndGame();
    TestUseManualClock(0);
}
