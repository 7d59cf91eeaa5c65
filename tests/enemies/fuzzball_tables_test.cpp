#include "tests/enemies/fuzzball_fixture.h"

namespace {
struct FuzzballTablesTest : FuzzballTest {};
}   // namespace

// The attack and shot rows of each type: hit figures, whether the shot flies and meets the ground,
// its box, the attack's frame lengths and the frame that puts out its own shot.
TEST_F(FuzzballTablesTest, AttackAndShotRows)
{
    struct Case {
        uint8_t type, action;
        uint16_t damage, hitGain, hitStun, hitStopTime, reactParam;
        uint8_t hitReaction, moves, terrain;
        float speed;
        uint16_t width, height;
        int16_t offsetY;
        uint16_t frame3, frame6;   // two telling durations; 0 for a shot-only action
        uint16_t shotLife;         // of frame 6's own shot; 0 when the attack fires its shots itself
    } cases[] = {
        {2, 6, 120, 60, 24, 16, 0, 0, 0, 0, 0, 40, 40, 0, 42, 160, 156},
        {2, 7, 8, 8, 12, 4, 1, 0, 1, 0, 0, 16, 16, 0, 24, 160, 156},
        {3, 6, 160, 100, 24, 16, 1, 5, 1, 0, 0, 240, 240, 0, 32, 160, 0},
        {3, 7, 80, 40, 12, 8, 1, 0, 1, 0, 0, 96, 32, 0, 0, 0, 0},
        {4, 6, 120, 60, 24, 16, 0, 0, 1, 1, 4, 40, 40, 0, 42, 180, 0},
        {4, 7, 8, 8, 12, 4, 1, 0, 1, 1, 2, 16, 16, -24, 0, 0, 0},
        {5, 6, 150, 100, 24, 20, 0, 2, 1, 0, 4, 40, 40, 0, 64, 180, 0},
        {5, 7, 150, 100, 24, 20, 0, 2, 1, 0, 0, 80, 80, 0, 0, 0, 0},
        {6, 6, 120, 45, 24, 16, 1, 0, 0, 0, 0, 40, 40, 0, 16, 128, 32},
        {6, 7, 8, 8, 12, 4, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int slot = TypeSlotMap[c.type];
        const ActionRow& a = ActionTable[slot][c.action];
        const FrameRow* f = FrameTable[slot][c.action];
        std::string name = "type " + std::to_string(c.type) + " action " + std::to_string(c.action);
        EXPECT_EQ(a.damage, c.damage) << name;
        EXPECT_EQ(a.hitGain, c.hitGain) << name;
        EXPECT_EQ(a.hitStun, c.hitStun) << name;
        EXPECT_EQ(a.hitStopTime, c.hitStopTime) << name;
        EXPECT_EQ(a.reactParam, c.reactParam) << name;
        EXPECT_EQ(a.hitReaction, c.hitReaction) << name;
        EXPECT_EQ(a.shotMoves, c.moves) << name;
        EXPECT_EQ(a.shotHitsTerrain, c.terrain) << name;
        EXPECT_FLOAT_EQ(a.shotSpeed, c.speed) << name;
        EXPECT_EQ(a.noAttackerStop, 0) << name;
        EXPECT_EQ(f[0].shotWidth, c.width) << name;
        EXPECT_EQ(f[0].shotHeight, c.height) << name;
        EXPECT_EQ(f[0].shotOffsetY, c.offsetY) << name;
        if (c.frame6 == 0) {
            EXPECT_EQ(f[0].cellWidth, 0) << name << ": a shot-only action has no picture";
            continue;
        }
        EXPECT_EQ(a.imageCount, 10) << name;
        EXPECT_EQ(f[3].duration, c.frame3) << name;
        EXPECT_EQ(f[6].duration, c.frame6) << name;
        EXPECT_EQ(f[10].duration, 36) << name << ": the unreachable eleventh frame";
        EXPECT_EQ(f[9].shotWidth, c.width) << name << ": the box holds on every frame";
        EXPECT_EQ(f[0].cellWidth, 80) << name;
        EXPECT_EQ(f[0].pivotX, 40) << name;
        EXPECT_EQ(f[0].pivotY, 40) << name;
        EXPECT_EQ(f[6].shotFlag, c.shotLife > 0) << name;
        EXPECT_EQ(f[6].shotStep, c.shotLife > 0 ? 1 : 0) << name;
        EXPECT_EQ(f[6].shotLife, c.shotLife) << name;
        EXPECT_EQ(f[0].chargeWindow, 0) << name << ": no harmless shot";
    }
}

// The pose rows every fuzzball shares, and where each slot's pictures stop: at action 7, or 8 for
// the red fuzzball, whose attack 1 has pictures too. Every builder honours the slot it is given.
TEST_F(FuzzballTablesTest, PoseRowsAndWherePicturesStop)
{
    struct Case {
        uint8_t type;
        int firstWithoutPicture;
    } cases[] = {{2, 8}, {3, 7}, {4, 7}, {5, 7}, {6, 7}};
    for (const Case& c : cases) {
        for (int slot : {9, 14}) {
            memset(ActionTable[slot], 0xff, sizeof ActionTable[slot]);   // leftovers of another stage
            memset(FrameTable[slot], 0xff, sizeof FrameTable[slot]);
            DefineEnemyTypeTables(c.type, slot);
            int first = 0;
            while (first < EnemyActionCount && FrameTable[slot][first][0].cellWidth != 0) first++;
            EXPECT_EQ(first, c.firstWithoutPicture) << (int)c.type << " slot " << slot;
            EXPECT_EQ(ActionTable[slot][0].imageCount, 6);
            EXPECT_EQ(ActionTable[slot][3].imageCount, 1);
            EXPECT_EQ(FrameTable[slot][2][5].cellWidth, 48);
            EXPECT_EQ(FrameTable[slot][2][5].pivotY, 24);
            EXPECT_EQ(ActionTable[slot][0].damage, 4);
            EXPECT_EQ(ActionTable[slot][8].damage, 0) << "rows past the type's are empty";
            EXPECT_EQ(FrameTable[slot][6][11].duration, 0);
        }
    }
}
