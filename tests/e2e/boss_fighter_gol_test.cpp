// The boss fighter's strike at the stage-2 boss's homing orbs: a blow pressed now must meet the
// orb's body on its way in, before the orb reaches the player's hit box.
#include <gtest/gtest.h>
#include "player/player.h"
#include "tests/e2e/boss_fighter.h"
#include "tests/e2e/fighter_test_shot.h"

namespace {

// A first blow as the standing A1 strikes: two 4-step frames, then a frame whose box comes out
// on its first step and lasts 2, 30 px forward and 9 px up, 80 x 64.
void SetFirstBlow(PlayerRecord& p)
{
    for (FrameRow& row : p.PlayerFrameTable[AttackKindA1]) row = {};
    p.PlayerFrameTable[AttackKindA1][0].duration = 4;
    p.PlayerFrameTable[AttackKindA1][1].duration = 4;
    FrameRow& blow = p.PlayerFrameTable[AttackKindA1][2];
    blow.duration = 2;
    blow.shotFlag = 1;
    blow.shotStep = 1;
    blow.shotLife = 2;
    blow.shotOffsetX = 30;
    blow.shotOffsetY = -9;
    blow.shotWidth = 80;
    blow.shotHeight = 64;
}

struct StrikeCase {
    const char* what;
    float x, y;     // the orb, relative to the player's position
    float vx, vy;   // per quarter step
    int side;       // 0 right, 1 left, -1 no strike
};

const StrikeCase StrikeCases[] = {
    {"coming in from the right at body height", 100, -6, -1, 0, 0},
    {"coming in from the left at body height", -100, -6, 1, 0, 1},
    {"already too near: it touches before the blow comes out", 40, -6, -1, 0, -1},
    {"still far: the blow would be over before it arrives", 300, -6, -1, 0, -1},
    {"flying off to the right", 60, -6, 1, 0, -1},
    {"passing high over the player's head", 100, -150, -1, 0, -1},
    {"coming down and in from the upper right", 70, -70, -0.7f, 0.7f, 0},
    {"dropping straight onto the player's head", 0, -60, 0, 1, -1},
};

TEST(BossFighterGolTest, AnOrbIsStruckOnTheSideItComesFromWhileTheBlowCanMeetItFirst)
{
    PlayerRecord saved = Player;
    SetFirstBlow(Player);
    Player.x = 400;
    Player.y = 448;
    for (const StrikeCase& c : StrikeCases)
        EXPECT_EQ(GolOrbStrikeSide(ShotNearPlayer(c.x, c.y, c.vx, c.vy, 20)), c.side) << c.what;
    Player = saved;
}

}   // namespace
