#include <gtest/gtest.h>
#include <vector>
#include "core/resources.h"
#include "frontend/menu_drawing.h"
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "tests/frontend/menu_scene_fixture.h"
#include "tests/golden_pictures.h"

namespace {
// The backdrop as every pass of it runs over the whole picture, each frame from scratch.
void DrawGeneralBackdrop(int blur, int pink, float zoom)
{
    SetRenderTarget(AlphaTargetB);
    SetBlendMode(BlendNone, 255);
    DrawImageStretched(0, 0, 800, 450, SheetImage(Sheet_t_ef_02, (G_TIME / 2) % 4), 0);
    SetRenderTarget(StageTarget);
    DrawTitleBackground();
    BlendImages(StageTarget, AlphaTargetB, G_TIME < 60 ? (60 - G_TIME) / 4 + 36 : 36, ImageBlendSoftLight);
    if (blur >= 0) {
        FilterImage(StageTarget, FilterGauss, 16, blur);
        DrawScreenBox(MakeColor(255, 192, 208), pink);
    }
    SetRenderTarget(ScreenTarget);
    SetSamplingMode(SamplingBilinear);
    SetBlendMode(BlendNone, 255);
    DrawImageRotated(400, 225, 1.0 + zoom, 0.0, StageTarget, 0, 0);
}
}   // namespace

// The title's and the options' backdrop, each shimmer frame kept from the first time it shows and
// its blur and veil only where the zoom reads, is byte for byte the backdrop drawn in full, frame
// after frame: the layers at whole and half pixels and wrapping, the logo fading in, the panel
// sliding, and the start fade (when the next frame blurs over this one).
TEST_F(MenuSceneTest, MenuBackdropIsTheBackdropDrawnInFull)
{
    struct Case {
        const char* name;
        int blur, pink;
        float zoom;
        int firstFrame, frames, fadeTimer;
    } cases[] = {
        {"the open panel", 200, 32, 0.1f, 100, 5, 0},
        {"the panel sliding open", 120, 19, 0.06f, 201, 3, 0},
        {"the layers wrapping", 200, 32, 0.1f, 1597, 5, 0},
        {"the logo fading in", 200, 32, 0.1f, 41, 3, 0},
        {"the start fade", 200, 32, 0.1f, 300, 3, 130},
        {"no blur", -1, 0, 0.0f, 500, 3, 0},
        {"the shimmer frames coming round again", -1, 0, 0.0f, 700, 12, 0},
    };
    TestSkipRasterizing(0);
    TitleFadeTimer = 0;
    ASSERT_TRUE(TitleBackgroundCoversStage()) << "the sample layers leave rows undrawn";
    // The screens of each case, kept from case to case so the reads take no fresh memory.
    std::vector<std::vector<uint8_t>> forms[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TitleFadeTimer = c.fadeTimer;
        for (int general = 0; general < 2; general++) {
            SetSamplingMode(SamplingBilinear);
            for (int frame = 0; frame < c.frames; frame++) {
                G_TIME = c.firstFrame + frame;
                TestUseGeneralPasses(general);
                if (general) DrawGeneralBackdrop(c.blur, c.pink, c.zoom);
                else DrawMenuBackdrop(c.blur, c.pink, c.zoom);
                TestUseGeneralPasses(0);
                ReadTargetInto(ScreenTarget, forms[general], frame);
            }
        }
        for (int frame = 0; frame < c.frames; frame++)
            EXPECT_EQ(DifferingBytes(forms[0][frame], forms[1][frame]), 0u) << "frame " << c.firstFrame + frame;
    }
    TitleFadeTimer = 0;
    TestSkipRasterizing(1);
}
