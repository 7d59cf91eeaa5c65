// The stage-3 boss's clock-kept rows: the loop tick of each leap and attack of rows 0 to 5, and
// the branch each row takes by how far away the player stands, where it stands and on which level.
#include <cmath>
#include <vector>
#include "bosses/bep/bep.h"
#include "bosses/bosses.h"
#include "platform/random.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

int BepJumpKind(const EnemyRecord& boss)
{
    return boss.param;
}

struct BossBepTimelineTest : BossFightTest {
    float floorY = 0;

    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(3);
        floorY = Boss().E_Y;
        UseBossSteps(ActNotingLoopTime<BossBepAct>, BossBepAttack);
    }
    void TearDown() override
    {
        Difficulty = 0;
        BossFightTest::TearDown();
    }
    // The row running from the loop tick given, the boss standing mid-arena facing right, the
    // player on the floor at x and out of every blow's reach.
    void StartRow(int row, int group, int tick, float playerX, int16_t subPattern)
    {
        ClearShots();
        SetRunningRow(row, group);
        BossLoopTime() = (uint16_t)tick;
        StandBossStill((float)MapHalfWidth, floorY, 0);
        Boss().param = 0;
        Boss().subPattern = subPattern;
        Boss().playerZone = 0;
        PlacePlayer(playerX, floorY);
        Player.muteki = 30000;
    }
};

// Row 1 casts its charged orb at tick 12, leaps across at 240 and, on every third loop, rushes at
// 320; on hard the leap and the rush come 60 ticks sooner.
TEST_F(BossBepTimelineTest, RowOneCastsLeapsAndRushesOnItsTicks)
{
    struct Case {
        uint8_t difficulty;
        std::vector<LoopStart> starts;
    } cases[] = {
        {0, {{12, 'A', BepAttackOrb}, {240, 'J', BepJumpTransition}, {320, 'A', BepAttackRush}}},
        {1, {{12, 'A', BepAttackOrb}, {180, 'J', BepJumpTransition}, {260, 'A', BepAttackRush}}},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        StartRow(1, 4, 0, 100, 1);   // the loop that ends in the rush
        EXPECT_EQ(RunLoopTimeline(400, BepJumpKind, c.starts.size()), c.starts) << "difficulty " << (int)c.difficulty;
    }
}

// Row 2 leaps back toward the wall at tick 48, calls its beacons at 92 and rushes along them at 320.
TEST_F(BossBepTimelineTest, RowTwoLeapsCallsItsBeaconsAndRushes)
{
    StartRow(2, 3, 0, 100, 0);
    std::vector<LoopStart> expected = {
        {48, 'J', BepJumpToWall}, {92, 'A', BepAttackBeacons}, {320, 'A', BepAttackRush}};
    EXPECT_EQ(RunLoopTimeline(400, BepJumpKind, expected.size()), expected);
}

// At tick 600 row 2 leaps at a player more than 400 px away and cuts at one within 160 px, on either
// side; between the two it only walks up.
TEST_F(BossBepTimelineTest, RowTwoLeapsAtAFarPlayerAndCutsANearOne)
{
    struct Case {
        float playerOffset;   // from the boss
        LoopStart start;
    } cases[] = {
        {450, {600, 'J', BepJumpTransition}},
        {-450, {600, 'J', BepJumpTransition}},
        {120, {600, 'A', BepAttackStepSlash}},
        {-120, {600, 'A', BepAttackStepSlash}},
        {350, {0, ' ', 0}},
        {-390, {0, ' ', 0}},
    };
    for (const Case& c : cases) {
        StartRow(2, 3, 599, (float)MapHalfWidth + c.playerOffset, 0);
        std::vector<LoopStart> starts = RunLoopTimeline(3, BepJumpKind, 1);
        std::vector<LoopStart> expected;
        if (c.start.what != ' ') expected.push_back(c.start);
        EXPECT_EQ(starts, expected) << c.playerOffset;
        EXPECT_EQ(Boss().facing, c.playerOffset < 0 ? 1 : 0) << c.playerOffset << ": it turns to the player";
    }
}

// Row 0 after the zone choice: in the middle zone it rushes at once; close in front it cuts from
// tick 8 unless the player stands in zone 9, where it dashes back; close behind it rises in a
// slash by tick 16, or dashes back from a player within 16 px or in zone 9.
TEST_F(BossBepTimelineTest, RowZeroTakesTheBranchOfTheZoneItChose)
{
    struct Case {
        int16_t subPattern;
        int zone;
        int tick;
        float playerOffset;
        LoopStart start;
    } cases[] = {
        {1, 7, 5, 200, {5, 'A', BepAttackRush}},
        {1, 7, 12, 200, {12, 'A', BepAttackRush}},
        {2, 8, 3, 60, {8, 'A', BepAttackStepSlash}},
        {2, 9, 3, 60, {8, 'A', BepAttackBackDash}},
        {3, 12, 5, -60, {5, 'A', BepAttackRisingSlash}},
        {3, 12, 5, -10, {5, 'A', BepAttackBackDash}},
        {3, 9, 16, -60, {16, 'A', BepAttackBackDash}},
    };
    for (const Case& c : cases) {
        StartRow(0, 5, c.tick - 1, (float)MapHalfWidth + c.playerOffset, c.subPattern);
        Boss().playerZone = (uint8_t)c.zone;
        EXPECT_EQ(RunLoopTimeline(12, BepJumpKind, 1), std::vector<LoopStart>{c.start})
            << "branch " << c.subPattern << " zone " << c.zone << " tick " << c.tick;
    }
}

// Past their windows the row-0 branches start nothing and go back to tick 0 for a new choice.
TEST_F(BossBepTimelineTest, RowZeroBranchesStartNothingPastTheirWindows)
{
    struct Case {
        int16_t subPattern;
        int tick;
    } cases[] = {{1, 13}, {2, 17}, {3, 17}};
    for (const Case& c : cases) {
        StartRow(0, 5, c.tick - 1, (float)MapHalfWidth + 60, c.subPattern);
        Boss().playerZone = 8;
        EXPECT_EQ(RunLoopTimeline(1, BepJumpKind), std::vector<LoopStart>{}) << "branch " << c.subPattern;
        EXPECT_LE(BossLoopTime(), 1) << "branch " << c.subPattern;
    }
}

// Row 3 from its 'after the cut' branch, the boss facing right 150 px right of the centre: at tick
// 32 a close player in front (zone 8) meets the back dash, one close behind (zone 12) turns the row
// to its rising-slash branch, a middle one (zone 4) back to its walk at tick 15; at tick 246 a player
// more than 350 px away brings the bolts, a nearer one nothing.
TEST_F(BossBepTimelineTest, RowThreeChoosesByZoneAfterACutAndCallsBoltsAtAFarPlayer)
{
    struct Case {
        int tick;
        float playerOffset;
        LoopStart start;
        int16_t branchAfter;
    } cases[] = {
        {32, 60, {32, 'A', BepAttackBackDash}, 0},
        {32, -60, {0, ' ', 0}, 3},
        {32, 200, {0, ' ', 0}, 0},
        {246, 450, {246, 'A', BepAttackBolts}, 0},
        {246, -450, {246, 'A', BepAttackBolts}, 0},
        {246, 300, {0, ' ', 0}, 9},
    };
    for (const Case& c : cases) {
        StartRow(3, 2, c.tick - 1, (float)MapHalfWidth + 150 + c.playerOffset, 9);
        Boss().E_X = (float)MapHalfWidth + 150;
        std::vector<LoopStart> expected;
        if (c.start.what != ' ') expected.push_back(c.start);
        EXPECT_EQ(RunLoopTimeline(1, BepJumpKind), expected) << c.tick << " " << c.playerOffset;
        if (c.start.what == ' ') {
            EXPECT_EQ(Boss().subPattern, c.branchAfter) << c.tick << " " << c.playerOffset;
            if (c.branchAfter == 0) {
                EXPECT_EQ(BossLoopTime(), c.tick == 32 ? 15 : 0) << c.tick << " " << c.playerOffset;
            }
        }
    }
}

// Row 3's cut from the close branch comes at tick 8 while the boss's life is above half.
TEST_F(BossBepTimelineTest, RowThreeCutsAtTickEight)
{
    StartRow(3, 2, 3, (float)MapHalfWidth + 60, 2);
    Boss().playerZone = 8;
    EXPECT_EQ(RunLoopTimeline(12, BepJumpKind, 1), (std::vector<LoopStart>{{8, 'A', BepAttackStepSlash}}));
}

// Row 3's walking branch calls the bolts at tick 16 on a player more than 390 px away, level, only
// when the boss stands more than 100 px off the centre.
TEST_F(BossBepTimelineTest, RowThreeCallsBoltsAtTickSixteenOffTheCentre)
{
    struct Case {
        float bossOffset;   // from the centre
        float playerOffset; // from the boss
        bool bolts;
    } cases[] = {
        {150, -450, true},
        {-150, 450, true},
        {60, -450, false},
    };
    for (const Case& c : cases) {
        StartRow(3, 2, 15, (float)MapHalfWidth + c.bossOffset + c.playerOffset, 0);
        Boss().E_X = (float)MapHalfWidth + c.bossOffset;
        std::vector<LoopStart> expected;
        if (c.bolts) expected.push_back({16, 'A', BepAttackBolts});
        EXPECT_EQ(RunLoopTimeline(1, BepJumpKind), expected) << c.bossOffset << " " << c.playerOffset;
    }
}

// Row 4 dashes back at tick 48, cuts a player within 120 px from 240, leaps at one more than 400 px
// away at 700 or cuts one within 160 px, and at 780 calls the bolts at a player more than 400 px
// away (250 px on hard).
TEST_F(BossBepTimelineTest, RowFourDashesCutsLeapsAndCallsBoltsOnItsTicks)
{
    struct Case {
        uint8_t difficulty;
        int tick;
        float playerOffset;
        LoopStart start;
    } cases[] = {
        {0, 48, 450, {48, 'A', BepAttackBackDash}},
        {0, 240, 100, {240, 'A', BepAttackStepSlash}},
        {0, 240, -100, {240, 'A', BepAttackStepSlash}},
        {0, 700, 450, {700, 'J', BepJumpTransition}},
        {0, 700, -450, {700, 'J', BepJumpTransition}},
        {0, 700, 140, {700, 'A', BepAttackStepSlash}},
        {0, 780, 450, {780, 'A', BepAttackBolts}},
        {0, 780, 300, {0, ' ', 0}},
        {1, 780, 300, {780, 'A', BepAttackBolts}},
        {1, 780, 200, {0, ' ', 0}},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        StartRow(4, 1, c.tick - 1, (float)MapHalfWidth + c.playerOffset, 0);
        std::vector<LoopStart> expected;
        if (c.start.what != ' ') expected.push_back(c.start);
        std::vector<LoopStart> starts = RunLoopTimeline(2, BepJumpKind, 1);
        // The step before the tick may itself start something in a walking window: only the
        // named tick's start is held.
        std::vector<LoopStart> atTick;
        for (const LoopStart& s : starts)
            if (s.tick == c.tick) atTick.push_back(s);
        EXPECT_EQ(atTick, expected) << "difficulty " << (int)c.difficulty << " tick " << c.tick << " " << c.playerOffset;
    }
}

// Row 5 turns and cuts at tick 320 and, at 1120, dashes back, turned away from the centre.
TEST_F(BossBepTimelineTest, RowFiveCutsAtTickThreeTwentyAndDashesBackAtElevenTwenty)
{
    struct Case {
        int tick;
        float bossOffset;
        LoopStart start;
        uint8_t facing;
    } cases[] = {
        {320, 0, {320, 'A', BepAttackStepSlash}, 1},   // the player stands to its left
        {1120, 200, {1120, 'A', BepAttackBackDash}, 0},
        {1120, -200, {1120, 'A', BepAttackBackDash}, 1},
    };
    for (const Case& c : cases) {
        StartRow(5, 1, c.tick - 3, (float)MapHalfWidth - 100, 0);
        Boss().E_X = (float)MapHalfWidth + c.bossOffset;
        EXPECT_EQ(RunLoopTimeline(6, BepJumpKind, 1), std::vector<LoopStart>{c.start}) << c.tick << " " << c.bossOffset;
        EXPECT_EQ(Boss().facing, c.facing) << c.tick << " " << c.bossOffset;
    }
}

// A draw the script makes: RandomInt(max) giving a value from lo to hi.
struct Draw {
    int max, lo, hi;
};

// Seeds the generator so that its next draws give the values asked, in order; false when no seed
// up to the bound does.
bool SeedGiving(const std::vector<Draw>& draws)
{
    for (int seed = 1; seed < 200000; seed++) {
        SeedRandom(seed);
        bool all = true;
        for (const Draw& d : draws) {
            int v = RandomInt(d.max);
            if (v < d.lo || v > d.hi) {
                all = false;
                break;
            }
        }
        if (all) {
            SeedRandom(seed);
            return true;
        }
    }
    return false;
}

// The x speed the boss reaches at its fastest while the attack or leap it has begun lasts, signed:
// positive toward where the player stood when it began.
float FastestTowardPlayer(BossFightTest& fight, int limit)
{
    const EnemyRecord& boss = BossFightTest::Boss();
    uint8_t state = boss.state, attack = boss.attackNumber;
    float toward = Player.x > boss.E_X ? 1.0f : -1.0f;
    float fastest = 0;
    for (int f = 0; f < limit; f++) {
        fight.RunFight(1);
        bool lasts = boss.state == state && (state != EnemyStateAttack || boss.attackNumber == attack);
        if (!lasts) break;
        if (std::fabs(boss.E_DX) > std::fabs(fastest)) fastest = boss.E_DX;
    }
    return fastest * toward;
}

// Where a far player who attacks is met by chance (rows 0, 3 and 4), and where a near one is cut or
// dashed from by chance (rows 0 and 3): each draw the script makes, what it starts on the draw's
// value, and how that start moves against the player. A rush runs at 6 a quarter step, a leap of
// kind 1 flies at 1.8, both at the player; a back dash leaves at 4 away from it; the stepping slash
// dashes at 4 and brakes by 0.95 a quarter step on the same tick; the walk comes on at 0.5.
TEST_F(BossBepTimelineTest, RowsChooseByTheirDrawsAndMoveAsTheChoiceSays)
{
    const float slashDash = 4.0f * std::pow(0.95f, 4.0f);
    struct Case {
        const char* name;
        int row, group;
        void (*script)(EnemyRecord&);
        int16_t branch;
        int tick;
        int zone;            // the stored zone, 0 where the script classifies anew
        float playerOffset;  // from the boss, which faces right
        bool attacking;      // the player in its skill stance
        bool wounded;        // the boss below half its life
        std::vector<Draw> draws;
        char what;           // 'A' an attack, 'J' a leap, 'W' a walk
        int value;
        float speed;         // fastest toward the player, negative away from it
    } cases[] = {
        // Row 0, far: 1 in 33 of a far attacker is challenged, then 1 in 7 by the rush.
        {"row 0 far, challenged, rush", 0, 5, BossBepActGroup5, 0, 100, 0, 450, true, false,
         {{32, 1, 1}, {6, 1, 1}}, 'A', BepAttackRush, 6},
        {"row 0 far, challenged, leap", 0, 5, BossBepActGroup5, 0, 100, 0, 450, true, false,
         {{32, 1, 1}, {6, 0, 0}}, 'J', BepJumpForward, 1.8f},
        {"row 0 far, challenged on the row-3 draw, leap", 0, 5, BossBepActGroup5, 0, 100, 0, -450, true, false,
         {{32, 1, 1}, {6, 3, 3}}, 'J', BepJumpForward, 1.8f},
        {"row 0 far, not challenged", 0, 5, BossBepActGroup5, 0, 100, 0, 450, true, false,
         {{32, 2, 32}}, 'W', 0, 0.5f},
        {"row 0 far, the player not attacking", 0, 5, BossBepActGroup5, 0, 100, 0, -450, false, false,
         {{32, 1, 1}}, 'W', 0, 0.5f},
        {"row 0 within 390 px: no draw", 0, 5, BossBepActGroup5, 0, 100, 0, 380, true, false, {}, 'W', 0, 0.5f},
        // Row 0, near in front: a boss below two thirds of its life dashes back 3 times in 9.
        {"row 0 near, whole: no draw", 0, 5, BossBepActGroup5, 2, 8, 8, 200, false, false, {}, 'A',
         BepAttackStepSlash, slashDash},
        {"row 0 near, wounded, back dash", 0, 5, BossBepActGroup5, 2, 8, 8, 200, false, true, {{8, 2, 2}}, 'A',
         BepAttackBackDash, -4},
        {"row 0 near, wounded, slash", 0, 5, BossBepActGroup5, 2, 8, 8, 200, false, true, {{8, 3, 3}}, 'A',
         BepAttackStepSlash, slashDash},
        {"row 0 near above, wounded: no draw", 0, 5, BossBepActGroup5, 2, 8, 9, 200, false, true, {}, 'A',
         BepAttackBackDash, -4},
        // Row 3, far: the rush on a draw of 3.
        {"row 3 far, challenged, rush", 3, 2, BossBepActGroup2, 0, 100, 0, -450, true, false,
         {{32, 1, 1}, {6, 3, 3}}, 'A', BepAttackRush, 6},
        {"row 3 far, challenged, leap", 3, 2, BossBepActGroup2, 0, 100, 0, 450, true, false,
         {{32, 1, 1}, {6, 1, 1}}, 'J', BepJumpForward, 1.8f},
        // Row 3, the skill stance: a back dash on 4 and up, else the rush.
        {"row 3 stance, back dash", 3, 2, BossBepActGroup2, 1, 5, 7, 250, true, false, {{8, 4, 4}}, 'A',
         BepAttackBackDash, -4},
        {"row 3 stance, rush", 3, 2, BossBepActGroup2, 1, 5, 7, -250, true, false, {{8, 3, 3}}, 'A',
         BepAttackRush, 6},
        // Row 3, near in front: below half its life it dashes back 3 times in 9.
        {"row 3 near, wounded, back dash", 3, 2, BossBepActGroup2, 2, 8, 8, 200, false, true, {{8, 2, 2}}, 'A',
         BepAttackBackDash, -4},
        {"row 3 near, wounded, slash", 3, 2, BossBepActGroup2, 2, 8, 8, 200, false, true, {{8, 3, 3}}, 'A',
         BepAttackStepSlash, slashDash},
        // Row 4's stalk, beyond 300 px: 1 in 13, then the rush on 0 to 2 of 6.
        {"row 4 stalk, challenged, rush", 4, 1, BossBepActGroup1, 0, 300, 0, 350, true, false,
         {{12, 1, 1}, {6, 2, 2}}, 'A', BepAttackRush, 6},
        {"row 4 stalk, challenged, leap", 4, 1, BossBepActGroup1, 0, 300, 0, -350, true, false,
         {{12, 1, 1}, {6, 3, 3}}, 'J', BepJumpForward, 1.8f},
        {"row 4 stalk, not challenged", 4, 1, BossBepActGroup1, 0, 300, 0, 350, true, false, {{12, 0, 0}}, 'W', 0,
         0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRow(c.row, c.group, c.tick, (float)MapHalfWidth + c.playerOffset, c.branch);
        Boss().playerZone = (uint8_t)c.zone;
        Boss().E_LIFE = c.wounded ? Boss().lifeMax / 2 - 1 : Boss().lifeMax;
        Player.state = PlayerStateStand;
        Player.skillStance = c.attacking;
        ASSERT_TRUE(SeedGiving(c.draws));
        int64_t drawsBefore = TestCountRandomDraws();
        ScriptTick(c.script, c.tick);
        EXPECT_EQ(TestCountRandomDraws() - drawsBefore, (int64_t)c.draws.size()) << "draws made";
        Player.skillStance = 0;
        const EnemyRecord& boss = Boss();
        switch (c.what) {
        case 'W':
            EXPECT_EQ(boss.state, EnemyStateMove);
            EXPECT_FLOAT_EQ(boss.E_DX * (c.playerOffset > 0 ? 1.0f : -1.0f), c.speed);
            continue;
        case 'J':
            ASSERT_EQ(boss.state, EnemyStateAir);
            EXPECT_EQ(boss.param, c.value);
            break;
        default:
            ASSERT_EQ(boss.state, EnemyStateAttack);
            EXPECT_EQ(boss.attackNumber, c.value);
        }
        EXPECT_EQ(boss.facing, c.playerOffset > 0 ? 0 : 1) << "turned to the player";
        EXPECT_NEAR(FastestTowardPlayer(*this, 200), c.speed, 1e-4);
    }
}

// Row 4 between ticks 520 and 699 only turns to the player on normal; on hard it rushes toward the
// centre again and again, each rush of 16 + 8 + 28 ticks followed by the next on the tick after,
// even with the player on the far side of it.
TEST_F(BossBepTimelineTest, RowFourRushesAboutTheCentreOnHard)
{
    struct Start {
        int tick;
        bool towardCentre;
        bool operator==(const Start&) const = default;
    };
    struct Case {
        uint8_t difficulty;
        std::vector<Start> rushes;
    } cases[] = {
        {0, {}},
        {1, {{520, true}, {573, true}, {626, true}, {679, true}}},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        // The boss right of the centre, the player further right, beyond the stalk's challenge.
        StartRow(4, 1, 519, (float)MapHalfWidth + 500, 0);
        Boss().E_X = (float)MapHalfWidth + 150;
        std::vector<Start> rushes;
        float fastest = 0;
        while (BossLoopTime() < 700) {
            EnemyRecord before = Boss();
            RunFight(1);
            const EnemyRecord& boss = Boss();
            if (boss.state == EnemyStateAttack &&
                (before.state != EnemyStateAttack || boss.attackNumber != before.attackNumber)) {
                EXPECT_EQ(boss.attackNumber, BepAttackRush) << "tick " << ActSawLoopTime;
                rushes.push_back({ActSawLoopTime, boss.facing == (boss.E_X >= (float)MapHalfWidth ? 1 : 0)});
            }
            if (rushes.size() == 1 && boss.state == EnemyStateAttack && std::fabs(boss.E_DX) > std::fabs(fastest))
                fastest = boss.E_DX;
        }
        EXPECT_EQ(rushes, c.rushes) << "difficulty " << (int)c.difficulty;
        if (c.difficulty == 1) {
            EXPECT_FLOAT_EQ(fastest, -8.0f) << "the first rush runs left, to the centre, at 8";
        } else {
            EXPECT_EQ(Boss().facing, 0) << "turned to the player";
        }
    }
}

// Row 5 dashes back to the centre at tick 1120 and casts its spell on the tick after the dash's 44
// ticks; the spell sets the clock back to 0, so the script takes over again on tick 293, after the
// spell's 6 + 48 + 3 x 4 + 210 + 8 + 8 ticks, and cuts at 320. The blast comes 6 + 48 + 3 x 4 + 150
// frames after the cast, with the boss at the centre.
TEST_F(BossBepTimelineTest, RowFiveCastsItsSpellFromTheCentreBetweenItsCuts)
{
    for (float offset : {150.0f, -150.0f}) {
        SCOPED_TRACE(offset);
        StartRow(5, 1, 1119, (float)MapHalfWidth + 2 * offset, 0);
        Boss().E_X = (float)MapHalfWidth + offset;
        std::vector<LoopStart> starts;
        int castFrame = 0, blastFrame = 0, resumedOn = -1;
        bool castEnded = false;   // the script runs again on the frame after
        float castX = 0;
        for (int f = 0; f < 700 && starts.size() < 3; f++) {
            int shots = LiveShots(BepActionSpell);
            bool casting = Boss().state == EnemyStateAttack && Boss().attackNumber == BepAttackSpell;
            std::vector<LoopStart> now = RunLoopTimeline(1, BepJumpKind);
            if (LiveShots(BepActionSpell) > shots && blastFrame == 0) blastFrame = frameNumber;
            if (castEnded && resumedOn < 0) resumedOn = ActSawLoopTime;
            if (casting && Boss().state != EnemyStateAttack) castEnded = true;
            for (const LoopStart& s : now) {
                starts.push_back(s);
                if (s.value == BepAttackSpell) {
                    castFrame = frameNumber;
                    castX = Boss().E_X;
                }
            }
        }
        std::vector<LoopStart> expected = {
            {1120, 'A', BepAttackBackDash}, {1120 + 44 + 1, 'A', BepAttackSpell}, {320, 'A', BepAttackStepSlash}};
        EXPECT_EQ(starts, expected);
        EXPECT_EQ(resumedOn, 6 + 48 + 3 * 4 + 210 + 8 + 8 + 1);
        EXPECT_FLOAT_EQ(castX, (float)MapHalfWidth);
        EXPECT_EQ(blastFrame - castFrame, 6 + 48 + 3 * 4 + 150);
    }
}

}  // namespace
