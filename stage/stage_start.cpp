// Stage start and restart, the stage's first logic frame, and the pause switch.
#include <cstring>
#include "bosses/bosses.h"
#include "core/core.h"
#include "core/resources.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"

enum { ChapterCardFrames = 300, StartingGauge = 500, FullGauge = 4500, FullLife = 500, NoEnemy = 999 };

struct StartPosition {
    int stage, area;
    float x, feetY;
};

// Where the player stands at a start, by stage and area; every other pair starts at (128, 250).
// A start outside a stage's opening area is a retry from the continue prompt, which keeps the
// area the player fell in, so each row puts the player where that area is entered in play.
static const StartPosition StartPositions[] = {
    {1, 3, 128, 820},     // stage 1's area 3: on its low floor
    {3, 1, 820, 120},     // stage 3's area 1: on the ledge under the hole the first fall drops through
    {3, 2, 350, 60},      // stage 3's area 2: on the ledge under the second fall's hole
    {3, 3, 128, 820},     // stage 3's area 3: the magma room the elevator ride ends in
    {4, 0, 128, 500},     // stage 4's area 0: the first room past the talk room, on its floor
    {4, 1, 128, 3050},    // stage 4's area 1: the foot of the tall climb
    {4, 2, 6600, 1200},   // stage 4's area 2: where the lift of area 4 sets the player down
    {4, 3, 112, 416},     // stage 4's area 3: where the lift of area 2 sets the player down
    {5, 0, 32, 416},      // stage 5 opens at the left edge of its first room, the camera held across it
    {6, 6, 300, 512},     // stage 6 is the final arena: left of the last boss
};

static void ReadOpeningMusicAhead();

static void PlacePlayerFeet(float x, float feetY)
{
    Player.x = x;
    Player.y = feetY - PlayerFeetOffset;
}

void StartStage(uint8_t restart)
{
    ApplyUnlockImplications();
    // Atomic: a failed save is logged by the writer and leaves the old file whole; play goes on.
    (void)SaveDataFile(DataPlay);
    SceneNumber = SceneStage;
    RealFrameCount = 0;
    G_TIME = 0;
    BOSS_BATTLETIME = 0;
    if (restart == 0) {
        if (!NoDamageMode) CHAPTER_TIME = ChapterCardFrames;
        // Stages 1 to 4 open in their talk room.
        if (StageNumber >= 1 && StageNumber <= 4 && AreaNumber == 0) AreaNumber = 5;
        if (SkillGauge == 0) SkillGauge = StartingGauge;
        SkillGaugeLastFrame = 0;
        if (NoDamageMode) SkillGauge = FullGauge;
        DashCount = 0;
        GrazeCount = 0;
        WindowHitCount = 0;
        memset(CollectibleFlags, 0, sizeof CollectibleFlags);
        StageTime = 0;
        StageContinues = 0;
        DamageTaken = 0;
        memset(ActionUseCounts, 0, sizeof ActionUseCounts);
    } else {
        CHAPTER_TIME = 0;
    }
    InputRoutingMode = RoutingBlocked;
    ReadOpeningMusicAhead();
    LoadSharedResources(ResourcesStage);
    ReplayContinues = 1;
    ReplayFinished = 0;
    BeginReplay();
}

static void ResetPlayer()
{
    float x = 128, feetY = 250;
    for (const StartPosition& p : StartPositions)
        if (p.stage == StageNumber && p.area == AreaNumber) x = p.x, feetY = p.feetY;
    PlacePlayerFeet(x, feetY);
    Player.LIFE = FullLife;
    Player.dx = Player.dy = 0;
    Player.state = PlayerStateStand;
    Player.action = PlayerActionPSTD;
    Player.frame = 0;
    Player.time = Player.tmp1 = Player.tmp2 = 0;
    Player.facing = 0;
    Player.skill = EquippedSkills[Player.slot & 3];
    Player.stunTotal = 0;
    Player.stun = 0;
    Player.escape = 0;
    Player.markTime = 0;
    Player.markShowTime = 0;
    Player.markUsed = 0;
    Player.k_landf = 0;
    Player.land = 0;
    // The player is placed standing: an attempt that ended in the air (a fall, a quit mid-jump)
    // would otherwise start the next one a frame into its drop, and a replay of it would not
    // play back as it was recorded.
    Player.jumpf = 0;
    Player.forcedCrouch = 0;
    Player.flying = 0;
    Player.lowLife = 0;
    Player.reviveTime = 0;
    memset(Player.slotCooldown, 0, sizeof Player.slotCooldown);
    Player.switchBonusTime = 0;
    Player.switchBonusUsed = 0;
    Player.inWater = 0;
    // Nothing of the last attempt's moves, hits and scripts carries into the new one.
    Player.regenTime = 0;
    Player.guardAuraTime = 0;
    Player.hurtKnockTime = 0;
    Player.hexTime = 0;
    Player.ownerTag = 0;
    Player.bounced = 0;
    Player.skillCooldown = 0;
    Player.moveQueued = 0;
    Player.hidden = 0;
    Player.crouching = 0;
    Player.skillStance = 0;
    Player.hitBurstDone = 0;
    Player.airDashCount = 0;
    Player.chargeCount = 0;
    Player.noTerrain = 0;
    Player.targetTouch = 0;
    Player.nearSwitch = 0;
    Player.switchPromptTime = 0;
    // Every stage starts with gate group 0 selected.
    Player.gateGroup = Player.previousGateGroup = 0;
    Player.lockOnBlocked = 0;
}

static void ResetRunState()
{
    if (SkillGauge < StartingGauge) SkillGauge = StartingGauge;
    SkillGaugeLastFrame = SkillGauge;
    PlayerMeter = 400;
    MeterSpendMark = 0;
    PlayerMeterMax = 4;
    LockedEnemy = NoEnemy;
    RecoveryGraceTime = 0;
    EDAMAGE_SUM = 0;
    SpecialStateStarts = 0;
    GaugeFlashTimer = 0;
    ComboDamageScale = 1.0f;
    ComboDamage = ComboHits = 0;
    ComboDamageShown = ComboHitsShown = ComboHitShowTime = ComboResultShowTime = 0;
    water = 0;
    WaterShift = 0;
    HintPending = 0;
    TutorialRequest = 0;
    HintFollowUpDone = 0;
    memset(HintShownFlags, 0, sizeof HintShownFlags);
    CurseHintShown = 0;
    CameraMode = CameraFollow;
    ScreenZoom = 1.0;
    ZoomFocusMode = 0;
    ZoomPulseCounter = 0;
    PhaseTimeFreeze = 0;
    TalkSkipTimer = 0;
    // A line the last stage left running must not turn the pages of this stage's opening talk
    // before it has begun.
    AutoAdvanceTimer = 0;
    ScriptWait = 0;
    memset(AutoMove_R, 0, sizeof AutoMove_R);
    MessageWindowSlide = 0;
    LetterboxFlag = 1;
    LetterboxHeight = 24;
    RetryFading = 0;
    LeaveStageRequest = 0;
    ArenaWidened = 0;
    InputRoutingMode = RoutingBlocked;
    ScenarioPart = 0;
    HeldFrameCounter* counters[] = {&HeldDown,    &HeldUp,      &HeldLeft,    &HeldRight,
                                    &HeldButton0, &HeldButton1, &HeldButton2, &HeldButton3,
                                    &HeldButton4, &HeldButton5, &HeldButton6};
    for (HeldFrameCounter* counter : counters) counter->slot[1] = 0;
}

static void ResetStageTimers()
{
    BossIntroCounter = 0;
    PerfectPhaseCount = 0;
    StageClearTimer = 0;
    BossDefeatTimer = 0;
    PlayerDefeatTimer = 0;
    ScreenShakeCounter = 0;
    GlobalHitStop = 0;
    StageEventId = 0;
    EVENT_TIME = 0;
    HudNoticeTimer = 0;
    ScreenFlashFrames = 0;
    ScreenFlashLength = 0;
    ZoomBlurStrength = 0;
    GuardBreakWindow = 0;
    GuardBreakWindowLength = 0;
    GuardBreakBanner = 0;
    GuardBreakHintShown = 0;
    BossTalkTimer = 0;
    MosaicTimer = 0;
    MosaicHold = 0;
    BgmFadeTimer = 0;
}

static int SpawnActor(uint8_t type, float x, float y, int registrySlot)
{
    return SpawnEnemy(type, 1, x, y, 0, 0, registrySlot, 0);
}

static void HoldCamera(float x, float y)
{
    CameraMode = CameraHold;
    CameraX = CameraTargetX = x;
    CameraY = CameraTargetY = y;
}

// The boss arena's opening of the extra modes: practice and score attack face the boss at once.
static void PlaceExtraModeArena()
{
    EnemyRecord& boss = EnemyRecords[0];
    float playerX = (float)(MapHalfWidth - 100), bossX = (float)(MapHalfWidth + 100);
    if (ExtraMode == ExtraModeBossPractice) {
        boss.airborne = 0;
        boss.E_X = bossX;
        boss.E_Y = 448;
        PlacePlayerFeet(playerX, 448);
    } else if (ExtraMode == ExtraModeScoreAttack) {
        EnterBoss(boss, 0);
        boss.E_AMOR = 1;
        boss.airborne = 0;
        boss.E_X = bossX;
        boss.E_Y = 512;
        PlacePlayerFeet(playerX, 512);
        CameraMode = CameraFollowY;
        CameraX = CameraTargetX = (float)(MapHalfWidth - 400);
    }
}

static void PlaceTalkRoomActors()
{
    switch (StageNumber) {
    case 1:
        SpawnActor(EnemyTypeActorPlo, 384, 300, 1);
        Player.x = 245;
        break;
    case 2: {
        PlacePlayerFeet(808, 416);
        int actor = SpawnActor(EnemyTypeActorPlo, 676, 448, 1);
        if (actor >= 0 && actor < EnemyRecordCount) {
            // The actor is already mid-attack when the room opens.
            EnemyRecord& e = EnemyRecords[actor];
            e.state = EnemyStateAttack;
            e.action = 6;
            e.frame = 0;
            e.param = 1;
            e.E_TIME = 64;
        }
        HoldCamera(400, 128);
        break;
    }
    case 3:
        PlacePlayerFeet(320, 352);
        Player.state = PlayerStateKnockedDown;
        Player.tmp1 = PlayerKeepLying;
        break;
    case 4:
        PlacePlayerFeet(60, 384);
        SpawnActor(EnemyTypeActorGol, 120, 280, 1);
        HoldCamera(192, 32);
        break;
    default: break;
    }
}

static void PlaceStageSixArena()
{
    if (CHAPTER_TIME > 0) {
        SpawnStageBoss(0);
        SpawnActor(EnemyTypeActorDax, 760, 502, 1);
        SpawnActor(EnemyTypeActorKav, 32, 502, 2);
        CameraMode = CameraFollowY;
        CameraX = CameraTargetX = (float)(MapHalfWidth - 400);
        return;
    }
    // A retry goes straight back to the final form, the player in flight and marked on it.
    SpawnStageBoss(9);
    Player.flying = 1;
    BOSS_BATTLETIME = 1;
    Player.markTime = 1;
    Player.markedEnemy = 0;
    Player.markUsed = 0;
    StartSpecialState(EnemyRecords[0], SpecialKindFinalBattle);
}

static bool InBossArena()
{
    return StageNumber >= 0 && StageNumber <= 9 && AreaNumber == StageBossArea[StageNumber];
}

// The piece the stage's first frames start, read while the stage's pictures load: without a
// chapter card the first frame starts it (the boss's own on a retry in the boss arena), under the
// card the tenth does. The prologue starts a piece of its own much later.
static void ReadOpeningMusicAhead()
{
    if (StageNumber < 0 || StageNumber > 6) return;
    bool bossMusic = CHAPTER_TIME == 0 && InBossArena() && ExtraMode != ExtraModeBossPractice && StageNumber != 6;
    ReadStageBgmAhead(StageNumber, bossMusic ? 2 : 1);
}

static void PlaceBossesAndActors()
{
    if (StageNumber == 9) {
        HoldCamera(300, 40);
        ZoomFocusMode = 6;
        ZoomFocusTargetX = 700;
        ZoomFocusTargetY = 100;
        ScreenZoom = 2.0;
        ScenarioPart = 1;
        Stage9SequenceFlag = 1;
        SpawnStageBoss(0);
        EnemyRecords[1].E_X = 792;
        EnemyRecords[1].E_Y = 416;
        EnemyRegistry[1] = 1;
    } else if (InBossArena()) {
        SpawnStageBoss(0);
        ScenarioPart = 2;
        PlaceExtraModeArena();
    } else {
        ScenarioPart = 1;
    }
    if (StageNumber >= 1 && StageNumber <= 4 && AreaNumber == 5) PlaceTalkRoomActors();
    if (StageNumber == 0 && AreaNumber == 0 && CHAPTER_TIME > 0) {
        Player.y = 544 - PlayerFeetOffset;
        Player.state = PlayerStateKnockedDown;
        Player.tmp1 = PlayerKeepLying;
    }
    if (StageNumber == 5 && AreaNumber == 0) {
        CameraMode = CameraFollowY;
        CameraX = CameraTargetX = 100;
    }
    if (StageNumber == 6 && AreaNumber == 6) PlaceStageSixArena();
}

void ResetStageState()
{
    memset(EnemyRecords, 0, sizeof EnemyRecords);
    memset(ShotArray, 0, sizeof ShotArray);
    memset(PickupOrbTable, 0, sizeof PickupOrbTable);
    ClearEffectRecords();
    memset(AmbientEffects, 0, sizeof AmbientEffects);
    memset(ScreenEffects, 0, sizeof ScreenEffects);
    memset(&SpecialState, 0, sizeof SpecialState);
    memset(GaugeSlots, 0, sizeof GaugeSlots);
    ResetPlayer();
    ResetRunState();
    ResetStageTimers();
}

void InitStageOnStart()
{
    ResetStageState();
    BOSS_BATTLETIME = InBossArena() && StageNumber != 9 ? 1 : 0;
    ReadAreaFile();
    ReadEnemyPlacementFile();
    ReadGimmickPlacementFile();
    BuildAreaGimmicks(AreaNumber);
    // The story actors of the last stage are gone with its records.
    EnemyRegistry[1] = EnemyRegistry[2] = -1;
    PlaceBossesAndActors();
    LoadScenario(ScenarioPart);
    // No opening talk after a continue; the pre-boss talk waits for its stage event.
    if (StageContinues > 0 || ScenarioPart == 2) ScenarioPart = 0;
}

void SetPauseState(int mode)
{
    PausePageFrames = 0;
    if (mode == 0) {
        PauseMenuOpen = 1;
        PausePage = PauseMain;
        PauseCursor = 0;
        PauseSubPage = 0;
        PauseListItem = 0;
        CaptureZoomRequest = 1;
        // Pausing while a hint's banner runs opens the hint's tutorial page.
        if (HintPending && HintNumber < HintCount && HintTutorialTable[HintNumber].enabled)
            RequestHintCutIn(1, HintNumber);
        PlaySoundEffect(SoundEnter);
    } else if (mode == 2) {
        PauseMenuOpen = 1;
        PausePage = PauseContinuePrompt;
        PauseCursor = 0;
    } else {
        PauseMenuOpen = 0;
        // Leaving the menu with the skill ready opens the short damage window of a rested slot.
        if (StageNumber > 0 && Player.slotCooldown[Player.slot & 3] == 0) {
            Player.switchBonusTime = 192;
            Player.switchBonusUsed = 0;
        } else {
            Player.switchBonusTime = 0;
        }
    }
}
