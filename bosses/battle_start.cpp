// The 375 frames between the pre-boss talk and the battle. They count frames, not ticks, so
// slow motion does not stretch the intro; its picture is drawn by DrawBossIntro.
#include "bosses/bosses.h"
#include "core/run_state.h"
#include "render/render.h"
#include "stage/stage.h"

enum : int32_t {
    IntroSoundFrame = 1,
    IntroFlashFrame = 30,
    IntroFlashLength = 16,
    IntroMusicFrame = 60,
    IntroLastFrame = 375,
    BattleZoomBlur = 32,        // strength and duration of the blur that opens the battle
    FinalFlashLength = 96,
    FinalSlowMotion = 64,
    BossMusicPart = 2,
};

constexpr int FinalStage = 6;   // its music starts with the final form's own rows

// The final battle is fought in flight, with the boss marked: striking it keeps the final
// battle's special state going. The arena's floor line opens so nothing stands on it.
static void StartFinalBattle(EnemyRecord& boss)
{
    Player.flying = 1;
    if (CurrentLineCount() > 0) CurrentArea()->lines[0].X2 = 0;
    Player.markTime = 1;
    Player.markedEnemy = 0;
    Player.markUsed = 0;
    StartSpecialState(boss, SpecialKindFinalBattle);
    ScreenFlashFrames = ScreenFlashLength = FinalFlashLength;
    SlowMotion = FinalSlowMotion;
}

static void StartBattle()
{
    CameraMode = CameraFollow;
    StartZoomBlur(2, BattleZoomBlur, BattleZoomBlur, 0, 0);
    ZoomFocusMode = 1;
    ZoomFocusEnemy = LockedEnemy == NoLockedEnemy ? 0 : LockedEnemy;
    InputRoutingMode = RoutingNormal;
    Player.state = PlayerStateStand;
    Player.action = 0;
    LetterboxFlag = 0;
    BOSS_BATTLETIME = 1;
    BossIntroCounter = 0;
    PerfectPhaseCount = 0;
    EnemyRecord& boss = EnemyRecords[0];
    boss.param = 0;
    boss.subPattern = 0;
    boss.hidden = 0;
    boss.state = boss.airborne ? EnemyStateAir : EnemyStateGround;
    ClearAllShots();
    if (StageNumber == FinalStage) StartFinalBattle(boss);
}

void RunBossIntro()
{
    int32_t c = BossIntroCounter;
    if (c == IntroSoundFrame) PlaySoundEffect(SoundBoss);
    if (c == IntroFlashFrame) ScreenFlashFrames = ScreenFlashLength = IntroFlashLength;
    if (c == IntroMusicFrame && StageNumber != FinalStage) PlayStageBgm(StageNumber, BossMusicPart);
    BossIntroCounter = c + 1;
    if (c == IntroLastFrame) StartBattle();
}
