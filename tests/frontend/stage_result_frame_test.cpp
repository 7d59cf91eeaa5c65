// The stage result screen's frames on the sample data, drawn as they are and in the general forms
// of their passes and copies.
#include <gtest/gtest.h>
#include <vector>
#include "core/core.h"
#include "frontend/frontend.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "tests/golden_pictures.h"
#include "tests/sample_data_fixture.h"
#include "tools/scenerunner/scene_runner.h"

// The snapshot is copied out texel for texel: everything drawn over its opaque still blends and
// leaves it opaque, so the screen, alpha included, is the one the plain drawing gives, from the
// still's rise through the items' slides to the prompt.
TEST(StageResultFrameTest, CopiedOutFramesAreThePlainlyDrawnFrames)
{
    InstallSampleData();
    TestUseManualClock(1);
    ASSERT_EQ(StartGame(), 0);
    StartStageRun(3, 0);
    TestSkipRasterizing(2);
    for (int frame = 0; frame < 40; frame++) RunMainLoopFrame();
    TestSkipRasterizing(0);
    RunMainLoopFrame();
    SetRenderTarget(ScreenTarget);
    CaptureRenderTarget(0, 0, 800, 450, CaptureImage.handle);
    for (int item = 0; item < ScoreItemCount; item++) ResultItemPoints[item] = 4000 + 111 * item;
    ResultTotal = 44995;
    std::vector<unsigned char> forms[2];
    for (std::vector<unsigned char>& form : forms) form.resize(800 * 450 * 4);
    for (int frame : {12, 30, 50, 240, 262}) {
        SCOPED_TRACE(frame);
        ResultFrame = ResultFrameTotal = frame;
        for (int general = 0; general < 2; general++) {
            TestUseGeneralPasses(general);
            DrawStageResult();
            TestUseGeneralPasses(0);
            ASSERT_EQ(TestReadPixels(ScreenTarget, 0, 0, 800, 450, forms[general].data()), 0);
        }
        EXPECT_EQ(DifferingBytes(forms[0], forms[1]), 0u);
    }
    EndGame();
    TestUseManualClock(0);
}
