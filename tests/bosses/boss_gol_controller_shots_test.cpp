// The stage-2 boss's shots that its effect controllers fire, not the boss: the flight controller's
// emitters fire action 11 below the flight body's pattern, the bouncing glows drop action 13
// patterns 0 and 1, and the aimers fire action 14 from pattern 100. Each is its own shot, never a
// second flight body nor a ring thrown along the boss's heading.
#include <cmath>
#include "bosses/gol/gol_shots.h"
#include "render/effects/effects.h"
#include "tests/bosses/boss_shot_fixture.h"

namespace {

constexpr float At = 700, AtY = 250;
constexpr int EmitterLife = 64, BouncerLife = 108, AimerLife = 80;
constexpr int FireLimit = 80;

struct BossGolControllerShotTest : BossShotTest {
    void SetUp() override { SetUpShots(2); }
    // The boss as the flight leaves it: hidden, attacking, and on the hit stop that bursts a
    // flight body into its ring.
    static void BossInFlight()
    {
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateAttack;
        boss.attackNumber = GolAttackFlight;
        boss.hidden = 1;
        boss.hitStop = 30;
    }
    // Frames until the first shot of the kind is live; its record, or null.
    ShotRecord* RunUntilFired(int kind)
    {
        for (int f = 0; f < FireLimit; f++) {
            BossInFlight();
            RunFight(1);
            for (int i = EnemyShotFirst; i < ShotCapacity; i++)
                if (ShotArray[i].active != 0 && ShotArray[i].kind == kind) return &ShotArray[i];
        }
        return nullptr;
    }
};

TEST_F(BossGolControllerShotTest, ControllerShotsFlyAsTheirControllerSendsThem)
{
    struct Case {
        const char* what;
        void (*spawn)();
        uint8_t kind;
        int heading;      // -1: no heading of its own (the row's still velocity)
        float speed;      // per quarter step
        uint8_t active;   // at its first step
    } cases[] = {
        // The emitter lends the boss its angle for the call; the bolt flies along it at the
        // action row's speed, 12.
        {"emitter bolt at 200",
         [] { SpawnBackEffect(0, At, AtY, EffectGolShotEmitter, EmitterLife, 0, 200); }, GolActionFlightBody, 200, 12,
         ActiveHitting},
        {"emitter bolt at 540",
         [] { SpawnBackEffect(0, At, AtY, EffectGolShotEmitter, EmitterLife, 0, 540); }, GolActionFlightBody, 540, 12,
         ActiveHitting},
        // A bouncing glow drops rings that keep the row's speed 0: they form where they fall.
        {"bouncer drop",
         [] { SpawnMovingBackEffect(0, At, AtY, 0.0f, EffectGolBouncer, BouncerLife, 1, 0, 0); }, GolActionRing, -1, 0,
         ActiveFading},
        // The aimer sends its shot along the heading it lends at the aimed shots' pace.
        {"aimer shot",
         [] { SpawnBackEffect(0, At, AtY, EffectGolAimer, AimerLife, 1, 0); }, GolActionPowerOrb, -1, 3, ActiveHitting},
    };
    for (const Case& c : cases) {
        Quiet();
        ClearEffectRecords();
        c.spawn();
        ShotRecord* shot = RunUntilFired(c.kind);
        ASSERT_TRUE(shot) << c.what;
        EXPECT_EQ(shot->active, c.active) << c.what;
        EXPECT_NEAR(std::hypot(shot->vx, shot->vy), c.speed, 0.15f) << c.what;
        if (c.heading >= 0) {
            EXPECT_EQ(shot->angle, c.heading) << c.what;
        }
        // Not the flight body: it never rides the boss, and the boss's hit stop bursts no ring.
        ClearEffectRecords();   // no further shots from the controller
        float x = shot->x, y = shot->y;
        BossInFlight();
        RunFight(1);
        BossInFlight();
        RunFight(1);
        EXPECT_EQ(LiveShots(GolActionRing), c.kind == GolActionRing ? 2 : 0) << c.what << ": no ring burst";
        EXPECT_NEAR(shot->x, x + 8 * shot->vx, 2.0f) << c.what << ": flies on its own course";
        EXPECT_NEAR(shot->y, y + 8 * shot->vy, 2.0f) << c.what;
        EXPECT_NE(shot->active, 0) << c.what;
    }
}

// The bolts and the aimer's shot end with an aimed shot's life; the dropped rings live as rings do
// once formed.
TEST_F(BossGolControllerShotTest, ControllerShotsEnd)
{
    struct Case {
        const char* what;
        void (*spawn)();
        uint8_t kind;
        int lastAge;   // the age it had before the frame on which it ended
    } cases[] = {
        {"emitter bolt", [] { SpawnBackEffect(0, At, AtY, EffectGolShotEmitter, EmitterLife, 0, 100); },
         GolActionFlightBody, 65},
        {"aimer shot", [] { SpawnBackEffect(0, At, AtY, EffectGolAimer, AimerLife, 1, 0); }, GolActionPowerOrb, 65},
        // Harmless for 8 ticks, then the age starts again and it lives 97 more.
        {"bouncer drop", [] { SpawnMovingBackEffect(0, At, AtY, 0.0f, EffectGolBouncer, BouncerLife, 1, 0, 0); },
         GolActionRing, 97},
    };
    for (const Case& c : cases) {
        Quiet();
        ClearEffectRecords();
        c.spawn();
        ShotRecord* shot = RunUntilFired(c.kind);
        ASSERT_TRUE(shot) << c.what;
        // The controllers end with the boss out of the flight; the shot is on its own, and the
        // player steps out of the aimed shot's way.
        PlacePlayer((float)MapWidth - 64, Player.y);
        Boss().state = EnemyStateGround;
        Boss().hidden = 0;
        Boss().hitStop = 0;
        ClearEffectRecords();
        int lastAge = -1;
        for (int f = 0; f < 300 && shot->active != 0; f++) {
            lastAge = shot->age;
            RunFight(1);
        }
        EXPECT_EQ(shot->active, 0) << c.what;
        EXPECT_EQ(lastAge, c.lastAge) << c.what;
    }
}

// An aimer's shot is drawn as the orbs' additive glow alone: its pattern names no look of the
// two power orbs, so no second cell is drawn.
TEST_F(BossGolControllerShotTest, AimerShotDrawsTheGlowOnly)
{
    Quiet();
    ClearEffectRecords();
    SpawnBackEffect(0, At, AtY, EffectGolAimer, AimerLife, 1, 0);
    ShotRecord* shot = RunUntilFired(GolActionPowerOrb);
    ASSERT_TRUE(shot);
    CameraX = At - 400;
    CameraY = 0;
    std::vector<DrawTraceEntry> draws = Draws(BossGolShotDraw, *shot);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].image, SpriteSheetTable[Sheet_e_ef_48][2].handle);
    EXPECT_EQ(draws[0].blendMode, BlendAdd);
    EXPECT_EQ(draws[0].blendParameter, 255);
}

}   // namespace
