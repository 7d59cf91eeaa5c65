// The three ways a stage ends (its clear, its boss's defeat, the player's defeat) and the clocks of
// the score attack and the boss rush.
#include "bosses/bosses.h"
#include "core/core.h"
#include "core/resources.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/stage_sequences.h"
#include "stage/story/story.h"

// ResultsHoldFrame is the clear-timer value held while the results show, GrabKnock the knock kind
// that stalls the defeat clock, and ScoreAttackEnd the score-attack clock value at which the run's
// result is taken.
enum { ResultsHoldFrame = 310, GrabKnock = 16, ScoreAttackEnd = -300 };

// The volume is the base scaled by remaining/length, so a base of 100 with 30 of 120 frames left
// gives 25; callers count remaining down to 0 for silence.
void FadeStageBgm(int remaining, int length)
{
    SetSoundVolume(BgmHandle, StageBgmBaseVolume() * remaining / length);
}

// Does nothing unless k_landf holds the player, so the end sequences can call it every frame; the
// player returns to standing or to the air by jumpf.
void ReleaseHeldPlayer()
{
    if (!Player.k_landf) return;
    Player.k_landf = 0;
    Player.forcedCrouch = 0;
    Player.time = 0;
    Player.state = Player.jumpf == 0 ? PlayerStateStand : PlayerStateAir;
    Player.action = Player.jumpf == 0 ? PlayerActionPSTD : PlayerActionPJMP;
}

void LeaveToMenuScene(int scene)
{
    SceneNumber = scene;
    InputRoutingMode = RoutingNormal;
    StageEventId = 0;
    EVENT_TIME = 0;
    G_TIME = 0;
    ClearEnemies(0);
    LoadSharedResources(ResourcesMenus);
}

// The timer counts up to ResultsHoldFrame and stops there; from any other value it keeps counting
// toward 720.
void RunStageClearSequence()
{
    if (StageClearTimer != ResultsHoldFrame) StageClearTimer++;
    int t = StageClearTimer;
    InputRoutingMode = RoutingHidden;
    RunJustStarted = 0;
    // The replay being played is marked finished, with no continues, early in the clear.
    if (t == 24 && ReplayMode == ReplayPlay) {
        ReplayContinues = 0;
        ReplayFinished = 1;
    }
    // Over frames 540..599 the music fades from 60/60 of its base down to 1/60; frame 570 gives
    // half.
    if (t >= 540 && t <= 599) {
        // The quietest setting keeps a whisper of the results music to the end.
        if (Config.bgmVolume == 1) SetSoundVolume(BgmHandle, 1);
        else FadeStageBgm(600 - t, 60);
    }
    // Each capture request falls one frame before a scene change: the results at 310, the next
    // stage at 720.
    if (t == 309 || t == 719) CaptureZoomRequest = 1;
    // The check on SceneStage lets the held frame 310 start the results only once.
    if (t == ResultsHoldFrame && SceneNumber == SceneStage) {
        SceneNumber = SceneStageResult;
        ResultFrame = 0;
        ResultPhase = 0;
    }
    if (t < 720) return;
    // Clearing stage 6 or later ends the story; otherwise the next stage starts fresh, in area 6
    // for stage 6 and area 0 for the rest.
    if (StageNumber >= 6) {
        LeaveToMenuScene(SceneEnding);
        return;
    }
    StageEventId = 0;
    EVENT_TIME = 0;
    G_TIME = 0;
    StageNumber++;
    AreaNumber = StageNumber == 6 ? 6 : 0;
    ClearEnemies(0);
    KeepSavedCredit = 0;
    StartStage(0);
}

// One stage's post-boss arena: the player's warp point, an optional talk actor, an optional boss
// attack and the camera's x.
struct ArenaSetUp {
    float warpX, warpFeetY;
    uint8_t actor;             // 0: none
    float actorX, actorY;
    int bossAttack;            // -1: none
    int cameraTargetX;         // -1: the arena's centre
};

// After the boss's defeat its arena is rebuilt for the post-boss talk, by stage 0..5.
static const ArenaSetUp ArenaSetUps[6] = {
    {420, 448, 0, 0, 0, -1, 200},                         // stage 0: the player alone
    {670, 415, EnemyTypeActorPlo, 560, 415, -1, 400},     // stage 1: Plo joins the talk
    {600, 415, EnemyTypeActorPlo, 500, 415, 10, 400},     // stage 2: Plo, and the boss's attack 10
    {640, 415, EnemyTypeActorGol, 560, 415, -1, 400},     // stage 3: Gol joins the talk
    {660, 512, EnemyTypeActorGol, 800, 470, -1, -1},      // stage 4: Gol, the camera on the arena
    {300, 512, 0, 0, 0, 11, -1},                          // stage 5: the boss's attack 11
};

// Indexed by StageNumber, so it needs 0..5. The warp comes first because it rereads the area and
// clears the old enemies before the boss is spawned into record 0.
static void RebuildBossArena()
{
    const ArenaSetUp& arena = ArenaSetUps[StageNumber];
    WarpToArea(AreaNumber, arena.warpX, arena.warpFeetY);
    SpawnStageBoss(0);
    if (arena.bossAttack >= 0) StartEnemyAttack(EnemyRecords[0], (uint8_t)arena.bossAttack);
    if (StageNumber == 5) EnemyRecords[0].param = 1;
    if (arena.actor) SpawnEnemy(arena.actor, 1, arena.actorX, arena.actorY, 0, 0, 1, 0);
    if (StageNumber == 4) Player.facing = 1;
    CameraMode = CameraFollowY;
    // With -1 the camera centres an 800-wide screen on the map: a map 1600 px wide gives 400.
    CameraTargetX = (float)(arena.cameraTargetX >= 0 ? arena.cameraTargetX : MapHalfWidth - 400);
}

// The sequence waits at frame 60 until the player stands, unless the player fell below the map.
static void WaitForLanding()
{
    // The sequence has just stepped to 61; putting it back to 60 holds it there each frame until
    // the player stands.
    if (BossDefeatTimer == 61 && Player.state != PlayerStateStand && Player.y <= (float)MapHeight)
        BossDefeatTimer = 60;
}

// The player lands, strikes at 100, the dissolve and music fade start at 210, and at 240 the arena
// is rebuilt and the scenario's part 3 talk begins.
static void RunStoryBossDefeat()
{
    WaitForLanding();
    int t = BossDefeatTimer;
    if (t == 100) StartPlayerAttack(Player, 28);
    if (t == 210) {
        HudNoticeTimer = 60;
        BgmFadeTimer = 90;
    }
    if (t < 240) return;
    // The player is restored before the arena rebuild so the talk starts from a standing,
    // full-life player; BossDefeatTimer 0 ends the sequence.
    Player.state = PlayerStateStand;
    Player.action = PlayerActionPSTD;
    Player.LIFE = 500;
    Player.facing = 0;
    Player.lowLife = 0;
    Player.reviveTime = 0;
    SpecialState.active = 0;
    BOSS_BATTLETIME = 0;
    RebuildBossArena();
    InputRoutingMode = RoutingTalk;
    ScenarioPart = 3;
    LoadScenario(3);
    StartMessage(0, 3);
    MessageWindowSlide = 12;
    ReadScenarioTokens(3);
    BossDefeatTimer = 0;
}

// Unlike the other endings this one does not wait for the player to land and goes straight to the
// ending at 240.
static void RunFinalBossDefeat()
{
    // The last boss falls in continuous slow motion and the ending opens under a long hit-stop.
    SlowMotion = 2;
    int t = BossDefeatTimer;
    if (t == 180) BgmFadeTimer = 90;
    if (t == 235) GlobalHitStop = 300;
    if (t == 240) LeaveToMenuScene(SceneEnding);
}

// Fireworks over the beaten boss: six phases a cycle of 24 frames, each a chance of 3 in 4.
static void LaunchFirework(int t)
{
    static const int PhaseFrames[6] = {1, 13, 8, 21, 5, 17};
    static const int PhaseY[6] = {75, 145, 75, 145, 75, 145};
    static const int PhaseX[6] = {175, 175, 330, 330, 485, 485};
    // Each frame matches at most one phase, so at most one firework starts a frame.
    for (int p = 0; p < 6; p++) {
        if (t % 24 != PhaseFrames[p]) continue;
        if (RandomInt(3) < 3) {
            int angle = RandomInt(255);
            int y = PhaseY[p] + RandomInt(70);
            int x = PhaseX[p] + RandomInt(140);
            SpawnFrontEffect(0, (float)x, (float)y, EffectStageGlow, 32, 0, angle);
        }
        return;
    }
}

// At 360 the stage's damage is added to the run's record and the next boss's stage starts in its
// arena, or the run's result follows after stage 5.
static void RunBossRushDefeat()
{
    WaitForLanding();
    int t = BossDefeatTimer;
    if (t == 100) StartPlayerAttack(Player, 28);
    if (t >= 144 && t <= 359) LaunchFirework(t);
    if (t == 359) CaptureZoomRequest = 1;
    if (t != 360) return;
    // Difficulty & 1 picks one of the record's two slots per difficulty.
    int d = Difficulty & 1;
    ExtraRunRecord.rushDamage[d] += DamageTaken;
    StageNumber++;
    ExtraRunRecord.rushStages[d] = (uint8_t)StageNumber;
    ExtraRunRecord.rushRow[d] = 0;
    if (StageNumber >= 6) {
        SceneNumber = SceneExtraRunResult;
        InputRoutingMode = RoutingNormal;
        LoadSharedResources(ResourcesMenus);
    } else {
        AreaNumber = StageBossArea[StageNumber];
        StageEventId = 0;
        EVENT_TIME = 0;
        ClearEnemies(0);
        StartStage(0);
    }
    G_TIME = 0;
    BossDefeatTimer = 0;
}

void RunBossDefeatSequence()
{
    // The timer steps before the branches, so each branch sees 1 on the first frame.
    BossDefeatTimer++;
    InputRoutingMode = RoutingBlocked;
    if (BossDefeatTimer == 60) LetterboxFlag = 1;
    ReleaseHeldPlayer();
    if (ExtraMode >= ExtraModeBossRush) RunBossRushDefeat();
    else if (StageNumber == 6) RunFinalBossDefeat();
    else if (StageNumber >= 0 && StageNumber <= 5) RunStoryBossDefeat();
}

// An index outside the row falls back to its first entry, so an empty row still yields a line.
static int RandomDefeatRowLine()
{
    int count = SituationLineCount[SituationDefeat];
    int index = RandomInt(count - 1);
    if (index < 0 || index >= SituationRowLength) index = 0;
    return SituationLineTable[SituationDefeat][index];
}

// The line depends on what defeated the player and, for cause 1, on stage 2; the random draws
// match the continue prompt's.
int ChooseDefeatLine(int defeatCause)
{
    switch (defeatCause) {
    case 1: return StageNumber == 2 ? RandomDefeatRowLine() : 57 + RandomInt(2);
    case 2: return BOSS_BATTLETIME > 0 ? 56 + RandomInt(1) : 57 + RandomInt(2);
    case 3: return 58 + RandomInt(1);
    default: return RandomDefeatRowLine();
    }
}

void RunPlayerDefeatSequence()
{
    // Only 1..119 runs: 0 means no defeat, and 120 means the sequence has ended.
    if (PlayerDefeatTimer <= 0 || PlayerDefeatTimer >= 120) return;
    // A grab holds the sequence for as long as it holds the player.
    if (Player.knockKind != GrabKnock) PlayerDefeatTimer++;
    int t = PlayerDefeatTimer;
    // At 120 the fade has reached 0 of 120, silence, just as the prompt opens.
    FadeStageBgm(120 - t, 120);
    if (t != 120) return;
    InputRoutingMode = RoutingNormal;
    if (ExtraMode >= ExtraModeBossRush) {
        LeaveToMenuScene(SceneExtraRunResult);
        return;
    }
    // The continue prompt opens for every mode but boss rush; only the story adds a talk line, and
    // none on stage 5 before its boss fight.
    PauseMenuOpen = 1;
    PausePageFrames = 0;
    PausePage = PauseContinuePrompt;
    PauseCursor = 0;
    if (ExtraMode != ExtraModeNone) return;
    ScenarioPart = ScenarioPartTalkLine;
    if (StageNumber == 5 && BOSS_BATTLETIME == 0) return;
    StartTalkLine(ChooseDefeatLine(Player.defeatCause));
}

// ENBU counts down, pausing during the boss's hit-stop, the spell gauge and slow motion; the named
// frames act only outside slow motion.
static void RunScoreAttackClock()
{
    EnemyRecord& boss = EnemyRecords[0];
    if (boss.hitStop == 0 && !GaugeSlots[GaugeSlotSpell].active && SlowMotionPhase == 0) ENBU--;
    int t = ENBU;
    // The zoom rises with the square of the frames past 800: t 850 gives 1.25.
    if (t >= 801 && t <= 899) ScreenZoom = 1.0 + (double)((t - 800) * (t - 800)) / 10000.0;
    if (SlowMotionPhase == 0) {
        switch (t) {
        case 899:
            ScreenZoom = 2.0;
            ZoomFocusMode = 4;
            StartPlayerAttack(Player, 41);
            Player.tmp1 = 3;
            StartEnemyAttack(boss, 11);
            boss.param = 0;
            break;
        case 800:
            ZoomFocusMode = 0;
            ScreenZoom = 1.0;
            break;
        case 720:
            Player.state = PlayerStateStand;
            Player.action = PlayerActionPSTD;
            Player.time = 0;
            boss.state = EnemyStateGround;
            boss.action = 2;
            boss.E_TIME = 0;
            break;
        case 600:
            InputRoutingMode = RoutingNormal;
            CameraMode = CameraFollow;
            break;
        case 0:
            InputRoutingMode = RoutingBlocked;
            LetterboxFlag = 1;
            break;
        default: break;
        }
    }
    // From 0 on the boss flashes and the player is freed; from -120 a standing player strikes.
    if (t <= 0) {
        boss.guardFlash = 2;
        ReleaseHeldPlayer();
        if (t <= -120 && Player.state == PlayerStateStand) StartPlayerAttack(Player, 28);
    }
    // Below -180 the music fades over 120 frames: -240 gives half, -300 silence.
    if (t < -180) FadeStageBgm(t + 300, 120);
    if (SlowMotionPhase != 0) return;
    if (t == -299) CaptureZoomRequest = 1;
    if (t == ScoreAttackEnd) {
        ExtraRunRecord.scoreAttackScore = (uint32_t)EDAMAGE_SUM;
        SceneNumber = SceneExtraResult;
        G_TIME = 0;
        InputRoutingMode = RoutingNormal;
        LoadSharedResources(ResourcesMenus);
    }
}

void RunExtraModeClocks()
{
    // Boss-rush time counts only while the boss phase gauge is up and no slow motion runs, in the
    // difficulty's slot.
    if (ExtraMode == ExtraModeScoreAttack) RunScoreAttackClock();
    else if (ExtraMode >= ExtraModeBossRush && GaugeSlots[GaugeSlotBossPhase].active && SlowMotionPhase == 0)
        ExtraRunRecord.rushTime[Difficulty & 1]++;
}
