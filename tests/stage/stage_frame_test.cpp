#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <vector>
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/story/story.h"
#include "stage/stage_events.h"
#include "tests/stage/stage_scene_fixture.h"

namespace {
enum { PauseButton = 0x400 };

// A drifting orb far from the player: its timer counts the frames in which the orbs were updated.
PickupOrbRecord& PlaceOrb()
{
    PickupOrbRecord& orb = PickupOrbTable[0];
    orb = {};
    orb.active = 1;
    orb.x = 1500;
    orb.y = 40;
    orb.speed = 1;
    orb.angle = 180;
    return orb;
}
// Presses decide on every other frame until the running talk has ended (or 1200 frames have
// gone); the frames it took.
int DecideThroughTheTalk()
{
    int frame = 0;
    for (; frame < 1200 && ScenarioPart != 0; frame++) {
        TestSetPadButtons(frame % 2 == 0 ? Keys.masks[Binding0] : 0);
        StageSceneTest::RunFrames(1);
    }
    TestSetPadButtons(0);
    return frame;
}
}   // namespace

TEST_F(StageSceneTest, IntroFramesRunNoOrbsAndPlayFramesOpenTheInput)
{
    EnterStage(1, 1, 1);
    PickupOrbRecord& orb = PlaceOrb();
    RunFrames(30);
    EXPECT_EQ(orb.timer, 0);
    EXPECT_EQ(InputRoutingMode, RoutingBlocked);
    EXPECT_EQ(StageTime, 0);
    EXPECT_EQ(LetterboxHeight, 24);
    RunFrames(1);   // G_TIME 32
    EXPECT_EQ(InputRoutingMode, RoutingNormal);
    EXPECT_EQ(LetterboxFlag, 0);
    EXPECT_EQ(LetterboxHeight, 23);
    EXPECT_EQ(orb.timer, 1);
    EXPECT_EQ(StageTime, 1);
    RunFrames(30);
    EXPECT_EQ(LetterboxHeight, 0);
    EXPECT_EQ(StageTime, 31);
}

TEST_F(StageSceneTest, HitStopFreezesTheActorsAndTheStageTime)
{
    EnterPlay(1, 1);
    RunFrames(1);
    PickupOrbRecord& orb = PlaceOrb();
    int time = StageTime;
    GlobalHitStop = 5;
    RunFrames(5);
    EXPECT_EQ(orb.timer, 0);
    EXPECT_EQ(StageTime, time);
    RunFrames(1);
    EXPECT_EQ(orb.timer, 1);
    EXPECT_EQ(StageTime, time + 1);
}

TEST_F(StageSceneTest, PauseRequestIsRefusedDuringTheStageSequences)
{
    struct Case {
        const char* name;
        int bossIntro, clear, bossDefeat;
        uint8_t playerState;
        bool opens;
    } cases[] = {
        {"free play", 0, 0, 0, PlayerStateStand, true},
        {"boss intro", 1, 0, 0, PlayerStateStand, false},
        {"stage clear", 0, 5, 0, PlayerStateStand, false},
        {"boss defeat", 0, 0, 5, PlayerStateStand, false},
        {"blown away", 0, 0, 0, PlayerStateBlownAway, false},
    };
    for (const Case& c : cases) {
        EnterPlay(1, 1);
        RunFrames(2);
        BossIntroCounter = c.bossIntro;
        StageClearTimer = c.clear;
        BossDefeatTimer = c.bossDefeat;
        Player.state = c.playerState;
        TestSetPadButtons(PauseButton);
        RunFrames(1);
        TestSetPadButtons(0);
        EXPECT_EQ(PauseMenuOpen != 0, c.opens) << c.name;
        if (!c.opens) continue;
        EXPECT_EQ(PausePage, PauseMain);
        // While paused the stage clock runs on and the actors stand still.
        PickupOrbRecord& orb = PlaceOrb();
        int time = StageTime;
        RunFrames(3);
        EXPECT_EQ(StageTime, time + 3);
        EXPECT_EQ(orb.timer, 0);
        PauseMenuOpen = 0;
    }
}

TEST_F(StageSceneTest, CountdownsFollowTheirRules)
{
    EnterPlay(1, 1);
    RunFrames(2);
    MeterShowTime = 30;
    HudNoticeTimer = 70;
    LetterboxFlag = 1;
    LetterboxHeight = 0;
    std::vector<int> meter, notice, letterbox;
    for (int i = 0; i < 26; i++) {
        RunFrames(1);
        meter.push_back(MeterShowTime);
        notice.push_back(HudNoticeTimer);
        letterbox.push_back(LetterboxHeight);
    }
    std::vector<int> meterWanted, noticeWanted, letterboxWanted;
    for (int v = 29; v >= 13; v--) meterWanted.push_back(v);
    while (meterWanted.size() < 26) meterWanted.push_back(0);
    for (int v = 69; v >= 61; v--) noticeWanted.push_back(v);
    for (int v = 30; noticeWanted.size() < 26; v--) noticeWanted.push_back(v);
    for (int v = 1; v <= 26; v++) letterboxWanted.push_back(v < 24 ? v : 24);
    EXPECT_EQ(meter, meterWanted);
    EXPECT_EQ(notice, noticeWanted);
    EXPECT_EQ(letterbox, letterboxWanted);
}

TEST_F(StageSceneTest, ChapterCardStartsTheMusicAndHandsOverToTheOpeningTalk)
{
    EnterStage(1, 5);
    EXPECT_EQ(BgmHandle, -1);
    RunFrames(10);   // the card reads 290
    EXPECT_GE(BgmHandle, 0);
    RunFrames(289);   // the card reads 1: the talk is asked for
    EXPECT_EQ(STORY_EVENTTIME, 1);
    EXPECT_EQ(InputRoutingMode, RoutingBlocked);
    RunFrames(1);
    EXPECT_EQ(InputRoutingMode, RoutingTalk);
    EXPECT_EQ(MessageWindowSlide, 11);
    // Outside the talk rooms the card hands the input straight to the player.
    EnterStage(1, 1);
    RunFrames(299);
    EXPECT_EQ(InputRoutingMode, RoutingNormal);
    EXPECT_EQ(STORY_EVENTTIME, 0);
}

TEST_F(StageSceneTest, StageClearHoldsForTheResultsThenStartsTheNextStage)
{
    EnterPlay(2, 1);
    StageClearTimer = 300;
    RunFrames(10);
    EXPECT_EQ(StageClearTimer, 310);
    EXPECT_EQ(SceneNumber, SceneStageResult);
    EXPECT_EQ(InputRoutingMode, RoutingHidden);
    RunFrames(300);
    EXPECT_EQ(StageClearTimer, 310);
    EXPECT_EQ(SceneNumber, SceneStageResult);
    EXPECT_GT(ResultTotal, 0);
    // The result step hands back at 500.
    StageClearTimer = 500;
    SceneNumber = SceneStage;
    KeepSavedCredit = 1;
    RunFrames(219);
    EXPECT_EQ(StageNumber, 2);
    RunFrames(1);
    EXPECT_EQ(StageNumber, 3);
    EXPECT_EQ(SceneNumber, SceneStage);
    EXPECT_EQ(AreaNumber, 5);
    EXPECT_EQ(CHAPTER_TIME, 300);
    EXPECT_EQ(KeepSavedCredit, 0);
    RunFrames(1);
    EXPECT_EQ(StageClearTimer, 0);   // the new stage's first frame

    EnterPlay(6, 1);
    StageClearTimer = 719;
    RunFrames(1);
    EXPECT_EQ(SceneNumber, SceneEnding);
    EXPECT_EQ(InputRoutingMode, RoutingNormal);
}

TEST_F(StageSceneTest, StoryBossDefeatRebuildsTheArenaForThePostBossTalk)
{
    EnterPlay(1, 1);
    RunFrames(1);
    BossDefeatTimer = 1;
    BOSS_BATTLETIME = 500;
    RunFrames(238);
    EXPECT_EQ(BossDefeatTimer, 239);
    EXPECT_EQ(LetterboxFlag, 1);
    EXPECT_EQ(InputRoutingMode, RoutingBlocked);
    RunFrames(1);
    EXPECT_EQ(BossDefeatTimer, 0);
    EXPECT_EQ(AreaNumber, 1);
    EXPECT_FLOAT_EQ(Player.x, 670);
    EXPECT_FLOAT_EQ(Player.y + PlayerFeetOffset, 415);
    EXPECT_EQ(Player.LIFE, 500);
    EXPECT_EQ(BOSS_BATTLETIME, 0);
    EXPECT_EQ(ScenarioPart, 3);
    EXPECT_EQ(InputRoutingMode, RoutingTalk);
    EXPECT_EQ(MessageWindowSlide, 12);
    EXPECT_EQ(CameraMode, CameraFollowY);
    EXPECT_FLOAT_EQ(CameraTargetX, 400);
}

TEST_F(StageSceneTest, BossDefeatWaitsAtSixtyUntilThePlayerLands)
{
    struct Case {
        uint8_t state;
        float y;
        uint8_t noTerrain;   // keeps a falling player from landing
        int timer;
    } cases[] = {
        {PlayerStateAir, 200, 1, 60},
        {PlayerStateStand, 416 - 32, 0, 100},   // on the sample floor
        {PlayerStateAir, 10000, 0, 100},        // fallen below the map: no waiting
    };
    for (const Case& c : cases) {
        EnterPlay(0, 1);
        RunFrames(1);
        BossDefeatTimer = 1;
        Player.state = c.state;
        Player.y = c.y;
        Player.noTerrain = c.noTerrain;
        RunFrames(99);
        EXPECT_EQ(BossDefeatTimer, c.timer) << (int)c.state << " at " << c.y;
    }
}

TEST_F(StageSceneTest, FinalBossDefeatEntersTheEndingUnderHitStop)
{
    EnterPlay(6, 1);
    RunFrames(1);
    BossDefeatTimer = 1;
    RunFrames(239);
    EXPECT_EQ(SceneNumber, SceneEnding);
    EXPECT_GT(GlobalHitStop, 290);
    RunFrames(10);
    EXPECT_EQ(G_TIME, 0);   // the ending's clock waits out the hit-stop
}

TEST_F(StageSceneTest, BossRushGoesOnToTheNextBossOrTheRunResult)
{
    struct Case {
        int stage;
        int sceneAfter, stageAfter, areaAfter;
    } cases[] = {{2, SceneStage, 3, 6}, {5, SceneExtraRunResult, 6, -1}};
    for (const Case& c : cases) {
        EnterPlay(c.stage, StageBossArea[c.stage]);
        ExtraMode = ExtraModeBossRush;
        ExtraRunRecord = {};
        DamageTaken = 40;
        // The boss beaten: a live one would go on fighting and could keep the player from landing.
        EnemyRecords[0].state = EnemyStateFree;
        BossDefeatTimer = 1;
        RunFrames(359);
        EXPECT_EQ(SceneNumber, c.sceneAfter) << c.stage;
        EXPECT_EQ(StageNumber, c.stageAfter);
        if (c.areaAfter >= 0) {
            EXPECT_EQ(AreaNumber, c.areaAfter);
        }
        EXPECT_EQ(ExtraRunRecord.rushStages[0], c.stageAfter);
        EXPECT_EQ(ExtraRunRecord.rushDamage[0], 40u);
        ExtraMode = ExtraModeNone;
    }
}

TEST_F(StageSceneTest, PlayerDefeatOpensTheContinuePrompt)
{
    EnterPlay(1, 1);
    RunFrames(1);
    PlayerDefeatTimer = 1;
    Player.knockKind = 16;   // a grab holds the sequence
    RunFrames(40);
    EXPECT_EQ(PlayerDefeatTimer, 1);
    Player.knockKind = 0;
    RunFrames(118);
    EXPECT_EQ(PauseMenuOpen, 0);
    RunFrames(1);
    EXPECT_EQ(PlayerDefeatTimer, 120);
    EXPECT_EQ(PauseMenuOpen, 1);
    EXPECT_EQ(PausePage, PauseContinuePrompt);
    EXPECT_EQ(ScenarioPart, 5);
    EXPECT_EQ(InputRoutingMode, RoutingNormal);

    PauseMenuOpen = 0;
    EnterPlay(3, StageBossArea[3]);
    ExtraMode = ExtraModeBossRushHard;
    PlayerDefeatTimer = 1;
    RunFrames(119);
    EXPECT_EQ(SceneNumber, SceneExtraRunResult);
    EXPECT_EQ(PauseMenuOpen, 0);
}

TEST(DefeatLineTest, LinesFollowTheCauseWithSeedZero)
{
    SituationLineCount[SituationDefeat] = 10;
    for (int i = 0; i < 10; i++) SituationLineTable[SituationDefeat][i] = 100 + i;
    // The first draw of seed 0 is 477480905, 0.111 of any range: index 1 of 10, 0 of 3 or of 2.
    struct Case {
        int cause, stage, bossBattle, line;
    } cases[] = {
        {0, 1, 0, 101}, {1, 1, 0, 57}, {1, 2, 0, 101}, {2, 1, 1, 56}, {2, 1, 0, 57}, {3, 4, 0, 58}, {7, 0, 0, 101},
    };
    for (const Case& c : cases) {
        StageNumber = c.stage;
        BOSS_BATTLETIME = c.bossBattle;
        SeedRandom(0);
        EXPECT_EQ(ChooseDefeatLine(c.cause), c.line) << c.cause << " on stage " << c.stage;
    }
    // An empty defeat row draws from a range of one and gives its first entry.
    SituationLineCount[SituationDefeat] = 0;
    SeedRandom(0);
    EXPECT_EQ(ChooseDefeatLine(0), 100);
}

TEST_F(StageSceneTest, SkippedOpeningTalkLeavesTheTalkRoomAndOthersEndAtOnce)
{
    EnterPlay(2, 5);
    RunFrames(1);
    ScenarioPart = 1;
    LetterboxFlag = 1;
    TalkSkipTimer = 1;
    RunFrames(1);
    EXPECT_EQ(HudNoticeTimer, 59);
    RunFrames(30);
    EXPECT_EQ(AreaNumber, 0);
    EXPECT_FLOAT_EQ(Player.x, 128);
    EXPECT_FLOAT_EQ(Player.y + PlayerFeetOffset, 384);
    EXPECT_EQ(CameraMode, CameraFollow);
    RunFrames(29);
    EXPECT_EQ(TalkSkipTimer, 0);
    EXPECT_EQ(TalkEndFlag, 1);
    EXPECT_EQ(MessageWindowSlide, -11);
    RunFrames(11);
    EXPECT_EQ(ScenarioPart, 0);
    EXPECT_EQ(LetterboxFlag, 0);
    EXPECT_EQ(InputRoutingMode, RoutingNormal);

    // The post-boss talk skipped: it ends at once and its end starts the stage clear.
    ScenarioPart = 3;
    TalkEndFlag = 0;
    TalkSkipTimer = 1;
    RunFrames(1);
    EXPECT_EQ(TalkSkipTimer, 0);
    EXPECT_EQ(MessageWindowSlide, -11);
    RunFrames(11);
    EXPECT_EQ(ScenarioPart, 0);
    EXPECT_GT(StageClearTimer, 0);
}

TEST_F(StageSceneTest, ScoreAttackRunsOnItsCountdownAndEndsInItsResult)
{
    EnterPlay(5, StageBossArea[5]);
    RunFrames(1);
    // As the extra menu starts it: the boss takes no damage and only guards.
    ExtraMode = ExtraModeScoreAttack;
    NoDamageMode = 1;
    ENBU = 901;
    EDAMAGE_SUM = 12345;
    RunFrames(2);   // 899: the zoom on the opening clash
    EXPECT_DOUBLE_EQ(ScreenZoom, 2.0);
    EXPECT_EQ(ZoomFocusMode, 4);
    RunFrames(49);   // 850
    EXPECT_DOUBLE_EQ(ScreenZoom, 1.25);
    RunFrames(50);   // 800
    EXPECT_DOUBLE_EQ(ScreenZoom, 1.0);
    EXPECT_EQ(ZoomFocusMode, 0);
    InputRoutingMode = RoutingBlocked;
    RunFrames(200);   // 600: the player's turn
    EXPECT_EQ(InputRoutingMode, RoutingNormal);
    RunFrames(600);   // 0: time is up
    EXPECT_EQ(ENBU, 0);
    EXPECT_EQ(InputRoutingMode, RoutingBlocked);
    EXPECT_EQ(LetterboxFlag, 1);
    EXPECT_EQ(EnemyRecords[0].guardFlash, 2);
    RunFrames(299);
    EXPECT_EQ(SceneNumber, SceneStage);
    RunFrames(1);   // -300
    EXPECT_EQ(SceneNumber, SceneExtraResult);
    EXPECT_EQ(ExtraRunRecord.scoreAttackScore, 12345u);
}

TEST_F(StageSceneTest, BossRushCountsTheRunTimeWhileAPhaseRuns)
{
    EnterPlay(2, StageBossArea[2]);
    // The phase slot is switched by hand: the boss that would enter its rows is taken away.
    FreeEnemyRecord(EnemyRecords[0]);
    GaugeSlots[GaugeSlotBossPhase] = {};
    ExtraMode = ExtraModeBossRushHard;
    Difficulty = 1;
    ExtraRunRecord = {};
    RunFrames(10);
    EXPECT_EQ(ExtraRunRecord.rushTime[1], 0u);
    GaugeSlots[GaugeSlotBossPhase].active = 1;
    RunFrames(10);
    EXPECT_EQ(ExtraRunRecord.rushTime[1], 10u);
    EXPECT_EQ(ExtraRunRecord.rushTime[0], 0u);
}

// A line an event starts while a story talk runs (a script's warp carried the player over the
// event's line) is dropped with a log line: the talk plays to its end and gives the input back,
// where the line would have taken its place and left the input with a talk no longer running.
TEST_F(StageSceneTest, EventLinesWaitOutAStoryTalkThatGivesTheInputBack)
{
    EnterPlay(0, 1);
    RunFrames(30);   // events run from the play frames on
    StageEventAct(EventActionStoryTalk, 4);
    ASSERT_EQ(ScenarioPart, 4);
    ASSERT_EQ(InputRoutingMode, RoutingTalk);
    int logged = TestLogLineCount();
    StageEventAct(EventActionTalk, 0);
    StageEventAct(EventActionLine, 3);
    EXPECT_EQ(ScenarioPart, 4);
    EXPECT_EQ(CurrentTalkBlock, 0);
    EXPECT_EQ(TestLogLineCount(), logged + 2);
    DecideThroughTheTalk();
    EXPECT_EQ(ScenarioPart, 0);
    EXPECT_EQ(InputRoutingMode, RoutingNormal);
    EXPECT_EQ(LetterboxFlag, 0);
    // Once it has ended, an event's line plays again.
    StageEventAct(EventActionTalk, 0);
    EXPECT_EQ(ScenarioPart, 5);
}

// A talk that holds the player lying and never stands the player up lets go when it ends: the
// player gets up by the usual rule instead of lying there for good.
TEST_F(StageSceneTest, StoryTalkEndLetsAPlayerItKeptLyingGetUp)
{
    EnterPlay(0, 1);
    RunFrames(30);   // on the ground
    Player.state = Player.action = PlayerStateKnockedDown;
    Player.tmp1 = PlayerKeepLying;
    Player.time = 0;
    StageEventAct(EventActionStoryTalk, 4);
    int frames = DecideThroughTheTalk();
    ASSERT_EQ(ScenarioPart, 0);
    EXPECT_GT(frames, 60);   // the talk ran its pages while the player lay
    for (int after = 0; after < 120 && Player.state != PlayerStateStand; after++) RunFrames(1);
    EXPECT_EQ(Player.state, PlayerStateStand);
    EXPECT_EQ(InputRoutingMode, RoutingNormal);
}

// The card hands over on the one frame it reads 1, and the card counts on under a hit-stop while
// the play logic waits: a hit-stop over that frame must not keep the input from the player.
TEST_F(StageSceneTest, ChapterCardEndUnderHitStopStillHandsOver)
{
    struct Case {
        int stage, area;
        int routing;   // once the hit-stop is over
    } cases[] = {
        {1, 5, RoutingTalk},     // the talk room: the opening talk starts
        {1, 1, RoutingNormal},   // elsewhere the input goes straight to the player
        {4, 6, RoutingNormal},   // the boss arena
    };
    for (const Case& c : cases) {
        EnterStage(c.stage, c.area);
        while (CHAPTER_TIME > 2) RunFrames(1);
        GlobalHitStop = 8;   // over the frames that read the card at 2 and at 1
        RunFrames(20);
        EXPECT_EQ(CHAPTER_TIME, 0) << c.stage << "/" << c.area;
        EXPECT_EQ(InputRoutingMode, c.routing) << c.stage << "/" << c.area;
    }
}

// A new stage started in the boss arena (the scene runner's start) fights the boss under the
// card; once the card is gone the player moves and fights. The last arena opens with its talk
// and the boss intro first, also after a fight that left a line running.
TEST_F(StageSceneTest, NewStageInTheBossArenaGivesThePlayerTheInput)
{
    for (int stage = 0; stage <= 6; stage++) {
        EnterStage(stage, stage == 6 ? 6 : StageBossArea[stage]);
        RunFrames(310);
        if (stage == 6) {
            EXPECT_EQ(InputRoutingMode, RoutingTalk);
            DecideThroughTheTalk();
            RunFrames(400);   // the intro
        }
        EXPECT_EQ(InputRoutingMode, RoutingNormal) << stage;
        EXPECT_GT(BOSS_BATTLETIME, 0) << stage;
        float x = Player.x;
        float furthest = x;
        for (int frame = 0; frame < 60; frame++) {
            TestSetPadButtons(x < 600 ? PadRight : PadLeft);
            RunFrames(1);
            furthest = x < 600 ? std::max(furthest, Player.x) : std::min(furthest, Player.x);
        }
        TestSetPadButtons(0);
        EXPECT_GT(std::fabs(furthest - x), 32.0f) << stage;
    }
}
