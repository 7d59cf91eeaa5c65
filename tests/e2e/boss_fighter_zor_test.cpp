// The stage-5 boss fighter's care for the aura that rides the boss, for its stars, for the last
// row's spirals and lasers, for the dash's blade and for the pillar: where the player backs off,
// where it dashes through, where it fires from beyond, where it holds its fire or walks out of a
// stream of sparks, where it stays down or walks back under the boss, where it steps off a laser's
// line or out of a pillar's rain, and where it leaves the fight to the common tactics. The arena is
// 1280 px wide; the aura's round hit reaches 110 px from the boss, and the player keeps 40 px
// beyond that.
#include <gtest/gtest.h>
#include <cstring>
#include "bosses/boss_frame.h"
#include "core/core.h"
#include "core/run_state.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/e2e/boss_fighter.h"
#include "tests/e2e/kept_fight.h"

namespace {

enum Expect { CommonFight, BacksOff, DashesThrough, DashesInPlace, StandsReady, Fires, GoesUnder };

struct AuraCase {
    const char* what;
    int auraActive;     // 0: no aura
    int auraAge;
    float bossX;
    float playerX;
    float bossDx;       // per quarter step
    int meter;
    Expect expect;
    bool spiral = false;   // a last-row spiral passes just above the boss
    bool star = false;     // a star's core turns at the boss, its points still close about it
    bool spark = false;    // a spark flies in at the player from the left, a few frames off
};


const AuraCase AuraCases[] = {
    {"no aura: the common fight", 0, 0, 640, 700, 0, 400, CommonFight},
    {"a resting aura far from waking: the common fight", 4, 100, 640, 700, 0, 400, CommonFight},
    {"a resting aura about to wake: backs off", 4, 280, 640, 700, 0, 400, BacksOff},
    {"inside a burning aura: backs off", 1, 0, 640, 700, 0, 400, BacksOff},
    {"just beyond the kept room: fires", 1, 0, 640, 800, 0, 400, Fires},
    {"a hop coming faster than a walk, still far: stands ready", 1, 0, 640, 940, 1.8f, 400, StandsReady},
    {"a hop coming faster than a walk, at the edge: dashes through", 1, 0, 640, 790, 1.8f, 400, DashesThrough},
    {"a hop coming with no dash in hand: backs off", 1, 0, 640, 790, 1.8f, 50, BacksOff},
    {"a hop going away: fires", 1, 0, 640, 840, -1.8f, 400, Fires},
    {"against the right wall, the boss near: dashes through", 1, 0, 1150, 1240, 0, 400, DashesThrough},
    {"against the right wall, the boss far: fires", 1, 0, 640, 1240, 0, 400, Fires},
    {"a spiral near the boss: walks back under it on the floor, ahead of its other cares", 1, 0, 640, 800, 0, 400,
     GoesUnder, true},
    {"a spiral near the boss, no aura: walks back under it on the floor", 0, 0, 640, 720, 0, 400, GoesUnder, true},
    {"a spiral near the boss, the player below it: stays down", 0, 0, 640, 660, 0, 400, StandsReady, true},
    {"a star at the boss, the player beyond its reach: fires", 0, 0, 640, 900, 0, 400, Fires, false, true},
    {"a star at the boss, the player beyond the volleys' reach too: holds its fire and its gauge", 0, 0, 200, 1100,
     0, 400, StandsReady, false, true},
    {"a star at the boss and a spark coming: dashes where it stands", 0, 0, 640, 900, 0, 400, DashesInPlace, false,
     true, true},
    {"a star at the boss, a spark coming, no dash in hand: walks out from under it", 0, 0, 640, 900, 0, 50, BacksOff,
     false, true, true},
    {"the same with the star's reach behind: holds its fire where it stands", 0, 0, 1000, 820, 0, 50, StandsReady,
     false, true, true},
};

TEST(BossFighterZorTest, TheAuraIsKeptOutOfOrDashedThrough)
{
    KeptFight kept;
    MapWidth = 1280;
    // No spell to cast: the gauge is empty against the costs of the spell table.
    DefineSpellTable();
    SkillGauge = 0;
    for (const AuraCase& c : AuraCases) {
        ClearAllShots();
        EnemyRecord boss = {};
        boss.typeId = EnemyTypeBossZor;
        boss.state = EnemyStateAir;
        boss.E_X = c.bossX;
        boss.E_Y = 512;
        boss.E_DX = c.playerX > c.bossX ? c.bossDx : -c.bossDx;
        if (c.auraActive) {
            ShotRecord& aura = ShotArray[EnemyShotFirst];
            aura.active = (uint8_t)c.auraActive;
            aura.owner = ShotOwnerEnemy;
            aura.shooterType = EnemyTypeBossZor;
            aura.kind = 9;
            aura.age = c.auraAge;
            aura.width = aura.height = 192;
            aura.pointHit = 1;
            aura.x = c.bossX;
            aura.y = 500;
        }
        if (c.spiral) {
            ShotRecord& spiral = ShotArray[EnemyShotFirst + 1];
            spiral.active = 1;
            spiral.owner = ShotOwnerEnemy;
            spiral.shooterType = EnemyTypeBossZor;
            spiral.kind = 13;
            spiral.width = spiral.height = 42;
            spiral.pointHit = 1;
            spiral.x = c.bossX;
            spiral.y = 512 - 128;
        }
        if (c.star) {
            ShotRecord& core = ShotArray[EnemyShotFirst + 2];
            core.active = 2;
            core.owner = ShotOwnerEnemy;
            core.shooterType = EnemyTypeBossZor;
            core.kind = 12;
            core.harmless = 1;
            core.x = c.bossX;
            core.y = 512 - 6;
        }
        if (c.spark) {
            ShotRecord& spark = ShotArray[EnemyShotFirst + 3];
            spark.active = 1;
            spark.owner = ShotOwnerEnemy;
            spark.shooterType = EnemyTypeBossZor;
            spark.kind = 18;
            spark.width = spark.height = 16;
            spark.x = c.playerX - 40;
            spark.y = 512 - 6;
            spark.vx = 2;
        }
        Player = {};
        Player.x = c.playerX;
        Player.y = 512;
        Player.facing = c.playerX > c.bossX ? 1 : 0;   // turned to the boss
        PlayerMeter = (uint16_t)c.meter;
        ScriptedPlayer player = {};
        int pad = BossZorPad(&player, boss);
        int away = c.playerX > c.bossX ? PadRight : PadLeft, toward = c.playerX > c.bossX ? PadLeft : PadRight;
        switch (c.expect) {
        case CommonFight: EXPECT_EQ(pad, -1) << c.what; break;
        case BacksOff: EXPECT_EQ(pad, away) << c.what; break;
        case DashesThrough: EXPECT_EQ(pad, Button(Binding3) | toward) << c.what; break;
        case DashesInPlace: EXPECT_EQ(pad, Button(Binding3)) << c.what; break;
        case StandsReady: EXPECT_EQ(pad, 0) << c.what; break;
        case Fires: EXPECT_EQ(pad, Button(Binding0)) << c.what; break;
        case GoesUnder: EXPECT_EQ(pad, toward) << c.what; break;
        }
    }
}

// The rows without an aura: the dash's blade, the rising cut's pillar, the sparks, the last row's
// lasers and spirals, and the first row's run and the cloud it leaves. The boss faces left, on hard
// unless the case says normal; the player stands on the floor at y 512. An emitter hangs at y 234,
// a few ticks before it fires.
enum RunExpect { RunCommonFight, RunLeft, RunRight, RunDashInPlace, RunHolds, RunFires };
// The spirals fly right, turning down or up; the sparks hang still at the player's height, high
// above it, or three in a row 30 px apart, or one flies left at the player's height.
enum RunShot { NoRunShot, Pillar, Emitter, SpiralDown, SpiralUp, Spark, SparkHigh, SparkRow, SparkComing };

struct RunCase {
    const char* what;
    int bossAction;      // 7: the dash; 0: standing
    int bossFrame;
    float bossX;
    float bossY;
    float playerX;
    int playerState;
    RunShot shot;
    float shotX;
    int shotAngle;       // the emitter's line
    RunExpect expect;
    int glidePattern = -1;   // the first row's glide (on hard) to the start of this pattern; -1: none
    bool firstRow = false;   // the boss fights its first row, on this loop tick
    int loopTime = 0;
    int difficulty = 1;
};

const RunCase RunCases[] = {
    {"the blade's edge two frames off: dashes where it stands", 7, 5, 800, 512, 630, PlayerStateStand, NoRunShot, 0, 0,
     RunDashInPlace},
    {"the blade still a few frames off: holds its blows", 7, 5, 800, 512, 560, PlayerStateStand, NoRunShot, 0, 0,
     RunHolds},
    {"the blade far off: the common fight", 7, 5, 800, 512, 200, PlayerStateStand, NoRunShot, 0, 0, RunCommonFight},
    {"behind the running boss: the common fight", 7, 5, 800, 512, 900, PlayerStateStand, NoRunShot, 0, 0,
     RunCommonFight},
    {"a run high above the floor: the common fight", 7, 5, 800, 400, 630, PlayerStateStand, NoRunShot, 0, 0,
     RunCommonFight},
    {"a dash on the floor runs on untouched", 0, 0, 800, 512, 630, PlayerStateDash, NoRunShot, 0, 0, RunHolds},
    {"a pillar just left of the player: walks right, out of its rain", 0, 0, 200, 512, 650, PlayerStateStand, Pillar,
     600, 0, RunRight},
    {"a pillar near the right wall: walks left past it", 0, 0, 200, 512, 1150, PlayerStateStand, Pillar, 1100, 0,
     RunLeft},
    {"a pillar beyond its rain's reach: the common fight", 0, 0, 200, 512, 900, PlayerStateStand, Pillar, 600, 0,
     RunCommonFight},
    {"on an emitter's line down to the floor: steps off it", 0, 0, 640, 360, 650, PlayerStateStand, Emitter, 640, 540,
     RunRight},
    {"an emitter's line straight down, the player well aside: walks back under the boss on the floor", 0, 0, 640,
     360, 800, PlayerStateStand, Emitter, 640, 540, RunLeft},
    {"below the boss, in line with an emitter too short to reach it: stands", 0, 0, 1230, 360, 1230,
     PlayerStateStand, Emitter, 640, 671, RunHolds},
    {"below the boss, a spiral passing above that winds down onto it: steps aside", 0, 0, 680, 360, 680,
     PlayerStateStand, SpiralDown, 600, 0, RunRight},
    {"below the boss, a spiral that winds up and away: stands", 0, 0, 680, 360, 680, PlayerStateStand, SpiralUp,
     600, 0, RunHolds},
    {"a spark hanging just right of the player: walks out left", 0, 0, 200, 512, 650, PlayerStateStand, Spark, 680,
     0, RunLeft},
    {"a spark hanging high above the player: the common fight", 0, 0, 200, 512, 650, PlayerStateStand, SparkHigh,
     650, 0, RunCommonFight},
    {"sparks on the player and both sides of it: dashes where it stands", 0, 0, 200, 512, 650, PlayerStateStand,
     SparkRow, 650, 0, RunDashInPlace},
    {"a spark flying in from the right, still far: walks out of its way", 0, 0, 200, 512, 650, PlayerStateStand,
     SparkComing, 750, 0, RunLeft},
    {"the boss gliding to the start of a run to the left: walks to the run's far end", 0, 0, 900, 512, 700,
     PlayerStateStand, NoRunShot, 0, 0, RunLeft, 0},
    {"at the run's far end: fires at the boss", 0, 0, 900, 512, 120, PlayerStateStand, NoRunShot, 0, 0, RunFires, 0},
    {"the glide to a run high above the floor: the common fight", 0, 0, 900, 512, 700, PlayerStateStand, NoRunShot,
     0, 0, RunCommonFight, 2},
    {"standing at the start of a run to the left before it winds up: walks to the run's far end", 0, 0, 1190, 512,
     700, PlayerStateStand, NoRunShot, 0, 0, RunLeft, -1, true, 70},
    {"the first row's run on its way, the player far ahead of its blade: goes on to the far end", 7, 5, 900, 512, 300,
     PlayerStateStand, NoRunShot, 0, 0, RunLeft, -1, true, 130},
    {"the same on normal: the common fight", 7, 5, 900, 512, 300, PlayerStateStand, NoRunShot, 0, 0, RunCommonFight,
     -1, true, 130, 0},
    {"a run winding up where the last one stopped, the player just behind the boss: walks back beyond its cloud", 7,
     1, 400, 512, 470, PlayerStateStand, NoRunShot, 0, 0, RunRight, -1, true, 90},
    {"a run winding up where the last one stopped, the player well behind the boss: fires at it", 7, 1, 400, 512,
     600, PlayerStateStand, NoRunShot, 0, 0, RunFires, -1, true, 90},
    {"a run winding up near the wall behind it, the player behind: heads for the run's far end", 7, 1, 1190, 512,
     1240, PlayerStateStand, NoRunShot, 0, 0, RunLeft, -1, true, 90},
    {"a spark of the run's cloud hanging on the floor between the player and the boss: fires from beyond it", 0, 0,
     900, 512, 300, PlayerStateStand, Spark, 600, 0, RunFires, -1, true, 200},
    {"the same spark behind the player: the common fight", 0, 0, 900, 512, 300, PlayerStateStand, Spark, 200, 0,
     RunCommonFight, -1, true, 200},
    {"the same spark on normal: the common fight", 0, 0, 900, 512, 300, PlayerStateStand, Spark, 600, 0,
     RunCommonFight, -1, true, 200, 0},
};

TEST(BossFighterZorTest, TheBladeThePillarTheLasersTheSpiralsAndTheSparksAreLeftOrDashedThrough)
{
    KeptFight kept;
    MapWidth = 1280;
    BuildTrigTables();
    // No spell to cast: the gauge is empty against the costs of the spell table.
    DefineSpellTable();
    SkillGauge = 0;
    for (const RunCase& c : RunCases) {
        ClearAllShots();
        EnemyRecord boss = {};
        boss.typeId = EnemyTypeBossZor;
        boss.state = c.bossAction ? EnemyStateAttack : EnemyStateGround;
        boss.action = (uint8_t)c.bossAction;
        boss.frame = (uint8_t)c.bossFrame;
        boss.facing = 1;
        boss.E_X = c.bossX;
        boss.E_Y = c.bossY;
        Difficulty = (uint8_t)c.difficulty;
        BossLoopTime() = (uint16_t)c.loopTime;
        if (c.firstRow) boss.phaseGroup = 4;
        if (c.glidePattern >= 0) {
            boss.state = EnemyStateAir;
            boss.param = 1;
            boss.phaseGroup = 4;
            boss.subPattern = (int16_t)c.glidePattern;
        }
        if (c.shot == Pillar || c.shot == Emitter || c.shot == SpiralDown || c.shot == SpiralUp) {
            ShotRecord& shot = ShotArray[EnemyShotFirst];
            shot.active = 2;
            shot.owner = ShotOwnerEnemy;
            shot.shooterType = EnemyTypeBossZor;
            shot.harmless = 1;
            shot.kind = c.shot == Pillar ? 8 : c.shot == Emitter ? 21 : 13;   // else a spiral
            shot.x = c.shotX;
            shot.y = c.shot == Pillar ? 480 : c.shot == Emitter ? 234 : 440;
            shot.angle = (uint16_t)c.shotAngle;
            // An emitter a few ticks from firing.
            shot.age = c.shot == Emitter ? 30 : 10;
            if (c.shot == SpiralDown || c.shot == SpiralUp) {
                // Its straight course passes above the player; patterns from 20 on turn down.
                shot.active = 1;
                shot.harmless = 0;
                shot.speed = 1;
                shot.param = (int16_t)(c.shot == SpiralDown ? 20 : 0);
                shot.width = shot.height = 42;
            }
        }
        if (c.shot == Spark || c.shot == SparkHigh || c.shot == SparkRow || c.shot == SparkComing) {
            for (int i = 0; i < (c.shot == SparkRow ? 3 : 1); i++) {
                ShotRecord& spark = ShotArray[EnemyShotFirst + i];
                spark = {};
                spark.active = 1;
                spark.owner = ShotOwnerEnemy;
                spark.shooterType = EnemyTypeBossZor;
                spark.kind = 18;
                spark.width = spark.height = 28;
                spark.pointHit = 1;
                spark.x = c.shotX + (c.shot == SparkRow ? (float)(i - 1) * 30 : 0);
                spark.y = c.shot == SparkHigh ? 400 : 506;
                spark.vx = c.shot == SparkComing ? -1.0f : 0.0f;   // 4 px a frame
            }
        }
        Player = {};
        Player.x = c.playerX;
        Player.y = 512;
        Player.state = (uint8_t)c.playerState;
        Player.facing = c.playerX > c.bossX ? 1 : 0;
        PlayerMeter = 400;
        ScriptedPlayer player = {};
        int pad = BossZorPad(&player, boss);
        switch (c.expect) {
        case RunCommonFight: EXPECT_EQ(pad, -1) << c.what; break;
        case RunLeft: EXPECT_EQ(pad, PadLeft) << c.what; break;
        case RunRight: EXPECT_EQ(pad, PadRight) << c.what; break;
        case RunDashInPlace: EXPECT_EQ(pad, Button(Binding3)) << c.what; break;
        case RunHolds: EXPECT_EQ(pad, 0) << c.what; break;
        case RunFires: EXPECT_EQ(pad, Button(Binding0)) << c.what; break;
        }
    }
}

// The second row on hard sends a ring of slow sparks out of the boss every two seconds; each
// hangs about where it passes. The boss stands far off at x 200, the player on the floor at x 650
// with a full meter, sparks at its height.
enum RingExpect { RingJumps, RingDashes, RingLeft, RingRight };

struct RingCase {
    const char* what;
    float sparkX[3];     // 0: none
    float sparkVx;       // per quarter step
    int muteki;          // what a hit left; more than 2 keeps shots off
    bool secondJump;     // the player is in the air, its second jump spent
    int difficulty;
    RingExpect expect;
};

const RingCase RingCases[] = {
    {"a spark about to reach the player: jumps through it, the meter kept", {672, 0, 0}, -0.3f, 0, false, 1,
     RingJumps},
    {"the same on normal: dashes, as in every other row", {672, 0, 0}, -0.3f, 0, false, 0, RingDashes},
    {"the same with the second jump spent: dashes", {672, 0, 0}, -0.3f, 0, true, 1, RingDashes},
    {"in a spark that drifts right, held by a hit: walks left through it against its drift", {650, 0, 0}, 0.3f, 8,
     false, 1, RingLeft},
    {"in a spark that drifts left, held by a hit: walks right through it", {650, 0, 0}, -0.3f, 8, false, 1,
     RingRight},
    {"in a spark with the next ring's just left of it, held by a hit: walks right out of both", {650, 600, 0}, 0.3f, 8,
     false, 1, RingRight},
};

TEST(BossFighterZorTest, TheRingsSparksAreJumpedThroughOrLeftTheShortestWay)
{
    KeptFight kept;
    MapWidth = 1280;
    BuildTrigTables();
    DefineSpellTable();
    SkillGauge = 0;
    for (const RingCase& c : RingCases) {
        ClearAllShots();
        EnemyRecord& boss = EnemyRecords[0];
        boss = {};
        boss.typeId = EnemyTypeBossZor;
        boss.state = EnemyStateGround;
        boss.phaseGroup = 3;
        boss.E_X = 200;
        boss.E_Y = 512;
        Difficulty = (uint8_t)c.difficulty;
        for (int i = 0; i < 3 && c.sparkX[i] > 0; i++) {
            ShotRecord& spark = ShotArray[EnemyShotFirst + i];
            spark.active = 1;
            spark.owner = ShotOwnerEnemy;
            spark.shooterType = EnemyTypeBossZor;
            spark.kind = 18;
            spark.width = spark.height = 28;
            spark.pointHit = 1;
            spark.x = c.sparkX[i];
            spark.y = 506;
            spark.vx = c.sparkVx;
        }
        Player = {};
        Player.x = 650;
        Player.y = 512;
        Player.facing = 0;
        Player.muteki = (uint8_t)c.muteki;
        if (c.secondJump) {
            Player.state = PlayerStateAir;
            Player.jumpf = 1;
            Player.y = 500;
            Player.j_num = 1;
        }
        PlayerMeter = 400;
        ScriptedPlayer player = {};
        int pad = BossZorPad(&player, boss);
        switch (c.expect) {
        case RingJumps:
            EXPECT_TRUE(pad > 0 && (pad & Button(Binding2)) && !(pad & Button(Binding3))) << c.what << ": " << pad;
            break;
        case RingDashes: EXPECT_EQ(pad, Button(Binding3)) << c.what; break;
        case RingLeft: EXPECT_EQ(pad, PadLeft) << c.what; break;
        case RingRight: EXPECT_EQ(pad, PadRight) << c.what; break;
        }
    }
}

}   // namespace
