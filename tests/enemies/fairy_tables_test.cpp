/*
 * Checks what each fairy builder pair writes into ActionTable and FrameTable. The first test
 * clears both tables and runs every pair into slot 7. It then checks the shared pose and look-back
 * rows, the hover cell size, and that nothing leaks into slot 5 or past the last attack row. The
 * second test runs each pair into slot 2 and compares one attack row and its frames against a case
 * table. TotalSteps turns an action's frames into its length in steps.
 */
#include "enemies/enemy_types.h"
#include "tests/enemies/enemy_fixture.h"

namespace {
using DefinePair = void (*)(int32_t);
struct FairyBuilders {
    const char* name;
    DefinePair actions, frames;
    // 6 + attacks is the first row expected to stay empty: 2 gives row 8, 3 gives row 9.
    int attacks;           // attack rows after the poses (6, 7 and maybe 8)
    // The hover pivot is expected at half this width: 96 gives 48, 112 gives 56.
    uint16_t hoverCell;    // width of the hover cells (the veterans' are wider)
};
const FairyBuilders Builders[] = {
    {"plain", PlainFairyDefineActions, PlainFairyDefineFrames, 2, 96},
    {"green", GreenFairyDefineActions, GreenFairyDefineFrames, 2, 96},
    {"blue", BlueFairyDefineActions, BlueFairyDefineFrames, 3, 96},
    {"white", WhiteFairyDefineActions, WhiteFairyDefineFrames, 3, 96},
    {"veteran one", VeteranFairyOneDefineActions, VeteranFairyOneDefineFrames, 3, 112},
    {"veteran two", VeteranFairyTwoDefineActions, VeteranFairyTwoDefineFrames, 3, 112},
};

// Sums the durations of only the first imageCount frames, so frames past the action's count never
// add to its length.
int TotalSteps(int slot, int action)
{
    int total = 0;
    for (int f = 0; f < ActionTable[slot][action].imageCount; f++) total += FrameTable[slot][action][f].duration;
    return total;
}
}   // namespace

// Every builder fills the slot it is passed (the white fairy's too, slot 5 on stage 4) and only
// that slot; the pose rows carry the hover values, the look-back is shared, the rows after the
// last attack stay empty.
TEST(FairyTablesTest, PoseAndLookBackRowsInTheGivenSlot)
{
    for (const FairyBuilders& b : Builders) {
        // Both tables are zeroed before each builder, so the empty-row and slot 5 checks see only
        // what this builder wrote.
        memset(ActionTable, 0, sizeof ActionTable);
        memset(FrameTable, 0, sizeof FrameTable);
        b.actions(7);
        b.frames(7);
        // Slot 5 must stay zero even though the builders get slot 7, showing no builder writes a
        // fixed slot of its own.
        EXPECT_EQ(ActionTable[5][0].imageCount, 0) << b.name;
        const ActionRow& hover = ActionTable[7][0];
        EXPECT_EQ(hover.damage, 4) << b.name;
        EXPECT_EQ(hover.hitStun, 24) << b.name;
        EXPECT_EQ(hover.reactParam, 3) << b.name;
        EXPECT_EQ(ActionTable[7][4].imageCount, 28) << b.name;
        EXPECT_EQ(ActionTable[7][4].columns, 4) << b.name;
        EXPECT_EQ(FrameTable[7][0][0].cellWidth, b.hoverCell) << b.name;
        EXPECT_EQ(FrameTable[7][0][0].pivotX, b.hoverCell / 2) << b.name;
        EXPECT_EQ(FrameTable[7][0][0].pivotY, 64) << b.name;
        EXPECT_EQ(FrameTable[7][1][11].duration, 1) << b.name;
        const ActionRow& look = ActionTable[7][7];
        EXPECT_EQ(look.imageCount, 5) << b.name;
        EXPECT_EQ(look.damage, 72) << b.name;
        EXPECT_EQ(look.shotMoves, 0) << b.name;
        EXPECT_EQ(FrameTable[7][7][0].duration, 122) << b.name;
        EXPECT_EQ(FrameTable[7][7][0].pivotY, 72) << b.name;
        EXPECT_EQ(FrameTable[7][7][0].shotOffsetX, 8) << b.name;
        EXPECT_EQ(FrameTable[7][7][0].shotOffsetY, -4) << b.name;
        // The first frame takes 122 of the 146 steps, so the other four look-back frames together
        // take 24.
        EXPECT_EQ(TotalSteps(7, 7), 146) << b.name;
        for (int f = 0; f < 5; f++) EXPECT_EQ(FrameTable[7][7][f].shotFlag, 0) << b.name;
        EXPECT_EQ(ActionTable[7][6 + b.attacks].imageCount, 0) << b.name;
        // The case's name is appended to the message so a failing row shows which builder left
        // cells in it.
        EXPECT_EQ(FrameTable[7][6 + b.attacks][0].cellWidth, 0) << b.name << ": the first action without cells";
    }
    // A slot outside the 16 is refused.
    PlainFairyDefineActions(16);
    // No expectation follows, so these calls only have to return, for a slot past the top and one
    // below zero.
    PlainFairyDefineFrames(-1);
}

// The attack rows: hit values, flight, the lengths of the actions in steps and the shot frames.
TEST(FairyTablesTest, AttackRows)
{
    // One row of expectations for a single attack action of one builder, checked in slot 2.
    struct Case {
        const char* name;
        DefinePair actions, frames;
        int action;
        uint16_t damage, hitStun, hitStopTime, hitGain, reactParam;
        uint8_t hitReaction, terrain;
        float speed;
        uint8_t images, columns;
        uint16_t cellWidth, pivotX;
        int steps;
        int shotFrame;     // -1: no frame fires
        // Compared only on the frame named by shotFrame; the other frames' steps are not checked.
        uint16_t shotStep;
        int16_t offsetX, offsetY;
        uint16_t width, height;
    } cases[] = {
        {"plain orb", PlainFairyDefineActions, PlainFairyDefineFrames, 6, 72, 16, 12, 30, 1, 0, 0, 1.5f, 8, 3, 96, 48,
         110, 3, 1, 16, -8, 32, 32},
        {"green bolt", GreenFairyDefineActions, GreenFairyDefineFrames, 6, 160, 42, 18, 80, 1, 0, 0, 6.0f, 8, 3, 96, 48,
         142, 3, 1, 16, -8, 64, 64},
        {"blue ball", BlueFairyDefineActions, BlueFairyDefineFrames, 6, 180, 24, 20, 100, 1, 5, 1, 0.0f, 8, 4, 96, 48,
         136, 2, 8, 2, -96, 96, 96},
        {"blue fan", BlueFairyDefineActions, BlueFairyDefineFrames, 8, 70, 24, 12, 40, 1, 0, 0, 4.0f, 8, 3, 96, 48, 110,
         -1, 0, 16, -8, 48, 48},
        {"white unused", WhiteFairyDefineActions, WhiteFairyDefineFrames, 6, 18, 24, 18, 8, 1, 0, 0, 6.0f, 8, 3, 96, 48,
         96, 3, 1, 16, -8, 64, 160},
        {"white burst", WhiteFairyDefineActions, WhiteFairyDefineFrames, 8, 20, 16, 12, 10, 1, 0, 1, 4.0f, 8, 4, 96, 48,
         170, -1, 0, 16, -16, 20, 20},
        {"veteran stream", VeteranFairyOneDefineActions, VeteranFairyOneDefineFrames, 6, 20, 24, 12, 8, 2, 0, 0, 3.0f, 8,
         3, 128, 64, 224, -1, 0, 38, -16, 24, 24},
        {"veteran bomb", VeteranFairyOneDefineActions, VeteranFairyOneDefineFrames, 8, 160, 24, 16, 80, 0, 0, 1, 2.0f, 8,
         4, 128, 56, 117, -1, 0, 8, -32, 24, 24},
        {"veteran lobs", VeteranFairyTwoDefineActions, VeteranFairyTwoDefineFrames, 6, 80, 24, 12, 10, 0, 10, 1, 3.0f, 8,
         3, 128, 64, 224, -1, 0, 38, -16, 24, 24},
        {"veteran meteors", VeteranFairyTwoDefineActions, VeteranFairyTwoDefineFrames, 8, 180, 24, 20, 100, 0, 5, 1,
         0.0f, 8, 4, 128, 64, 230, -1, 0, 2, -96, 96, 96},
    };
    for (const Case& c : cases) {
        // Slot 2 is reused by every case with no clearing in between, so each checked field must
        // be written by the case's own builder.
        c.actions(2);
        c.frames(2);
        const ActionRow& row = ActionTable[2][c.action];
        EXPECT_EQ(row.damage, c.damage) << c.name;
        EXPECT_EQ(row.hitStun, c.hitStun) << c.name;
        EXPECT_EQ(row.hitStopTime, c.hitStopTime) << c.name;
        EXPECT_EQ(row.hitGain, c.hitGain) << c.name;
        EXPECT_EQ(row.reactParam, c.reactParam) << c.name;
        EXPECT_EQ(row.spareWord, 1) << c.name;
        EXPECT_EQ(row.hitReaction, c.hitReaction) << c.name;
        EXPECT_EQ(row.shotMoves, 1) << c.name;
        EXPECT_EQ(row.shotHitsTerrain, c.terrain) << c.name;
        EXPECT_EQ(row.shotAngle, 0) << c.name;
        EXPECT_FLOAT_EQ(row.shotSpeed, c.speed) << c.name;
        EXPECT_EQ(row.archive, 0) << c.name;
        EXPECT_EQ(row.imageCount, c.images) << c.name;
        EXPECT_EQ(row.columns, c.columns) << c.name;
        // The sheet grid must hold every image: 8 images in 3 columns need at least 3 rows.
        EXPECT_EQ(row.columns * row.rows >= row.imageCount, true) << c.name;
        EXPECT_EQ(TotalSteps(2, c.action), c.steps) << c.name;
        for (int f = 0; f < c.images; f++) {
            const FrameRow& frame = FrameTable[2][c.action][f];
            EXPECT_EQ(frame.cellWidth, c.cellWidth) << c.name << " frame " << f;
            EXPECT_EQ(frame.cellHeight, 96) << c.name;
            EXPECT_EQ(frame.pivotX, c.pivotX) << c.name;
            EXPECT_EQ(frame.pivotY, 64) << c.name;
            // The field is cast to int16_t so it compares as the same type as the case's signed
            // offset.
            EXPECT_EQ((int16_t)frame.shotOffsetX, c.offsetX) << c.name;
            EXPECT_EQ(frame.shotOffsetY, c.offsetY) << c.name;
            EXPECT_EQ(frame.shotWidth, c.width) << c.name;
            EXPECT_EQ(frame.shotHeight, c.height) << c.name;
            // At most one frame carries the flag. With shotFrame at -1 the comparison is false on
            // every frame, so each must read 0.
            EXPECT_EQ(frame.shotFlag, f == c.shotFrame ? 1 : 0) << c.name << " frame " << f;
            if (f == c.shotFrame) {
                EXPECT_EQ(frame.shotStep, c.shotStep) << c.name;
                // Every frame that fires gives its shot a life of 60, whatever the builder.
                EXPECT_EQ(frame.shotLife, 60) << c.name;
            }
            // Checked on every image of every case, so no attack frame here has a charge window.
            EXPECT_EQ(frame.chargeWindow, 0) << c.name;
        }
    }
}
