// The boss fighter's moves of its own against the stage-4 boss: away from the spot the sunk boss
// rises under, from its pillars and out of the companion's spirits, never into a wall; the chain's
// body seen swimming with its segment, and the column the chain rises and dives in left; behind
// the boss through its stream, and a dash kept for crossing it.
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

}   // namespace
