// The boss fighter's moves of its own against the stage-4 boss: away from the spot the sunk boss
// rises under, from its pillars and out of the companion's spirits, never into a wall; the chain's
// body seen swimming with its segment, and the column the chain rises and dives in left; behind
// the boss through its stream, and a dash kept for crossing it; out of the strike its back leap
// lands with. In its last row: when each gun fires, by its command and the boss's turn of
// commands, when a beam sweeps onto the player, and the player's way among the guns' fire.
#include <gtest/gtest.h>
#include <cstring>
#include "bosses/kav/kav.h"
#include "bosses/kav/kav_shots.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/e2e/boss_fighter_kav.h"
#include "tests/e2e/scripted_player.h"

namespace {

enum BossPose { BossStanding, BossSunk, BossRisingEarly, BossRisingLate };

struct DodgeCase {
    const char* what;
    BossPose pose;
    float bossDx;          // the boss's x relative to the player's
    float playerX;
    bool spirit;
    float spiritDx;        // the spirit's x relative to the player's, at the hit box's height
    uint8_t playerState;
    int pad;               // -1: no dodge of its own
};

const DodgeCase DodgeCases[] = {
    {"nothing near", BossStanding, 300, 600, false, 0, PlayerStateStand, -1},
    {"the boss sunk under the player: away from it", BossSunk, 20, 600, false, 0, PlayerStateWalk, PadLeft},
    {"the boss sunk well away: the player waits", BossSunk, 400, 600, false, 0, PlayerStateStand, 0},
    {"the rise about to come under the player", BossRisingEarly, -30, 600, false, 0, PlayerStateStand, PadRight},
    {"the rise gone by: nothing to dodge", BossRisingLate, -30, 600, false, 0, PlayerStateStand, -1},
    {"a spirit at the right: to the left", BossStanding, 300, 600, true, 30, PlayerStateStand, PadLeft},
    {"a spirit at the right by the left wall: past it", BossStanding, 300, 40, true, 30, PlayerStateStand, PadRight},
    {"a spirit at the left by the right wall: past it", BossStanding, -300, 1260, true, -30, PlayerStateStand,
     PadLeft},
    {"a spirit far off", BossStanding, 300, 600, true, 200, PlayerStateStand, -1},
    {"a spirit on a player in a blow: nothing pressed", BossStanding, 300, 600, true, 30, PlayerStateAttack, 0},
};

class BossFighterKavTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedPlayer = Player;
        memcpy(savedShots, ShotArray, sizeof ShotArray);
        savedWidth = MapWidth;
        savedMeter = PlayerMeter;
        memset(ShotArray, 0, sizeof ShotArray);
        MapWidth = 1280;
        PlayerMeter = 0;   // no dash in hand: the moves are walks
        Player.y = 512;
    }
    void TearDown() override
    {
        Player = savedPlayer;
        memcpy(ShotArray, savedShots, sizeof ShotArray);
        MapWidth = savedWidth;
        PlayerMeter = savedMeter;
    }
    PlayerRecord savedPlayer;
    ShotRecord savedShots[ShotCapacity];
    int savedWidth = 0;
    uint16_t savedMeter = 0;
};

EnemyRecord BossIn(BossPose pose, float x)
{
    EnemyRecord boss = {};
    boss.typeId = EnemyTypeBossKav;
    boss.E_X = x;
    boss.E_Y = 512;
    boss.state = EnemyStateGround;
    if (pose == BossSunk) {
        boss.state = EnemyStateAir;
        boss.param = KavJumpSink;
        boss.E_Y = 1200;
    } else if (pose == BossRisingEarly || pose == BossRisingLate) {
        boss.state = EnemyStateAttack;
        boss.action = KavActionRise;
        boss.E_Y = 1200;
        boss.E_TIME = pose == BossRisingEarly ? 20 : 100;
    }
    return boss;
}

TEST_F(BossFighterKavTest, TheFighterLeavesTheRiseAndTheSpiritsTowardOpenGround)
{
    for (const DodgeCase& c : DodgeCases) {
        Player.x = c.playerX;
        Player.state = c.playerState;
        memset(ShotArray, 0, sizeof ShotArray);
        if (c.spirit) {
            ShotRecord& spirit = ShotArray[EnemyShotFirst];
            spirit.active = 1;
            spirit.owner = ShotOwnerEnemy;
            spirit.shooterType = EnemyTypeBossKav;
            spirit.kind = KavActionGroupEntry;
            spirit.x = Player.x + c.spiritDx;
            spirit.y = Player.y - 6;
            spirit.width = spirit.height = 28;
        }
        ScriptedPlayer player;
        StartScriptedPlayer(&player, 4);
        EnemyRecord boss = BossIn(c.pose, Player.x + c.bossDx);
        EXPECT_EQ(KavDodgePad(&player, boss), c.pad) << c.what;
    }
}

// The chain's swims as the boss's param names them, and the records of its tail, of the segment
// before the tail and of its lead.
enum { Wave = 0, Circle = 1, RiseAndDive = 2, TwoEnds = 3 };
enum { Tail = 1, BeforeTail = 2, Middle = 5, Lead = 16 };

// The boss riding the chain at the clock `time`, swimming when `swims`.
void RideTheChain(int swim, int time, bool swims)
{
    EnemyRecord& boss = EnemyRecords[0];
    boss = {};
    boss.typeId = EnemyTypeBossKav;
    boss.state = EnemyStateAttack;
    boss.action = KavActionChainRide;
    boss.param = (int16_t)swim;
    boss.E_TIME = time;
    boss.speedParam = swims ? 1.0f : 0.0f;
}

ShotRecord ChainBodyOn(int segment)
{
    ShotRecord body = {};
    body.active = 1;
    body.owner = ShotOwnerEnemy;
    body.shooterType = EnemyTypeBossKav;
    body.kind = KavActionChainBody;
    body.param = (int16_t)segment;
    body.width = body.height = 124;
    return body;
}

class ChainTest : public BossFighterKavTest {
protected:
    void SetUp() override
    {
        BossFighterKavTest::SetUp();
        BuildTrigTables();
        memcpy(savedRecords, EnemyRecords, sizeof savedRecords);
        savedKeys = Keys;
        memcpy(Keys.masks, DefaultKeyMasks, sizeof Keys.masks);
    }
    void TearDown() override
    {
        memcpy(EnemyRecords, savedRecords, sizeof savedRecords);
        Keys = savedKeys;
        BossFighterKavTest::TearDown();
    }
    EnemyRecord savedRecords[KavChainLength + 1];
    KeyBlock savedKeys;
};

struct SwimCase {
    const char* what;
    int swim;
    int time;
    bool swims;
    int segment;
    int16_t heading;        // the heading (half degrees) stored in the segment's record
    int headingRecord;      // the record that holds it
    float vx, vy;           // as the fighter sees the body go, per quarter step
};

const SwimCase SwimCases[] = {
    {"the tail follows the segment before it up", Wave, 100, true, Tail, 180, BeforeTail, 0, -2},
    {"the lead dives on its own heading, twice as fast", RiseAndDive, 200, true, Lead, 540, Lead, 0, 4},
    {"a loose tail swims against the heading it keeps", TwoEnds, 100, true, Tail, 360, Tail, 2.5f, 0},
    {"a loose tail swims back late in the swim", TwoEnds, 400, true, Tail, 360, Tail, -2.5f, 0},
    {"a middle segment stays where both ends are loose", TwoEnds, 100, true, Middle, 180, Lead, 0, 0},
    {"a waiting chain is still", Wave, 200, false, Tail, 180, BeforeTail, 0, 0},
    {"before the boss rides it the chain is still", Circle, 30, true, Tail, 180, BeforeTail, 0, 0},
};

TEST_F(ChainTest, TheChainsBodyIsSeenSwimmingWithItsSegment)
{
    for (const SwimCase& c : SwimCases) {
        RideTheChain(c.swim, c.time, c.swims);
        for (int k = 1; k <= KavChainLength; k++) EnemyRecords[k] = {};
        EnemyRecords[c.headingRecord].angle = c.heading;
        ShotRecord seen = KavShotAsSeen(ChainBodyOn(c.segment));
        EXPECT_NEAR(seen.vx, c.vx, 1e-3f) << c.what;
        EXPECT_NEAR(seen.vy, c.vy, 1e-3f) << c.what;
    }
    // A shot with a speed of its own keeps it.
    RideTheChain(Wave, 100, true);
    ShotRecord bolt = ChainBodyOn(Tail);
    bolt.kind = KavActionChainRide;
    bolt.vx = 5;
    bolt.vy = -1;
    ShotRecord seen = KavShotAsSeen(bolt);
    EXPECT_EQ(seen.vx, 5);
    EXPECT_EQ(seen.vy, -1);
}

struct ColumnCase {
    const char* what;
    int swim;
    float leadDx;           // the chain lead's x relative to the player's
    uint8_t playerState;
    uint16_t meter;
    int pad;                // Dash: the dash button with the direction bits named beside it
};
constexpr int Dash = 0x10000;
// The strike button, in place of a pad word in a table.
constexpr int Strike = 0x20000;

const ColumnCase ColumnCases[] = {
    {"the column under the player: away from it", RiseAndDive, 10, PlayerStateStand, 0, PadLeft},
    {"the column under the player with a dash in hand: dashes away", RiseAndDive, -10, PlayerStateWalk, 400,
     Dash | PadRight},
    {"just beyond the column: waits, starting no blow", RiseAndDive, 130, PlayerStateStand, 400, 0},
    {"the column far off: the common fight", RiseAndDive, 300, PlayerStateStand, 400, -1},
    {"the column under a player in a blow: the blow is left to end", RiseAndDive, 10, PlayerStateAttack, 0, -1},
    {"the lead under the player in another swim: no column", Wave, 10, PlayerStateStand, 0, -1},
};

TEST_F(ChainTest, ThePlayerLeavesTheColumnTheChainRisesAndDivesIn)
{
    for (const ColumnCase& c : ColumnCases) {
        Player.x = 600;
        Player.state = c.playerState;
        Player.airDashCount = 0;
        PlayerMeter = c.meter;
        RideTheChain(c.swim, 100, true);
        EnemyRecords[Lead].E_X = Player.x + c.leadDx;
        ScriptedPlayer player;
        StartScriptedPlayer(&player, 4);
        int expected = c.pad >= 0 && (c.pad & Dash) ? Button(Binding3) | (c.pad & ~Dash) : c.pad;
        EXPECT_EQ(KavDodgePad(&player, EnemyRecords[0]), expected) << c.what;
    }
}

// The only shot in play: one of the boss's, of `kind`, in the phase `active`.
ShotRecord& OnlyKavShot(uint8_t kind, uint8_t active)
{
    memset(ShotArray, 0, sizeof ShotArray);
    ShotRecord& shot = ShotArray[EnemyShotFirst];
    shot.active = active;
    shot.owner = ShotOwnerEnemy;
    shot.shooterType = EnemyTypeBossKav;
    shot.kind = kind;
    return shot;
}

// A pillar's source, or the companion sinking toward where it will leave one, at dx from the
// player; the boss itself stands far off.
struct PillarCase {
    const char* what;
    bool sinkingCompanion;
    float dx;
    int pad;
};

const PillarCase PillarCases[] = {
    {"a pillar's source near at the right: to the left", false, 100, PadLeft},
    {"the companion sinking near at the left: to the right", true, -150, PadRight},
    {"a source well away: nothing to leave", false, 260, -1},
};

TEST_F(BossFighterKavTest, ThePlayerLeavesWherePillarsRise)
{
    for (const PillarCase& c : PillarCases) {
        Player.x = 600;
        Player.state = PlayerStateStand;
        ShotRecord& source = OnlyKavShot(c.sinkingCompanion ? KavActionGroupEntry : KavActionPillar, KavShotSteering);
        source.param = c.sinkingCompanion ? KavCompanionSinking : 0;
        source.x = Player.x + c.dx;
        source.y = 700;
        ScriptedPlayer player;
        StartScriptedPlayer(&player, 4);
        EXPECT_EQ(KavDodgePad(&player, BossIn(BossStanding, Player.x + 600)), c.pad) << c.what;
    }
}

// The companion in the step `companionStep` at `age`, the boss at x 600 playing its curse facing
// right (0) or left (1), the player at dx from it with `meter`.
struct StreamCase {
    const char* what;
    int16_t companionStep;
    int age;
    uint8_t bossFacing;
    float dx;
    uint16_t meter;
    int pad;                // Dash: the dash button with the direction bits named beside it
};

const StreamCase StreamCases[] = {
    {"before the spirits gather ahead: waits in front", KavCompanionStreaming, 20, 0, 200, 400, 0},
    {"in front, far: goes round toward its back", KavCompanionStreaming, 60, 0, 400, 400, PadLeft},
    {"in front, near: dashes through to its back", KavCompanionStreaming, 60, 0, 200, 400, Dash | PadLeft},
    {"in front of a boss facing left: dashes right", KavCompanionStreaming, 60, 1, -200, 400, Dash | PadRight},
    {"in front with no dash: leaves the stream's reach", KavCompanionStreaming, 60, 0, 200, 50, PadRight},
    {"behind it: strikes", KavCompanionStreaming, 150, 0, -40, 0, Strike},
    {"behind it, far: closes in", KavCompanionStreaming, 150, 0, -300, 0, PadRight},
    {"the stream ending: off the boss before the spirits ride it", KavCompanionStreaming, 300, 0, -40, 0, PadLeft},
    {"gathering: not a stream", KavCompanionGathering, 150, 0, -40, 0, -1},
};

class StreamTest : public ChainTest {
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        savedGauge = SkillGauge;
        memcpy(savedSpells, SpellTable, sizeof SpellTable);
        // No spell in hand (a spell costs gauge): the strike is a blow.
        SkillGauge = 0;
        for (SpellRow& row : SpellTable) row.cost = 3;
    }
    void TearDown() override
    {
        SkillGauge = savedGauge;
        memcpy(SpellTable, savedSpells, sizeof SpellTable);
        ChainTest::TearDown();
    }
    uint16_t savedGauge = 0;
    SpellRow savedSpells[SpellCount];
};

TEST_F(StreamTest, ThePlayerFightsTheStreamingBossFromBehind)
{
    for (const StreamCase& c : StreamCases) {
        EnemyRecord boss = BossIn(BossStanding, 600);
        boss.state = EnemyStateAttack;
        boss.action = KavActionCurse;
        boss.facing = c.bossFacing;
        ShotRecord& companion = OnlyKavShot(KavActionGroupEntry, KavShotSteering);
        companion.param = c.companionStep;
        companion.age = c.age;
        companion.x = boss.E_X + (c.bossFacing == 0 ? 64 : -64);
        Player.x = boss.E_X + c.dx;
        Player.facing = c.dx < 0 ? 0 : 1;
        Player.state = PlayerStateStand;
        Player.airDashCount = 0;
        Player.jumpf = 0;
        PlayerMeter = c.meter;
        ScriptedPlayer player;
        StartScriptedPlayer(&player, 4);
        int expected = c.pad == Strike ? Button(Binding0) : c.pad;
        if (c.pad >= 0 && c.pad != Strike && (c.pad & Dash)) expected = Button(Binding3) | (c.pad & ~Dash);
        EXPECT_EQ(KavStreamPad(&player, boss), expected) << c.what;
    }
}

// The boss at x 600 in its curses, standing after a hop (choosing its next curse) or about to hop
// again with its companion riding it, and the player at dx from it facing it, with no spell in hand.
struct CurseCase {
    const char* what;
    uint8_t difficulty;
    bool choosing;
    float dx;
    int pad;
};

const CurseCase CurseCases[] = {
    {"choosing, well within 400 px: waits", 0, true, 320, 0},
    {"choosing on hard at the same distance: nearer, out of reach of a hop back", 1, true, 320, PadLeft},
    {"choosing on hard, near enough: waits", 1, true, 260, 0},
    {"choosing, in the spirits' ring: leaves it", 1, true, 150, PadRight},
    {"the spirits riding, just outside their ring: waits", 0, false, 190, 0},
    {"the spirits riding on hard, where their ring is wider: leaves it", 1, false, 190, PadRight},
};

TEST_F(StreamTest, ThePlayerStandsWhereTheBossChoosesANearCurse)
{
    uint8_t savedDifficulty = Difficulty;
    for (const CurseCase& c : CurseCases) {
        Difficulty = c.difficulty;
        EnemyRecord boss = BossIn(BossStanding, 600);
        boss.phaseGroup = 1;
        boss.subPattern = c.choosing ? 0 : 1;
        OnlyKavShot(KavActionGroupEntry, KavShotSteering).param = KavCompanionRiding;
        Player.x = boss.E_X + c.dx;
        Player.facing = c.dx < 0 ? 0 : 1;
        Player.state = PlayerStateStand;
        Player.jumpf = 0;
        ScriptedPlayer player;
        StartScriptedPlayer(&player, 4);
        EXPECT_EQ(KavPlacePad(&player, boss), c.pad) << c.what;
    }
    Difficulty = savedDifficulty;
}

struct HoldCase {
    const char* what;
    uint8_t group;
    uint16_t meter;
    bool streaming;
    bool holds;
};

const HoldCase HoldCases[] = {
    {"through the curses with one dash left: kept", 1, 150, false, true},
    {"with two dashes: one may go", 1, 250, false, false},
    {"in the stream: spent crossing it", 1, 150, true, false},
    {"before the curses: spent as ever", 2, 150, false, false},
};

TEST_F(BossFighterKavTest, TheLastDashIsKeptForTheStream)
{
    for (const HoldCase& c : HoldCases) {
        memset(ShotArray, 0, sizeof ShotArray);
        if (c.streaming) OnlyKavShot(KavActionGroupEntry, KavShotSteering).param = KavCompanionStreaming;
        EnemyRecord boss = BossIn(BossStanding, 600);
        boss.phaseGroup = c.group;
        PlayerMeter = c.meter;
        EXPECT_EQ(KavHoldsDash(boss), c.holds) << c.what;
    }
}

// The boss leaping back at x 600 facing right (0) in `frame` at `time`, the player at dx from it.
struct LeapCase {
    const char* what;
    uint8_t difficulty;
    uint8_t frame;
    int time;
    float dx;
    uint8_t playerState;
    int pad;                // Dash: the dash button with the direction bits named beside it
};

const LeapCase LeapCases[] = {
    {"in the strike's box early in the leap: walks out ahead", 0, 3, 1, 120, PlayerStateStand, PadRight},
    {"the strike two steps off on hard: dashes out", 1, 7, 2, 120, PlayerStateStand, Dash | PadRight},
    {"the same step on normal, six off: walks", 0, 7, 2, 120, PlayerStateWalk, PadRight},
    {"in a blow in the box: lets it end", 0, 3, 1, 120, PlayerStateAttack, 0},
    {"the strike as it lands, a blow held: dashes out at its first window", 0, 8, 1, 60, PlayerStateAttack,
     Dash | PadRight},
    {"behind the boss: out of reach", 1, 7, 2, -60, PlayerStateStand, -1},
    {"beyond the box's far side: out of reach", 1, 7, 2, 220, PlayerStateStand, -1},
    {"the strike over: nothing to leave", 1, 8, 4, 120, PlayerStateStand, -1},
};

TEST_F(BossFighterKavTest, ThePlayerKeepsOutOfTheLeapsLandingStrike)
{
    uint8_t savedDifficulty = Difficulty;
    KeyBlock savedKeys = Keys;
    memcpy(Keys.masks, DefaultKeyMasks, sizeof Keys.masks);
    for (const LeapCase& c : LeapCases) {
        Difficulty = c.difficulty;
        EnemyRecord boss = BossIn(BossStanding, 600);
        boss.state = EnemyStateAttack;
        boss.action = KavActionBackLeap;
        boss.frame = c.frame;
        boss.E_TIME = c.time;
        Player.x = boss.E_X + c.dx;
        Player.state = c.playerState;
        Player.airDashCount = 0;
        Player.muteki = 0;
        Player.escape = 0;
        PlayerMeter = 400;
        ScriptedPlayer player;
        StartScriptedPlayer(&player, 4);
        int expected = c.pad >= 0 && (c.pad & Dash) ? Button(Binding3) | (c.pad & ~Dash) : c.pad;
        EXPECT_EQ(KavDodgePad(&player, boss), expected) << c.what;
    }
    Difficulty = savedDifficulty;
    Keys = savedKeys;
}

// The last row: the boss commanding its guns in records 1 to 4 (four left, order A or B, its
// clock at `time`), one gun holding a command.
class KavLastRowTest : public ChainTest {
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        savedDifficulty = Difficulty;
        EnemyRecord& boss = EnemyRecords[0];
        boss = {};
        boss.typeId = EnemyTypeBossKav;
        boss.state = EnemyStateAttack;
        boss.action = KavActionLastPhase;
        boss.frame = 1;
        boss.param = KavLastPhaseSummons;
        for (int k = 1; k <= KavLastPhaseSummons; k++) {
            EnemyRecord& gun = EnemyRecords[k];
            gun = {};
            gun.typeId = EnemyTypeBossKavSummon;
            gun.state = EnemyStateGround;
            gun.param = 1;
            gun.E_LIFE = 9000;
            gun.E_X = 250.0f + 240.0f * (float)k;
            gun.E_Y = 216;
            gun.facing = 1;
        }
    }
    void TearDown() override
    {
        Difficulty = savedDifficulty;
        ChainTest::TearDown();
    }
    uint8_t savedDifficulty = 0;
};

enum { Free = -1, Bursting = -2 };   // a record with no gun, a gun bursting

struct FireCase {
    const char* what;
    uint8_t difficulty;
    int16_t order;          // the boss's subPattern
    int time;               // the boss's clock
    int gunCommand[4];      // each gun's param (Free, Bursting or a command), records 1 to 4
    int gunTime[4];
    int record;
    int steps;
    int command;
};

const FireCase FireCases[] = {
    {"four left, order A: record 4's mark at 360, 24 steps on", 0, 0, 100, {1, 1, 1, 1}, {0, 0, 0, 0}, 4, 284, 2},
    {"the same on hard: at 180, raised to beams 48 steps on", 1, 0, 100, {1, 1, 1, 1}, {0, 0, 0, 0}, 4, 128, 3},
    {"order B: record 3 first, at 120", 0, 1, 100, {1, 1, 1, 1}, {0, 0, 0, 0}, 3, 44, 2},
    {"its turn gone by: at 120 of the next", 0, 0, 500, {1, 1, 1, 1}, {0, 0, 0, 0}, 1, 604, 2},
    {"a mark held: fired at 24 of the gun's own clock", 0, 0, 500, {2, 1, 1, 1}, {10, 0, 0, 0}, 1, 14, 2},
    {"a mark already fired: the next command", 0, 0, 500, {2, 1, 1, 1}, {30, 0, 0, 0}, 1, 604, 2},
    {"one bursting: the boss waits, then starts three left afresh", 0, 0, 500, {1, Bursting, 1, 1}, {0, 20, 0, 0}, 1,
     244, 2},
    {"three left: the third of the living takes the beams at 360", 0, 0, 0, {1, Free, 1, 1}, {0, 0, 0, 0}, 4, 408, 3},
    {"the last gun: the fan at 120, its beams 48 steps on", 0, 0, 0, {Free, Free, 1, Free}, {0, 0, 0, 0}, 3, 168, 5},
    {"the last gun on hard, its fan out: the mark at 300 of its clock", 1, 0, 100, {Free, Free, 5, Free},
     {0, 0, 250, 0}, 3, 50, 5},
};

TEST_F(KavLastRowTest, EachGunFiresWhenTheBossCommandsIt)
{
    for (const FireCase& c : FireCases) {
        Difficulty = c.difficulty;
        EnemyRecord& boss = EnemyRecords[0];
        boss.subPattern = c.order;
        boss.E_TIME = c.time;
        boss.param = 0;
        for (int k = 1; k <= KavLastPhaseSummons; k++) {
            EnemyRecord& gun = EnemyRecords[k];
            int command = c.gunCommand[k - 1];
            gun.state = command == Free ? EnemyStateFree : EnemyStateGround;
            gun.param = (int16_t)(command == Bursting ? 9 : command);
            gun.E_TIME = c.gunTime[k - 1];
            if (command != Free) boss.param++;
        }
        int command = 0;
        EXPECT_EQ(KavGunFireSteps(boss, c.record, &command), c.steps) << c.what;
        EXPECT_EQ(command, c.command) << c.what;
    }
}

// The player among the guns (at x 490, 730, 970 and 1210, y 216; all commanded by order A on
// normal from the boss's clock 0, so that only record 1 fires within a while), with a landed mark
// or a beam's emitter on gun 1, or neither.
enum GunThreat { NoThreat, MarkLanded, BeamOnEmitter };

struct AmongGunsCase {
    const char* what;
    GunThreat threat;
    int angle;              // the emitter's heading
    float x, y;             // the player's feet
    int life;
    int pad;                // Dash, Strike or Jump: that button alone
};
constexpr int Jump = 0x40000;

const AmongGunsCase AmongGunsCases[] = {
    {"beside a quiet gun, on the floor: jumps to it", NoThreat, 0, 690, 512, 500, Jump},
    {"a mark landed under the player: out by the nearer side", MarkLanded, 0, 690, 512, 500, PadLeft},
    {"a beam sweeping onto the player on the floor: dashes through it", BeamOnEmitter, 605, 690, 512, 500, Dash},
    {"at a gun, a beam coming, little life: drops away to its side", BeamOnEmitter, 660, 690, 220, 200, PadLeft},
    {"at a gun, a beam coming, life to spare: strikes on", BeamOnEmitter, 660, 690, 220, 500, Strike},
};

TEST_F(KavLastRowTest, ThePlayerStrikesTheGunsOutOfTheWayOfTheirFire)
{
    Difficulty = 0;
    for (const AmongGunsCase& c : AmongGunsCases) {
        memset(ShotArray, 0, sizeof ShotArray);
        if (c.threat == MarkLanded) {
            ShotRecord& mark = OnlyKavShot(KavActionCurseMark, KavShotWaiting);
            mark.x = 700;
            mark.y = 544;
        } else if (c.threat == BeamOnEmitter) {
            ShotRecord& emitter = OnlyKavShot(KavActionFloat, KavShotWaiting);
            emitter.x = EnemyRecords[1].E_X;
            emitter.y = EnemyRecords[1].E_Y;
            emitter.angle = (uint16_t)c.angle;
            emitter.age = 24;
        }
        Player.x = c.x;
        Player.y = c.y;
        Player.jumpf = c.y < 512 ? 1 : 0;
        Player.state = c.y < 512 ? PlayerStateAir : PlayerStateStand;
        Player.airDashCount = Player.jumpf;
        Player.facing = 0;
        Player.muteki = 0;
        Player.escape = 0;
        Player.LIFE = (int16_t)c.life;
        PlayerMeter = 400;
        ScriptedPlayer player;
        StartScriptedPlayer(&player, 4);
        int expected = c.pad == Strike ? Button(Binding0) : c.pad == Dash ? Button(Binding3) : c.pad;
        if (c.pad == Jump) expected = Button(Binding2);
        EXPECT_EQ(KavLastRowPad(&player, EnemyRecords[0]), expected) << c.what;
    }
}

// A beam from (600, 200) with `angle`, `age` and the way it turns, and the player's feet at
// (x, y); the steps until it meets the player, within a step (the angle the player takes up is
// rounded), or KavGunQuiet.
struct BeamCase {
    const char* what;
    int angle;
    int age;
    int facing;
    bool slow;
    float x, y;
    int steps;
};

constexpr int Never = KavGunQuiet;

const BeamCase BeamCases[] = {
    {"pointing at the player, not out yet: met as it starts", 540, 10, 0, false, 600, 512, 14},
    {"turning toward the player, a quarter turn off", 540, 30, 0, false, 900, 206, 41},
    {"turning away from the player: never", 540, 30, 1, false, 900, 206, Never},
    {"ending before it turns that far", 540, 60, 0, false, 900, 206, Never},
    {"slow, the player just behind it: met on its next round", 540, 30, 0, true, 518, 512, 674},
    {"at its root: met as soon as it starts", 180, 0, 0, false, 600, 230, 24},
    {"beyond its length: never", 540, 30, 0, false, 600, 1500, Never},
};

TEST_F(BossFighterKavTest, TheFighterSeesWhenABeamSweepsOntoThePlayer)
{
    BuildTrigTables();
    for (const BeamCase& c : BeamCases) {
        KavBeam beam = {600, 200, c.angle, c.age, c.facing, c.slow};
        int steps = KavBeamStepsTo(beam, c.x, c.y);
        if (c.steps == Never) EXPECT_EQ(steps, Never) << c.what;
        else EXPECT_NEAR(steps, c.steps, 1) << c.what;
    }
}

}   // namespace
