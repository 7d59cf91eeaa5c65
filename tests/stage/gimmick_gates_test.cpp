#include <gtest/gtest.h>
#include "gimmick_fixture.h"

namespace {

struct GimmickGatesTest : GimmickTest {
    int top[4] = {};
    // Gates of groups 1, 2 and 4 (4 moves with 1), each with a floor line; a switch of group 1.
    void BuildGates()
    {
        int groups[3] = {1, 2, 4};
        for (int i = 0; i < 3; i++) {
            top[i] = Line(LineTop, 200 + 200 * i, 0, 264 + 200 * i, 0);
            L(top[i]).group = (uint8_t)groups[i];
            Place(GimmickGate, groups[i], 200 + 200 * i, 300);
        }
        Place(GimmickGateSwitch, 1, 984, 284);
        Build();
    }
    void PressAtSwitch()
    {
        Player.x = 950;
        Player.y = 300;
        Player.jumpf = 0;
        Player.facing = 0;
        Player.state = PlayerStateAttack;
        Player.move = PlayerMoveB1;
        Player.frame = 0;
        Player.time = 0;
    }
};

// The switch is pulled over 48 steps; then its group is selected and every gate moves: the
// selected group (and those 3 apart) closes, the one selected before opens, over 16 steps,
// slow at the start.
TEST_F(GimmickGatesTest, SwitchSelectsItsGroupAndTheGatesMove)
{
    Player.gateGroup = 2;
    Player.previousGateGroup = 0;
    BuildGates();
    EXPECT_EQ(GimmickTable[0].param, 128);
    EXPECT_EQ(GimmickTable[1].param, 0);   // group 2 starts closed
    EXPECT_EQ(GimmickTable[2].param, 128);
    PressAtSwitch();
    Frames(1);
    EXPECT_EQ(GimmickTable[3].state, 2);
    EXPECT_EQ(Player.nearSwitch, 0);
    Frames(1);
    EXPECT_EQ(Player.tmp1, 2);
    Frames(46);
    EXPECT_EQ(Player.gateGroup, 2);
    Frames(1);
    EXPECT_EQ(Player.gateGroup, 1);
    EXPECT_EQ(Player.previousGateGroup, 2);
    EXPECT_EQ(GimmickTable[3].state, 1);
    EXPECT_GE(ScreenShakeCounter, 16);
    for (int i = 0; i < 3; i++) EXPECT_EQ(GimmickTable[i].state, 2);
    // The gates of lower index than the switch start a step later than it.
    struct Step {
        int frames;
        int closing, opening;   // param of the group-1 gates and of the group-2 gate
    } steps[] = {{1, 128, 0}, {8, 96, 32}, {8, 0, 128}};
    for (const Step& s : steps) {
        Frames(s.frames);
        EXPECT_EQ(GimmickTable[0].param, s.closing);
        EXPECT_EQ(GimmickTable[2].param, s.closing);   // group 4 moves with group 1
        EXPECT_EQ(GimmickTable[1].param, s.opening);
        EXPECT_EQ(L(top[0]).Y1, 308 + s.closing);
        EXPECT_EQ(L(top[1]).Y1, 308 + s.opening);
    }
    Frames(1);
    for (int i = 0; i < 3; i++) EXPECT_EQ(GimmickTable[i].state, 1);
    EXPECT_EQ(GimmickTable[0].param, 0);
    EXPECT_EQ(GimmickTable[1].param, 128);
}

// The prompt shows within 192 px, facing the switch, on the ground, and never for the group
// already selected.
TEST_F(GimmickGatesTest, SwitchPromptRules)
{
    struct Case {
        int selected;
        float x;
        int facing, jumpf;
        bool prompt;
    } cases[] = {
        {0, 950, 0, 0, true},   {0, 1050, 1, 0, true},   {0, 950, 1, 0, false}, {0, 1050, 0, 0, false},
        {0, 950, 0, 1, false},  {0, 809, 0, 0, true},    {0, 808, 0, 0, false}, {1, 950, 0, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Player.gateGroup = (uint8_t)c.selected;
        BuildGates();
        Player.x = c.x;
        Player.y = 300;
        Player.facing = (uint8_t)c.facing;
        Player.jumpf = (uint8_t)c.jumpf;
        Frames(1);
        EXPECT_EQ(Player.nearSwitch, c.prompt ? 1 : 0) << c.x << " facing " << c.facing;
        EXPECT_EQ(GimmickTable[3].state, 1);
    }
}

struct WhirlwindTest : GimmickTest {
    int bridge = 0;
    void SetUp() override
    {
        GimmickTest::SetUp();
        StageNumber = 4;
        Line(LineTop, 0, 500, 2000, 500);
        bridge = Line(LineBridge, 0, 0, 0, 0);
        L(bridge).group = 1;   // the bridge of record 1
        Place(GimmickWhirlwindSwitch, 0, 284, 284);
        Place(GimmickWhirlwindPlatform, 0, 584, 384);
        Place(GimmickWhirlwindPlatform, 0, 784, 384);   // record 2 has no bridge
        Build();
        SpecialState.active = 1;
        SpecialState.type = 6;
        for (int i = 0; i < 3; i++) GimmickTable[i].state = 2;   // woken by the special state
        Player.x = 310;
        Player.y = 290;
        Player.jumpf = 0;
    }
};

// The switch wakes the platforms at its step 16; a platform lays its bridge once, at its step 1,
// and moves it 10000 px away when the wind drops, even with the player on it.
TEST_F(WhirlwindTest, SwitchLaysTheBridgeUntilTheWindDrops)
{
    Frames(1);
    EXPECT_EQ(Player.nearSwitch, 1);
    Player.state = PlayerStateAttack;
    Player.move = PlayerMoveB1;
    Frames(1);
    EXPECT_EQ(GimmickTable[0].state, 3);
    Player.state = PlayerStateStand;
    Frames(15);
    EXPECT_EQ(GimmickTable[1].state, 2);
    Frames(1);
    EXPECT_EQ(GimmickTable[1].state, 3);
    EXPECT_EQ(GimmickTable[2].state, 3);
    EXPECT_GE(ScreenShakeCounter, 16);
    Frames(2);
    EXPECT_EQ(L(bridge).X1, 568);
    EXPECT_EQ(L(bridge).X2, 632);
    EXPECT_EQ(L(bridge).Y1, 400);
    L(bridge).X1 = 5;   // placed once per wake: not placed again
    Frames(10);
    EXPECT_EQ(L(bridge).X1, 5);
    SpecialState.active = 0;
    StandOn(bridge, 600, 368);
    Frames(1);
    EXPECT_EQ(L(bridge).X1, 10005);
    EXPECT_EQ(L(bridge).X2, 10632);
    for (int i = 0; i < 3; i++) EXPECT_EQ(GimmickTable[i].state, 1);
}

TEST_F(WhirlwindTest, SwitchOutOfReachOrWindGoneShowsNothing)
{
    Player.x = 400;
    Frames(1);
    EXPECT_EQ(Player.nearSwitch, 0);
    SpecialState.type = 10;
    Frames(1);
    EXPECT_EQ(GimmickTable[0].state, 1);
    EXPECT_EQ(GimmickTable[1].state, 1);
    EXPECT_EQ(L(bridge).X1, 0);
}

}   // namespace
