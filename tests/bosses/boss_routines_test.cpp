// The routines the bosses' scripts and attacks share: firing from a scratch copy, a value passed
// through the boss's param, the talk lines, the guards and the story pose's clamp.
#include <cstring>
#include "bosses/boss_frame.h"
#include "tests/bosses/boss_fight_fixture.h"
#include "tests/enemies/enemy_fixture.h"

namespace {

int16_t ParamAtShotInit;
int ShotInits;

void NoteShotInit(ShotRecord&, int)
{
    ParamAtShotInit = EnemyRecords[0].param;
    ShotInits++;
}

struct BossRoutinesTest : EnemyLogicTest {
    void SetUp() override
    {
        EnemyLogicTest::SetUp();
        memcpy(savedModules, EnemyTypeModules, sizeof savedModules);
        EnemyTypeModules[EnemyTypeBossMip].shotInit = NoteShotInit;
        memset(ShotArray, 0, sizeof ShotArray);
        ShotInits = 0;
        ParamAtShotInit = 0;
        EnemyRecord& boss = TestEnemy(0, EnemyTypeBossMip, EnemyStateAttack, 17, 500, 300);
        boss.action = 9;
        boss.frame = 3;
        boss.param = 42;
        boss.facing = 1;
    }
    void TearDown() override
    {
        memcpy(EnemyTypeModules, savedModules, sizeof savedModules);
        memset(ShotArray, 0, sizeof ShotArray);
        EnemyLogicTest::TearDown();
    }
    EnemyTypeModule savedModules[EnemyTypeCount];
};

TEST_F(BossRoutinesTest, AShotAsIfFromAnActionLeavesTheBossUntouched)
{
    EnemyRecord before = Record(0);
    FireShotAsIf(Record(0), 14, 3);
    EXPECT_EQ(memcmp(&before, &Record(0), sizeof before), 0);
    const ShotRecord& shot = ShotArray[EnemyShotFirst];
    EXPECT_EQ(shot.active, 1);
    EXPECT_EQ(shot.kind, 14) << "the shot takes the copy's action";
    EXPECT_EQ(shot.shooterType, EnemyTypeBossMip);
    EXPECT_EQ(shot.facing, 1);
    EXPECT_EQ(ShotInits, 1);
}

TEST_F(BossRoutinesTest, AValuePassedThroughParamIsGivenBack)
{
    FireShotPassing(Record(0), 14, 0, 300);
    EXPECT_EQ(ParamAtShotInit, 300) << "the new shot's set-up reads the value";
    EXPECT_EQ(Record(0).param, 42);
}

// The attacks' guard holds back while a flash above the boss's limit still shows.
TEST_F(BossRoutinesTest, GuardsNeedArmourAndTheAttacksALowFlash)
{
    struct Case {
        int16_t armour, flash, limit;
        int16_t scriptGuard, attackGuard;   // guardFlash after BossGuard, after BossAttackGuard
    } cases[] = {
        {100, 0, 0, -2, -2},
        {0, 0, 0, 0, 0},          // no armour: no guard
        {100, 1, 0, -2, 1},       // a flash still running holds the attack's guard back
        {100, 1, 1, -2, -2},      // unless the boss's limit lets it through
        {100, 2, 1, -2, 2},
    };
    for (const Case& c : cases) {
        EnemyRecord& boss = Record(0);
        boss.E_AMOR = c.armour;
        boss.guardFlash = c.flash;
        BossGuard(boss);
        EXPECT_EQ(boss.guardFlash, c.scriptGuard) << c.armour << " " << c.flash;
        boss.guardFlash = c.flash;
        BossAttackGuard(boss, c.limit);
        EXPECT_EQ(boss.guardFlash, c.attackGuard) << c.armour << " " << c.flash << " " << c.limit;
    }
}

// A story value drawn as a pose stays within the drawn action's cells; the record keeps it.
TEST_F(BossRoutinesTest, StoryPosesAreClampedToTheDrawnCells)
{
    int slot = EnemyTypeSlot(EnemyTypeBossMip);
    ActionRow saved = ActionTable[slot][21];
    ActionTable[slot][21].imageCount = 6;
    struct Case {
        int value;
        uint8_t cell;
    } cases[] = {{0, 0}, {4, 4}, {5, 5}, {6, 5}, {255, 5}, {-3, 0}, {32767, 5}};
    EnemyRecord& boss = Record(0);
    boss.action = 21;
    for (const Case& c : cases) {
        boss.frame = (uint8_t)c.value;
        EXPECT_EQ(ClampStoryPose(boss, c.value), c.cell) << c.value;
        EXPECT_EQ(boss.frame, (uint8_t)c.value);
    }
    ActionTable[slot][21].imageCount = 0;
    EXPECT_EQ(ClampStoryPose(boss, 3), 0) << "an action without cells";
    boss.action = 200;
    EXPECT_EQ(ClampStoryPose(boss, 3), 0) << "an action past the table";
    ActionTable[slot][21] = saved;
}

using BossTalkTest = BossFightTest;

// A battle's talk line starts only in the story and boss practice; its once-flag is set in every
// mode, so a line kept back by the mode stays back for the stage load.
TEST_F(BossTalkTest, LinesStartBelowScoreAttackAndTheirFlagInEveryMode)
{
    EnterBossArena(0);
    constexpr int Block = 3, Flag = 6;
    for (uint8_t mode = ExtraModeNone; mode <= ExtraModeBossRushHard; mode++) {
        ExtraMode = mode;
        bool starts = mode < ExtraModeScoreAttack;
        OneShotLineFlags[Flag] = 0;
        ScenarioPart = 0;
        BossTalkLine(Block, Flag);
        EXPECT_EQ(ScenarioPart == ScenarioPartTalkLine, starts) << (int)mode;
        EXPECT_EQ(OneShotLineFlags[Flag], 1) << (int)mode;
        ScenarioPart = 0;
        BossTalkLine(Block, Flag);
        EXPECT_EQ(ScenarioPart, 0) << "once per stage load";
        BossTalkLine(Block, NoOnceFlag);
        EXPECT_EQ(ScenarioPart == ScenarioPartTalkLine, starts) << "a line without a flag, every time";
        ScenarioPart = 0;
        BossTalkLine(Block, 16);
        EXPECT_EQ(ScenarioPart, 0) << "a flag past the sixteen is refused";
    }
    ExtraMode = ExtraModeNone;
}

}  // namespace
