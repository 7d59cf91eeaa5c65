// The stage-2 boss's first row against the clock: the branch it takes by how far away the player
// is, and the loop tick of each leap and attack in it.
#include "bosses/gol/gol.h"
#include "bosses/bosses.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

int NoKind(const EnemyRecord&)
{
    return 0;
}

// The player seen attacking whenever the boss's act looks (its state put back after), so the
// scripts' choices meet a player in the middle of a blow.
void ActSeeingThePlayerAttack(EnemyRecord& boss)
{
    uint8_t state = Player.state;
    Player.state = PlayerStateAttack;
    ActNotingLoopTime<BossGolAct>(boss);
    Player.state = state;
}

// The boss hovering still at its battle place in the row given, the loop at 0, with the summon
// count and the slot or variant given, and the player (out of harm's way) at an offset from it.
struct RowStart {
    int row, group;
    float playerDx, playerDy;
    int16_t summons;
    uint8_t slot;
};

struct BossGolTimelineTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(2);
        UseBossSteps(ActNotingLoopTime<BossGolAct>, BossGolAttack);
        x = Boss().E_X;
        y = Boss().E_Y;
    }
    float x = 0, y = 0;
    // The arena emptied of all but the boss: no summon body is left to end and lower its count.
    static void EmptyArena()
    {
        for (int i = 1; i < EnemyRecordCount; i++) EnemyRecords[i] = {};
        ClearShots();
    }
    void Place(const RowStart& r)
    {
        StartKeptBossChoicesAfresh();
        EmptyArena();
        SetRunningRow(r.row, r.group);
        BossLoopTime() = 0;
        StandBossStill(x, y, 0);
        Boss().param = r.summons;
        Boss().subPattern = r.slot;
        PlacePlayer(x + r.playerDx, y + r.playerDy);
        Player.muteki = 30000;
    }
};

// Row 0 with no summons about: a player more than 140 px away is shot at from the spot on loop
// tick 24; a nearer one makes the boss leap to the opposite slot on tick 1, settle at 64 and fire
// at 90, on either side.
TEST_F(BossGolTimelineTest, RowZeroFiresFromTheSpotOrLeapsAwayByThePlayersDistance)
{
    struct Case {
        float playerOffset;   // from the boss
        std::vector<LoopStart> starts;
    } cases[] = {
        {400, {{24, 'A', GolAttackHomingOrbs}}},
        {-400, {{24, 'A', GolAttackHomingOrbs}}},
        {141, {{24, 'A', GolAttackHomingOrbs}}},
        {80, {{1, 'J', 0}, {90, 'A', GolAttackHomingOrbs}}},
        {-80, {{1, 'J', 0}, {90, 'A', GolAttackHomingOrbs}}},
    };
    float x = Boss().E_X, y = Boss().E_Y;
    for (const Case& c : cases) {
        StartKeptBossChoicesAfresh();
        ClearShots();
        SetRunningRow(0, 5);
        BossLoopTime() = 0;
        StandBossStill(x, y, 0);
        Boss().param = 0;
        PlacePlayer(x + c.playerOffset, Player.y);
        Player.muteki = 30000;
        EXPECT_EQ(RunLoopTimeline(120, NoKind, c.starts.size()), c.starts) << c.playerOffset;
    }
}

// Rows 0 and 2 choose by the player's distance and the live summons: far with none, fire from the
// spot at 24; far with some, hop one slot toward the player on 1 and ring at 144; near, leap to the
// opposite slot on 1 and fire at 90 (orbs with none alive, rings with some); near with the player
// well below, dive at once. Row 2 keeps the same branches.
TEST_F(BossGolTimelineTest, RowsZeroAndTwoBranchOnDistanceSummonsAndHeight)
{
    struct Case {
        RowStart at;
        std::vector<LoopStart> starts;
    } cases[] = {
        {{0, 5, 400, 0, 2, 1}, {{1, 'J', 0}, {144, 'A', GolAttackFans}}},
        {{0, 5, 80, -20, 2, 1}, {{1, 'J', 0}, {90, 'A', GolAttackFans}}},
        // The battle place is 101.5 px above the floor: a player on the floor is more than 96 below.
        {{0, 5, 40, 101.5f, 2, 1}, {{1, 'A', GolAttackDive}}},
        {{2, 3, 400, 0, 0, 1}, {{24, 'A', GolAttackHomingOrbs}}},
        {{2, 3, -80, 0, 0, 1}, {{1, 'J', 0}, {90, 'A', GolAttackHomingOrbs}}},
        {{2, 3, 400, 0, 2, 1}, {{1, 'J', 0}, {144, 'A', GolAttackFans}}},
        {{2, 3, 80, -20, 2, 1}, {{1, 'J', 0}, {90, 'A', GolAttackFans}}},
        {{2, 3, 40, 101.5f, 2, 1}, {{1, 'A', GolAttackDive}}},
    };
    for (const Case& c : cases) {
        Place(c.at);
        EXPECT_EQ(RunLoopTimeline(160, NoKind, c.starts.size()), c.starts)
            << "row " << c.at.row << " player " << c.at.playerDx << "," << c.at.playerDy << " summons " << c.at.summons;
    }
}

// Rows 0 and 2 with the player attacking close by. With summons alive, row 0 lunges on the loop's
// tick 1 and, once the lunge is over, leaps to the opposite slot and fires its rings at 90; row 2
// dashes to the centre in its flight, reappears, takes its talk pose on the next loop's tick 1 and
// then leaps across and fires. A player attacking on the floor well below is dived at instead,
// and lunged at once the boss has come down level with it; one attacking far off is not answered,
// and with no summons alive either row leaps away and fires its orbs. Starts chained inside an
// attack are noted 'C' with no tick.
TEST_F(BossGolTimelineTest, RowsZeroAndTwoAnswerAPlayerAttackingCloseBy)
{
    struct Case {
        const char* name;
        RowStart at;
        std::vector<LoopStart> starts;
        float bossRaised = 0;   // above its battle place
    } cases[] = {
        {"row 0 in front", {0, 5, 60, 0, 2, 1}, {{1, 'A', GolAttackLunge}, {1, 'J', 0}, {90, 'A', GolAttackFans}}},
        {"row 0 behind", {0, 5, -60, 0, 2, 1}, {{1, 'A', GolAttackLunge}, {1, 'J', 0}, {90, 'A', GolAttackFans}}},
        {"row 0 above", {0, 5, 60, -150, 2, 1}, {{1, 'A', GolAttackLunge}, {1, 'J', 0}, {90, 'A', GolAttackFans}}},
        // The battle place is 101.5 px above the floor: the player stands on it.
        {"row 0 below", {0, 5, 40, 101.5f, 2, 1}, {{1, 'A', GolAttackDive}, {1, 'A', GolAttackLunge}}, 60},
        {"row 0 far", {0, 5, 400, 0, 2, 1}, {{1, 'J', 0}, {144, 'A', GolAttackFans}}},
        {"row 0, none alive", {0, 5, 60, 0, 0, 1}, {{1, 'J', 0}, {90, 'A', GolAttackHomingOrbs}}},
        {"row 2 in front",
         {2, 3, 60, 0, 2, 1},
         {{1, 'A', GolAttackFlight}, {0, 'C', GolAttackReappear}, {1, 'A', GolAttackTalkPose}, {1, 'J', 0},
          {90, 'A', GolAttackFans}}},
        {"row 2, none alive", {2, 3, 60, 0, 0, 1}, {{1, 'J', 0}, {90, 'A', GolAttackHomingOrbs}}},
    };
    UseBossSteps(ActSeeingThePlayerAttack, BossGolAttack);
    for (const Case& c : cases) {
        Place(c.at);
        Boss().E_Y -= c.bossRaised;
        std::vector<LoopStart> starts;
        for (int f = 0; f < 1200 && starts.size() < c.starts.size(); f++) {
            EnemyRecord before = Boss();
            RunFight(1);
            const EnemyRecord& boss = Boss();
            bool attack = boss.state == EnemyStateAttack &&
                          (before.state != EnemyStateAttack || boss.attackNumber != before.attackNumber);
            if (attack && before.state == EnemyStateAttack) starts.push_back({0, 'C', boss.attackNumber});
            else if (attack) starts.push_back({ActSawLoopTime, 'A', boss.attackNumber});
            // A leap starts the air clock afresh, also when an attack has just left the boss in the
            // air; an attack ending in the air is no leap of its own.
            else if (boss.state == EnemyStateAir && before.state != EnemyStateAttack &&
                     (before.state != EnemyStateAir || boss.E_TIME < before.E_TIME))
                starts.push_back({ActSawLoopTime, 'J', 0});
        }
        EXPECT_EQ(starts, c.starts) << c.name;
    }
}

// Row 3's flight to the centre keeps its kind, 10, on every frame until the charge 160 ticks in.
// The count of summon bodies shares the boss's param: a body that ends in flight lowers the kind,
// and the row's script, finding the boss in the air with another kind, starts the flight afresh
// from the loop's tick 0, so the charge comes 161 ticks after that.
TEST_F(BossGolTimelineTest, RowThreeFlightKeepsItsKindUntilASummonEndsAndStartsItAfresh)
{
    struct Case {
        int bodyEndsAt;   // the frame the orb carrying a summon body is taken away; 0: none
        int chargeFrame;
    } cases[] = {{0, 162}, {40, 202}};
    for (const Case& c : cases) {
        Place({3, 2, 300, 0, 0, 0});
        Boss().E_X = MapHalfWidth - 250.0f;
        int orb = -1;
        if (c.bodyEndsAt) {
            for (int i = EnemyShotFirst; i < ShotCapacity && orb < 0; i++)
                if (ShotArray[i].active == 0) orb = i;
            SpawnEnemyShot(ShotCopyOf(Boss(), GolActionHomingOrb), 2, 0);
        }
        std::vector<int> kinds, loopAfter;
        int chargeFrame = 0;
        for (int f = 1; f <= 250 && chargeFrame == 0; f++) {
            if (f == c.bodyEndsAt) ShotArray[orb].active = 0;
            RunFight(1);
            if (Boss().state == EnemyStateAttack) {
                chargeFrame = f;
                EXPECT_EQ(Boss().attackNumber, GolAttackCharge);
            } else if (kinds.empty() || Boss().param != kinds.back()) {
                kinds.push_back(Boss().param);
                loopAfter.push_back(BossLoopTime());
            }
        }
        SCOPED_TRACE(testing::Message() << "a body ends on frame " << c.bodyEndsAt);
        std::vector<int> want = {GolFlightToCentre};
        if (c.bodyEndsAt) want = {GolFlightToCentre, GolFlightToCentre - 1, GolFlightToCentre};
        EXPECT_EQ(kinds, want);
        if (c.bodyEndsAt) {
            EXPECT_EQ(loopAfter.back(), 0) << "the flight began again";
        }
        EXPECT_EQ(chargeFrame, c.chargeFrame);
    }
}

// Row 1 glides to its variant's point from loop tick 1 and casts the flight spell at 64, for each
// of its three variants and from either side.
TEST_F(BossGolTimelineTest, RowOneGlidesOnTickOneAndCastsAtSixtyFour)
{
    for (uint8_t variant = 0; variant < 3; variant++)
        for (float side : {-150.0f, 150.0f}) {
            Place({1, 4, 300, 0, 0, variant});
            Boss().E_X = MapHalfWidth + side;
            std::vector<LoopStart> want = {{1, 'J', 0}, {64, 'A', GolAttackFlight}};
            EXPECT_EQ(RunLoopTimeline(100, NoKind, 2), want) << (int)variant << " " << side;
            EXPECT_EQ(Boss().subPattern, variant);
        }
}

// Row 1's loop is 480 ticks: the next glide comes on the loop's tick 1 again, with the next variant
// (2 wraps to 0).
TEST_F(BossGolTimelineTest, RowOneTakesTheNextVariantEvery480Ticks)
{
    for (uint8_t variant = 0; variant < 3; variant++) {
        Place({1, 4, 300, 0, 0, variant});
        // Left out: the reappearance after the spell. The boss is still airborne from its glide when
        // that ends, so it goes back to the air; the act does not run in an attack, and the tick
        // noted for that is the spell's own 64.
        std::vector<LoopStart> starts;
        for (const LoopStart& s : RunLoopTimeline(560, NoKind))
            if (s.what == 'J' || s.value == GolAttackFlight) starts.push_back(s);
        std::vector<LoopStart> want = {{1, 'J', 0}, {64, 'A', GolAttackFlight}, {64, 'J', 0}, {1, 'J', 0}, {64, 'A', GolAttackFlight}};
        EXPECT_EQ(starts, want) << (int)variant;
        EXPECT_EQ(Boss().subPattern, (variant + 1) % 3) << (int)variant;
    }
}

// Row 3 takes off toward the centre at once and, its spell slot running, charges after 160 ticks
// in the air, wherever it started.
TEST_F(BossGolTimelineTest, RowThreeFliesToTheCentreAndChargesAfter160Ticks)
{
    for (float side : {-250.0f, 0.0f, 250.0f}) {
        Place({3, 2, 300, 0, 0, 0});
        Boss().E_X = MapHalfWidth + side;
        std::vector<LoopStart> want = {{1, 'J', 0}, {161, 'A', GolAttackCharge}};
        EXPECT_EQ(RunLoopTimeline(200, NoKind, 2), want) << side;
    }
}

// Row 2 used up, the boss flies to the centre from a standing tick and enters row 3 by its phase
// change: after 300 ticks in the air in the story, after 90 in the extra modes.
TEST_F(BossGolTimelineTest, TheFlightIntoRowThreeIsShorterInTheExtraModes)
{
    struct Case {
        int extraMode;
        int phaseChangeFrame;   // the take-off on frame 1, its air time counted from 0
    } cases[] = {
        {0, 302},
        {2, 92},   // (the practice mode, 1, lets no enemy act)
        {3, 92},
    };
    int savedMode = ExtraMode;
    for (const Case& c : cases) {
        ExtraMode = c.extraMode;
        StandBossStill(MapHalfWidth - 250.0f, y, 0);
        PhaseSlot() = {};
        Boss().phaseGroup = 2;
        Boss().E_LIFE = 0;
        Boss().E_TIME = 1;
        Player.muteki = 30000;
        StartLog();
        RunFight(c.phaseChangeFrame + 10);
        EXPECT_EQ(log.attacks.empty() ? 0 : log.attacks[0].frame, c.phaseChangeFrame) << c.extraMode;
        EXPECT_EQ(log.Values(log.attacks).empty() ? -1 : log.attacks[0].value, GolAttackPhaseChange) << c.extraMode;
    }
    ExtraMode = savedMode;
}

// The entry into group 1 chooses between its two rows by the perfect rows so far: under two, row 4
// is entered on the entry's tick 360 and the Ufo spell begins at 420; with two or more, the last
// row is entered at 540 and the huge form rises at 570. Only one of them is fought. The row's
// declaration holds the battle still, so the spell's own start is held by its kind, not its frame.
TEST_F(BossGolTimelineTest, GroupOneEntryTakesRowFourOrTheLastRowByPerfectRows)
{
    struct Case {
        int perfect;
        FightEvent row;
        int spell;
    } cases[] = {
        {0, {360, 4}, GolAttackUfoSpell},
        {1, {360, 4}, GolAttackUfoSpell},
        {2, {540, 5}, GolAttackHugeForm},
        {3, {540, 5}, GolAttackHugeForm},
    };
    for (const Case& c : cases) {
        // The last case's Ufos and shots gone: the entry is the boss's alone.
        for (int i = 1; i < EnemyRecordCount; i++) EnemyRecords[i] = {};
        ClearShots();
        StandBossStill(x, y, 1);
        PhaseSlot() = {};   // as the kind-11 flight leaves it, whatever the last case's spell did
        Boss().phaseGroup = 1;
        Boss().E_LIFE = 0;
        PerfectPhaseCount = c.perfect;
        Player.muteki = 30000;
        Begin(GolAttackGroupOneEntry);
        StartLog();
        RunFight(800);
        EXPECT_EQ(log.rows, std::vector<FightEvent>{c.row}) << c.perfect;
        EXPECT_EQ(log.Values(log.attacks), std::vector<int>{c.spell}) << c.perfect;
    }
}


// Something the group-1 entry did on a tick of its count: 'S' a sound effect, 'E' an effect of the
// type, 'W' a screen effect of the kind, 'F' a white flash of the length, 'R' a row entered.
struct EntryChange {
    int tick;
    char what;
    int value;
    bool operator==(const EntryChange&) const = default;
};
std::ostream& operator<<(std::ostream& out, const EntryChange& c)
{
    return out << "{" << c.tick << " " << c.what << " " << c.value << "}";
}

// The group-1 entry on its own count, a tick at a time from 1: its glow and sound on 3, a sound on
// 98, the controller with its sound on 150 and the screen's warp on 210. On the way to the last row
// it also flashes on 260 and 420, flashes long with a roar on 450 and shakes the screen from 361,
// harder every 20 ticks; it enters its row on 360 or 540.
TEST_F(BossGolTimelineTest, GroupOneEntryBuildsUpOnItsTicks)
{
    struct Case {
        int perfect;
        std::vector<EntryChange> changes;
        bool shakes;
    } cases[] = {
        {1,
         {{3, 'S', 11}, {3, 'E', EffectGolOrbit}, {98, 'S', 24}, {150, 'S', 24},
          {150, 'E', EffectGolController}, {210, 'W', 8}, {360, 'R', 4}},
         false},
        {2,
         {{3, 'S', 11}, {3, 'E', EffectGolOrbit}, {98, 'S', 24}, {150, 'S', 24},
          {150, 'E', EffectGolController}, {210, 'W', 8}, {260, 'F', 30}, {420, 'F', 30}, {450, 'S', 25},
          {450, 'F', 60}, {540, 'R', 5}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "perfect rows " << c.perfect);
        for (int i = 1; i < EnemyRecordCount; i++) EnemyRecords[i] = {};
        ClearShots();
        StandBossStill(x, y, 1);
        PhaseSlot() = {};
        Boss().phaseGroup = 1;
        Boss().E_LIFE = 0;
        PerfectPhaseCount = c.perfect;
        Player.muteki = 30000;
        Begin(GolAttackGroupOneEntry);
        StartLog();
        std::vector<EntryChange> changes;
        int rowAt = 0;
        for (int f = 1; f <= 560 && rowAt == 0; f++) {
            uint16_t type[EffectCapacity];
            for (int i = 0; i < EffectCapacity; i++) type[i] = Effects[i].active ? Effects[i].type : 0;
            uint16_t screen[ScreenEffectCapacity];
            for (int i = 0; i < ScreenEffectCapacity; i++) screen[i] = ScreenEffects[i].active;
            int32_t flash = ScreenFlashFrames;
            size_t sounds = log.sounds.size();
            RunFight(1);
            if (!log.rows.empty()) {   // the row's own declaration is not the entry's
                rowAt = f;
                changes.push_back({f, 'R', log.rows[0].value});
                break;
            }
            for (; sounds < log.sounds.size(); sounds++) changes.push_back({f, 'S', log.sounds[sounds].value});
            for (int i = 0; i < EffectCapacity; i++) {
                const EffectRecord& e = Effects[i];
                bool own = e.type == EffectGolOrbit || e.type == EffectGolController;
                if (!e.active || e.type == type[i] || !own) continue;
                changes.push_back({f, 'E', e.type});
                // The glow 12 px above the boss's feet (risen a little by its own first frame), the
                // controller on its hit centre.
                EXPECT_FLOAT_EQ(e.x, Boss().E_X) << "effect " << e.type;
                if (e.type == EffectGolOrbit) {
                    EXPECT_NEAR(e.y, Boss().E_Y - 12, 8.0f);
                } else {
                    EXPECT_FLOAT_EQ(e.y, Boss().E_Y + (float)EnemyTypeTable[Boss().typeId].hitOffsetY);
                    EXPECT_EQ(e.param, 900);
                }
            }
            for (int i = 0; i < ScreenEffectCapacity; i++)
                if (ScreenEffects[i].active && !screen[i]) changes.push_back({f, 'W', ScreenEffects[i].kind});
            if (ScreenFlashFrames > flash) {
                changes.push_back({f, 'F', ScreenFlashLength});
                EXPECT_EQ(ScreenFlashFrames, 24 - 1) << "24 frames, one drawn on its own frame";
            }
            // From 361 the shake is raised on every eighth tick to (tick - 360) / 20 + 1, and the
            // screen's drawing takes one off on the same frame.
            if (f > 360 && f % 8 == 1) {
                EXPECT_EQ(ScreenShakeCounter, c.shakes ? (f - 360) / 20 : 0) << "tick " << f;
            }
        }
        EXPECT_EQ(changes, c.changes);
    }
}

}  // namespace
