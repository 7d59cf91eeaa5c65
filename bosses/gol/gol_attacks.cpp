// The stage-2 boss's attacks of its first rows, stepped by frame and tick of the running action:
// the phase change, the homing orbs, the dive, the lunge, the fan rings, the reappearance after a
// flight, the talk pose and the story pose.
#include "bosses/gol/gol.h"
#include "player/move_effects.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"

// The tick on which the one-off events of a frame fire throughout these attacks.
constexpr int32_t FirstTick = 1;
constexpr float SoftBrake = 0.95f;

// Only true on calls where IsTick holds, and only at one exact tick of one frame, so an event tied
// to it fires once per pass through that frame.
bool GolAt(const EnemyRecord& boss, int frame, int32_t tick)
{
    return IsTick() && boss.frame == frame && boss.E_TIME == tick;
}

constexpr float DustAbove = 28.0f;
constexpr int DustLife = 64;

void GolDust(const EnemyRecord& boss, int sound)
{
    // The position is cut to whole pixels before it goes back to float; the aura sits 28 px above
    // the boss and lasts 64.
    SpawnBackEffect(0, (float)(int)boss.E_X, (float)(int)(boss.E_Y - DustAbove), EffectBossAura, DustLife, 0, 0);
    PlaySoundEffect(sound);
}

// The change scales with BossQuarterSteps(), so the rate is given per quarter step: 0.02 with four
// quarter steps adds 0.08.
void GolAccelerate(float& v, float rate)
{
    v += rate * BossQuarterSteps();
}

// Velocities are scaled up before the cast to int so that small fractions keep their direction: a
// vx of 0.3 becomes 3,000,000.
constexpr float HeadingScale = 1.0e7f;

int GolHeadingOf(float vx, float vy)
{
    return AngleToPoint(0, 0, (int)(vx * HeadingScale), (int)(vy * HeadingScale));
}

// ---- Attack 0: the phase change -----------------------------------------------------------------

constexpr uint8_t EntryFrame = 17;
constexpr int32_t EntryTick = 5;
// In phase group 2 the phase change hands over to the charge from tick 2 of frame 29 on.
constexpr uint8_t ChargeChainFrame = 29;
constexpr int32_t ChargeChainFrom = 2;
constexpr uint8_t ChargeChainGroup = 2;

// Entering row 3 it goes straight on into the charge.
static void PhaseChange(EnemyRecord& boss)
{
    RunPhaseChangeAttack(boss, BossGolFrame, EntryFrame, EntryTick);
    // The test accepts any tick from 2 on rather than tick 2 alone.
    if (boss.phaseGroup == ChargeChainGroup && IsTick() && boss.frame == ChargeChainFrame &&
        boss.E_TIME >= ChargeChainFrom)
        StartEnemyAttack(boss, GolAttackCharge);
}

// ---- Attack 1: the homing orbs ------------------------------------------------------------------

constexpr int WindUpFrame = 5, WindUpHardEnd = 12;
constexpr int FirstPairFrame = 9, SecondPairFrame = 12;
// boss.param counts the orb bodies out; each FirePair adds two.
constexpr int16_t BodiesPerPair = 2;
constexpr int ShortMosaic = 24;
// Pattern numbers of the side ring: 100 to 119, or 100 to 139 on hard.
constexpr int SideRingFirst = 100, SideRingShots = 20, SideRingShotsHard = 40;
constexpr int RingEvery = 4, RingLastTick = 13;
constexpr uint8_t RingsGroup = 3;

static void FirePair(EnemyRecord& boss, int firstPattern)
{
    // The first pair fires patterns 2 and 3, the second 4 and 5.
    SpawnEnemyShot(boss, firstPattern, 0);
    SpawnEnemyShot(boss, firstPattern + 1, 0);
    // Counted whether or not the bodies found records: each body that goes lowers it again.
    boss.param = (int16_t)(boss.param + BodiesPerPair);
    MosaicTimer = ShortMosaic;
}

// Rings fired at ticks 1, 5, 9 and 13 of a frame, from the boss's own action or as if from another.
static bool RingTick(const EnemyRecord& boss, int frame)
{
    // Tick 17 fails the upper bound even though 17 % 4 == 1, so a frame gets four rings at most.
    return IsTick() && boss.frame == frame && boss.E_TIME >= FirstTick && boss.E_TIME <= RingLastTick &&
           boss.E_TIME % RingEvery == 1;
}

static int RingShots(int normal, int hard)
{
    // Only Difficulty 1 counts as hard; every other value gets the normal count.
    return Difficulty == 1 ? hard : normal;
}

static void HomingOrbs(EnemyRecord& boss)
{
    BrakeBoss(boss);
    if (GolAt(boss, 0, FirstTick)) GolDust(boss, SoundAct07);
    // On hard the wind-up is cut short: at frame 5, tick 12 it jumps to the start of frame 6.
    if (Difficulty == 1 && GolAt(boss, WindUpFrame, WindUpHardEnd)) {
        boss.frame = WindUpFrame + 1;
        boss.E_TIME = 0;
    }
    if (GolAt(boss, FirstPairFrame, FirstTick)) FirePair(boss, 2);
    if (GolAt(boss, SecondPairFrame, FirstTick)) FirePair(boss, 4);
    // The side rings come in phase group 3 or on hard, on the ring ticks of the second pair's
    // frame, fired with the fan action's patterns.
    if ((boss.phaseGroup == RingsGroup || Difficulty == 1) && RingTick(boss, SecondPairFrame)) {
        int shots = RingShots(SideRingShots, SideRingShotsHard);
        for (int p = 0; p < shots; p++) FireShotAsIf(boss, GolActionFan, SideRingFirst + p);
    }
}

// ---- Attack 2: the dive -------------------------------------------------------------------------

constexpr int AimFramesUntil = 2, FallFramesUntil = 3, StompFrame = 4;
constexpr float DiveFall = 0.02f;
constexpr float DiveFloorY = 390.0f;
constexpr int DiveShake = 16;
constexpr int RediveFrame = 7;
constexpr int32_t RediveTick = 24;
constexpr int RediveBefore = 300;
constexpr float RediveRise = -1.2f;

// It lands on a fixed height, not on the terrain: over a pit it stops there all the same.
static void DiveAttack(EnemyRecord& boss)
{
    // It turns to the player during frames 0 to 2 only; in frame 3 it keeps its facing while it
    // falls.
    if (boss.frame <= AimFramesUntil) FaceThePlayer(boss);
    if (boss.frame <= FallFramesUntil) {
        // The gap to the player is spread over frame*40+20: 20 at frame 0, 140 at frame 3, so it
        // chases more gently as it falls; a gap of 240 at frame 1 gives 4.
        boss.E_DX = (Player.x - boss.E_X) / (float)(boss.frame * 40 + 20);
        GolAccelerate(boss.E_DY, DiveFall);
        // Only while falling, and only when the next step would reach the floor: it is placed on y
        // 390 rather than passing it.
        if (boss.E_DY > 0 && boss.E_Y + boss.E_DY >= DiveFloorY) {
            boss.E_Y = DiveFloorY;
            // Frame 4 is past FallFramesUntil, so from here the else branch holds it still.
            boss.frame = StompFrame;
            boss.E_TIME = 0;
            boss.E_DX = boss.E_DY = 0;
            RaiseShake(DiveShake);
        }
    } else {
        boss.E_DX = boss.E_DY = 0;
    }
    // On hard it dives a second time, while the row's loop is young.
    if (Difficulty == 1 && GolAt(boss, RediveFrame, RediveTick) && BossLoopTime() < RediveBefore) {
        // Back to frame 0, moved up by the rise at once, so the next step starts above the floor
        // with E_DY negative, and the landing test waits until the fall turns positive again.
        boss.frame = 0;
        boss.E_TIME = 0;
        boss.E_DY = RediveRise;
        boss.E_Y += RediveRise;
    }
}

// ---- Attack 3: the lunge ------------------------------------------------------------------------

constexpr float LungeDamping = 0.97f;
constexpr int16_t LungeFlash = 12;
constexpr float BackOff = 4.0f, LungeSpeed = 5.5f;
constexpr int LungeFrame = 5;
constexpr float LungeAimTicks = 60.0f, LungeAimTicksHard = 20.0f;

static void LungeAttack(EnemyRecord& boss)
{
    DampBoss(boss, LungeDamping);
    // At the start it flashes and steps back against its facing.
    if (GolAt(boss, 0, FirstTick)) {
        boss.guardFlash = LungeFlash;
        boss.E_DX = BossForward(boss, -BackOff);
    }
    if (GolAt(boss, LungeFrame, FirstTick)) {
        boss.E_DX = BossForward(boss, LungeSpeed);
        // The gap to the player's height is divided by 60, or 20 on hard: a gap of 120 gives 2, or
        // 6 on hard.
        boss.E_DY = (Player.y - boss.E_Y) / (Difficulty == 1 ? LungeAimTicksHard : LungeAimTicks);
    }
}

// ---- Attack 4: the fan rings --------------------------------------------------------------------

constexpr int PauseFrame = 5;
constexpr int32_t PauseHardSkipTo = 36;
constexpr int FanFirstFrame = 10, FanLastFrame = 12;
constexpr int FanShots = 20, FanShotsHard = 40;

static void FanRings(EnemyRecord& boss)
{
    BrakeBoss(boss);
    if (GolAt(boss, 0, FirstTick)) GolDust(boss, SoundAct07);
    // On hard the pause in frame 5 is skipped: its clock jumps from tick 1 to tick 36.
    if (Difficulty == 1 && GolAt(boss, PauseFrame, FirstTick)) boss.E_TIME = PauseHardSkipTo;
    // Frames 10, 11 and 12 each fire at their ring ticks, so up to twelve rings come in all, with
    // the boss's own patterns 0 upward.
    for (int frame = FanFirstFrame; frame <= FanLastFrame; frame++) {
        if (!RingTick(boss, frame)) continue;
        int shots = RingShots(FanShots, FanShotsHard);
        for (int p = 0; p < shots; p++) SpawnEnemyShot(boss, p, 0);
    }
}

// ---- Attack 6: the reappearance -----------------------------------------------------------------

static void Reappear(EnemyRecord& boss)
{
    boss.guardFlash = -2;
    DampBoss(boss, SoftBrake);
    // Undoes the hidden flag and the terrain timer that the flight's take-off sets.
    boss.hidden = 0;
    boss.noTerrainTimer = 0;
}

// ---- Attack 7: the talk pose --------------------------------------------------------------------

constexpr int SecondWaveFrame = 5, TalkFrame = 10;
constexpr int32_t TalkTick = 60;
constexpr float WaveAbove = 80.0f, SecondWaveAbove = 108.0f, WaveSpeed = 4.0f;
constexpr int WaveLife = 108;
constexpr int PoseTalk = 33, PoseTalkFlag = 3;

// Two bouncing glows thrown apart, one each way.
static void ThrowWavePair(float x, float y, int drawAngle)
{
    SpawnMovingBackEffect(0, x, y, WaveSpeed, EffectGolBouncer, WaveLife, 1, 0, drawAngle);
    SpawnMovingBackEffect(HalfDegreeTurn / 2, x, y, WaveSpeed, EffectGolBouncer, WaveLife, 1, 1, drawAngle);
}

static void TalkPoseAttack(EnemyRecord& boss)
{
    BrakeBoss(boss);
    if (GolAt(boss, 0, FirstTick)) {
        GolDust(boss, SoundAct07);
        ThrowWavePair(boss.E_X, boss.E_Y - WaveAbove, 1);
    }
    // The second pair starts 28 px higher than the first and is drawn with angle 0.
    if (GolAt(boss, SecondWaveFrame, FirstTick)) ThrowWavePair(boss.E_X, boss.E_Y - SecondWaveAbove, 0);
    // The line is spoken at tick 60 of frame 10.
    if (GolAt(boss, TalkFrame, TalkTick)) BossTalkLine(PoseTalk, PoseTalkFlag);
}

// ---- Attack 10: the story pose ------------------------------------------------------------------

enum : int16_t { StoryHold = 0, StoryDrop = 1 };
constexpr float DropFall = 0.03f;
constexpr int32_t DropTicks = 48;
constexpr float StoryBrake = 0.97f;

static void StoryPoseAttack(EnemyRecord& boss)
{
    // The hold pins its clock at 1 on every call, so none of its later ticks comes.
    if (boss.param == StoryHold) {
        boss.E_TIME = 1;
    } else if (boss.param == StoryDrop) {
        // Refreshed on every call, so it keeps ignoring the terrain as it drops; it speeds up for
        // the first 48 ticks, then stops.
        boss.noTerrainTimer = 2;
        if (boss.E_TIME <= DropTicks) GolAccelerate(boss.E_DY, DropFall);
        else boss.E_DY = 0;
    } else {
        // Any param other than hold or drop brakes it and pins the clock.
        DampBoss(boss, StoryBrake);
        boss.E_TIME = 1;
    }
}

void BossGolAttack(EnemyRecord& boss)
{
    // Its declaration flash runs down to 1, where the guard takes over.
    BossAttackGuard(boss, 1);
    // An attack number not listed here gets the guard and nothing more.
    switch (boss.attackNumber) {
    case GolAttackPhaseChange: PhaseChange(boss); break;
    case GolAttackHomingOrbs: HomingOrbs(boss); break;
    case GolAttackDive: DiveAttack(boss); break;
    case GolAttackLunge: LungeAttack(boss); break;
    case GolAttackFans: FanRings(boss); break;
    case GolAttackFlight: GolFlightAttack(boss); break;
    case GolAttackReappear: Reappear(boss); break;
    case GolAttackTalkPose: TalkPoseAttack(boss); break;
    case GolAttackCharge: GolChargeAttack(boss); break;
    case GolAttackGroupOneEntry: GolGroupOneEntryAttack(boss); break;
    case GolAttackStoryPose: StoryPoseAttack(boss); break;
    case GolAttackLanding: GolLandingAttack(boss); break;
    case GolAttackUfoSpell: GolUfoSpellAttack(boss); break;
    case GolAttackHugeForm: GolHugeFormAttack(boss); break;
    default: break;
    }
}
