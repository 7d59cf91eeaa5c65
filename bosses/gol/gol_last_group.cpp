// The stage-2 boss's last group: attack 9 chooses between its two last rows and enters one; attack
// 12 is row 4's spell, waves of Ufos with bursts between them; attack 13 is row 5's, the huge form
// that roars, leaps, breathes its beam and pours its rain.
#include <algorithm>
#include <cmath>
#include "bosses/gol/gol.h"
#include "platform/random.h"
#include "player/move_effects.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"

// Runs the boss's last group, each handler called per frame on the boss record with timed events
// gated by IsTick. The entry counts ticks in param and, by PerfectPhaseCount, enters row 4 and
// starts the Ufo spell, or enters row 5 and starts the huge form. The Ufo spell pins the boss at
// the centre, runs a wave timeline while E_TIME is below 900 and bursts at 1020, where subPattern
// moves to the next wave and E_TIME restarts. The huge form keeps its state in param and its leap
// history in subPattern; every state ends through NextState, which zeros E_TIME.
constexpr int16_t SpellArmour = 9500;
constexpr int ShortMosaic = 24;

// ---- Attack 9: the entry into the last group --------------------------------------------------

constexpr int16_t EntryFlash = 2;
constexpr float EntryBrake = 0.95f;
constexpr int OrbitLife = 95, ControllerLife = 180, ControllerParam = 900;
constexpr int RisingTimer = 60;
// With fewer than 2 perfect phases the entry leads to the Ufo row; with 2 or more, to the last
// row.
constexpr int PerfectForLastRow = 2;
constexpr int UfoRow = 4, LastRow = 5;
constexpr int UfoRowAt = 360, UfoSpellAt = 420, LastRowAt = 540, RoarAt = 570;
constexpr int RumbleFrom = 361, RumbleEvery = 8;
enum : int16_t { HugeRoar = 9 };

void GolGroupOneEntryAttack(EnemyRecord& boss)
{
    boss.guardFlash = EntryFlash;
    DampBoss(boss, EntryBrake);
    // The guard flash and damping run on every call; only the tick count and its events wait for a
    // tick.
    if (!IsTick()) return;
    int c = ++boss.param;
    if (c == 3) {
        SpawnFrontEffect(0, boss.E_X, boss.E_Y - 12, EffectGolOrbit, OrbitLife, 1, 0);
        PlaySoundEffect(SoundAct01);
    }
    if (c == 98) PlaySoundEffect(SoundAct14);
    if (c == 150) {
        float y = boss.E_Y + (float)EnemyTypeTable[EnemyTypeBossGol].hitOffsetY;
        SpawnFrontEffect(0, boss.E_X, y, EffectGolController, ControllerLife, ControllerParam, 0);
        PlaySoundEffect(SoundAct14);
    }
    if (c == 210) SpawnScreenEffect(0, 0, ScreenEffectTremorRise, RisingTimer);
    // On the Ufo-row path the return also skips the flashes and rumble, so those belong to the
    // last-row path only.
    if (PerfectPhaseCount < PerfectForLastRow) {
        if (c == UfoRowAt) EnterBoss(boss, UfoRow);
        if (c == UfoSpellAt) StartEnemyAttack(boss, GolAttackUfoSpell);
        return;
    }
    if (c == 260 || c == 420) Flash(24, 30);
    if (c == 450) {
        Flash(24, 60);
        PlaySoundEffect(SoundAct15);
    }
    // Rumble on ticks 361, 369, 377 and so on, growing with time: at 361 the strength is 1, at 401
    // it is 3, at 537 it is (177 / 20) + 1 = 9.
    if (c >= RumbleFrom && c % RumbleEvery == 1) RaiseShake((c - 360) / 20 + 1);
    if (c == LastRowAt) EnterBoss(boss, LastRow);
    if (c == RoarAt) {
        StartEnemyAttack(boss, GolAttackHugeForm);
        // param is set after StartEnemyAttack, and 9 is the value GolHugeFormAttack reads as its
        // roar state.
        boss.param = HugeRoar;
        boss.hidden = 1;
    }
}

// ---- Attack 12: the Ufo spell -------------------------------------------------------------------

constexpr float SpellY = 250.0f;
constexpr int AmbientRingType = 500 + AmbientGolRing;
constexpr int RingLife = 10000;
constexpr int UfoTalkAt = 128, UfoTalk = 38;
// E_TIME below 900 is wave time; a finished wave jumps to 899, so no spawns happen while E_TIME
// runs on from 900 to the burst at 1020.
constexpr int32_t WaveUntil = 900, WaveCut = 899, BurstTick = 1020, NextWaveTick = 10;
constexpr int WaveCount = 3;
// Wave time lags E_TIME by 10; since Burst restarts E_TIME at 10, each new wave's time starts at
// 0.
constexpr int UfoLead = 10;

// The ring about the boss, written into the first free ambient record as it is.
static void PlaceRing(const EnemyRecord& boss)
{
    // Only the first inactive record is used; with every record active no ring is placed.
    for (EffectRecord& e : AmbientEffects) {
        if (e.active != 0) continue;
        e.type = AmbientRingType;
        e.x = boss.E_X;
        e.y = boss.E_Y + (float)EnemyTypeTable[EnemyTypeBossGol].hitOffsetY;
        e.vx = e.vy = e.speed = 0;
        e.active = 1;
        e.angle = 0;
        e.life = RingLife;
        e.param = 0;
        return;
    }
}

static void SpawnUfo(float x, float y, int16_t pattern)
{
    SpawnEnemy(EnemyTypeUfo, 1, x, y, 0, pattern, 0, 0);
}

static float UfoHeight()
{
    return (float)(RandomInt(50) + 100);
}

// Each wave's length, shortened the more the boss is hurt.
static const int WaveLength[WaveCount] = {600, 450, 540};

// Above 60% life a wave runs its full length, above 30% three quarters, else half; wave 1 at 40%
// life ends at t = (int)(0.75 × 450) = 337.
static float WavePace(const EnemyRecord& boss)
{
    if (boss.E_LIFE > 0.6f * boss.lifeMax) return 1.0f;
    if (boss.E_LIFE > 0.3f * boss.lifeMax) return 0.75f;
    return 0.5f;
}

static int WaveOf(const EnemyRecord& boss)
{
    // A subPattern outside 0..2 reads as wave 0, keeping the WaveLength index in range.
    return boss.subPattern >= 0 && boss.subPattern < WaveCount ? boss.subPattern : 0;
}

static void UfoWave(EnemyRecord& boss)
{
    int t = boss.E_TIME - UfoLead;
    int wave = WaveOf(boss);
    // Wave 0 sends Ufos from the left edge at t 50 and the right edge at t 150; wave 1 sends one
    // from the centre above the top; wave 2 sends a pair, one from each edge, at t 120.
    switch (wave) {
    case 0:
        if (t == 50) SpawnUfo(0, UfoHeight(), 0);
        if (t == 150) SpawnUfo((float)MapWidth, UfoHeight(), 0);
        break;
    case 1:
        if (t == 50) SpawnUfo((float)MapHalfWidth, (float)(RandomInt(20) - 100), 1);
        break;
    default:
        if (t == 120) {
            SpawnUfo(0, UfoHeight(), 2);
            SpawnUfo((float)MapWidth, UfoHeight(), 2);
        }
        break;
    }
    if (t >= (int)(WavePace(boss) * (float)WaveLength[wave])) boss.E_TIME = WaveCut;
}

constexpr float BurstJump = 400.0f;
constexpr int16_t OrbsWhileBodiesAtMost = 3;

// Below half life two orbs join the bursts, below a quarter a third one behind the boss.
static void BurstOrbs(EnemyRecord& boss)
{
    // param counts the orbs added here and is not reset in this code: below half life the bursts
    // go 0→2, 2→4, then no more; below a quarter, 0→3, 3→6, then no more.
    if (boss.E_LIFE >= boss.lifeMax / 2 || boss.param > OrbsWhileBodiesAtMost) return;
    EnemyRecord copy = ShotCopyOf(boss, GolActionHomingOrb);
    // facing is 1 when the boss is right of the player; the third orb gets the opposite value.
    copy.facing = boss.E_X - Player.x > 0 ? 1 : 0;
    SpawnEnemyShot(copy, 0, 0);
    SpawnEnemyShot(copy, 1, 0);
    if (boss.E_LIFE < 0.25f * boss.lifeMax) {
        copy.facing = boss.E_X - Player.x < 0 ? 1 : 0;
        SpawnEnemyShot(copy, 2, 0);
        boss.param = (int16_t)(boss.param + 3);
    } else {
        boss.param = (int16_t)(boss.param + 2);
    }
    MosaicTimer = ShortMosaic;
}

// From the centre it jumps away from the player's side; from a side it goes back to the centre when
// the player is beyond it, else across to the other side.
static float BurstJumpX(const EnemyRecord& boss)
{
    float centre = (float)MapHalfWidth;
    if (boss.E_X == centre) return Player.x < centre ? centre + BurstJump : centre - BurstJump;
    if (boss.E_X > centre) return Player.x >= boss.E_X ? centre : centre - BurstJump;
    return Player.x <= boss.E_X ? centre : centre + BurstJump;
}

static void Burst(EnemyRecord& boss)
{
    // Waves cycle 0, 1, 2, 0; E_TIME leaves the burst tick so the burst runs once.
    boss.subPattern = (int16_t)((WaveOf(boss) + 1) % WaveCount);
    boss.E_TIME = NextWaveTick;
    for (int p = 0; p < 3; p++) SpawnEnemyShot(boss, p, 0);
    BurstOrbs(boss);
    SpawnFrontEffect(0, boss.E_X, boss.E_Y - 20, EffectGolFrontGlow, 24, RandomInt(719), 180);
    StartZoomBlur(4, 0, 12, boss.E_X, boss.E_Y - 20);
    Flash(4, 6);
    // The jump sets E_X outright and comes last, so the shots, glow and blur start from the old
    // spot.
    boss.E_X = BurstJumpX(boss);
}

void GolUfoSpellAttack(EnemyRecord& boss)
{
    boss.E_AMOR = SpellArmour;
    boss.guardFlash = -2;
    if (!IsTick()) return;
    if (boss.E_TIME == 1) {
        boss.E_X = (float)MapHalfWidth;
        boss.E_Y = SpellY;
        PlaceRing(boss);
    }
    // Keyed to BossLoopTime rather than E_TIME, which Burst rewinds.
    if (BossLoopTime() == UfoTalkAt) BossTalkLine(UfoTalk, NoOnceFlag);
    if (boss.E_TIME < WaveUntil) UfoWave(boss);
    if (boss.E_TIME == BurstTick) Burst(boss);
}

// ---- Attack 13: the huge form -------------------------------------------------------------------

struct HurtBox {
    // Offset of the hit area from the boss and its half extents, set on the enemy type for the
    // current frame.
    int32_t offsetX, offsetY, halfWidth, halfHeight;
};
static const HurtBox HugeFormBoxes[4] = {
    {10, -96, 112, 48},   // frame 0: standing
    {0, -48, 128, 44},    // frame 1: crouched
    {60, -88, 128, 52},   // frame 2: leaping
    {32, -108, 112, 56},  // frame 3: head raised
};

// Its sub-states, in param.
enum HugeState : int16_t { HugeDecide = 0, HugeLeap = 1, HugeBeam = 2, HugeRain = 3 };
// Its history in subPattern: what the decision follows.
enum : int16_t { AfterOther = 0, AfterOneLeap = 1, AfterTwoLeaps = 9 };

constexpr int HugeTalkAt = 180, HugeLateTalkAt = 2100, HugeTalk = 39, HugeLateTalk = 40;
constexpr float MouthForward = 124.0f, MouthAbove = 150.0f;

static void UseHurtBox(const EnemyRecord& boss)
{
    // Frames above 3 use the head-raised box.
    const HurtBox& box = HugeFormBoxes[std::min<int>(boss.frame, 3)];
    SetTypeHitOffset(EnemyTypeBossGol, box.offsetX, box.offsetY);
    SetTypeHitBox(EnemyTypeBossGol, box.halfWidth, box.halfHeight);
}

static void Mouth(const EnemyRecord& boss, int& x, int& y)
{
    // Facing 0 puts the mouth 124 to the right, facing 1 puts it 124 to the left.
    x = (int)(boss.E_X + MouthForward - 2 * MouthForward * boss.facing);
    y = (int)(boss.E_Y - MouthAbove);
}

static void MouthSparks(const EnemyRecord& boss)
{
    int mx, my;
    Mouth(boss, mx, my);
    for (int i = 0; i < 2; i++) {
        int angle = RandomInt(719);
        int param = RandomInt(719);
        int y = my - 12 + RandomInt(24);
        int x = mx - 12 + RandomInt(24);
        SpawnBackEffect(0, (float)x, (float)y, EffectImpactGlow, 24, param, angle);
    }
}

static void MouthBlur(const EnemyRecord& boss)
{
    int mx, my;
    Mouth(boss, mx, my);
    StartZoomBlur(4, 0, 12, (float)mx, (float)my);
}

static void MouthPulse(const EnemyRecord& boss)
{
    int mx, my;
    Mouth(boss, mx, my);
    MouthBlur(boss);
    RaiseShake(8);
    SpawnBackEffect(0, (float)mx, (float)my, EffectGolSpark, 8, 0, RandomInt(719));
}

// The picture of the current frame left behind.
static void AfterImage(const EnemyRecord& boss, int life)
{
    SpawnBackEffect(0, boss.E_X, boss.E_Y, EffectGolBackFlash, life, boss.frame, 0);
}

// The afterimage is spawned before the frame changes, so it shows the old pose.
static void Pose(EnemyRecord& boss, uint8_t frame)
{
    AfterImage(boss, 16);
    boss.frame = frame;
}

static void NextState(EnemyRecord& boss, int16_t state)
{
    boss.param = state;
    boss.E_TIME = 0;
}

// Clearing the history means the next decision after a roar, beam or rain is always a leap.
static void BackToDecide(EnemyRecord& boss)
{
    NextState(boss, HugeDecide);
    boss.subPattern = AfterOther;
}

static void Roar(EnemyRecord& boss)
{
    int32_t t = boss.E_TIME;
    if (t == 1) {
        boss.frame = 3;
        Flash(30, 30);
        SlowMotion = 96;
        RaiseShake(16);
        PlaySoundEffect(SoundAct16);
    }
    // For 60 ticks sparks come each tick, a pulse on ticks 1, 5, 9 and so on, and a blur on the
    // other ticks while slow motion lasts.
    if (t < 60) {
        MouthSparks(boss);
        if (t % 4 == 1) MouthPulse(boss);
        else if (SlowMotion > 0) MouthBlur(boss);
    }
    if (t % 6 == 1) AfterImage(boss, 12);
    if (t == 120) BackToDecide(boss);
}

static int16_t Decide(const EnemyRecord& boss)
{
    float d = std::fabs(boss.E_X - Player.x);
    switch (boss.subPattern) {
    case AfterOther: return HugeLeap;
    case AfterOneLeap:
        // After one leap: rain if the player is over 600 away (500 on difficulty 1) or above y
        // 220, another leap if 128 or more away, else mostly the beam.
        if (d > (Difficulty == 1 ? 500.0f : 600.0f) || Player.y < 220.0f) return HugeRain;
        if (d >= 128.0f) return HugeLeap;
        return RandomInt(8) > 2 ? HugeBeam : HugeLeap;
    // After two leaps only the beam or rain follow, so no more than two leaps run in a row.
    case AfterTwoLeaps: return d < (Difficulty == 1 ? 350.0f : 400.0f) ? HugeBeam : HugeRain;
    default: return HugeRain;
    }
}

static void DecideStep(EnemyRecord& boss)
{
    // Motion stops on every call while deciding; the pose is set at tick 1 and the choice made at
    // tick 32.
    boss.E_DX = boss.E_DY = 0;
    if (!IsTick()) return;
    if (boss.E_TIME == 1) Pose(boss, 0);
    if (boss.E_TIME == 32) NextState(boss, Decide(boss));
}

constexpr int32_t CrouchHardSkipTo = 22, LeapTick = 42, LandBy = 100, RiseUntil = 130;
constexpr float LeapSpeed = 5.5f, LeapRise = -1.5f, LeapFall = 0.03f, HugeFloorY = 446.0f;

static void Leap(EnemyRecord& boss)
{
    int32_t t = boss.E_TIME;
    if (IsTick() && t == 1) {
        Pose(boss, 1);
        // Difficulty 1 moves E_TIME to 22, cutting 21 ticks of crouch before the leap at 42.
        if (Difficulty == 1) boss.E_TIME = CrouchHardSkipTo;
    }
    if (IsTick() && t == LeapTick) {
        AfterImage(boss, 16);
        boss.E_DX = BossForward(boss, LeapSpeed);
        boss.E_DY = LeapRise;
        boss.frame = 2;
    }
    // The fall runs on every call, not only on ticks; t was read before any change this call.
    if (t >= LeapTick && t < LandBy) {
        GolAccelerate(boss.E_DY, LeapFall);
        // Landing needs downward speed and a step that would reach y 446; the boss snaps to the
        // floor and E_TIME jumps to 100 to start the skid.
        if (boss.E_DY > 0 && boss.E_Y + boss.E_DY >= HugeFloorY) {
            boss.E_Y = HugeFloorY;
            boss.E_DY = 0;
            Pose(boss, 1);
            boss.E_TIME = LandBy;
            RaiseShake(12);
            PlaySoundEffect(SoundDown);
        }
    }
    if (t >= LandBy && t < RiseUntil) boss.E_DX = Damped(boss.E_DX, 0.95f);
    if (IsTick() && t == RiseUntil) {
        // History 0 becomes 1 and 1 becomes 9 (AfterTwoLeaps).
        int16_t history = boss.subPattern == AfterOneLeap ? (int16_t)AfterTwoLeaps : (int16_t)(boss.subPattern + 1);
        NextState(boss, HugeDecide);
        boss.subPattern = history;
    }
}

constexpr int BouncerLife = 108;

static void BouncerPair(float y, int drawAngle)
{
    SpawnMovingBackEffect(0, 0, y, 4.0f, EffectGolBouncer, BouncerLife, 1, 0, drawAngle);
    SpawnMovingBackEffect(HalfDegreeTurn / 2, (float)MapWidth, y, 4.0f, EffectGolBouncer, BouncerLife, 1, 1, drawAngle);
}

static void Beam(EnemyRecord& boss)
{
    if (!IsTick()) return;
    // On hard the whole breath comes 24 ticks sooner.
    int32_t t = boss.E_TIME + (Difficulty == 1 ? 24 : 0);
    if (boss.E_TIME == 1) Pose(boss, 1);
    if (t == 72) {
        Pose(boss, 3);
        RaiseShake(16);
    }
    // Breath ticks 73 to 127 in shifted time; the beam shot fires once at 73, while pulses and
    // afterimages follow the unshifted E_TIME.
    if (t > 72 && t < 128) {
        MouthSparks(boss);
        if (t == 73) FireShotAsIf(boss, GolActionBeam, 0);
        if (boss.E_TIME % 4 == 1) MouthPulse(boss);
        if (boss.E_TIME % 6 == 1) AfterImage(boss, 12);
    }
    // These use the unshifted E_TIME, so the bouncers come at shifted times 96 and 144.
    if (Difficulty == 1 && boss.E_TIME == 72) BouncerPair(100, 1);
    if (Difficulty == 1 && boss.E_TIME == 120) BouncerPair(80, 0);
    if (t == 160) BackToDecide(boss);
}

constexpr int32_t CloudTick = 42, DropsUntil = 200, DropsUntilHard = 320, RainEnd = 240, RainEndHard = 340;
constexpr float CloudForward = 72.0f;
constexpr int CloudLife = 160;
constexpr int32_t SpraysFrom = 96, SpraysUntil = 216;

static void Spray(const EnemyRecord& boss)
{
    // k counts 8-tick steps from 96; for facing 0, k = 0 gives 26 × 30 = 780 before the modulo and
    // k = 7 gives 570.
    int k = (boss.E_TIME - SpraysFrom) / 8;
    int s = boss.facing ? -1 : 1;
    int angle = ((30 - s * (k % 8 + 4)) * 30) % HalfDegreeTurn;
    float y = boss.E_Y - 280 + (float)RandomInt(20);
    float x = boss.E_X - CloudForward + 2 * CloudForward * boss.facing - 10 + (float)RandomInt(20);
    SpawnBackEffect(0, x, y, EffectGolShotEmitter, 64, 1, angle);
    PlaySoundEffect(SoundAct05);
}

static void Rain(EnemyRecord& boss)
{
    if (!IsTick()) return;
    int32_t t = boss.E_TIME;
    if (t == 1) Pose(boss, 3);
    if (t == 4) Pose(boss, 0);
    if (t == 7) Pose(boss, 1);
    if (t == CloudTick) {
        // Facing 0 puts the cloud 72 to the left, facing 1 puts it 72 to the right.
        float x = (float)(int)(boss.E_X - CloudForward + 2 * CloudForward * boss.facing);
        SpawnFrontEffect(0, x, (float)(int)(boss.E_Y - 246), EffectGolLongGlow, CloudLife, 0, 0);
    }
    // Drops every 4 ticks from 45 until 200 (320 on difficulty 1), cycling pattern (t / 4) % 4: 45
    // gives 3, 49 gives 0; every second drop restarts the mosaic.
    if (t >= CloudTick && t < (Difficulty == 1 ? DropsUntilHard : DropsUntil) && t % 4 == 1) {
        FireShotAsIf(boss, GolActionRain, (t / 4) % 4);
        if (t % 8 == 1) MosaicTimer = ShortMosaic;
    }
    // Sprays at 96, 104 and so on up to 216: 16 of them.
    if (Difficulty == 1 && t >= SpraysFrom && t <= SpraysUntil && (t - SpraysFrom) % 8 == 0) Spray(boss);
    if (t == (Difficulty == 1 ? RainEndHard : RainEnd)) BackToDecide(boss);
}

void GolHugeFormAttack(EnemyRecord& boss)
{
    boss.E_AMOR = SpellArmour;
    boss.guardFlash = -2;
    // The hit box follows the frame on every call, including frames set by Pose.
    UseHurtBox(boss);
    if (IsTick()) {
        // NextState zeros E_TIME, so this check meets the first tick of every state, and each one
        // starts facing the centre.
        if (boss.E_TIME == 1) FaceTheCentre(boss);
        if (BossLoopTime() == HugeTalkAt) BossTalkLine(HugeTalk, NoOnceFlag);
        if (BossLoopTime() == HugeLateTalkAt) BossTalkLine(HugeLateTalk, NoOnceFlag);
    }
    switch (boss.param) {
    case HugeRoar:
        // The roar is gated here; the other states check ticks themselves, as Leap's fall runs on
        // every call.
        if (IsTick()) Roar(boss);
        break;
    case HugeDecide: DecideStep(boss); break;
    case HugeLeap: Leap(boss); break;
    case HugeBeam: Beam(boss); break;
    case HugeRain: Rain(boss); break;
    default: break;
    }
}
