// The 375 frames of the boss intro and the battle they start.
#include <cstring>
#include "enemies/enemy_shots.h"
#include "render/effects/effects.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int IntroFrames = 375;

struct IntroMoments {
    int sound = 0;      // the call that started the intro's sound effect
    int flash = 0;      // the call that started the 16-frame flash
    int music = 0;      // the call that started the boss music
};

struct BattleStartTest : BossFightTest {
    // Calls the intro step `calls` times from its first frame, noting on which call each of its
    // moments came.
    IntroMoments RunIntro(int calls)
    {
        IntroMoments seen;
        BossIntroCounter = 1;
        BgmHandle = -1;
        TestTraceSounds(1);
        TestClearSoundTrace();
        for (int c = 1; c <= calls; c++) {
            ScreenFlashFrames = ScreenFlashLength = 0;
            int music = BgmHandle;
            RunBossIntro();
            if (!seen.sound && SoundStarted(SoundEffectHandles[SoundBoss])) seen.sound = c;
            if (!seen.flash && ScreenFlashFrames == 16 && ScreenFlashLength == 16) seen.flash = c;
            if (!seen.music && BgmHandle != music) seen.music = c;
        }
        return seen;
    }
    // Shots of both owners left live mid-flight when the intro ends.
    static void FillShots()
    {
        for (ShotRecord& shot : ShotArray) shot.active = 1;
    }
};

struct IntroCase {
    int stage;
    int musicCall;   // 0: the stage's own music starts later
};

TEST_F(BattleStartTest, SoundFlashAndMusicComeOnTheirFrames)
{
    const IntroCase cases[] = {{0, 60}, {3, 60}, {6, 0}};
    for (const IntroCase& c : cases) {
        EnterBossArena(c.stage);
        IntroMoments seen = RunIntro(IntroFrames - 1);
        EXPECT_EQ(seen.sound, 1) << c.stage;
        EXPECT_EQ(seen.flash, 30) << c.stage;
        EXPECT_EQ(seen.music, c.musicCall) << c.stage;
        EXPECT_EQ(BossIntroCounter, IntroFrames) << c.stage;
    }
}

TEST_F(BattleStartTest, TheLastFrameStartsTheBattle)
{
    EnterBossArena(0);
    BOSS_BATTLETIME = 0;
    PerfectPhaseCount = 2;
    CameraMode = CameraFollowY;
    InputRoutingMode = RoutingBlocked;
    LetterboxFlag = 1;
    LockedEnemy = NoLockedEnemy;
    Player.state = PlayerStateAttack;
    Player.action = 12;
    EnemyRecord& boss = Boss();
    boss.param = 7;
    boss.subPattern = 3;
    boss.hidden = 1;
    boss.airborne = 0;
    boss.state = EnemyStateSpawned;
    RunIntro(IntroFrames - 1);
    EXPECT_EQ(BOSS_BATTLETIME, 0) << "the battle starts only on the last frame";
    FillShots();
    RunBossIntro();
    EXPECT_EQ(CameraMode, CameraFollow);
    EXPECT_EQ(ZoomBlurMode, 2);
    EXPECT_EQ(ZoomBlurStrength, 32);
    EXPECT_EQ(ZoomBlurDuration, 32);
    EXPECT_EQ(ZoomFocusMode, 1);
    EXPECT_EQ(ZoomFocusEnemy, 0) << "with nothing locked the zoom centres on the boss";
    EXPECT_EQ(InputRoutingMode, RoutingNormal);
    EXPECT_EQ(Player.state, PlayerStateStand);
    EXPECT_EQ(Player.action, 0);
    EXPECT_EQ(LetterboxFlag, 0);
    EXPECT_EQ(BOSS_BATTLETIME, 1);
    EXPECT_EQ(BossIntroCounter, 0);
    EXPECT_EQ(PerfectPhaseCount, 0);
    EXPECT_EQ(boss.param, 0);
    EXPECT_EQ(boss.subPattern, 0);
    EXPECT_EQ(boss.hidden, 0);
    EXPECT_EQ(boss.state, EnemyStateGround);
    for (int i = 0; i < ShotCapacity; i++) ASSERT_EQ(ShotArray[i].active, 0) << "shot " << i;
    EXPECT_EQ(Player.flying, 0) << "flight belongs to the final stage";
}

TEST_F(BattleStartTest, AnAirborneBossStartsInTheAirAndTheZoomTakesTheLockedEnemy)
{
    EnterBossArena(2);
    LockedEnemy = 5;
    Boss().airborne = 1;
    BossIntroCounter = IntroFrames;
    RunBossIntro();
    EXPECT_EQ(Boss().state, EnemyStateAir);
    EXPECT_EQ(ZoomFocusEnemy, 5);
}

TEST_F(BattleStartTest, TheFinalStageFightsInFlightOnTheMarkedBoss)
{
    EnterBossArena(6);
    ASSERT_EQ(Boss().typeId, EnemyTypeBossFinal);
    ASSERT_GT(CurrentLineCount(), 0);
    CurrentArea()->lines[0].X2 = 640;
    Player.flying = 0;
    Player.markTime = 0;
    Player.markedEnemy = 999;
    Player.markUsed = 1;
    SlowMotion = 0;
    SpecialState.active = 0;
    BossIntroCounter = IntroFrames;
    RunBossIntro();
    EXPECT_EQ(Player.flying, 1);
    EXPECT_EQ(CurrentArea()->lines[0].X2, 0);
    EXPECT_EQ(Player.markTime, 1);
    EXPECT_EQ(Player.markedEnemy, 0);
    EXPECT_EQ(Player.markUsed, 0);
    EXPECT_EQ(SpecialState.active, 1);
    EXPECT_EQ(SpecialState.type, SpecialKindFinalBattle);
    EXPECT_EQ(ScreenFlashFrames, 96);
    EXPECT_EQ(ScreenFlashLength, 96);
    EXPECT_EQ(SlowMotion, 64);
}

// Frames, not ticks: slow motion does not stretch the intro.
TEST_F(BattleStartTest, TheCounterCountsFramesInSlowMotionToo)
{
    EnterBossArena(0);
    BossIntroCounter = 1;
    SlowMotion = 400;
    RunFrames(40);
    EXPECT_EQ(BossIntroCounter, 41);
}

// While the intro runs the stage stands still: the main loop moves no boss, player, shot or effect
// and enters no phase row, even with the battle clock already running; the frame of call 375
// starts the battle and ends the intro within it.
TEST_F(BattleStartTest, TheStageStandsStillWhileTheIntroRuns)
{
    constexpr int Settle = 50;
    EnterBossArena(0);
    RunFrames(Settle);
    BOSS_BATTLETIME = 1;
    PhaseSlot() = {};
    Boss().phaseActive = 1;
    ShotRecord& shot = ShotArray[EnemyShotFirst];
    shot = {};
    shot.active = ActiveHitting;
    shot.x = Player.x + 200;
    shot.y = Player.y - 40;
    shot.vx = -2;
    SpawnFrontEffect(0, Player.x, Player.y - 80, EffectEventFlash, 600, 0, 0);
    BossIntroCounter = 1;
    for (int c = 1; c < IntroFrames; c++) {
        EnemyRecord boss = Boss();
        PlayerRecord player = Player;
        static ShotRecord shots[ShotCapacity];
        static EffectRecord effects[EffectCapacity];
        memcpy(shots, ShotArray, sizeof shots);
        memcpy(effects, Effects, sizeof effects);
        RunMainLoopFrame();
        ASSERT_EQ(BossIntroCounter, c + 1);
        ASSERT_EQ(memcmp(&boss, &Boss(), sizeof boss), 0) << "call " << c;
        ASSERT_EQ(memcmp(&player, &Player, sizeof player), 0) << "call " << c;
        ASSERT_EQ(memcmp(shots, ShotArray, sizeof shots), 0) << "call " << c;
        ASSERT_EQ(memcmp(effects, Effects, sizeof effects), 0) << "call " << c;
        ASSERT_FALSE(PhaseSlot().active) << "call " << c;
    }
    RunMainLoopFrame();
    EXPECT_EQ(BossIntroCounter, 0);
    EXPECT_LE(BOSS_BATTLETIME, 2) << "the start set the clock, counted on through the intro, back to 1";
    EXPECT_EQ(Boss().state, EnemyStateGround);
    EXPECT_EQ(shot.active, 0);
}

}  // namespace
