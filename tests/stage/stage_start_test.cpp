#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <vector>
#include "bosses/bosses.h"
#include "core/resources.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/story/story.h"
#include "tests/failed_writes.h"
#include "tests/stage/stage_scene_fixture.h"

namespace {
void DirtyStageCounters()
{
    StageTime = 777;
    StageContinues = 2;
    DamageTaken = 300;
    DashCount = 9;
    GrazeCount = 8;
    WindowHitCount = 7;
    CollectibleFlags[3] = 1;
    ActionUseCounts[4] = 12;
    SpellUseCounts[1] = 3;
}

bool FileExists(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0;
}
}   // namespace

TEST_F(StageSceneTest, FreshStartOpensTheTalkRoomAndResetsTheStage)
{
    DirtyStageCounters();
    SkillGauge = 0;
    StageNumber = 2;
    AreaNumber = 0;
    StartStage(0);
    EXPECT_EQ(SceneNumber, SceneStage);
    EXPECT_EQ(AreaNumber, 5);
    EXPECT_EQ(CHAPTER_TIME, 300);
    EXPECT_EQ(G_TIME, 0);
    EXPECT_EQ(InputRoutingMode, RoutingBlocked);
    EXPECT_EQ(SkillGauge, 500);
    EXPECT_EQ(StageTime, 0);
    EXPECT_EQ(StageContinues, 0);
    EXPECT_EQ(DamageTaken, 0u);
    EXPECT_EQ(DashCount + GrazeCount + WindowHitCount, 0);
    EXPECT_EQ(CollectibleFlags[3], 0);
    EXPECT_EQ(ActionUseCounts[4], 0);
    EXPECT_EQ(SpellUseCounts[1], 0);
    EXPECT_TRUE(FileExists("Data/playdata.sav"));
    // The stage set was loaded (the dissolve pictures come only with it) and the generator reseeded.
    EXPECT_GT(DissolveImages[0], 0);
    EXPECT_EQ(ReplayContinues, 1);
    int drawn = RandomInt(1000000);
    SeedRandom(0);
    EXPECT_EQ(drawn, RandomInt(1000000));
}

TEST_F(StageSceneTest, RestartKeepsTheStageCountersAndShowsNoCard)
{
    StageNumber = 3;
    AreaNumber = 2;
    StartStage(0);
    DirtyStageCounters();
    StartStage(1);
    EXPECT_EQ(CHAPTER_TIME, 0);
    EXPECT_EQ(AreaNumber, 2);
    EXPECT_EQ(StageTime, 777);
    EXPECT_EQ(StageContinues, 2);
    EXPECT_EQ(DamageTaken, 300u);
    EXPECT_EQ(ActionUseCounts[4], 12);
}

TEST_F(StageSceneTest, StartAreaGaugeAndCardByStageAndMode)
{
    struct Case {
        int stage, area;
        uint8_t noDamage;
        uint16_t gauge;
        int areaAfter, chapterAfter;
        uint16_t gaugeAfter;
    } cases[] = {
        {1, 0, 0, 800, 5, 300, 800}, {4, 0, 0, 0, 5, 300, 500},   {4, 2, 0, 0, 2, 300, 500},
        {0, 0, 0, 0, 0, 300, 500},   {5, 0, 0, 100, 0, 300, 100}, {2, 0, 1, 0, 5, 17, 4500},
    };
    for (const Case& c : cases) {
        StageNumber = c.stage;
        AreaNumber = c.area;
        NoDamageMode = c.noDamage;
        SkillGauge = c.gauge;
        CHAPTER_TIME = 17;
        StartStage(0);
        EXPECT_EQ(AreaNumber, c.areaAfter) << c.stage << "/" << c.area;
        EXPECT_EQ(CHAPTER_TIME, c.chapterAfter) << c.stage << "/" << c.area;
        EXPECT_EQ(SkillGauge, c.gaugeAfter) << c.stage << "/" << c.area;
    }
}

TEST_F(StageSceneTest, UnsavableProgressIsLoggedAndTheStageStillStarts)
{
    ASSERT_EQ(mkdir("Data", 0755) == 0 || errno == EEXIST, true);
    remove("Data/playdata.sav");
    int lines = TestLogLineCount();
    StageNumber = 1;
    AreaNumber = 1;
    {
        // No save can be written; what the log would say goes to standard error meanwhile.
        StandardErrorCapture said;
        FullDisk full;
        StartStage(0);
    }
    TestRestartLog();
    EXPECT_EQ(SceneNumber, SceneStage);
    EXPECT_EQ(CHAPTER_TIME, 300);
    EXPECT_GT(TestLogLineCount(), lines);
    EXPECT_FALSE(FileExists("Data/playdata.sav"));
}

TEST_F(StageSceneTest, FirstFramePlacesThePlayerAndReadsTheMaps)
{
    struct Case {
        int stage, area;
        uint8_t restart;
        float x, feetY;
        uint8_t state;
        int lifeAfter;
    } cases[] = {
        {3, 1, 0, 820, 120, PlayerStateStand, 500},
        {0, 1, 0, 128, 250, PlayerStateStand, 500},
        {0, 0, 0, 128, 544, PlayerStateKnockedDown, 500},   // lying under the chapter card
        {0, 0, 1, 128, 250, PlayerStateStand, 500},         // a retry gets up at once
        {2, 5, 0, 808, 416, PlayerStateStand, 500},
        {3, 5, 0, 320, 352, PlayerStateKnockedDown, 500},
        {5, 0, 0, 32, 416, PlayerStateStand, 500},
    };
    for (const Case& c : cases) {
        Player.LIFE = 3;
        Player.state = PlayerStateHurt;
        Player.stunTotal = 90;
        Player.gateGroup = 2;
        PickupOrbTable[7].active = 1;
        EnemyRecords[9].state = EnemyStateGround;
        EnemyRegistry[1] = EnemyRegistry[2] = 9;
        EnterStage(c.stage, c.area, c.restart);
        EXPECT_EQ(AreaNumber, c.area) << c.stage;
        EXPECT_FLOAT_EQ(Player.x, c.x) << c.stage << "/" << c.area;
        EXPECT_FLOAT_EQ(Player.y + PlayerFeetOffset, c.feetY) << c.stage << "/" << c.area;
        EXPECT_EQ(Player.state, c.state) << c.stage << "/" << c.area;
        EXPECT_EQ(Player.LIFE, c.lifeAfter);
        EXPECT_EQ(Player.stunTotal, 0);
        EXPECT_EQ(PickupOrbTable[7].active, 0);
        EXPECT_EQ(EnemyRecords[9].state, EnemyStateFree);
        // The last stage's story actors are forgotten; only the talk rooms (area 5) place new ones.
        if (c.area != 5) {
            EXPECT_EQ(EnemyRegistry[1], -1);
            EXPECT_EQ(EnemyRegistry[2], -1);
        }
        EXPECT_EQ(AreaCount, (int)AreaCapacity);   // the sample stages fill every area
        EXPECT_EQ(LetterboxFlag, 1);
        EXPECT_EQ(InputRoutingMode, RoutingBlocked);
        EXPECT_EQ(BOSS_BATTLETIME, 0);
        EXPECT_EQ(LockedEnemy, 999);
        EXPECT_EQ(PlayerMeter, 400);
        EXPECT_EQ(Player.gateGroup, 0);
        // The area's gimmicks are built from its placements (the sample traps on stage 0, area 1).
        if (c.stage == 0 && c.area == 1) {
            EXPECT_EQ(GimmickTable[0].type, GimmickLeyLine);
        }
    }
    EXPECT_EQ(CameraMode, CameraFollowY);   // the last case: stage 5 opens with the camera's x held
    EXPECT_FLOAT_EQ(CameraX, 100);
}

// A retry after an attempt that ended in the air (a fall, a defeat mid-jump) drops the player in
// as one after an attempt that ended standing: the same path frame by frame, so a replay of the
// retry plays back as it was recorded whatever came before it.
TEST_F(StageSceneTest, ARetryDropsThePlayerInAlikeWhateverTheLastAttemptLeft)
{
    const int stage = 1, area = StageBossArea[1], frames = 60;   // placed above the arena's floor
    std::vector<float> paths[2];
    for (uint8_t airborne = 0; airborne <= 1; airborne++) {
        Player.jumpf = airborne;
        Player.dy = airborne ? 1.88f : 0;
        EnterStage(stage, area, 1);
        for (int f = 0; f < frames; f++) {
            paths[airborne].push_back(Player.y);
            RunFrames(1);
        }
    }
    EXPECT_GT(paths[0].back(), paths[0].front()) << "the drop in is seen";
    EXPECT_EQ(paths[1], paths[0]);
}

TEST_F(StageSceneTest, StartInTheBossArenaBeginsTheBattleWithoutItsTalk)
{
    EnterStage(0, StageBossArea[0]);
    EXPECT_GT(BOSS_BATTLETIME, 0);
    EXPECT_EQ(ScenarioPart, 0);   // the pre-boss talk waits for its stage event
    EXPECT_EQ(BgmHandle, -1);      // the chapter card starts the music later
    // A retry there plays the boss music at once.
    TestTraceSounds(1);
    EnterStage(0, StageBossArea[0], 1);
    EXPECT_GE(BgmHandle, 0);
    EXPECT_TRUE(SoundStarted(BgmHandle));
}

TEST_F(StageSceneTest, PauseSwitchOpensMainOrPromptAndClosingOpensTheWindow)
{
    EnterStage(1, 1, 1);
    HintsEnabled = 1;
    RequestHintCutIn(0, 13);
    SetPauseState(0);
    EXPECT_EQ(PauseMenuOpen, 1);
    EXPECT_EQ(PausePage, PauseMain);
    EXPECT_EQ(TutorialRequest, 1);
    EXPECT_EQ(TutorialPage, 8);
    // The slot in use is held rested-out by the player's frame; the menu changed to a rested one.
    Player.slotCooldown[Player.slot & 3] = 0;
    SetPauseState(1);
    EXPECT_EQ(PauseMenuOpen, 0);
    EXPECT_EQ(Player.switchBonusTime, 192);
    SetPauseState(2);
    EXPECT_EQ(PausePage, PauseContinuePrompt);
    // The window stays shut on stage 0 and while the slot is resting.
    StageNumber = 0;
    SetPauseState(1);
    EXPECT_EQ(Player.switchBonusTime, 0);
    StageNumber = 1;
    Player.slotCooldown[Player.slot] = 960;
    SetPauseState(3);
    EXPECT_EQ(Player.switchBonusTime, 0);
}
