// The stage-1 boss's attacks, stepped by frame and tick of the running action: the phase change,
// the ring barrage, the hover and the dash runs that follow the side leap, the aimed fan, the
// centre spell, the two spells of the last group and the story's talk pose.
#include "bosses/rax/rax.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"

constexpr int32_t FirstTick = 1;
constexpr float Brake = 0.95f;
constexpr int16_t SpellArmour = 9500;
enum : int16_t { Flashing = 2, Guarding = -2 };

static bool At(const EnemyRecord& boss, int frame, int32_t tick)
{
    return IsTick() && boss.frame == frame && boss.E_TIME == tick;
}

// The glow under the boss and its call as an attack begins.
static void Cue(const EnemyRecord& boss)
{
    SpawnBackEffect(0, (float)(int)boss.E_X, (float)(int)(boss.E_Y - 28), EffectBossAura, 64, 0, 0);
    PlaySoundEffect(SoundAct07);
}

static void StillEffectAtChest(const EnemyRecord& boss, int type, int life)
{
    SpawnBackEffect(0, (float)(int)boss.E_X, (float)(int)(boss.E_Y - 28), type, life, 0, 0);
}

// The hover of the spells rises and sinks with a period of 90 ticks of subPattern.
static void Bob(EnemyRecord& boss)
{
    boss.E_DY = 0.07f * NegSinTable[(8 * boss.subPattern + 540) % 720];
}

// A rising particle under the boss; its numbers are drawn as draw angle, parameter, angle, speed.
static void RisingParticle(float x, float y, float speedBase)
{
    int drawAngle = RandomInt(719);
    int param = RandomInt(16);
    int angle = 170 + RandomInt(20);
    float speed = speedBase + 0.02f * (float)RandomInt(16);
    SpawnMovingBackEffect(angle, x, y, speed, EffectEnemyMark, 40, 1, param, drawAngle);
}

static void Sparks(const EnemyRecord& boss)
{
    static const float offsets[] = {90, 50, 10, -30, -70, -110};
    for (float dx : offsets) RisingParticle(boss.E_X + BossForward(boss, dx), boss.E_Y + 72, 0.7f);
}

// Two particles behind the dashing boss: low and slow, or (the jumping dash) higher and faster.
static void Trail(const EnemyRecord& boss, bool high)
{
    float y = boss.E_Y + (high ? 56.0f : 72.0f), speed = high ? 1.0f : 0.7f;
    RisingParticle(boss.E_X + BossForward(boss, 120), y, speed);
    RisingParticle(boss.E_X + BossForward(boss, 24), y, speed);
}

// ---- Attack 1: the ring barrage -------------------------------------------------------------------

constexpr int RingShots = 30, AirRingFirst = 100;

static void RingBarrage(EnemyRecord& boss)
{
    if (IsTick()) boss.subPattern++;
    BrakeBoss(boss);
    if (At(boss, 0, FirstTick)) Cue(boss);
    int32_t t = boss.E_TIME;
    int32_t until = Difficulty == 1 ? 36 : 16;
    if (IsTick() && boss.frame >= 3 && boss.frame <= 5 && t % 4 == 1 && t < until) {
        int first = boss.airborne ? AirRingFirst : 0;
        for (int p = 0; p < RingShots; p++) SpawnEnemyShot(boss, first + p, 0);
    }
}

// ---- Attack 2: the hover after the side leap -----------------------------------------------------

constexpr int32_t HoverDashAt = 120, SparkPeriod = 90;

static void Hover(EnemyRecord& boss)
{
    boss.E_DX = Damped(boss.E_DX, Brake);
    boss.E_DY = 0.07f * NegSinTable[(8 * boss.E_TIME + 540) % 720];
    if (At(boss, 0, FirstTick)) SpawnEnemyShot(boss, 0, 0);
    if (At(boss, 0, HoverDashAt)) StartEnemyAttack(boss, RaxAttackDash);
    else if (IsTick() && boss.E_TIME % SparkPeriod == 1) Sparks(boss);
}

// ---- Attack 3: the dash runs and the glide -------------------------------------------------------

constexpr float WallFlashWithin = 135.0f, BodyHalf = 12.0f;
constexpr float DashSpeed = 2.5f, LeapDashSpeed = 2.0f, StepBack = 1.0f;
constexpr int32_t ShotsWhileBelow = 64;
constexpr float DashRise = -2.0f, DashGravity = 0.0064f;   // per quarter step
constexpr int32_t GroundDashEnd = 118, JumpingDashEnd = 160, LeapAt = 72, LeapShotsBelow = 72;
constexpr int32_t JumpingShotsBelowHard = 128;
constexpr float LeapRise = -2.5f;

static int LoopTime()
{
    return BossLoopTime();
}

// Frame 0 of every dash: the boss stops, steps back once and crouches.
static void DashWindUp(EnemyRecord& boss, bool sound)
{
    boss.E_DX = Damped(boss.E_DX, Brake);
    boss.E_DY = 0.0f;
    if (!At(boss, 0, FirstTick)) return;
    boss.E_DX = BossForward(boss, -StepBack);
    if (sound) PlaySoundEffect(SoundAct07);
}

// The dash has crossed the arena: the boss turns round for the next one.
static void NextDash(EnemyRecord& boss, int16_t next)
{
    boss.frame = 0;
    boss.E_TIME = 0;
    boss.E_DX = 0.0f;
    boss.subPattern = next;
    boss.facing ^= 1;
}

static void GroundDash(EnemyRecord& boss)
{
    if (boss.frame == 0) {
        DashWindUp(boss, true);
        return;
    }
    if (At(boss, 1, FirstTick)) {
        boss.E_DX = BossForward(boss, DashSpeed);
        boss.jumpStarted = 1;
    }
    if (At(boss, 3, GroundDashEnd)) {
        NextDash(boss, RaxDashJumping);
        return;
    }
    if (!IsTick()) return;
    int lt = LoopTime();
    if (boss.E_TIME < ShotsWhileBelow) {
        if (lt % 4 == 1) SpawnEnemyShot(boss, (lt / 4) % 2, 0);
        if (Difficulty == 1 && lt % 3 == 2) SpawnEnemyShot(boss, 2 + (lt / 3) % 2, 0);
    }
    if (lt % 3 == 1) Trail(boss, false);
}

static void JumpingDash(EnemyRecord& boss)
{
    if (boss.frame == 0) {
        DashWindUp(boss, false);
        return;
    }
    if (At(boss, 1, FirstTick)) {
        boss.E_DX = BossForward(boss, DashSpeed);
        boss.E_DY = DashRise;
    }
    boss.E_DY += DashGravity * BossQuarterSteps();
    if (boss.E_DY > 0 && boss.E_Y >= RaxHoverFloorY) {
        boss.E_Y = RaxHoverFloorY;
        boss.E_DY = 0.0f;
    }
    if (At(boss, 3, JumpingDashEnd)) {
        NextDash(boss, RaxDashAndLeap);
        return;
    }
    if (!IsTick()) return;
    int lt = LoopTime();
    if (Difficulty == 0 && boss.E_TIME < ShotsWhileBelow && lt % 8 == 1) SpawnEnemyShot(boss, 100 + (lt / 8) % 2, 0);
    if (Difficulty == 1 && boss.E_TIME < JumpingShotsBelowHard && lt % 3 == 1) {
        SpawnEnemyShot(boss, 100 + (lt / 3) % 2, 0);
        SpawnEnemyShot(boss, 102 + (lt / 3) % 2, 0);
    }
    if (lt % 3 == 1) Trail(boss, true);
}

// The last dash ends in a short hop whose ring barrage comes from the air.
static void DashAndLeap(EnemyRecord& boss)
{
    if (boss.frame == 0) {
        DashWindUp(boss, false);
        return;
    }
    if (At(boss, 1, FirstTick)) boss.E_DX = BossForward(boss, LeapDashSpeed);
    if (!IsTick()) return;
    int lt = LoopTime();
    if (Difficulty == 1 && boss.E_TIME < LeapShotsBelow && lt % 3 == 2) SpawnEnemyShot(boss, 2 + (lt / 3) % 2, 0);
    bool leaping = boss.frame == 3 && boss.E_TIME >= LeapAt;
    if (lt % 3 == 1 && !leaping) Trail(boss, false);
    if (boss.frame == 3 && boss.E_TIME == LeapAt) {
        boss.E_TIME = 0;
        boss.E_DX = 0.0f;
        boss.E_DY = LeapRise;
        boss.airborne = 1;
        boss.state = EnemyStateAir;
        boss.param = RaxJumpShortHop;
        PlaySoundEffect(SoundJump);
    }
}

constexpr int32_t GlideTicks = 64;
constexpr float GlideY = 350.0f, GlideEase = 96.0f, GlideEaseSlowed = 24.0f;

// Row 5: the boss glides to its firing point, 3/10 or 7/10 across the arena, and starts the slashes.
static void Glide(EnemyRecord& boss)
{
    boss.guardFlash = Guarding;
    boss.E_AMOR = SpellArmour;
    boss.jumpStarted = 1;
    if (At(boss, 0, FirstTick)) {
        boss.facing = Player.x < (float)MapHalfWidth ? 1 : 0;
        return;
    }
    if (boss.E_TIME < GlideTicks) {
        float tx = (float)((boss.facing ? 7 : 3) * (MapWidth / 10));
        float d = IsSlowed() ? GlideEaseSlowed : GlideEase;
        boss.E_DX = (tx - boss.E_X) / d;
        boss.E_DY = (GlideY - boss.E_Y) / d;
    }
    if (At(boss, 3, GlideTicks)) {
        StartEnemyAttack(boss, RaxAttackSlashLoop);
        PlaySoundEffect(SoundAct07);
        boss.jumpStarted = 1;
    }
}

// Terrain is off while the boss dashes, so the battle margin that keeps it off the walls on every
// other step cannot: a run that would carry it across the margin stops where the margin sets it.
// The wind-up's step back (frame 0) and a run from the side leap's mark, a little outside the
// margin, are left alone.
constexpr float BattleMargin = 120.0f, MarginLeftPlace = 26.0f, MarginRightPlace = 27.0f;

static void StopAtBattleMargin(EnemyRecord& boss)
{
    if (boss.frame == 0) return;
    float to = boss.E_X + BossQuarterSteps() * boss.E_DX;
    float left = BattleMargin + MarginLeftPlace, right = (float)MapWidth - BattleMargin - MarginRightPlace;
    if (boss.E_DX < 0 && boss.E_X >= left && to < left) {
        boss.E_X = left;
        boss.E_DX = 0.0f;
    } else if (boss.E_DX > 0 && boss.E_X <= right && to > right) {
        boss.E_X = right;
        boss.E_DX = 0.0f;
    }
}

static void DashRuns(EnemyRecord& boss)
{
    boss.noTerrainTimer = 2;
    // Near the side walls the boss flashes and cannot be hurt.
    if (boss.E_X - BodyHalf < WallFlashWithin || boss.E_X + BodyHalf >= (float)MapWidth - WallFlashWithin)
        boss.guardFlash = Flashing;
    switch (boss.subPattern) {
    case RaxDashGround: GroundDash(boss); break;
    case RaxDashJumping: JumpingDash(boss); break;
    case RaxDashAndLeap: DashAndLeap(boss); break;
    case RaxDashGlide: Glide(boss); break;
    default: break;
    }
    StopAtBattleMargin(boss);
}

// ---- Attack 4: the aimed fan ----------------------------------------------------------------------

constexpr int32_t FanBelow = 42;
constexpr int FanShots = 4, FanHardFirst = 10;
constexpr float FanGlowAhead = 20.0f;

static void FanGlow(const EnemyRecord& boss, float ahead)
{
    SpawnFrontEffect(0, boss.E_X + BossForward(boss, ahead), boss.E_Y - 24, EffectRaxAttackGlow, 24, 360 * boss.facing,
                     RandomInt(719));
}

static void AimedFan(EnemyRecord& boss)
{
    BrakeBoss(boss);
    if (At(boss, 0, FirstTick)) Cue(boss);
    int32_t t = boss.E_TIME;
    if (!IsTick() || boss.frame < 3 || boss.frame > 5 || t % 2 != 1 || t >= FanBelow) return;
    for (int p = 0; p < FanShots; p++) SpawnEnemyShot(boss, p, 0);
    if (Difficulty == 1)
        for (int p = 0; p < FanShots; p++) SpawnEnemyShot(boss, FanHardFirst + p, 0);
    if (t % 16 != 1) return;
    FanGlow(boss, FanGlowAhead);
    if (Difficulty == 1) FanGlow(boss, -FanGlowAhead);
}

// ---- Attack 7: the centre spell -------------------------------------------------------------------

constexpr int32_t OpeningEnds = 75, OpeningCutAt = 30, OpeningCueAt = 12;
constexpr uint8_t FirstShownFrame = 8, ShakingFrame = 10, PillarFrame = 15;
constexpr int PillarShots = 6, ColumnShots = 4;
constexpr int CentreTalk = 59, CentreTalkAtFrames = 600;

static void CentreSpell(EnemyRecord& boss)
{
    BrakeBoss(boss);
    if (boss.frame == 0) {
        if (Difficulty == 1 && boss.E_TIME >= OpeningCutAt) boss.E_TIME = OpeningEnds;
        if (At(boss, 0, OpeningCueAt)) Cue(boss);
        // Frames 1 to 7 are never shown.
        if (boss.E_TIME >= OpeningEnds) {
            boss.frame = FirstShownFrame;
            boss.E_TIME = 0;
        }
    }
    if (boss.frame == ShakingFrame) ScreenShakeCounter = 36;
    if (boss.frame == PillarFrame) {
        int32_t t = boss.E_TIME;
        int32_t columnsAfter = Difficulty == 1 ? 128 : 192, cycleAfter = Difficulty == 1 ? 320 : 500;
        if (At(boss, PillarFrame, FirstTick)) {
            for (int i = 0; i < PillarShots; i++) SpawnEnemyShot(boss, ((boss.param % 3) + 1) * 100 + i, 0);
            PlaySoundEffect(SoundAct07);
        }
        if (IsTick() && t > columnsAfter && t % 4 == 1)
            for (int i = 0; i < ColumnShots; i++) FireShotAsIf(boss, RaxActionColumn, (boss.param % 6) * 100 + i);
        if (t > cycleAfter) {
            boss.param++;
            boss.E_TIME = 0;
        }
    }
    if (IsTick() && GaugeSlots[GaugeSlotBossPhase].phaseFrames == CentreTalkAtFrames) BossTalkLine(CentreTalk, NoOnceFlag);
}

// ---- Attack 8: the row-4 spell --------------------------------------------------------------------

constexpr int SpellCycle = 360;
constexpr int32_t RumbleAfter = 240, EmitterRowAt = 299, VolleyCueAt = 600, VolleyRepeatAfter = 660;
constexpr int EmitterRow = 4, EmitterTalk = 38, EmitterTalkAt = 64;
constexpr int HaloLife = 9999, AuraLife = 9008;

// The four volleys of emitters, by param.
struct EmitterVolley {
    int first, count;
};
static const EmitterVolley EmitterVolleys[4] = {
    {100, 2},  // the pair that circles above the boss
    {102, 3},  // three that swing their ring children round
    {105, 2},  // two that stand and loose the orbiting rings
    {107, 3},  // the beam caller and the two that fire ring shots
};

static void EmitterSpell(EnemyRecord& boss)
{
    boss.E_AMOR = SpellArmour;
    if (IsTick()) boss.subPattern = (int16_t)((boss.subPattern + 1) % SpellCycle);
    boss.guardFlash = boss.frame <= 1 ? Flashing : Guarding;
    boss.E_DX = Damped(boss.E_DX, Brake);
    Bob(boss);
    int32_t t = boss.E_TIME;
    if (boss.frame == 1) {
        if (At(boss, 1, FirstTick)) {
            StillEffectAtChest(boss, EffectBossAura, 64);
            StillEffectAtChest(boss, EffectRaxCharge, 300);
            StillEffectAtChest(boss, EffectRaxAura, AuraLife);
        }
        if (IsTick() && t > RumbleAfter && t % 4 == 1) ScreenShakeCounter = (t - RumbleAfter) / 2 + 1;
        if (At(boss, 1, EmitterRowAt)) {
            SpawnFrontEffect(0, (float)(int)boss.E_X, (float)(int)(boss.E_Y - 8), EffectRaxHalo, HaloLife, 0, 0);
            EnterBoss(boss, EmitterRow);
            boss.param = 0;
        }
    }
    if (boss.frame == 2) {
        if (BossTickAt(EmitterTalkAt)) BossTalkLine(EmitterTalk, NoOnceFlag);
        if (At(boss, 2, FirstTick)) {
            const EmitterVolley& volley = EmitterVolleys[boss.param & 3];
            for (int i = 0; i < volley.count; i++) SpawnEnemyShot(boss, volley.first + i, 0);
        }
        if (At(boss, 2, VolleyCueAt)) Cue(boss);
        if (t > VolleyRepeatAfter) {
            boss.param = (int16_t)((boss.param + 1) % 4);
            boss.E_TIME = 0;
        }
    }
    if (IsTick() && boss.subPattern % SparkPeriod == 1) Sparks(boss);
}

// ---- Attack 9: the row-5 entry --------------------------------------------------------------------

constexpr int32_t CompanionOpeningEnds = 161, CompanionRowAt = 110, GlideFromEntryAt = 170;
constexpr uint8_t CompanionFrame = 8, CompanionLastFrame = 15;
constexpr int CompanionRow = 5, CompanionTalk = 39;

static void CompanionEntry(EnemyRecord& boss)
{
    boss.guardFlash = Flashing;
    if (IsTick() && boss.subPattern != 0) boss.subPattern++;
    boss.E_DX = Damped(boss.E_DX, Brake);
    Bob(boss);
    if (boss.frame == 0) {
        if (At(boss, 0, FirstTick)) {
            SpawnBackEffect(0, (float)(int)boss.E_X, (float)(int)(boss.E_Y - 90), EffectRaxBlast, 300, 0, 0);
            StillEffectAtChest(boss, EffectBossAura, 64);
            StillEffectAtChest(boss, EffectRaxAura, AuraLife);
            PlaySoundEffect(SoundAct05);
            PlaySoundEffect(SoundAct07);
        }
        if (boss.E_TIME >= CompanionOpeningEnds) {
            boss.frame = CompanionFrame;
            boss.E_TIME = 0;
        }
    } else if (boss.frame == CompanionFrame) {
        if (At(boss, CompanionFrame, FirstTick)) SpawnEnemyShot(boss, 0, 0);
        PlaySoundEffect(SoundAct08);
    } else if (At(boss, CompanionLastFrame, CompanionRowAt)) {
        EnterBoss(boss, CompanionRow);
        boss.param = 0;
    } else if (At(boss, CompanionLastFrame, GlideFromEntryAt)) {
        BossTalkLine(CompanionTalk, NoOnceFlag);
        StartEnemyAttack(boss, RaxAttackDash);
        boss.subPattern = RaxDashGlide;
    }
}

// ---- Attack 10: the last row's dashes -------------------------------------------------------------

constexpr float SlashDamping = 0.98f;
constexpr int16_t DashStarted = 99, DashCountdown = 60;
constexpr uint8_t SlashDashFrame = 4, SlashHoldFrame = 7;
constexpr float FirstDash = 3.0f, FirstDashHard = 6.0f, SecondDash = 3.5f;
constexpr float SecondDashHardFar = 5.0f, SecondDashHardNear = 3.0f, HardFarFrom = 128.0f;

static void SlashLoop(EnemyRecord& boss)
{
    boss.E_AMOR = SpellArmour;
    boss.guardFlash = Guarding;
    DampBoss(boss, SlashDamping);
    if (At(boss, SlashDashFrame, 1)) {
        boss.param = DashStarted;
        boss.E_DX = BossForward(boss, Difficulty == 1 ? FirstDashHard : FirstDash);
    }
    if (At(boss, SlashDashFrame, 2)) boss.param = DashCountdown;
    if (boss.frame == SlashHoldFrame && IsTick()) {
        switch (boss.E_TIME) {
        case 16:
            FaceThePlayer(boss);
            if (Difficulty == 1) boss.E_TIME = 52;
            break;
        case 56:
            if (Difficulty == 1) FaceThePlayer(boss);
            PlaySoundEffect(SoundAct07);
            if (Difficulty == 1) boss.E_TIME = 80;
            break;
        case 112:
            if (Difficulty == 0) boss.E_DX = BossForward(boss, SecondDash);
            else
                boss.E_DX = BossForward(boss, BossPlayerDistanceX(boss) >= HardFarFrom ? SecondDashHardFar
                                                                                       : SecondDashHardNear);
            break;
        case 136: boss.param = DashStarted; break;
        case 138: boss.param = DashCountdown; break;
        case 275:
            StartEnemyAttack(boss, RaxAttackDash);
            boss.subPattern = RaxDashGlide;
            break;
        default: break;
        }
    }
    // The companion reads the countdown after each dash.
    if (boss.param > 0 && boss.param <= DashCountdown && IsTick()) boss.param--;
}

// ---- Attack 11: the story's pose ------------------------------------------------------------------

constexpr int32_t PoseClockHold = 64;

static void TalkPose(EnemyRecord& boss)
{
    boss.frame = ClampStoryPose(boss, (uint8_t)boss.param);
    if (boss.E_TIME > PoseClockHold) boss.E_TIME = PoseClockHold;
}

constexpr uint8_t PhaseChangeEntryFrame = 2;

void BossRaxAttack(EnemyRecord& boss)
{
    BossAttackGuard(boss, 0);
    switch (boss.attackNumber) {
    case RaxAttackPhaseChange:
        RunPhaseChangeAttack(boss, BossRaxFrame, PhaseChangeEntryFrame, FirstTick);
        if (At(boss, 0, FirstTick)) Cue(boss);
        break;
    case RaxAttackRing: RingBarrage(boss); break;
    case RaxAttackHover: Hover(boss); break;
    case RaxAttackDash: DashRuns(boss); break;
    case RaxAttackFan: AimedFan(boss); break;
    case RaxAttackCentreSpell: CentreSpell(boss); break;
    case RaxAttackEmitterSpell: EmitterSpell(boss); break;
    case RaxAttackCompanion: CompanionEntry(boss); break;
    case RaxAttackSlashLoop: SlashLoop(boss); break;
    case RaxAttackTalkPose: TalkPose(boss); break;
    default: break;
    }
}
