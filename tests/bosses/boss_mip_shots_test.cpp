// The stage-0 boss's shots in its arena, the boss itself held still: their headings, their
// lifetimes and bursts, and what they do to the player.
#include <algorithm>
#include <cmath>
#include <cstring>
#include "bosses/mip/mip.h"
#include "core/sprite_sheets.h"
#include "enemies/enemy_shots.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "render/render.h"
#include "tests/bosses/boss_shot_fixture.h"

namespace {

struct BossMipShotTest : BossShotTest {
    void SetUp() override { SetUpShots(0); }
    static std::vector<DrawTraceEntry> Draws(ShotRecord& shot) { return BossShotTest::Draws(BossMipShotDraw, shot); }
};

TEST_F(BossMipShotTest, FansSpreadByPatternAndFacing)
{
    struct Case {
        uint8_t action;
        int angles[5];
    } cases[] = {
        {MipActionFanLevel, {710, 6, 22, 38, 54}},
        {MipActionFanUp, {60, 76, 92, 108, 124}},
    };
    for (const Case& c : cases)
        for (int p = 0; p < 5; p++) {
            Quiet();
            ShotRecord* right = Fire(c.action, 0, p);
            ShotRecord* left = Fire(c.action, 1, p);
            ASSERT_TRUE(right && left);
            EXPECT_EQ(right->angle, c.angles[p]) << (int)c.action << " pattern " << p;
            EXPECT_EQ(left->angle, (360 - c.angles[p] + 720) % 720) << (int)c.action << " pattern " << p;
            EXPECT_FLOAT_EQ(right->speed, 4.0f);
        }
}

TEST_F(BossMipShotTest, AFanIsThreeShotsOrTenOnHard)
{
    struct Case {
        uint8_t difficulty;
        int shots;
    } cases[] = {{0, 3}, {1, 10}};
    for (const Case& c : cases) {
        Quiet();
        Difficulty = c.difficulty;
        UseBossSteps(BossStandsStill, BossMipAttack);
        log = {};
        StartEnemyAttack(Boss(), 1);
        for (int f = 0; f < 200 && Boss().state == EnemyStateAttack; f++) RunFight(1);
        EXPECT_EQ(log.shotsByKind[MipActionFanLevel], c.shots) << (int)c.difficulty;
    }
}

// A bursting shot flies harmlessly, then bursts into a harmful blast: at age 52, when it sinks
// below y 460, or as soon as it comes within 24 px of the player.
TEST_F(BossMipShotTest, BurstingShotsBurstByAgeDepthOrNearness)
{
    struct Case {
        const char* name;
        float y;
        bool playerNear;
        int burstBefore;   // the burst comes on or before this age
        int burstFrom;
    } cases[] = {
        {"by age", 200, false, 52, 52},
        {"below the floor", 520, false, 0, 0},
        {"near the player", 200, true, 0, 0},
    };
    for (const Case& c : cases) {
        Quiet();
        Boss().phaseGroup = 1;   // no homing
        ShotRecord* shot = Fire(MipActionBurstUp, 0, 0, 600, c.y);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->active, ActiveFading) << c.name;
        if (c.playerNear) PlacePlayer(shot->x + 10, shot->y);
        int age = AgeWhenStateChanges(*shot, 120);
        EXPECT_GE(age, c.burstFrom) << c.name;
        EXPECT_LE(age, c.burstBefore) << c.name;
        EXPECT_EQ(shot->active, ActiveHitting) << c.name;
    }
}

TEST_F(BossMipShotTest, BurstingShotsHomeOnlyInTheFirstRows)
{
    struct Case {
        uint8_t group;
        bool turns;
    } cases[] = {{5, true}, {3, true}, {2, false}, {1, false}};
    for (const Case& c : cases) {
        Quiet();
        Boss().phaseGroup = c.group;
        PlacePlayer(600, 40);   // straight above the shots' level heading
        ShotRecord* shot = Fire(MipActionBurst, 0, 0, 300, 300);
        ASSERT_TRUE(shot);
        uint16_t heading = shot->angle;
        RunFight(30);
        EXPECT_EQ(shot->angle != heading, c.turns) << (int)c.group;
    }
}

// Only a first shot splinters, and only on hard.
TEST_F(BossMipShotTest, BurstsSplinterOnlyOnHardAndOnlyOnce)
{
    struct Case {
        uint8_t difficulty;
        int pattern;
        int splinters;
    } cases[] = {{0, 0, 0}, {1, 0, 6}, {1, 3, 0}};
    for (const Case& c : cases) {
        Quiet();
        Difficulty = c.difficulty;
        Boss().phaseGroup = 1;
        ShotRecord* shot = Fire(MipActionBurst, 0, c.pattern, 400, 520);
        ASSERT_TRUE(shot);
        int before = LiveShots(MipActionBurst);
        RunFight(1);
        EXPECT_EQ(shot->active, ActiveHitting);
        EXPECT_EQ(LiveShots(MipActionBurst) - before, c.splinters) << (int)c.difficulty << "/" << c.pattern;
    }
}

TEST_F(BossMipShotTest, MinesWaitLongerByPattern)
{
    for (int p = 0; p < 4; p++) {
        Quiet();
        ShotRecord* mine = Fire(MipActionMine, 0, p);
        ASSERT_TRUE(mine);
        EXPECT_FLOAT_EQ(mine->vx, 0.0f);
        EXPECT_EQ(AgeWhenStateChanges(*mine, 200), 16 * (p + 6)) << p;
        EXPECT_EQ(mine->active, ActiveHitting);
    }
}

TEST_F(BossMipShotTest, SealsAndTheBeamHurtForTheirTime)
{
    struct Case {
        uint8_t action;
        uint8_t difficulty;
        int hurtsUntil;   // the last age at which it is still harmful
    } cases[] = {
        {MipActionSeal, 0, 300},
        {MipActionSeal, 1, 640},
        {MipActionSealDown, 0, 300},
        {MipActionBeam, 0, 36},
    };
    for (const Case& c : cases) {
        Quiet();
        Difficulty = c.difficulty;
        ShotRecord* shot = Fire(c.action, 0, 1);
        ASSERT_TRUE(shot);
        // The step past its last harmful age turns it harmless before the hit test.
        EXPECT_EQ(AgeWhenStateChanges(*shot, 800), c.hurtsUntil + 1) << (int)c.action;
        EXPECT_EQ(shot->active, ActiveFading);
    }
}

TEST_F(BossMipShotTest, TheDashShotBurstsBelowTheFloorIntoOrbs)
{
    struct Case {
        uint16_t gauge;
        int orbs;
    } cases[] = {{500, 16}, {499, 28}};
    for (const Case& c : cases) {
        Quiet();
        for (PickupOrbRecord& orb : PickupOrbTable) orb.active = 0;
        SkillGauge = c.gauge;
        ShotRecord* shot = Fire(MipActionDashShot, 0, 0, 600, 300);
        ASSERT_TRUE(shot);
        for (int f = 0; f < 300 && shot->active == ActiveFading; f++) RunFight(1);
        EXPECT_EQ(shot->active, ActiveHitting);
        EXPECT_GT(shot->y, 460.0f);
        int orbs = 0;
        for (const PickupOrbRecord& orb : PickupOrbTable)
            if (orb.active) orbs++;
        EXPECT_EQ(orbs, c.orbs) << c.gauge;
    }
}

// The satellite shot has no speed: even its kick at age 36 leaves it where it was fired.
TEST_F(BossMipShotTest, SatelliteShotsStayPut)
{
    ShotRecord* shot = Fire(MipActionSatellite, 0, 0);
    ASSERT_TRUE(shot);
    float x = shot->x, y = shot->y;
    RunFight(50);
    EXPECT_FLOAT_EQ(shot->x, x);
    EXPECT_FLOAT_EQ(shot->y, y);
}

// What each shot leaves on the player, by the player's state after the common hit.
TEST_F(BossMipShotTest, HitsReactByThePlayersState)
{
    struct Case {
        uint8_t action;
        uint8_t state;
        uint8_t facing;
        float dx;
        int stun, muteki, sound;
    } cases[] = {
        {MipActionSeal, PlayerStateKnockedDown, 0, -2.5f, 24, 0, SoundHit01},
        {MipActionSeal, PlayerStateKnockedDown, 1, 2.5f, 24, 0, SoundHit01},
        {MipActionSeal, PlayerStateHurt, 0, -2.0f, 4, 1, SoundHit03},
        {MipActionSeal, PlayerStateStand, 0, 0.0f, 0, 2, SoundHit03},
        {MipActionBurst, PlayerStateHurt, 0, 3.0f, 24, 2, SoundHit03},
        {MipActionBurst, PlayerStateStand, 0, 0.0f, 0, 32, SoundHit03},
        {MipActionMine, PlayerStateKnockedDown, 0, 3.0f, 24, 2, SoundHit01},
        {MipActionMine, PlayerStateAttack, 0, 0.0f, 0, 32, SoundDamage},
        {MipActionFanLevel, PlayerStateStand, 0, 0.0f, 0, 0, SoundDamage},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = Fire(c.action, 0, 0, 300, 300);
        ASSERT_TRUE(shot);
        PlayerRecord& p = Player;
        p.x = shot->x + 20;   // right of the shot: pushed further right
        p.state = c.state;
        p.facing = c.facing;
        p.dx = 0;
        p.stun = 0;
        p.muteki = 0;
        TestClearSoundTrace();
        memset(SoundEffectPlayedFlags, 0, sizeof SoundEffectPlayedFlags);   // each case a frame of its own
        BossMipShotHit(p, *shot);
        EXPECT_FLOAT_EQ(p.dx, c.dx) << (int)c.action << " state " << (int)c.state;
        EXPECT_EQ(p.stun, c.stun) << (int)c.action << " state " << (int)c.state;
        EXPECT_EQ(p.muteki, c.muteki) << (int)c.action << " state " << (int)c.state;
        EXPECT_TRUE(SoundStarted(c.sound)) << (int)c.action << " state " << (int)c.state;
    }
}

// A fan shot: up to four additive red after-images, fainter with distance, each only once the shot
// is old enough to have left it, then the streak itself drawn plain.
TEST_F(BossMipShotTest, FanShotsDrawTheirAfterImagesThenTheStreak)
{
    const int streak = SpriteSheetTable[Sheet_e_ef_14][0].handle;
    const int alphas[] = {64, 48, 32, 16};
    for (int age = 0; age <= 5; age++) {
        Quiet();
        ShotRecord* shot = FireInView(MipActionFanLevel, 0);
        ASSERT_TRUE(shot);
        shot->age = age;
        std::vector<DrawTraceEntry> draws = Draws(*shot);
        int images = std::min(age, 4);
        ASSERT_EQ((int)draws.size(), images + 1) << "age " << age;
        for (int j = 0; j < images; j++) {
            EXPECT_EQ(draws[j].image, streak);
            EXPECT_EQ(draws[j].blendMode, BlendAdd) << "age " << age << " image " << j;
            EXPECT_EQ(draws[j].blendParameter, alphas[j]) << "age " << age << " image " << j;
            EXPECT_EQ(draws[j].tintGreen, 0) << "the after-images are red";
        }
        EXPECT_EQ(draws.back().image, streak);
        EXPECT_EQ(draws.back().blendMode, BlendNone) << "age " << age;
        EXPECT_EQ(draws.back().tintGreen, 255);
    }
}

// The seal's picture belongs to the middle of its three hit areas and shows only while it hurts;
// bursting shots show only while they fly harmless (their blast is an effect's picture).
TEST_F(BossMipShotTest, SealsAndBurstingShotsDrawOnlyInTheirState)
{
    struct Case {
        uint8_t action;
        int variant;
        uint8_t active;
        bool drawn;
    } cases[] = {
        {MipActionSeal, 1, ActiveHitting, true},
        {MipActionSeal, 1, ActiveFading, false},
        {MipActionSeal, 0, ActiveHitting, false},
        {MipActionSeal, 2, ActiveHitting, false},
        {MipActionSealDown, 1, ActiveHitting, true},
        {MipActionSealDown, 0, ActiveHitting, false},
        {MipActionBurst, 0, ActiveFading, true},
        {MipActionBurst, 0, ActiveHitting, false},
        {MipActionBurstUp, 0, ActiveFading, true},
        {MipActionBurstUp, 0, ActiveHitting, false},
        {MipActionDashShot, 0, ActiveFading, true},
        {MipActionDashShot, 0, ActiveHitting, false},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = FireInView(c.action, c.variant);
        ASSERT_TRUE(shot);
        shot->param = (int16_t)c.variant;
        shot->active = c.active;
        shot->age = 8;
        std::vector<DrawTraceEntry> draws = Draws(*shot);
        EXPECT_EQ(!draws.empty(), c.drawn) << (int)c.action << " variant " << c.variant << " active " << (int)c.active;
        if (c.action == MipActionSeal && c.drawn) {
            EXPECT_EQ(draws.size(), 12u) << "the seal's stack of rings";
        }
    }
}

}  // namespace
