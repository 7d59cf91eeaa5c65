// The stage-3 boss once the island has sunk: row 3 on the hard difficulty sends a boss standing deep
// in the water (from y 1190, and from 1204 after a cut or a dash) rushing back toward the arena's
// centre where it would walk, rush or dash at the player; on normal, and above those depths, the
// row runs as on the island.
#include <cmath>
#include "bosses/bep/bep.h"
#include "platform/random.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int Row = 3, Group = 2;

struct BossBepSunkTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(3);
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
        Player.muteki = 30000;
    }
    void TearDown() override
    {
        Difficulty = 0;
        BossFightTest::TearDown();
    }
    // The generator seeded so that its next RandomInt(max) gives a value from lo to hi.
    static bool SeedDrawing(int max, int lo, int hi)
    {
        for (int seed = 1; seed < 10000; seed++) {
            SeedRandom(seed);
            int v = RandomInt(max);
            SeedRandom(seed);
            if (v >= lo && v <= hi) return true;
        }
        return false;
    }
    static bool FacesCentre(const EnemyRecord& boss) { return boss.facing == (boss.E_X >= (float)MapHalfWidth ? 1 : 0); }
};

// One tick of row 3 with the boss 200 px left of the centre at the depth given, facing the player
// on its left, so that a turn to the centre and one to the player part ways.
TEST_F(BossBepSunkTest, RowThreeRushesADeepBossToTheCentreOnHard)
{
    enum : int { Walks = -1, Resumes = -2 };
    struct Case {
        const char* name;
        uint8_t difficulty;
        int16_t branch;
        int tick;
        uint8_t zone;        // the stored zone of the stance branch, 0 elsewhere
        float y;
        float playerOffset;  // left of the boss
        int drawLo, drawHi;  // the stance branch's RandomInt(8), -1 none
        int attack;          // started, or Walks (the far branch walks on), Resumes (branch 0 from tick 15)
        bool towardCentre;
        int loopAfter;       // -1 not held
    } cases[] = {
        {"far, hard, at 1190", 1, 0, 100, 0, 1190, -300, -1, -1, BepAttackRush, true, -1},
        {"far, hard, at 1189", 1, 0, 100, 0, 1189, -300, -1, -1, Walks, false, -1},
        {"far, normal, at 1204", 0, 0, 100, 0, 1204, -300, -1, -1, Walks, false, -1},
        {"stance, hard, at 1190, the dash's draw", 1, 1, 5, 7, 1190, -250, 4, 8, BepAttackRush, true, -1},
        {"stance, hard, at 1190, the rush's draw", 1, 1, 5, 7, 1190, -250, 0, 3, BepAttackRush, true, -1},
        {"stance, hard, at 1189, the dash's draw", 1, 1, 5, 7, 1189, -250, 4, 8, BepAttackBackDash, false, 250},
        {"stance, normal, at 1204, the rush's draw", 0, 1, 5, 7, 1204, -250, 0, 3, BepAttackRush, false, -1},
        {"after a cut, near, hard, at 1204", 1, 9, 100, 0, 1204, -60, -1, -1, BepAttackRush, true, 250},
        {"after a cut, near, hard, at 1203", 1, 9, 100, 0, 1203, -60, -1, -1, BepAttackBackDash, false, 250},
        {"after a cut, middle, hard, at 1204", 1, 9, 100, 0, 1204, -200, -1, -1, BepAttackRush, true, 250},
        {"after a cut, middle, hard, at 1203", 1, 9, 100, 0, 1203, -200, -1, -1, Resumes, false, 15},
        {"after a cut, middle, normal, at 1204", 0, 9, 100, 0, 1204, -200, -1, -1, Resumes, false, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Difficulty = c.difficulty;
        SetRunningRow(Row, Group);
        StandBossStill((float)MapHalfWidth - 200, c.y, 1);
        Boss().E_LIFE = Boss().lifeMax;
        Boss().subPattern = c.branch;
        Boss().playerZone = c.zone;
        PlacePlayer(Boss().E_X + c.playerOffset, c.y);
        Player.state = PlayerStateStand;
        Player.skillStance = 0;
        if (c.drawLo >= 0) {
            ASSERT_TRUE(SeedDrawing(8, c.drawLo, c.drawHi));
        }
        ScriptTick(BossBepActGroup2, c.tick);
        const EnemyRecord& boss = Boss();
        if (c.attack == Walks) {
            EXPECT_EQ(boss.state, EnemyStateMove);
            EXPECT_FLOAT_EQ(boss.E_DX, -0.5f) << "on toward the player";
        } else if (c.attack == Resumes) {
            EXPECT_NE(boss.state, EnemyStateAttack);
            EXPECT_EQ(boss.subPattern, 0);
        } else {
            ASSERT_EQ(boss.state, EnemyStateAttack);
            EXPECT_EQ(boss.attackNumber, c.attack);
        }
        EXPECT_EQ(FacesCentre(boss), c.towardCentre);
        if (c.loopAfter >= 0) {
            EXPECT_EQ(BossLoopTime(), c.loopAfter);
        }
    }
}

// After the island has sunk with its shores (lines 1 and 2), the boss and the player stand on the
// lake's bed, deep enough for both of the row's depths. There, on hard, the walk of row 3's far
// branch gives way to a rush toward the centre on its first walking tick, 24, running at 8 a
// quarter step away from the player; on normal the boss only walks up to the player.
static void FallOnly(EnemyRecord& boss)
{
    if (boss.airborne || boss.landingTimer > 0) BossBepAct(boss);
}

TEST_F(BossBepSunkTest, OnTheLakeBedTheHardRowRushesToTheCentre)
{
    constexpr float DeepestY = 1204;   // the row's deeper test of the boss's depth
    constexpr float PlayerX = 200, BossX = 500;   // left of the centre, 300 px apart: the far branch
    for (uint8_t difficulty : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "difficulty " << (int)difficulty);
        StartFight(3);
        Player.muteki = 30000;
        TerrainLine* lines = CurrentArea()->lines;
        lines[1].TYPE = LineNone;
        lines[2].TYPE = LineNone;
        PlacePlayer(PlayerX, Player.y);
        UseBossSteps(FallOnly, BossBepAttack);
        // Falling as the story drops it, with no take-off, so that no script walks it meanwhile.
        Boss().state = EnemyStateAir;
        Boss().param = BepJumpNone;
        Boss().subPattern = 0;
        Boss().E_X = BossX;
        Boss().E_DX = Boss().E_DY = 0;
        Boss().airborne = 1;
        PhaseSlot().declarationCountdown = 0;
        for (int f = 0; f < 300 && (Boss().airborne || Boss().landingTimer > 0 || Player.jumpf); f++) RunFight(1);
        ASSERT_EQ(Boss().airborne, 0);
        ASSERT_FLOAT_EQ(Boss().E_X, BossX);
        ASSERT_GE(Boss().E_Y, DeepestY);
        ASSERT_EQ(Player.jumpf, 0);
        ASSERT_GE(Player.y, DeepestY);

        Difficulty = difficulty;
        SetRunningRow(Row, Group);
        UseBossSteps(ActNotingLoopTime<BossBepAct>, BossBepAttack);
        Boss().subPattern = 0;
        BossLoopTime() = 20;
        Player.skillStance = 0;
        std::vector<LoopStart> starts;
        float fastest = 0;
        bool rushFacedCentre = false;
        for (int f = 0; f < 40; f++) {
            EnemyRecord before = Boss();
            RunFight(1);
            const EnemyRecord& boss = Boss();
            if (boss.state == EnemyStateAttack && before.state != EnemyStateAttack) {
                starts.push_back({ActSawLoopTime, 'A', boss.attackNumber});
                rushFacedCentre = FacesCentre(boss);
            }
            if (starts.size() == 1 && boss.state == EnemyStateAttack && std::fabs(boss.E_DX) > std::fabs(fastest))
                fastest = boss.E_DX;
        }
        if (difficulty == 1) {
            EXPECT_EQ(starts, (std::vector<LoopStart>{{24, 'A', BepAttackRush}}));
            EXPECT_TRUE(rushFacedCentre);
            EXPECT_FLOAT_EQ(fastest, 8.0f) << "to the right, the centre's side";
        } else {
            EXPECT_EQ(starts, std::vector<LoopStart>{});
            EXPECT_EQ(Boss().state, EnemyStateMove);
            EXPECT_LT(Boss().E_X, BossX) << "it walked on toward the player";
        }
    }
}

}  // namespace
