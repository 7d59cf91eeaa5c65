#include <gtest/gtest.h>
#include "gimmick_fixture.h"

namespace {

struct GimmickTrapsTest : GimmickTest {
    // A trap placed at (300, 284): its record stands at (316, 300); the player's feet on it.
    int PlaceTrap(int type, int trait = 0)
    {
        int i = Place(type, trait, 300, 284);
        Build();
        return i;
    }
    void StepOn(float x = 316)
    {
        Player.x = x;
        Player.y = 270;
        Player.jumpf = 0;
    }
    static int ActiveOrbs()
    {
        int n = 0;
        for (const PickupOrbRecord& orb : PickupOrbTable) n += orb.active != 0;
        return n;
    }
};

// The trap snaps at once and hurts at step 24 (attack 2, action 8, the trap's index as the
// pattern); it holds only a player open to harm, and is gone 96 steps after snapping.
TEST_F(GimmickTrapsTest, BearTrapSnapsHoldsAndHurts)
{
    struct Case {
        int muteki, state;
        bool held;
    } cases[] = {{0, PlayerStateWalk, true}, {0, PlayerStateDash, false}, {5, PlayerStateWalk, false}};
    for (const Case& c : cases) {
        SetUp();
        PlaceTrap(GimmickBearTrap);
        StepOn(322);
        Player.muteki = (int16_t)c.muteki;
        Player.state = (uint8_t)c.state;
        Frames(1);
        EXPECT_EQ(GimmickTable[0].state, 2);
        Player.x = 340;
        Frames(23);
        EXPECT_FLOAT_EQ(Player.x, c.held ? 324 : 340);
        EXPECT_EQ(GimmickHitBoxCount, 0);
        Frames(1);
        ASSERT_EQ(GimmickHitBoxCount, 1);   // snapped even while dashing or invincible
        const GimmickHitBoxEntry& e = GimmickHitBoxTrace[0];
        EXPECT_EQ(e.kind, HitBoxEnemyShot);
        EXPECT_EQ(e.number, 2);
        EXPECT_EQ(e.action, 8);
        EXPECT_EQ(e.parameter, 0);
        EXPECT_FLOAT_EQ(e.x, 316);
        Player.x = 340;
        Frames(1);
        EXPECT_FLOAT_EQ(Player.x, 340);    // released after step 24
        Frames(96 - 26);
        EXPECT_EQ(GimmickTable[0].state, 2);
        Frames(1);
        EXPECT_EQ(GimmickTable[0].state, 0);
    }
}

TEST_F(GimmickTrapsTest, BearTrapIgnoresAirborneAndDisarmedEnds)
{
    PlaceTrap(GimmickBearTrap);
    StepOn();
    Player.jumpf = 1;
    Frames(5);
    EXPECT_EQ(GimmickTable[0].state, 1);
    // The target move disarms it from outside: no hit, gone at step 96.
    GimmickTable[0].state = 3;
    GimmickTable[0].timer = 0;
    Frames(96);
    EXPECT_EQ(GimmickTable[0].state, 3);
    Frames(1);
    EXPECT_EQ(GimmickTable[0].state, 0);
    EXPECT_EQ(GimmickHitBoxCount, 0);
}

// The cage falls from 500 px above its switch, catches the player (also in the air), lands 30 px
// above the switch and breaks only to a B strike at frame 4 after it has landed.
TEST_F(GimmickTrapsTest, CageCatchesHoldsAndBreaks)
{
    PlaceTrap(GimmickCageSwitch);
    StepOn();
    Player.dx = 2;
    Frames(1);
    ASSERT_EQ(GimmickTable[1].type, GimmickCage);
    GimmickRecord& cage = GimmickTable[1];
    EXPECT_EQ(cage.link, 0);
    EXPECT_FLOAT_EQ(Player.dx, 0);
    InAir();
    Player.y = 200;
    while (cage.state == 1 && cage.timer < 200) Frames(1);
    ASSERT_EQ(cage.state, 2);
    EXPECT_LT(cage.y, 270);
    EXPECT_GT(ScreenShakeCounter, 23);
    // A strike before the cage lands does nothing.
    Player.state = PlayerStateAirAttack;
    Player.move = PlayerMoveJB1;
    Player.frame = 4;
    Player.time = 1;
    Frames(1);
    EXPECT_EQ(cage.state, 2);
    Player.state = PlayerStateStand;
    while (cage.dy != 0 && cage.timer < 200) Frames(1);
    EXPECT_FLOAT_EQ(cage.y, 270);
    EXPECT_FLOAT_EQ(Player.x, cage.x);
    EXPECT_GE(Player.y, cage.y);
    Player.state = PlayerStateAttack;
    Player.move = PlayerMoveB1;
    Frames(1);
    EXPECT_EQ(cage.state, 3);
    EXPECT_EQ(GlobalHitStop, 8);
    EXPECT_GE(ScreenShakeCounter, 48);
    ASSERT_EQ(GimmickTable[2].type, GimmickCage);
    EXPECT_EQ(GimmickTable[2].state, 3);
    EXPECT_EQ(GimmickTable[2].param, 1);
    Frames(32);
    EXPECT_EQ(cage.state, 0);
    EXPECT_EQ(GimmickTable[2].state, 0);
}

TEST_F(GimmickTrapsTest, EmptyCageBouncesAndGoes)
{
    PlaceTrap(GimmickCageSwitch);
    StepOn();
    Frames(1);
    Player.x = 900;
    GimmickRecord& cage = GimmickTable[1];
    while (cage.state == 1 && cage.timer < 200) Frames(1);
    EXPECT_EQ(cage.state, 4);
    EXPECT_FLOAT_EQ(cage.dy, -0.9f);
    EXPECT_NEAR(cage.y, 270, 4);
    Frames(33);
    EXPECT_EQ(cage.state, 0);
    EXPECT_EQ(GimmickTable[0].state, 0);   // the switch is gone at step 72
}

// Permanent spears strike every 4 steps while on the screen; the screen reaches 16 px beyond
// every edge, up to but not including x = CameraX + 816 and y = CameraY + 466.
TEST_F(GimmickTrapsTest, PermanentSpearsStrikeOnlyOnTheScreen)
{
    struct Case {
        float cameraX, cameraY;
        bool strikes;
    } cases[] = {
        {0, 0, true}, {332, 0, true}, {333, 0, false}, {-499, 0, true}, {-500, 0, false},
        {0, -166, false}, {0, -165, true}, {0, 316, true}, {0, 317, false},
    };
    for (const Case& c : cases) {
        SetUp();
        StageNumber = 2;
        PlaceTrap(GimmickBambooSpears, 4);
        CameraX = c.cameraX;
        CameraY = c.cameraY;
        Frames(8);
        EXPECT_EQ(GimmickHitBoxCount, c.strikes ? 4 : 0) << c.cameraX << ", " << c.cameraY;
        if (c.strikes) {
            EXPECT_EQ(HitBoxes(HitBoxEnemyShot, 4), 2);
            EXPECT_EQ(HitBoxes(HitBoxPlayerObject, 73), 2);
            EXPECT_EQ(GimmickHitBoxTrace[1].action, 81);
            EXPECT_EQ(GimmickHitBoxTrace[1].parameter, 0);
        }
    }
}

TEST_F(GimmickTrapsTest, TriggeredSpearsOfAGroupFireTogether)
{
    Place(GimmickBambooSpears, 5, 300, 284);
    Place(GimmickBambooSpears, 6, 400, 284);
    Place(GimmickBambooSpears, 5, 500, 284);
    Build();
    StepOn(516);
    Frames(1);
    EXPECT_EQ(GimmickTable[0].state, 2);
    EXPECT_EQ(GimmickTable[1].state, 1);
    EXPECT_EQ(GimmickTable[2].state, 2);
    Player.x = 900;
    Frames(35);
    EXPECT_EQ(GimmickHitBoxCount, 0);
    // The spear stepped on ran first this frame; the other of its group starts a step behind.
    Frames(2);
    EXPECT_EQ(HitBoxes(HitBoxEnemyShot, 4), 2);
    EXPECT_EQ(HitBoxes(HitBoxPlayerObject, 73), 2);
    Frames(156 - 37);
    EXPECT_EQ(GimmickTable[0].state, 2);
    Frames(1);
    EXPECT_EQ(GimmickTable[0].state, 3);
    Frames(7);
    EXPECT_EQ(GimmickTable[0].state, 1);   // re-armed
}

TEST_F(GimmickTrapsTest, RockSwitchSpawnsItsPairOnceAndGoes)
{
    int r = SpawnGimmickObject(GimmickRockSwitch, 0, 818);
    Frames(2);
    EXPECT_EQ(GimmickTable[r].state, 0);
    ASSERT_EQ(GimmickHitBoxCount, 2);
    EXPECT_EQ(GimmickHitBoxTrace[0].number, 5);
    EXPECT_EQ(GimmickHitBoxTrace[0].action, 11);
    EXPECT_EQ(GimmickHitBoxTrace[1].number, 75);
    EXPECT_EQ(GimmickHitBoxTrace[1].action, 83);
    // The rock's set-up wrote its shot index into the switch's param before the player half
    // was spawned with it, so the two boxes know each other.
    EXPECT_EQ(GimmickHitBoxTrace[1].parameter, EnemyShotFirst);
    EXPECT_EQ(ShotArray[EnemyShotFirst].active, 1);
    EXPECT_EQ(ShotArray[EnemyShotFirst].kind, 11);
}

// A ground B attack on the line pays 700 points at step 64 and one orb a step for 32 steps;
// standing on it alone does nothing, and far off the screen it does not react.
TEST_F(GimmickTrapsTest, LeyLinePaysOutAfterAGroundBAttack)
{
    StageNumber = 1;
    PlaceTrap(GimmickLeyLine, 3);
    StepOn();
    Player.y = 284;
    Frames(3);
    EXPECT_EQ(GimmickTable[0].state, 2);
    Player.state = PlayerStateAttack;
    Player.move = PlayerMoveB1;
    GameInputButton1 = 1;
    CameraX = 3000;
    Frames(1);
    EXPECT_EQ(GimmickTable[0].state, 2);   // too far from the screen to react
    CameraX = 0;
    Frames(1);
    GameInputButton1 = 0;
    EXPECT_EQ(GimmickTable[0].state, 3);
    EXPECT_EQ(CollectibleFlags[3], 1);
    EXPECT_EQ(Player.tmp1, 999);
    Frames(63);
    EXPECT_EQ(PointTotal, 0);
    Frames(1);
    EXPECT_EQ(PointTotal, 700);
    EXPECT_EQ(ActiveOrbs(), 1);
    Frames(31);
    EXPECT_EQ(ActiveOrbs(), 32);
    Frames(12);
    EXPECT_EQ(GimmickTable[0].state, 3);
    Frames(1);
    EXPECT_EQ(GimmickTable[0].state, 0);
    EXPECT_EQ(PointTotal, 700);
}

TEST_F(GimmickTrapsTest, LeyLineOrbsBeyondTheTableAreDropped)
{
    for (PickupOrbRecord& orb : PickupOrbTable) orb.active = 1;
    PlaceTrap(GimmickLeyLine, 0);
    GimmickTable[0].state = 3;
    Frames(110);
    EXPECT_EQ(ActiveOrbs(), PickupOrbCapacity);
    EXPECT_EQ(PointTotal, 700);
    EXPECT_EQ(GimmickTable[0].state, 0);
}

// A fire starts its hit boxes at its own random phase, every 8 steps, 6 while the special state
// fans it; a special state that douses puts it out after its step 40; smoke lasts 600 steps.
TEST_F(GimmickTrapsTest, FireBurnsAtItsPeriodAndGoesOut)
{
    struct Case {
        int quick, period;
    } cases[] = {{0, 8}, {1, 6}};
    for (const Case& c : cases) {
        SetUp();
        PlaceTrap(GimmickWildfire);
        SpecialState.active = 1;
        SpecialState.quickFire = (uint8_t)c.quick;
        Frames(2);
        int phase = GimmickTable[0].timer;
        EXPECT_GE(phase, 2);
        EXPECT_LE(phase, 18);
        int before = GimmickHitBoxCount;
        Frames(48 * c.period);
        EXPECT_EQ(GimmickHitBoxCount - before, 48) << "period " << c.period;
        EXPECT_EQ(HitBoxes(HitBoxEnemyShot, 6), GimmickHitBoxCount);
        SpecialState.stopWaves = 1;
        SpecialState.time = 40;
        Frames(1);
        EXPECT_EQ(GimmickTable[0].state, 1);
        SpecialState.time = 41;
        Frames(1);
        EXPECT_EQ(GimmickTable[0].state, 2);
        Frames(600);
        EXPECT_EQ(GimmickTable[0].state, 2);
        Frames(1);
        EXPECT_EQ(GimmickTable[0].state, 0);
    }
}

TEST_F(GimmickTrapsTest, FireFromAShotBurnsOutAndOffScreenFiresOnlyCount)
{
    ShotArray[500].x = 200;
    ShotArray[500].y = 302;
    int r = SpawnGimmickObject(GimmickWildfire, 500, 9);
    EXPECT_FLOAT_EQ(GimmickTable[r].y, 300);
    Frames(2);
    GimmickTable[r].timer = 960;
    Frames(1);
    EXPECT_EQ(GimmickTable[r].state, 1);
    Frames(1);
    EXPECT_EQ(GimmickTable[r].state, 2);   // beyond 960 steps
    SetUp();
    PlaceTrap(GimmickWildfire);
    CameraX = 2000;
    Frames(200);
    EXPECT_EQ(GimmickHitBoxCount, 0);
    EXPECT_EQ(GimmickTable[0].timer, 200);
}

// Magma hurts every 16 steps and sets the surface 32 px above itself; a special state of kind
// 11 makes it harmless; after its attack object hurt an enemy it pauses 24 steps.
TEST_F(GimmickTrapsTest, MagmaHurtsAtItsPeriodAndPauses)
{
    int r = SpawnGimmickObject(GimmickMagma, 0, 1248);
    Frames(2);
    EXPECT_EQ(water, 1216);
    EXPECT_EQ(HitBoxes(HitBoxEnemyShot, 7), 1);
    EXPECT_EQ(HitBoxes(HitBoxPlayerObject, 76), 1);
    EXPECT_EQ(GimmickHitBoxTrace[1].parameter, r);
    EXPECT_EQ(GimmickHitBoxTrace[1].action, 84);
    Frames(16);
    EXPECT_EQ(GimmickHitBoxCount, 4);
    water = 0;
    SpecialState.active = 1;
    SpecialState.type = 11;
    Frames(32);
    EXPECT_EQ(GimmickHitBoxCount, 4);
    EXPECT_EQ(water, 0);
    SpecialState.active = 0;
    GimmickTable[r].state = 2;
    GimmickTable[r].timer = 0;
    Frames(24);
    EXPECT_EQ(GimmickTable[r].state, 2);
    Frames(1);
    EXPECT_EQ(GimmickTable[r].state, 1);
    EXPECT_EQ(GimmickHitBoxCount, 4);
    Frames(2);
    EXPECT_EQ(GimmickHitBoxCount, 6);
}

TEST_F(GimmickTrapsTest, WaterSetsTheSurfaceAndItsLimit)
{
    struct Case {
        int stage;
        float cameraX;
        int limit;
    } cases[] = {
        {2, 0, 704},      // the spawn's y + 24
        {4, 3103, 600}, {4, 3104, 632}, {4, 5183, 632}, {4, 5184, 716},
        {1, 5184, 77},    // other stages leave it
    };
    for (const Case& c : cases) {
        SetUp();
        StageNumber = c.stage;
        WaterSurfaceLimit = 77;
        SpawnGimmickObject(GimmickWater, 0, 672);
        CameraX = c.cameraX;
        Frames(2);
        EXPECT_EQ(water, 680);
        EXPECT_EQ(WaterSurfaceLimit, c.limit) << c.stage << " at " << c.cameraX;
    }
}

}   // namespace
