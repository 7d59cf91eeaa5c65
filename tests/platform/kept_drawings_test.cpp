#include <gtest/gtest.h>
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "tests/platform/graphics_fixture.h"

namespace {
void Dot(int target)
{
    SetRenderTarget(target);
    SetBlendMode(BlendNone, 255);
    DrawRectangle(3, 3, 6, 6, MakeColor(250, 5, 90), 1);
}
}   // namespace

// A drawing recorded into a target is kept only while the target holds what it drew: the same
// key and pictures, none of them nor the target written since, the kit not asked for its general
// forms; a drawing that reads its own target never is.
TEST_F(GraphicsTest, KeptDrawingHoldsOnlyWhileNothingItReadOrDrewIsWritten)
{
    enum Between { Nothing, SourceWritten, TargetWritten, OtherKey, OtherSource, GeneralForms, ReadsItself, Selected };
    struct Case {
        const char* name;
        Between between;
        int kept;
    } cases[] = {
        {"nothing written", Nothing, 1},
        {"a picture it read written", SourceWritten, 0},
        {"the target written", TargetWritten, 0},
        {"another key", OtherKey, 0},
        {"another picture", OtherSource, 0},
        {"the general forms asked for", GeneralForms, 0},
        {"a drawing of the target into itself", ReadsItself, 0},
        // Selecting the target and leaving draws nothing into it.
        {"the target selected and left", Selected, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int source = MakeFilledTarget(32, 32, 0, 10, 200, 30);
        int other = MakeFilledTarget(32, 32, 0, 90, 20, 130);
        int target = MakeFilledTarget(64, 64, 0, 0, 0, 0);
        int read[2] = {source, c.between == ReadsItself ? target : other};
        SetRenderTarget(target);
        SetBlendMode(BlendNone, 255);
        DrawImageStretched(0, 0, 64, 64, source, 0);
        NoteKeptDrawing(target, 7, read, 2);
        SetRenderTarget(BackBufferTarget);
        if (c.between == SourceWritten) Dot(source);
        if (c.between == TargetWritten) Dot(target);
        if (c.between == OtherSource) read[1] = MakeFilledTarget(32, 32, 0, 1, 2, 3);
        if (c.between == Selected) SetRenderTarget(target);
        TestUseGeneralPasses(c.between == GeneralForms);
        EXPECT_EQ(TargetKeepsDrawing(target, c.between == OtherKey ? 8 : 7, read, 2), c.kept);
        TestUseGeneralPasses(0);
        SetRenderTarget(BackBufferTarget);
        DeleteImage(source);
        DeleteImage(other);
        DeleteImage(target);
    }
}

// A record outlives neither its target nor its pictures: a new target made where a deleted one
// was is never taken for it.
TEST_F(GraphicsTest, KeptDrawingIsForgottenWithItsTarget)
{
    int source = MakeFilledTarget(32, 32, 0, 10, 200, 30);
    int target = MakeFilledTarget(64, 64, 0, 0, 0, 0);
    DrawImageStretched(0, 0, 64, 64, source, 0);
    NoteKeptDrawing(target, 1, &source, 1);
    ASSERT_EQ(TargetKeepsDrawing(target, 1, &source, 1), 1);
    DeleteImage(target);
    int again = CreateRenderTarget(64, 64, 0);
    EXPECT_EQ(TargetKeepsDrawing(again, 1, &source, 1), 0);
    EXPECT_EQ(TargetKeepsDrawing(-1, 1, &source, 1), 0);
}

// The cells of a sheet share their texture: a drawing of one cell is never taken for the same
// drawing of its neighbour.
TEST_F(GraphicsTest, KeptDrawingTellsTheCellsOfASheetApart)
{
    LoadPicture("sheet.png", EncodePng(MakeTestPicture(64, 32)));
    int cells[2];
    ASSERT_EQ(LoadImageTiles("sheet.png", 2, 2, 1, 32, 32, cells), 0);
    int target = MakeFilledTarget(64, 64, 1, 0, 0, 0);
    DrawImageStretched(0, 0, 64, 64, cells[0], 0);
    NoteKeptDrawing(target, 1, &cells[0], 1);
    EXPECT_EQ(TargetKeepsDrawing(target, 1, &cells[0], 1), 1);
    EXPECT_EQ(TargetKeepsDrawing(target, 1, &cells[1], 1), 0);
}

