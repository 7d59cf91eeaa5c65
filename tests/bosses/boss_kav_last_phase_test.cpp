// The stage-4 boss's last row (attack 9): the entry at the arena centre, the four summons it
// calls up (only into free records, counted as they land), the command table by summons left,
// the fall, the drain and the finishing blow.
#include <algorithm>
#include <initializer_list>
#include <vector>
#include "tests/bosses/boss_kav_attack_fixture.h"

namespace {

struct Command {
    int32_t tick;
    int record;
    int16_t order;
    bool operator==(const Command&) const = default;
};

struct BossKavLastPhaseTest : BossKavAttackTest {
    static constexpr int32_t Unmarked = 5555;

    // Live summons in the records given, idle, as they stand after their opening.
    static void Guns(std::initializer_list<int> records)
    {
        for (int r : records) {
            Summon(r, 100.0f * r, 200, 1);
            EnemyRecords[r].E_TIME = Unmarked;
        }
    }
    // Frame 1 of the row with left summons counted and the order drawn.
    static void Fight(int16_t left, int16_t order)
    {
        RunRow(4);
        Begin(KavAttackLastPhase);
        Boss().param = left;
        Boss().subPattern = order;
    }
    // The commands one step at the tick gives: a summon whose clock the boss restarted.
    static std::vector<Command> CommandsAt(int32_t tick)
    {
        std::vector<Command> given;
        StepAt(KavAttackLastPhase, 1, tick);
        for (int r = 1; r <= KavLastPhaseSummons; r++) {
            EnemyRecord& e = EnemyRecords[r];
            if (!IsSummon(r) || e.E_TIME != 0) continue;
            given.push_back({tick, r, e.param});
            e.param = 1;
            e.E_TIME = Unmarked;
        }
        return given;
    }
    static std::vector<Command> CommandsThrough(int32_t last)
    {
        std::vector<Command> all;
        for (int32_t t = 1; t <= last; t++) {
            for (const Command& c : CommandsAt(t)) all.push_back(c);
        }
        return all;
    }
};

// The entry's first tick: the boss at the centre, 180 high and floating; the player at x 408
// facing right; row 4 entered with four summons to come and the order drawn.
TEST_F(BossKavLastPhaseTest, EntryPlacesBothAndEntersRowFour)
{
    for (int seed : {3, 4, 5, 6}) {
        Quiet();
        NoRow(1);
        PlacePlayer(900, 300);
        Player.facing = 1;
        Begin(KavAttackLastPhase);
        int order = NextDraw(seed, 1);
        StepAt(KavAttackLastPhase, 0, 1);
        EXPECT_FLOAT_EQ(Boss().E_X, (float)MapHalfWidth);
        EXPECT_FLOAT_EQ(Boss().E_Y, 180.0f);
        EXPECT_EQ(Boss().airborne, 1);
        EXPECT_EQ(Boss().onGroundLine, 0);
        EXPECT_FLOAT_EQ(Player.x, 408.0f);
        EXPECT_EQ(Player.facing, 0);
        EXPECT_TRUE(PhaseSlot().active);
        EXPECT_EQ(PhaseSlot().row, 4);
        EXPECT_EQ(Boss().param, 4);
        EXPECT_EQ(Boss().subPattern, order) << seed;
        EXPECT_EQ(Boss().guardFlash, 2);
    }
}

// The camera holds on the arena at height 32, then pans to the player's height over the last
// 120 steps of the entry.
TEST_F(BossKavLastPhaseTest, EntryCameraPansDownToThePlayer)
{
    const float playerY = 450;
    struct Case {
        int32_t tick;
        float targetY;
    } cases[] = {
        {2, 32},
        {179, 32},
        {180, 32},                                   // 0 of the pan, all of the 32
        {240, (playerY - 330) * 60 / 120 + 16},      // half of each
        {299, (playerY - 330) * 119 / 120 + 0},      // 32 / 120 truncates to 0
    };
    for (const Case& c : cases) {
        Quiet();
        RunRow(4);
        PlacePlayer(400, playerY);
        StepAt(KavAttackLastPhase, 0, c.tick);
        EXPECT_EQ(CameraMode, CameraHold);
        EXPECT_FLOAT_EQ(CameraTargetX, (float)(MapHalfWidth - 400));
        EXPECT_NEAR(CameraTargetY, c.targetY, 1e-3) << c.tick;
    }
}

// The summons appear only in free records; the row counts the ones that landed, so it can
// always be won. Another enemy in records 1..4 keeps its record.
TEST_F(BossKavLastPhaseTest, SummonsCountedAsTheyLand)
{
    struct Case {
        std::vector<int> taken;
        int16_t count;
    } cases[] = {
        {{}, 4},
        {{2}, 3},
        {{1, 3}, 2},
        {{1, 2, 3, 4}, 0},
    };
    const float H = (float)MapHalfWidth;
    const float placeX[] = {H + 390, H + 150, H - 390, H - 150};
    const float placeY[] = {234, 208, 242, 216};
    for (const Case& c : cases) {
        Quiet();
        RunRow(4);
        for (int r : c.taken) Stranger(r, 5, 5);
        Begin(KavAttackLastPhase);
        Boss().param = 4;
        StepAt(KavAttackLastPhase, 0, 32);
        EXPECT_EQ(Boss().param, c.count);
        for (int r = 1; r <= 4; r++) {
            bool taken = std::find(c.taken.begin(), c.taken.end(), r) != c.taken.end();
            EXPECT_EQ(IsSummon(r), !taken) << r;
            if (taken) continue;
            EXPECT_FLOAT_EQ(EnemyRecords[r].E_X, placeX[r - 1]) << r;
            EXPECT_FLOAT_EQ(EnemyRecords[r].E_Y, placeY[r - 1]) << r;
            EXPECT_EQ(EnemyRecords[r].param, r);
        }
        EXPECT_FALSE(IsSummon(5));
        EXPECT_EQ(SlowMotion, 128);
        EXPECT_EQ(ZoomBlurStrength, 224);
    }
}

// The command table, by summons left and order, on both difficulties (every tick halved and
// the raised orders one higher on the hard one); four are named by record, fewer by their place
// among the living in record order.
TEST_F(BossKavLastPhaseTest, CommandTableBySummonsLeft)
{
    struct Case {
        std::vector<int> live;
        int16_t order;
        uint8_t difficulty;
        std::vector<Command> commands;
        int32_t loopAt, loopTo;
    } cases[] = {
        {{1, 2, 3, 4}, 0, 0, {{120, 1, 2}, {360, 4, 2}, {600, 2, 2}, {840, 3, 2}}, 960, 0},
        {{1, 2, 3, 4}, 1, 1, {{60, 3, 2}, {180, 2, 3}, {300, 4, 2}, {420, 1, 3}}, 480, 0},
        {{1, 3, 4}, 0, 0, {{120, 1, 2}, {360, 4, 3}, {600, 3, 2}}, 720, 0},
        {{2, 3, 4}, 1, 1, {{60, 3, 3}, {180, 4, 4}, {300, 2, 2}}, 360, 0},
        {{2, 4}, 0, 0, {{120, 2, 4}, {360, 4, 3}}, 480, 0},
        {{1, 3}, 1, 1, {{60, 3, 4}, {180, 1, 4}}, 240, 0},
        {{3}, 0, 0, {{120, 3, 5}}, 240, 130},
        {{2}, 1, 1, {{60, 2, 5}}, 120, 65},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        Quiet();
        Fight((int16_t)c.live.size(), c.order);
        for (int r : c.live) Guns({r});
        std::vector<Command> given = CommandsThrough(c.loopAt - 1);
        EXPECT_EQ(given, c.commands) << c.live.size() << " left, order " << c.order << ", difficulty " << (int)c.difficulty;
        StepAt(KavAttackLastPhase, 1, c.loopAt - 1);
        EXPECT_EQ(Boss().E_TIME, c.loopAt - 1) << "not before the loop's tick";
        StepAt(KavAttackLastPhase, 1, c.loopAt);
        EXPECT_EQ(Boss().E_TIME, c.loopTo) << c.live.size() << " left";
    }
}

// With one summon left its battery is ordered once, at tick 120: the loop then turns from 240
// back to 130 and never meets tick 120 again, so the battery runs its own cycle uninterrupted.
TEST_F(BossKavLastPhaseTest, LastSummonOrderedOnceWhileTheLoopTurns)
{
    for (uint8_t difficulty : {0, 1}) {
        Difficulty = difficulty;
        Quiet();
        Fight(1, 0);
        Guns({4});
        std::vector<int> at;
        int32_t t = 1, lowest = 9999;
        for (int step = 1; step <= 900; step++) {
            StepAt(KavAttackLastPhase, 1, t);
            if (EnemyRecords[4].E_TIME == 0) {
                at.push_back(step);
                EnemyRecords[4].E_TIME = Unmarked;
            }
            if (step > 300 && Boss().E_TIME < lowest) lowest = Boss().E_TIME;
            t = Boss().E_TIME + 1;   // the tick after the step
        }
        int32_t scale = difficulty == 1 ? 50 : 100;
        EXPECT_EQ(at, std::vector<int>{120 * scale / 100}) << (int)difficulty;
        EXPECT_EQ(lowest, 130 * scale / 100) << "the loop's turn";
    }
}

// A dying summon stops every command while it dies; a place past the living list is skipped.
TEST_F(BossKavLastPhaseTest, CommandsWaitForADyingSummonAndSkipMissingPlaces)
{
    Quiet();
    Fight(4, 0);
    Guns({1, 2, 3, 4});
    EnemyRecords[2].param = 9;
    EXPECT_TRUE(CommandsAt(120).empty());
    StepAt(KavAttackLastPhase, 1, 960);
    EXPECT_EQ(Boss().E_TIME, 960) << "the loop waits too";

    // Three counted but two living: list[2] does not exist.
    Quiet();
    Fight(3, 0);
    Guns({2, 4});
    EXPECT_EQ(CommandsThrough(719), (std::vector<Command>{{120, 2, 2}, {600, 4, 2}}));
}

// Frame 1's first tick gives the player back; with no summon left (none ever landed) the fall
// begins at once.
TEST_F(BossKavLastPhaseTest, FrameOneGivesInputBackAndFallsWithNoneLeft)
{
    for (int16_t left : {0, 2}) {
        Quiet();
        Fight(left, 0);
        Guns({1, 2});
        InputRoutingMode = RoutingBlocked;
        CameraMode = CameraHold;
        StepAt(KavAttackLastPhase, 1, 1);
        EXPECT_EQ(InputRoutingMode, RoutingNormal);
        EXPECT_EQ(CameraMode, CameraFollow);
        EXPECT_EQ(Boss().frame, left == 0 ? 2 : 1) << left;
        if (left == 0) {
            EXPECT_EQ(Boss().E_TIME, 0);
        }
    }
}

// The fall: input blocked on its first tick, held at tick 7 while the player is not standing,
// given back on the landing; the life drains by 80 a step down to 1 or less, and at tick 120 the
// clock stops and the guard drops.
TEST_F(BossKavLastPhaseTest, FallBlocksInputUntilTheLandingAndDrainsTheLife)
{
    Quiet();
    RunRow(4);
    Begin(KavAttackLastPhase);
    Boss().airborne = 1;
    Boss().E_LIFE = 1000;
    Player.k_landf = 1;
    StepAt(KavAttackLastPhase, 2, 1);
    EXPECT_EQ(InputRoutingMode, RoutingBlocked);
    EXPECT_EQ(ScreenFlashFrames, 32);
    EXPECT_EQ(Player.k_landf, 0);
    EXPECT_EQ(SlowMotion, 2);
    EXPECT_EQ(Boss().E_LIFE, 920);
    Player.state = PlayerStateAir;
    StepAt(KavAttackLastPhase, 2, 8);
    EXPECT_EQ(Boss().E_TIME, 7) << "waits for the player to stand";
    Player.state = PlayerStateStand;
    PlacePlayer(Boss().E_X - 100, Player.y);
    Player.facing = 1;
    StepAt(KavAttackLastPhase, 2, 8);
    EXPECT_EQ(Boss().E_TIME, 8);
    EXPECT_EQ(Player.facing, 0) << "turned toward the boss";
    Boss().airborne = 0;
    StepAt(KavAttackLastPhase, 2, 9);
    EXPECT_EQ(InputRoutingMode, RoutingNormal);
    EXPECT_EQ(Boss().E_TIME, 60);
    EXPECT_EQ(SlowMotion, 24);

    struct Case {
        int16_t life, after;
    } drains[] = {{1000, 920}, {81, 1}, {2, -78}, {1, 1}, {-5, -5}};
    for (const Case& c : drains) {
        Boss().E_LIFE = c.life;
        StepAt(KavAttackLastPhase, 2, 100);
        EXPECT_EQ(Boss().E_LIFE, c.after) << c.life;
        EXPECT_EQ(Boss().guardFlash, 2);
    }
    StepAt(KavAttackLastPhase, 2, 150);
    EXPECT_EQ(Boss().E_TIME, 120);
    EXPECT_EQ(Boss().guardFlash, 0);
}

// Through the frame loop with two of records 1..4 held by other enemies: two summons, counted as
// two; once both are down the boss falls, drains, and the finishing blow ends the fight.
TEST_F(BossKavLastPhaseTest, RowWithTakenRecordsStaysWinnable)
{
    NoRow(1);
    PerfectPhaseCount = 2;
    Stranger(2, 5, 5).state = EnemyStateInert;
    Stranger(3, 5, 5).state = EnemyStateInert;
    Begin(KavAttackLastPhase);
    Boss().E_TIME = 1;
    // The declaration's hit stop and the entry's slow motion stretch its 300 ticks.
    for (int f = 0; f < 3000 && Boss().frame == 0; f++) RunFight(1);
    ASSERT_EQ(Boss().attackNumber, KavAttackLastPhase);
    EXPECT_EQ(Boss().frame, 1);
    EXPECT_EQ(Boss().param, 2);
    EXPECT_EQ(PhaseSlot().row, 4);
    for (int r : {1, 4}) EnemyRecords[r].E_LIFE = 100;
    for (int f = 0; f < 3000 && Boss().frame != 2; f++) RunFight(1);
    ASSERT_EQ(Boss().frame, 2);
    EXPECT_EQ(Boss().param, 0);
    EXPECT_EQ(EnemyRecords[2].typeId, EnemyTypeWhiteFuzzball);
    for (int f = 0; f < 3000 && (Boss().E_TIME < 120 || Boss().airborne); f++) RunFight(1);
    EXPECT_EQ(Boss().E_TIME, 120);
    EXPECT_LE(Boss().E_LIFE, 1);
    EXPECT_EQ(InputRoutingMode, RoutingNormal);
    EndRunningRow();
    for (int f = 0; f < 900 && Boss().state != EnemyStateFree; f++) RunFight(1);
    EXPECT_EQ(Boss().phaseGroup, 0);
    EXPECT_EQ(Boss().state, EnemyStateFree);
}

}  // namespace
