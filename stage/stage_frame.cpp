// The stage scene's frame: the stage's first frame, the intro, the story-talk starter and chapter
// card, the actors' logic in a fixed order, the story step, the countdowns, the drawing and the
// end sequences. It also runs under the stage result and the map editor.
#include <cstring>
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "platform/sound.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/stage_sequences.h"
#include "stage/story/story.h"

enum {
    IntroFrames = 32,
    WindowSlideFrames = 12,
    LetterboxFull = 24,
    PointTotalCap = 2000000000,
    BgmFadeFrames = 90,
    SkipWarpFrame = 31,
    SkipEndFrame = 61,
    MeterShowDrop = 12,
    ReactionLineFrame = 53,
};

static void RunFirstFrame(bool editor)
{
    if (SlowMotionPhase == 0 && G_TIME == 1) {
        InitStageOnStart();
        if (editor) G_TIME = IntroFrames;
        if (ExtraMode >= ExtraModeBossRush) CaptureZoomRequest = 1;
        // Without a chapter card the music starts at once: the boss's own music on a retry in
        // the boss arena.
        if (CHAPTER_TIME == 0 && StageNumber != 9) {
            bool stageMusic = BOSS_BATTLETIME == 0 || ExtraMode == ExtraModeBossPractice || StageNumber == 6;
            PlayStageBgm(StageNumber, stageMusic ? 1 : 2);
        }
    }
    // The boss rush goes straight into the boss intro.
    if (SlowMotionPhase == 0 && G_TIME == 2 && ExtraMode >= ExtraModeBossRush) BossIntroCounter = 1;
}

static void RunStoryTalkStarter()
{
    if (STORY_EVENTTIME <= 0) return;
    if (MessageWindowSlide == 0) STORY_EVENTTIME++;
    if (STORY_EVENTTIME == 2 && InputRoutingMode != RoutingTalk) {
        InputRoutingMode = RoutingTalk;
        MessageWindowSlide = WindowSlideFrames;
        STORY_EVENTTIME = 3;
        StartMessage(0, ScenarioPart);
        ReadScenarioTokens(ScenarioPart);
    }
    if (STORY_EVENTTIME > 4) STORY_EVENTTIME = 0;
}

// The chapter card shakes the screen harder as it builds to its quake.
static void RunChapterCard()
{
    int t = CHAPTER_TIME;
    if (t >= 31 && t <= 179 && t % 4 == 1) ScreenShakeCounter = t > 135 ? (180 - t) / 6 : 7;
    if (t == 180) PlaySoundEffect(SoundQuake);
}

static bool InTalkArea()
{
    return AreaNumber == 0 || AreaNumber == 5;
}

static void RunIntroLogic()
{
    if (GlobalHitStop > 0) return;
    if (CHAPTER_TIME == 290 && StageNumber != 9 && InTalkArea()) PlayStageBgm(StageNumber, 1);
    UpdatePlayer(Player);
    UpdateShotRecords();
    UpdateGimmicks();
    UpdateGaugeSlots();
    UpdateEnemies();
    UpdateStageAmbientEffects();
    UpdateEffects();
}

// The bars go as the player gets the input: with no talk to follow, nothing else would take them
// away, and the HUD stays slid off while they show.
static void HandInputToPlayer()
{
    InputRoutingMode = RoutingNormal;
    LetterboxFlag = 0;
}

static void HandOverInput()
{
    if (CHAPTER_TIME == 0 && G_TIME == IntroFrames) {
        if (ExtraMode != ExtraModeScoreAttack) InputRoutingMode = RoutingNormal;
        LetterboxFlag = 0;
    }
    if (CHAPTER_TIME == 1) {
        bool opensWithTalk = InTalkArea() || (StageNumber == 6 && AreaNumber == 6);
        if (StageContinues == 0 && opensWithTalk) STORY_EVENTTIME = 1;
        // A talk that began under the card (an event run from the stage's first play frame)
        // keeps the input it needs to turn its pages.
        else if (InputRoutingMode != RoutingTalk) HandInputToPlayer();
    }
}

static bool PauseRequested()
{
    return HeldButton6.slot[0] == 1 && InputRoutingMode == RoutingNormal && StageClearTimer == 0 &&
           BossDefeatTimer == 0 && Player.state != PlayerStateBlownAway;
}

static void RunPlayLogic(bool editor)
{
    if (PauseMenuOpen || BossIntroCounter != 0) return;
    if (PauseRequested()) {
        SetPauseState(0);
        return;
    }
    // The card counts down under a hit-stop too, so its one hand-over frame can fall inside one:
    // the hand-over runs there as well, or the input would stay blocked for good.
    if (!editor) HandOverInput();
    // Under hit-stop only the player's input history, the zoom, the gauge slots and the effects run.
    if (GlobalHitStop > 0 || (editor && !EditorTestPlay)) {
        RecordPlayerDirectionInput(Player);
        UpdateZoomFactor(Player);
        UpdateGaugeSlots();
        UpdateEffects();
        return;
    }
    RunStageEvent();
    RunSpecialState();
    UpdatePlayer(Player);
    UpdateShotRecords();
    UpdateGimmicks();
    UpdateGaugeSlots();
    UpdateEnemies();
    UpdatePickupOrbs();
    UpdateStageAmbientEffects();
    UpdateEffects();
    UpdateScreenEffects();
}

static void EndTalk()
{
    TalkEndFlag = 1;
    MessageWindowSlide = -WindowSlideFrames;
}

static void RunStoryStep()
{
    UpdateHintCutIns();
    if (StepScenario(ScenarioPart) == 1) EndTalk();
}

// Where a skipped opening talk of stages 1 to 4 leaves its talk room (the player's feet).
static const float SkipWarpTargets[4][2] = {
    {128, 640},   // stage 1
    {128, 384},   // stage 2
    {320, 48},    // stage 3
    {128, 864},   // stage 4
};

static void RunTalkSkip()
{
    if (TalkSkipTimer <= 0) return;
    if (TalkSkipTimer == 1) {
        if (ScenarioPart == 1 && StageNumber != 6) {
            HudNoticeTimer = 60;
            MessageWindowAnchor = 0;
        } else {
            EndTalk();
            TalkSkipTimer = 0;
            BgmFadeTimer = 0;
            if (StageNumber == 6) PlayStageBgm(6, 2);
        }
        memset(AutoMove_R, 0, sizeof AutoMove_R);
    }
    if (TalkSkipTimer == SkipWarpFrame) {
        if (StageNumber >= 1 && StageNumber <= 4)
            WarpToArea(0, SkipWarpTargets[StageNumber - 1][0], SkipWarpTargets[StageNumber - 1][1]);
        CameraMode = CameraFollow;
        Player.state = PlayerStateStand;
        Player.action = PlayerActionPSTD;
        Player.frame = 0;
        Player.time = 0;
        Player.tmp1 = 0;
    }
    if (TalkSkipTimer <= 0) return;
    TalkSkipTimer++;
    if (TalkSkipTimer == SkipEndFrame) {
        TalkSkipTimer = 0;
        EndTalk();
    }
}

static void FreeEnemyRecord(int index)
{
    if (index >= 0 && index < EnemyRecordCount) EnemyRecords[index].state = EnemyStateFree;
}

static void RunOpeningTalkEnd()
{
    if (StageNumber == 9) {
        Stage9SequenceFlag = 1;
        return;
    }
    if (StageNumber == 6) {
        // The final boss takes its last form straight after the opening talk.
        FreeEnemyRecord(0);
        FreeEnemyRecord(EnemyRegistry[1]);
        FreeEnemyRecord(EnemyRegistry[2]);
        SpawnStageBoss(9);
        InputRoutingMode = RoutingNormal;
        BossIntroCounter = 1;
        return;
    }
    if (StageNumber == 1) RequestHintCutIn(0, 31);
    if (StageNumber == 5) CameraMode = CameraFollow;
    InputRoutingMode = RoutingNormal;
    LetterboxFlag = 0;
}

static void RunTalkEndAction()
{
    switch (ScenarioPart) {
    case 1: RunOpeningTalkEnd(); break;
    case 2:
        InputRoutingMode = RoutingNormal;
        BossIntroCounter = 1;
        if (StageNumber >= 1 && StageNumber <= 5) FreeEnemyRecord(EnemyRegistry[1]);
        break;
    case 3:
        StageClearTimer = 1;
        StopSound(BgmHandle);
        PlayStageBgm(99, 1);
        LetterboxFlag = 0;
        break;
    case 4:
        if (StageNumber != 0) {
            RunOpeningTalkEnd();
            break;
        }
        RequestHintCutIn(0, 3);
        InputRoutingMode = RoutingNormal;
        LetterboxFlag = 0;
        break;
    default: break;
    }
}

// A story talk keeps the player lying until one of its commands stands the player up; a script
// that never does would leave the player on the ground for good, so its end lets the player get up
// by the usual rule.
static void ReleaseScriptedLie()
{
    bool storyTalk = ScenarioPart >= StoryTalkFirstPart && ScenarioPart <= StoryTalkLastPart;
    if (storyTalk && Player.state == PlayerStateKnockedDown && Player.tmp1 == PlayerKeepLying) Player.tmp1 = 0;
}

static void RunWindowSlide()
{
    if (MessageWindowSlide < 0) {
        MessageWindowSlide++;
        if (MessageWindowSlide == -1 && TalkEndFlag && (ScenarioPart == 1 || ScenarioPart == 2))
            CaptureZoomRequest = 1;
        if (MessageWindowSlide == 0) {
            if (TalkEndFlag) {
                RunTalkEndAction();
                ReleaseScriptedLie();
                ScenarioPart = 0;
            }
            MessageRows = 0;
            MessageColumns = 0;
        }
    } else if (MessageWindowSlide > 0) {
        MessageWindowSlide--;
    }
}

static void RunZoomPulse()
{
    if (ZoomPulseCounter == 0) return;
    ZoomPulseCounter--;
    if (ZoomPulseCounter > 24) {
        if (ScreenZoom >= 1.49) ScreenZoom = 1.5;
        else ScreenZoom += (1.5 - ScreenZoom) / 10;
    } else {
        ScreenZoom -= 0.021;
        if (ScreenZoom < 1.0) ScreenZoom = 1.0;
    }
}

// The boss's line when the player's hit lands, by stage and the boss's phase group 0..4
// (0 none; -1 on stage 3's last group: 36 before two perfect phases, 37 after).
static const int ReactionLines[7][5] = {
    {0, 36, 0, 0, 31},    // stage 0
    {0, 37, 36, 0, 31},   // stage 1
    {0, 37, 36, 0, 31},   // stage 2
    {0, -1, 34, 33, 31},  // stage 3
    {0, 34, 32, 0, 0},    // stage 4
    {0, 0, 0, 0, 0},      // stage 5: the boss says nothing
    {0, 10, 0, 0, 0},     // stage 6
};

static void RunBossReactionLine()
{
    if (BossTalkTimer <= 0) return;
    BossTalkTimer--;
    if (BossTalkTimer != ReactionLineFrame || ExtraMode > ExtraModeBossPractice) return;
    int group = EnemyRecords[0].phaseGroup;
    if (StageNumber < 0 || StageNumber > 6 || group > 4) return;
    int block = ReactionLines[StageNumber][group];
    if (block < 0) block = PerfectPhaseCount < 2 ? 36 : 37;
    if (block == 0) return;
    StartTalkLine(block);
}

static void CountStageTime()
{
    bool playing = InputRoutingMode == RoutingNormal || InputRoutingMode == RoutingPauseOnly;
    if ((playing && GlobalHitStop == 0 && Player.state != PlayerStateBlownAway) || PauseMenuOpen) StageTime++;
    if (PointTotal > PointTotalCap) PointTotal = PointTotalCap;
}

static void CountDownGuardBreak()
{
    EnemyRecord& boss = EnemyRecords[0];
    if (GuardBreakWindow <= 0 || boss.hitStop != 0 || GaugeSlots[GaugeSlotSpell].active) return;
    if (SlowMotionPhase == 0) GuardBreakWindow--;
    if (GuardBreakWindow == 0) boss.E_AMOR = boss.amorMax;
}

static void CountDownDisplays()
{
    if (MeterShowTime > 0) {
        MeterShowTime--;
        if (MeterShowTime == MeterShowDrop) MeterShowTime = 0;
    }
    if (GaugeFlashTimer > 0) GaugeFlashTimer--;
    if (CHAPTER_TIME > 0) CHAPTER_TIME--;
    if (ScreenFlashFrames > 0) ScreenFlashFrames--;
    if (BonusShowTime > 0 && !NoDamageMode) BonusShowTime--;
    if (MosaicTimer > 0 && SlowMotionPhase == 0) MosaicTimer--;
}

static void CountBossBattle()
{
    if (BOSS_BATTLETIME <= 0 || SlowMotionPhase != 0) return;
    BOSS_BATTLETIME++;
    if (BOSS_BATTLETIME == 48 && HintsEnabled) {
        if (StageNumber == 0) RequestHintCutIn(0, 8);
        else if (StageNumber == 1) RequestHintCutIn(0, 21);
    }
}

static void CountDownMusicFade()
{
    if (BgmFadeTimer <= 0) return;
    BgmFadeTimer--;
    if (BgmFadeTimer > 0) {
        FadeStageBgm(BgmFadeTimer, BgmFadeFrames);
    } else if (StageNumber == 5 || StageNumber == 6) {
        StopSound(BgmHandle);
    } else {
        PlayStageBgm(94, 1);
    }
}

static void RunCountdowns()
{
    CountDownGuardBreak();
    CountDownDisplays();
    CountBossBattle();
    RunExtraModeClocks();
    if (HudNoticeTimer > 0) {
        HudNoticeTimer--;
        // Longer notices skip the middle of the dissolve.
        if (HudNoticeTimer == 60) HudNoticeTimer = 30;
    }
    CountDownMusicFade();
    if (PhaseTimeFreeze > 0) PhaseTimeFreeze--;
    if (ZoomBlurStrength > 0 && !(GlobalHitStop > 0 && ZoomBlurMode == 4)) ZoomBlurStrength--;
    if (LetterboxFlag) {
        if (LetterboxHeight < LetterboxFull) LetterboxHeight++;
    } else if (LetterboxHeight > 0) {
        LetterboxHeight--;
    }
    if (StageClearTimer > 0) RunStageClearSequence();
    else if (BossDefeatTimer > 0) RunBossDefeatSequence();
    RunPlayerDefeatSequence();
}

void UpdateStageScene()
{
    bool editor = SceneNumber == SceneStageEditor;
    RunFirstFrame(editor);
    if (!editor) RunStoryTalkStarter();
    if (CHAPTER_TIME > 0 && StageNumber != 9) RunChapterCard();
    // The actors start moving on the intro's second frame, after the first has placed them.
    if (G_TIME >= IntroFrames) RunPlayLogic(editor);
    else if (G_TIME >= 2) RunIntroLogic();
    RunStoryStep();
    RunTalkSkip();
    RunWindowSlide();
    if (BossIntroCounter > 0) RunBossIntro();
    if (!PauseMenuOpen) {
        RunZoomPulse();
        RunBossReactionLine();
        if (GuardBreakBanner > 0) GuardBreakBanner--;
    }
    CountStageTime();
    DrawGameScreen();
    // The leave path inside the drawing has already switched to the title.
    if (SceneNumber == SceneTitle) return;
    if (Stage9SequenceFlag) RunStage9Sequence();
    if (PauseMenuOpen) {
        RunPauseMenu();
        return;
    }
    RunCountdowns();
}
