// The final form's two rows. Row 0 hunts the player from the far half with its marker and
// volleys, draws back to the centre below a third of its life to sweep the arena with mines, then
// charges from border to border; row 1 is the storm, from the far half toward the other side.
#include "bosses/final/final.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"

// Overrides the Guarding value that HoldFinalStance set earlier in the same act step.
enum : int16_t { CentreFlash = 2 };
// Rewritten every centre frame so it never runs out, keeping BossFinalAct from colliding the boss
// with terrain.
constexpr int16_t CentreNoTerrain = 2;

// ---- Row 0 --------------------------------------------------------------------------------------

constexpr int HuntAim = 60, HuntVolleysFrom = 60, HuntVolleysTo = 479, HuntVolleyEvery = 8, HuntLoop = 679;
constexpr int16_t HuntRounds = 4;

constexpr int CentreDropsLock = 60, CentreGlideFrom = 60, CentreGlideTo = 179;
constexpr float CentreGlideX = 160.0f, CentreGlideY = 108.0f;
constexpr int CentreFirstSweep = 240, CentreLateSweep = 270, CentrePairFirst = 260, CentrePairSecond = 280;
constexpr int16_t CentreLateSweepsAfter = 3, CentrePairedSweepsFrom = 8, CentreRounds = 11;
constexpr int CentreLoopBase = 42, CentreLoopStep = 10, CentreLoopRestart = 220;

constexpr int ChargeAt = 30, ChargeLoopEnds = 180;

static uint16_t& Loop()
{
    return BossLoopTime();
}

static void Halt(EnemyRecord& boss)
{
    boss.E_DX = boss.E_DY = 0;
}

static void Sweep(EnemyRecord& boss)
{
    FireShotAsIf(boss, FinalActionSweep, FinalSweepPattern);
}

static void TurnAndSweep(EnemyRecord& boss, int turn, int spread)
{
    // The turn plus a random spread, wrapped to a half-degree angle before the sweep fires.
    boss.angle = (int16_t)WrapHalfDegree(boss.angle + turn + RandomInt(spread));
    Sweep(boss);
}

static void Hunt(EnemyRecord& boss)
{
    int L = Loop();
    // The marker's test is not limited to ticks: in slow motion each frame of L 1 fires one.
    if (L == 1) FireShotAsIf(boss, FinalActionVolley, FinalMarkerPattern);
    if (IsTick() && L == HuntAim) AimAtThePlayer(boss);
    // Volleys land on L 65, 73, ..., 473: 52 volleys of twelve per loop.
    if (IsTick() && L >= HuntVolleysFrom && L <= HuntVolleysTo && L % HuntVolleyEvery == 1) FireFinalVolley(boss);
    // Past 679 the loop restarts, so the marker fires again on the next L 1.
    if (L > HuntLoop) {
        Loop() = 0;
        boss.subPattern = (int16_t)((boss.subPattern + 1) % HuntRounds);
    }
    // Checked every frame: with lifeMax 1000 the third is 333, so life 332 sends the boss to the
    // centre with E_TIME and the loop zeroed.
    if (boss.E_LIFE < boss.lifeMax / 3) {
        Halt(boss);
        boss.param = FinalCentre;
        boss.subPattern = 0;
        boss.E_TIME = 0;
        Loop() = 0;
    }
}

static void Centre(EnemyRecord& boss)
{
    boss.guardFlash = CentreFlash;
    boss.noTerrainTimer = CentreNoTerrain;
    int L = Loop();
    // Reached only in round 0, since later rounds restart at 220.
    if (IsTick() && L == CentreDropsLock) LockedEnemy = NoLockedEnemy;
    // Each frame closes 1/160 of the horizontal and 1/108 of the vertical gap to the arena's
    // middle, so the glide slows as it arrives.
    if (L >= CentreGlideFrom && L <= CentreGlideTo) {
        boss.E_DX = ((float)MapHalfWidth - boss.E_X) / CentreGlideX;
        boss.E_DY = ((float)MapHeight / 2 - boss.E_Y) / CentreGlideY;
    } else if (L > CentreGlideTo) {
        Halt(boss);
    }
    // Lies past the restart point, so every round opens with a sweep at a fresh random angle.
    if (IsTick() && L == CentreFirstSweep) {
        boss.angle = (int16_t)RandomInt(719);
        Sweep(boss);
    }
    // Rounds 4..7 add a sweep at 270 turned 160 half-degrees plus RandomInt(40); round 8 on adds
    // two, at 260 and 280, each turned 100 plus RandomInt(40) from the last.
    if (boss.subPattern < CentrePairedSweepsFrom) {
        if (IsTick() && L == CentreLateSweep && boss.subPattern > CentreLateSweepsAfter) TurnAndSweep(boss, 160, 40);
    } else if (IsTick() && (L == CentrePairFirst || L == CentrePairSecond)) {
        TurnAndSweep(boss, 100, 40);
    }
    // Each round is 10 shorter: round 0 runs to L 421, round 1 from 220 to 411, round 11 from 220
    // to 311.
    if (L > (CentreLoopBase - boss.subPattern) * CentreLoopStep) {
        boss.subPattern++;
        Loop() = CentreLoopRestart;
    }
    // Twelve rounds, 0..11, run before subPattern reaches 12 and the charge loop begins.
    if (boss.subPattern > CentreRounds) {
        boss.param = FinalChargeLoop;
        boss.subPattern = 0;
        Loop() = 0;
    }
}

static void ChargeLoop(EnemyRecord& boss)
{
    // One charge per loop, started at L 30; the loop restarts past 180.
    if (BossTickAt(ChargeAt)) StartBossAttackKeeping(boss, FinalAttackCharge);
    if (Loop() > ChargeLoopEnds) {
        Loop() = 0;
        boss.subPattern++;
    }
}

void RunFinalRowZero(EnemyRecord& boss)
{
    switch (boss.param) {
    case FinalHunt: Hunt(boss); break;
    case FinalCentre: Centre(boss); break;
    case FinalChargeLoop: ChargeLoop(boss); break;
    default: break;
    }
}

// ---- Row 1, the storm ---------------------------------------------------------------------------

constexpr int StormGlideTo = 120, StormWindUpTo = 239, StormFrom = 241, StormTo = 539, StormLoop = 660;
constexpr float FarHalf = 400.0f, StormHeight = 200.0f, StormGlideX = 160.0f, StormGlideY = 108.0f;
constexpr float WindUpDamping = 0.9f;
constexpr int WindUpShakeEvery = 4, WindUpShake = 4, WindUpRoar = 180, WindUpFlash = 210;
constexpr int StormEvery = 4, StormShake = 8, StormBlurEvery = 8, MoteEvery = 3;

// The crackle about the boss in the wind-up and the storm.
static void Crackle(const EnemyRecord& boss)
{
    int param = (G_TIME % 60) / 10 * 1000 + G_TIME % 90 + 10240;
    SpawnBackEffect(0, boss.E_X, boss.E_Y, EffectSpreadBurstFlash, 16, param, RandomInt(719));
}

static void WindUp(EnemyRecord& boss, int L)
{
    // Applied on every frame, tick or not, bleeding off the glide's velocity.
    DampBoss(boss, WindUpDamping);
    if (!IsTick()) return;
    if (L % WindUpShakeEvery == 1) RaiseScreenShake(WindUpShake);
    if (L == WindUpRoar) PlaySoundEffect(SoundAct07);
    if (L == WindUpFlash) {
        int param = RandomInt(6);
        SpawnBackEffect(0, boss.E_X, boss.E_Y, EffectBossAttackFlash, 16, param, RandomInt(719));
    }
    if (L % MoteEvery == 0) Crackle(boss);
}

// One storm shot with its muzzle flash, a shard thrown off its side and the shake.
static void StormShot(EnemyRecord& boss, int L, int g)
{
    FireShotAsIf(boss, FinalActionStorm, L);
    float c = CosTable[g], s = NegSinTable[g];
    int flashParam = WrapHalfDegree(g - 120 * boss.facing + 780);
    SpawnFrontEffect(0, boss.E_X + 8 * c, boss.E_Y + 8 * s, EffectMoveFlashBoth, 16, flashParam, RandomInt(719));
    // Shots fall on L%8 of 1 or 5, so the shard alternates sides from shot to shot.
    int side = L % 8 >= 4 ? -1 : 1;
    int h = WrapHalfDegree(g + (24 + RandomInt(48)) * side + 720);
    float speed = 3.0f + 0.1f * (float)RandomInt(8);
    SpawnMovingBackEffect(g, boss.E_X + 16 * CosTable[h], boss.E_Y + 16 * NegSinTable[h], speed, EffectShard, 16, 1, 99,
                          g);
    RaiseScreenShake(StormShake);
}

static void Storm(EnemyRecord& boss, int L)
{
    if (!IsTick()) return;
    // 690 facing 0 and 390 facing 1: each 30 half-degrees from the horizontal, mirrored across the
    // vertical.
    int g = 690 - 300 * boss.facing;
    // Shots on L 241, 245, ..., 537: 75 per storm, each passing L as its pattern.
    if (L % StormEvery == 1) StormShot(boss, L, g);
    SpawnMovingFrontEffect(g, boss.E_X, boss.E_Y, 12.0f, EffectFinalMote, 24, (L * 90) % 720, g);
    if (L % StormBlurEvery == 0) StartZoomBlur(4, 0, 12, boss.E_X, boss.E_Y);
    if (L % MoteEvery == 0) Crackle(boss);
}

void RunFinalStorm(EnemyRecord& boss)
{
    int L = Loop();
    // Facing is fixed once per loop: at or left of the centre gives 1 and a glide to centre + 400,
    // else 0 and centre − 400.
    if (BossTickAt(1)) boss.facing = boss.E_X <= (float)MapHalfWidth ? 1 : 0;
    // L 1..120 glide, 121..239 wind up, 241..539 storm; 240 and 540..660 do nothing.
    if (L >= 1 && L <= StormGlideTo) {
        float target = (float)MapHalfWidth + (boss.facing ? FarHalf : -FarHalf);
        boss.E_DX = (target - boss.E_X) / StormGlideX;
        boss.E_DY = (StormHeight - boss.E_Y) / StormGlideY;
    } else if (L > StormGlideTo && L <= StormWindUpTo) {
        WindUp(boss, L);
    } else if (L >= StormFrom && L <= StormTo) {
        Storm(boss, L);
    }
    if (L > StormLoop) {
        Loop() = 0;
        boss.subPattern++;
    }
}
