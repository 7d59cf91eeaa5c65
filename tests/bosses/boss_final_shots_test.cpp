// The final form's shots in its arena, the boss held still: the marker that pulls the boss, the
// volley's burst at age 32 at normal speed and in slow motion, the sparks' fade, the sweeps and
// their mines, the storm shots' trails and sparks by their own index, and what each does to the
// player it hits.
#include <cmath>
#include <set>
#include "bosses/final/final_shots.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "tests/bosses/boss_shot_fixture.h"

namespace {

struct BossFinalShotTest : BossShotTest {
    void SetUp() override
    {
        SetUpShots(6);
        Boss().E_X = 700;
        Boss().E_Y = 300;
        Boss().E_DX = Boss().E_DY = 0;
        Boss().angle = 0;
        BossLoopTime() = 0;
    }
    static ShotRecord* FireAtBoss(uint8_t action, int pattern)
    {
        return Fire(action, Boss().facing, pattern, Boss().E_X, Boss().E_Y);
    }
    static int LiveEffects(int type)
    {
        int n = 0;
        for (const EffectRecord& e : Effects)
            if (e.life > 0 && e.type == type) n++;
        return n;
    }
    static void ClearEffects()
    {
        for (EffectRecord& e : Effects) e.life = 0;
    }
};

// The far half across the centre from the boss; above or below the middle: the other half, but
// the boss's own half on its third hunt round.
TEST_F(BossFinalShotTest, TheMarkerWaitsInTheFarHalfAcrossFromTheBoss)
{
    float H = (float)MapHalfWidth, middle = (float)MapHeight / 2;
    struct Case {
        float bossX, bossY;
        int round;
        bool right, above;
    } cases[] = {
        {H - 100, middle - 50, 0, true, false}, {H, middle, 1, true, false},        {H + 1, middle - 50, 0, false, false},
        {H + 1, middle + 50, 3, false, true},   {H - 100, middle - 50, 2, true, true}, {H + 100, middle + 50, 2, false, false},
    };
    for (const Case& c : cases) {
        Quiet();
        Boss().E_X = c.bossX;
        Boss().E_Y = c.bossY;
        Boss().subPattern = (int16_t)c.round;
        ShotRecord* m = FireAtBoss(FinalActionVolley, FinalMarkerPattern);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->active, FinalMarkerWaiting);
        EXPECT_EQ(m->vx, 0.0f);
        EXPECT_EQ(m->vy, 0.0f);
        float reach = c.right ? m->x - H : H - m->x;
        EXPECT_GE(reach, 250.0f) << c.bossX << "/" << c.round;
        EXPECT_LE(reach, 349.0f) << c.bossX << "/" << c.round;
        float off = c.above ? middle - m->y : m->y - middle;
        EXPECT_GE(off, 100.0f) << c.bossY << "/" << c.round;
        EXPECT_LE(off, 149.0f) << c.bossY << "/" << c.round;
    }
}

// The marker stays where it is and sets the boss's velocity toward itself on every step until its
// age passes 480; then it stops the boss and ends.
TEST_F(BossFinalShotTest, TheMarkerPullsTheBossUntilItsAgePasses480)
{
    ShotRecord* m = FireAtBoss(FinalActionVolley, FinalMarkerPattern);
    ASSERT_NE(m, nullptr);
    float mx = m->x, my = m->y;
    Boss().E_X = 100;
    Boss().E_Y = 100;
    RunFight(1);
    EXPECT_EQ(m->x, mx) << "the marker does not move";
    EXPECT_FLOAT_EQ(Boss().E_DX, (mx - 100) / 240);
    EXPECT_FLOAT_EQ(Boss().E_DY, (my - 100) / 240);
    EXPECT_EQ(AgeWhenStateChanges(*m, 600), 481);
    EXPECT_EQ(Boss().E_DX, 0.0f);
    EXPECT_EQ(Boss().E_DY, 0.0f);
}

// A marker of the hunt still alive when the centre sub-state begins keeps pulling; from the
// centre's L 60 its glide decides where the boss goes.
TEST_F(BossFinalShotTest, AMarkerAliveInTheCentreSubStatePullsOnlyUntilTheGlideBegins)
{
    UseBossSteps(BossFinalAct, BossFinalAttack);
    ShotRecord* m = FireAtBoss(FinalActionVolley, FinalMarkerPattern);
    ASSERT_NE(m, nullptr);
    Boss().param = FinalCentre;
    Boss().state = EnemyStateGround;
    struct Case {
        int L;
        bool glide;
    } cases[] = {{20, false}, {100, true}};
    for (const Case& c : cases) {
        Boss().E_X = 300;
        Boss().E_Y = 400;
        Boss().E_DX = (m->x - 300) / 240;   // as the marker set it on the frame before
        Boss().E_DY = (m->y - 400) / 240;
        BossLoopTime() = (uint16_t)(c.L - 1);
        RunFight(1);
        float dx = c.glide ? ((float)MapHalfWidth - 300) / 160 : (m->x - 300) / 240;
        EXPECT_NEAR(Boss().E_X, 300 + 4 * dx, 0.01f) << c.L;
        EXPECT_EQ(m->active, FinalMarkerWaiting) << c.L;
    }
}

// Four groups of three, 12 apart, the groups a quarter turn apart, turned by the loop time and the
// aim; each starts 28 px ahead at 3.5 per quarter step.
TEST_F(BossFinalShotTest, VolleyShotsSpreadInFourGroupsTurnedByLoopTimeAndAim)
{
    struct Case {
        int pattern, loop, aim, angle;
    } cases[] = {{0, 0, 0, 30}, {2, 0, 0, 54}, {12, 0, 0, 234}, {20, 0, 0, 390},
                 {31, 0, 0, 582}, {32, 100, 700, 674}, {10, 65, 300, 575}};
    for (const Case& c : cases) {
        Quiet();
        TestClearSoundTrace();
        ClearSoundEffectFlags();
        BossLoopTime() = (uint16_t)c.loop;
        Boss().angle = (int16_t)c.aim;
        ShotRecord* s = FireAtBoss(FinalActionVolley, c.pattern);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->active, ActiveHitting);
        EXPECT_EQ(s->angle, c.angle) << c.pattern;
        EXPECT_FLOAT_EQ(s->speed, 3.5f);
        EXPECT_NEAR(s->x, 700 + 28 * CosTable[c.angle], 1e-3) << c.pattern;
        EXPECT_NEAR(s->y, 300 + 28 * NegSinTable[c.angle], 1e-3) << c.pattern;
        EXPECT_TRUE(SoundStarted(SoundAct12)) << c.pattern;
    }
}

// Damped before age 16; at age 32 one burst of 1.4 to the 4th: in one frame at normal speed, in
// four frames of 1.4 in slow motion (the burst's test is not limited to ticks). Ends past 64.
TEST_F(BossFinalShotTest, AVolleyShotBurstsAtAge32AtNormalSpeedAndInSlowMotion)
{
    ShotRecord* s = FireAtBoss(FinalActionVolley, 0);
    ASSERT_NE(s, nullptr);
    float speed0 = std::hypot(s->vx, s->vy);
    RunFight(1);
    EXPECT_NEAR(std::hypot(s->vx, s->vy), speed0 * std::pow(0.985f, 4), 1e-4);
    struct Case {
        int slow;
        std::vector<double> perFrame;   // speed ratio of each frame that starts at age 32
    } cases[] = {{0, {std::pow(1.4, 4)}}, {400, {1.4, 1.4, 1.4, 1.4}}};
    for (const Case& c : cases) {
        Quiet();
        s = FireAtBoss(FinalActionVolley, 0);
        ASSERT_NE(s, nullptr);
        while (s->age < 28) RunFight(1);
        SlowMotion = c.slow;
        std::vector<double> ratios;
        for (int f = 0; f < 40 && s->age <= 32; f++) {
            int32_t age = s->age;
            float before = std::hypot(s->vx, s->vy);
            RunFight(1);
            if (age == 32) ratios.push_back(std::hypot(s->vx, s->vy) / before);
        }
        ASSERT_EQ(ratios.size(), c.perFrame.size()) << c.slow;
        for (size_t f = 0; f < ratios.size(); f++) EXPECT_NEAR(ratios[f], c.perFrame[f], 1e-4) << c.slow << " frame " << f;
    }
    Quiet();
    s = FireAtBoss(FinalActionVolley, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(AgeWhenStateChanges(*s, 100), 65);
}

TEST_F(BossFinalShotTest, StormSparksDriftHarmfulFor300TicksThenFadeForTwelve)
{
    std::set<int> sizes;
    for (int i = 0; i < 40; i++) {
        Quiet();
        ShotRecord* s = FireAtBoss(FinalActionSpark, 7);
        ASSERT_NE(s, nullptr);
        EXPECT_GE(s->speed, 0.2f - 1e-6f);
        EXPECT_LE(s->speed, 1.2f + 1e-6f);
        EXPECT_NEAR(std::hypot(s->vx, s->vy), s->speed, 1e-4);
        EXPECT_EQ(s->unmarkedGraze, 1);
        EXPECT_GE(s->param, 0);
        EXPECT_LE(s->param, 4);
        sizes.insert(s->param);
    }
    EXPECT_GT(sizes.size(), 1u) << "sizes drawn per spark";
    Quiet();
    ShotRecord* s = FireAtBoss(FinalActionSpark, 7);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(AgeWhenStateChanges(*s, 400), 301);
    EXPECT_EQ(s->active, FinalSparkFading);
    EXPECT_EQ(AgeWhenStateChanges(*s, 40), 13);
    EXPECT_EQ(s->active, 0);
}

// A sweep crosses from 600 px behind a point near the arena's centre along the boss's aim at 32 px
// a frame, harmless, dropping a mine on every fourth tick until its age passes 32.
TEST_F(BossFinalShotTest, ASweepCrossesTheCentreAlongTheAimSowingMines)
{
    Boss().angle = 150;
    ShotRecord* s = FireAtBoss(FinalActionSweep, FinalSweepPattern);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->active, FinalSweepFlying);
    EXPECT_EQ(s->angle, 150);
    EXPECT_FLOAT_EQ(s->speed, 8.0f);
    float px = s->x + 600 * CosTable[150], py = s->y + 600 * NegSinTable[150];
    EXPECT_NEAR(px, (float)MapHalfWidth, 50.01f);
    EXPECT_NEAR(py, (float)MapHeight / 2, 50.01f);
    EXPECT_EQ(AgeWhenStateChanges(*s, 60), 33);
    EXPECT_EQ(LiveShots(FinalActionSweep, FinalMineWaiting), 9) << "ages 1, 5, ..., 33: the last as it ends";
}

// A mine waits harmless under its glow for 49 ticks, then bursts with a radius of its own and
// hurts for 49 ticks; a charge mine bursts at once.
TEST_F(BossFinalShotTest, MinesWaitUnderTheirGlowThenBurstWithARadiusOfTheirOwn)
{
    ClearEffects();
    ShotRecord* m = FireAtBoss(FinalActionSweep, FinalMinePattern);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->active, FinalMineWaiting);
    EXPECT_EQ(m->pointHit, 1);
    EXPECT_EQ(m->piercing, 1);
    RunFight(2);
    EXPECT_EQ(LiveEffects(EffectGlow), 1);
    EXPECT_EQ(AgeWhenStateChanges(*m, 80), 49);
    EXPECT_EQ(m->active, ActiveHitting);
    for (int sound : {SoundShot07, SoundShot06}) {
        bool heard = false;
        for (const FightEvent& e : log.sounds) heard = heard || e == FightEvent{frameNumber, sound};
        EXPECT_TRUE(heard) << "the burst's sound " << sound;
    }
    EXPECT_EQ(AgeWhenStateChanges(*m, 80), 49);
    EXPECT_EQ(m->active, 0);

    std::set<int> widths;
    for (int i = 0; i < 40; i++) {
        Quiet();
        ShotRecord* c = FireAtBoss(FinalActionSweep, FinalChargeMinePattern);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->active, ActiveHitting);
        EXPECT_EQ((176 - c->width) % 12, 0) << c->width;
        EXPECT_GE(c->width, 56);
        EXPECT_LE(c->width, 176);
        widths.insert(c->width);
    }
    EXPECT_GT(widths.size(), 1u) << "a radius drawn for each mine";
}

// Every storm shot widens its hit circle by one per quarter step; only odd-indexed ones leave the
// type-74 trail on odd ticks, and only those with index mod 8 = 1 spray a spark every third tick.
TEST_F(BossFinalShotTest, StormShotsTrailAndSprayByTheirOwnIndex)
{
    ShotRecord* fired = FireAtBoss(FinalActionStorm, 250);
    ASSERT_NE(fired, nullptr);
    EXPECT_EQ(fired->pointHit, 1);
    EXPECT_EQ(fired->width, 56);
    ShotRecord model = *fired;
    struct Case {
        int index;
        bool trail, sparks;
    } cases[] = {{257, true, true}, {259, true, false}, {258, false, false}, {264, false, false}, {265, true, true}};
    for (const Case& c : cases) {
        Quiet();
        ClearEffects();
        ShotRecord& s = ShotArray[c.index];
        s = model;
        s.recordIndex = (uint16_t)c.index;
        int trail = 0;
        for (int32_t age = 0; age <= 6; age++) {
            s.age = age;
            BossFinalShotMove(s);
        }
        trail = LiveEffects(EffectImpactGlow);
        EXPECT_EQ(trail, c.trail ? 3 : 0) << c.index << " (ages 1, 3, 5)";
        EXPECT_EQ(LiveShots(FinalActionSpark), c.sparks ? 2 : 0) << c.index << " (ages 1, 4)";
        EXPECT_EQ(s.width, 56 + 4 * 7) << c.index;
    }
    Quiet();
    SlowMotion = 100;
    ShotRecord* slowed = FireAtBoss(FinalActionStorm, 250);
    ASSERT_NE(slowed, nullptr);
    BossFinalShotMove(*slowed);
    EXPECT_EQ(slowed->width, 57) << "one quarter step in slow motion";
    Quiet();
    slowed = FireAtBoss(FinalActionStorm, 250);
    ASSERT_NE(slowed, nullptr);
    EXPECT_EQ(AgeWhenStateChanges(*slowed, 60), 37);
}

// What each shot does to the player it hits: a fallen player pushed along the shot, the mine's
// throw whatever the hit left, the storm's hard throw of a fallen player.
TEST_F(BossFinalShotTest, HitsPushThrowOrShakeByTheShotAndThePlayersState)
{
    struct Case {
        const char* name;
        uint8_t action;
        int pattern;
        bool down;
        float speed;     // of the push or throw, 0 for none
        int sound;
        bool shake;
    } cases[] = {
        {"volley, standing", FinalActionVolley, 0, false, 0, SoundDamage, false},
        {"volley, down", FinalActionVolley, 0, true, 2, SoundDamage, false},
        {"spark, down", FinalActionSpark, 5, true, 2, SoundDamage, false},
        {"mine, standing", FinalActionSweep, FinalChargeMinePattern, false, 3, SoundHit01, false},
        {"mine, down", FinalActionSweep, FinalChargeMinePattern, true, 3, SoundHit01, false},
        {"storm, standing", FinalActionStorm, 250, false, 0, SoundDamage, false},
        {"storm, down", FinalActionStorm, 250, true, 3, SoundHit01, true},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* s = FireAtBoss(c.action, c.pattern);
        ASSERT_NE(s, nullptr) << c.name;
        Player.x = s->x + 40;
        Player.y = s->y + 20;
        Player.dx = Player.dy = 0;
        Player.bounced = 0;
        Player.state = c.down ? PlayerStateKnockedDown : PlayerStateHurt;
        ScreenShakeCounter = 0;
        TestClearSoundTrace();
        ClearSoundEffectFlags();
        BossFinalShotHit(Player, *s);
        EXPECT_NEAR(std::hypot(Player.dx, Player.dy), c.speed, 1e-4) << c.name;
        EXPECT_EQ(Player.bounced, c.speed > 0 ? 1 : 0) << c.name;
        EXPECT_TRUE(SoundStarted(c.sound)) << c.name;
        EXPECT_EQ(ScreenShakeCounter == 42, c.shake) << c.name;
        if (c.action == FinalActionSweep) {
            EXPECT_GT(Player.dx, 0.0f) << "thrown away from the blast: " << c.name;
        }
    }
    Player.state = PlayerStateStand;
}

}  // namespace
