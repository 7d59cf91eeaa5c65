// The two states a player's hit puts an enemy in: the knock-back flinch that ends by itself, and
// the knock-down (defeat state) in which it flies, slams, lies, and gets up or explodes.
#include <cmath>
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "enemies/enemy_type_table.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/render.h"
#include "stage/stage.h"

constexpr uint8_t ActionGround = 0;
constexpr uint8_t ActionAir = 2;
constexpr uint8_t ActionKnockback = 3;
constexpr uint8_t ActionDefeat = 4;
constexpr int HangTicks = 8;             // a kind-1 hit holds the enemy up this long
constexpr float FallGravity = 0.14f;
constexpr float FallCap = 1.75f;
constexpr float SmallSpeed = 0.05f;
constexpr int LyingStart = 500;          // lying on the ground starts the count here
constexpr int GetUpTime = 556;
constexpr int AirDeathTime = 300;        // an enemy kept in the air this long dies
constexpr int CorpseWait = 48;
constexpr int BossLieTime = 532;         // the final defeat waits for the bosses to lie this long
constexpr int SlamHitStop = 4;
constexpr int FloorSlamHitStop = 8;
constexpr int SlamShake = 24;
constexpr int DeathShake = 16;
constexpr int BossFlashFrames = 16;
constexpr int BossDefeatSlowMotion = 48;
constexpr int GetUpEffectLife = 24;
constexpr int TrailEffectLife = 12;
constexpr int FlightRecoverTime = 60;    // the final battle's flying fight
constexpr int FlightBrakeFrom = 32;

enum KnockbackKind : uint8_t {
    KnockHang = 1, KnockSpark = 2, KnockWallSlam = 3, KnockLaunch = 4, KnockLaunchHigh = 5, KnockFloorSlam = 6,
    KnockLaunchTrail = 7, KnockGlide = 8, KnockSlowFall = 9, KnockFrozen = 10, KnockFloat = 14,
};

static float QuarterSteps()
{
    return IsSlowed() ? 1.0f : 4.0f;
}

// Gravity values are per frame at normal speed; a slowed frame takes a quarter.
static float Gravity(float perFrame)
{
    return IsSlowed() ? perFrame / 4 : perFrame;
}

static void TurnToPlayer(EnemyRecord& e)
{
    e.facing = Player.x - e.E_X > 0 ? 0 : 1;
}

static void ShiftTrail(EnemyRecord& e)
{
    ShiftQuarterStepHistory(e.trailX, EnemyHistoryLength, e.E_X);
    ShiftQuarterStepHistory(e.trailY, EnemyHistoryLength, e.E_Y);
}

static bool Hanging(const EnemyRecord& e)
{
    return e.knockbackKind == KnockHang && e.E_TIME < HangTicks;
}

// The two sparks of a boss back on its feet, at record 0's hit centre; the draws go a, then each
// effect's angle and parameter in turn.
static void SpawnGetUpEffects()
{
    const EnemyRecord& boss = EnemyRecords[0];
    float x = boss.E_X;
    float y = boss.E_Y + (float)EnemyTypeTable[boss.typeId < EnemyTypeCount ? boss.typeId : 0].hitOffsetY;
    int a = RandomInt(719);
    int angle = (a + RandomInt(32)) % HalfDegreeTurn;
    SpawnBackEffect(0, x, y, EffectKnockdownSpin, GetUpEffectLife, RandomInt(90), angle);
    angle = (a + RandomInt(32) + 180) % HalfDegreeTurn;
    SpawnBackEffect(0, x, y, EffectKnockdownSpin, GetUpEffectLife, RandomInt(90) + 180, angle);
}

static void Move(EnemyRecord& e, bool vertical)
{
    if (e.hitStop != 0) return;
    e.E_X += QuarterSteps() * e.E_DX;
    if (vertical) e.E_Y += QuarterSteps() * e.E_DY;
}

void RunEnemyKnockback(EnemyRecord& e)
{
    ShiftTrail(e);
    e.action = ActionKnockback;
    bool hang = false;
    if (e.airborne) {
        hang = Hanging(e);
        if (!hang && e.hitStop == 0) {
            e.E_DY += Gravity(FallGravity);
            e.E_DX = Damped(e.E_DX, 96.0f / 97.0f);
        }
        if (e.E_DY > FallCap) e.E_DY = FallCap;
    } else if (e.hitStop == 0) {
        e.E_DY = 0;
        e.E_DX = Damped(e.E_DX, 16.0f / 17.0f);
    }
    if (fabsf(e.E_DX) < SmallSpeed) e.E_DX = 0;
    Move(e, !hang);
    if (e.noTerrainTimer == 0) CollideEnemyWithTerrain(e);
    // A boss flinches for as long as its guard is broken, whatever the hit's stun.
    bool over = e.phaseActive ? GuardBreakWindow == 0 : e.E_TIME >= e.stunTime;
    if (!over) return;
    if (e.airborne) {
        e.action = ActionAir;
        e.state = EnemyStateAir;
    } else {
        e.action = ActionGround;
        e.state = EnemyStateGround;
        if (EnemyModule(e.typeId).getUpClearsParam) e.param = 0;
    }
    e.E_TIME = 0;
    TurnToPlayer(e);
    if (e.phaseActive) {
        GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME = 0;
        SpawnGetUpEffects();
    }
}

// Some boss shots never end by themselves; left alive they would go on firing through the
// boss-defeat sequence, which runs while the player can still be struck down.
static void EndShotsOfShooterType(uint8_t type)
{
    for (int i = EnemyShotFirst; i < ShotCapacity; i++)
        if (ShotArray[i].active != 0 && ShotArray[i].shooterType == type) ShotArray[i].active = 0;
}

// The boss's fall for good: its explosion, the flash, and the stage's boss-defeat sequence.
static void DefeatBossForGood(bool score)
{
    EnemyRecord& boss = EnemyRecords[0];
    ScreenShakeCounter = DeathShake;
    SpawnDefeatExplosion(boss);
    PlaySoundEffect(SoundEnemyDead);
    boss.state = EnemyStateFree;
    EndShotsOfShooterType(boss.typeId);
    boss.E_TIME = 0;
    boss.phaseGroup = 0;
    ScreenFlashFrames = ScreenFlashLength = BossFlashFrames;
    if (score && boss.typeId < EnemyTypeCount) PointTotal += EnemyTypeTable[boss.typeId].score;
    if (StageClearTimer == 0) {
        SlowMotion = BossDefeatSlowMotion;
        BossDefeatTimer = 1;
    }
}

// The final battle is fought in flight: a struck enemy drifts to a stop and recovers, or falls for good.
static void RunFlyingDefeat(EnemyRecord& e, uint8_t prediction)
{
    if (e.E_TIME > FlightBrakeFrom) {
        e.E_DX = Damped(e.E_DX, 0.985f);
        e.E_DY = Damped(e.E_DY, 0.985f);
    }
    Move(e, true);
    if (e.E_TIME <= FlightRecoverTime) return;
    if (e.E_LIFE > 0 || e.phaseGroup != 0) {
        e.E_DX = 0;
        e.action = ActionGround;
        e.state = EnemyStateGround;
        e.E_TIME = 0;
        if (!prediction) GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME = 0;
        TurnToPlayer(e);
    } else if (!prediction) {
        DefeatBossForGood(true);
    }
}

// The marks a knocked-down enemy leaves in the air, every third step.
static void SpawnTrailEffects(const EnemyRecord& e)
{
    if (e.hitStop != 0 || !IsTick() || e.E_TIME % 3 != 1) return;
    if (e.bounced) {
        SpawnBackEffect(0, e.E_X, e.E_Y, EffectDownFlash, TrailEffectLife, RandomInt(719), 0);
    } else if (e.knockbackKind == KnockLaunchTrail && e.E_TIME < 16) {
        SpawnBackEffect(0, e.E_X, e.E_Y, EffectDownPuff, TrailEffectLife, RandomInt(719), e.facing);
    } else if (e.knockbackKind == KnockSpark && e.E_TIME < 24) {
        int a = RandomInt(719);
        int b = RandomInt(4);
        int param = 6120 + 1000 * b + RandomInt(32);
        float y = e.E_Y - (float)(36 + RandomInt(16)) * NegSinTable[a] - 12;
        float x = e.E_X - (float)(24 + RandomInt(16)) * CosTable[a];
        SpawnFrontEffect(0, x, y, EffectSpreadBurst, 16, param, a);
    }
}

// Launch kinds rise slowly while they still go up fast.
static float LaunchGravity(const EnemyRecord& e)
{
    return e.E_DY < -0.25f ? 0.08f : FallGravity;
}

// The fall in the air by knockbackKind; returns false when the step has no vertical motion.
static bool Fall(EnemyRecord& e)
{
    bool gravity = e.hitStop == 0;
    float cap = FallCap;
    switch (e.knockbackKind) {
    case KnockHang:
        if (Hanging(e)) return false;
        if (gravity) e.E_DY += Gravity(FallGravity);
        break;
    case KnockWallSlam:
        if (gravity) e.E_DY += Gravity(e.bounced ? FallGravity : 0.12f);
        cap = e.bounced ? 2.0f : 3.0f;
        break;
    case KnockLaunch:
    case KnockLaunchHigh:
        if (gravity) e.E_DY += Gravity(LaunchGravity(e));
        cap = 2.0f;
        break;
    case KnockFloorSlam: return true;   // keeps its downward speed until the floor
    case KnockLaunchTrail:
        if (gravity) e.E_DY += Gravity(LaunchGravity(e));
        cap = 2.5f;
        break;
    case KnockGlide:
        e.E_DY = -0.15f;
        e.E_DX = Damped(e.E_DX, 0.95f);
        if (e.E_TIME > 8) {
            e.knockbackKind = KnockLaunchHigh;
            e.E_TIME = 0;
        }
        return true;
    case KnockSlowFall:
        if (gravity) e.E_DY += Gravity(0.08f);
        cap = 2.0f;
        break;
    case KnockFrozen:
        // Frozen while the special state that stops every enemy runs.
        e.E_DX = e.E_DY = 0;
        e.E_TIME = 0;
        if (!SpecialStateIs(SpecialKindVeteranFairyTwo)) e.knockbackKind = KnockLaunchHigh;
        return true;
    case KnockFloat:
        if (gravity) {
            if (e.E_DY < -0.2f) e.E_DY += Gravity(0.088f);
            else if (e.E_DY < 0.1f) e.E_DY += Gravity(0.008f);
        }
        cap = 2.0f;
        // The float lasts as long as the player's spell declaration.
        if (!GaugeSlots[GaugeSlotSpell].active) e.knockbackKind = KnockLaunchHigh;
        break;
    default:
        if (gravity) e.E_DY += Gravity(FallGravity);
        break;
    }
    if (e.E_DY > cap) e.E_DY = cap;
    return true;
}

static void LieOnGround(EnemyRecord& e)
{
    e.bounced = 0;
    if (e.E_LIFE <= 0) e.guardFlash = 2;
    else if (GuardBreakWindow > 0) e.guardFlash = 0;
    else e.guardFlash = e.guardFlash >= 1 && e.guardFlash <= 3 ? 2 : 0;
    if (e.hitStop == 0) {
        e.E_DY = 0;
        e.E_DX = Damped(e.E_DX, 16.0f / 17.0f);
    }
    if (fabsf(e.E_DX) < SmallSpeed) e.E_DX = 0;
    if (e.knockbackKind != KnockFloorSlam && e.E_TIME < LyingStart) e.E_TIME = LyingStart;
}

static void WallSlam(EnemyRecord& e, uint8_t prediction)
{
    e.bounced = 1;
    e.facing ^= 1;
    e.hitStop = SlamHitStop;
    e.E_TIME = 0;
    e.E_DX = -0.25f * (float)(1 - 2 * e.facing);
    e.E_DY = -2.25f;
    if (prediction) return;
    ScreenShakeCounter = SlamShake;
    PlaySoundEffect(SoundDown);
}

static void FloorSlam(EnemyRecord& e, uint8_t prediction)
{
    e.E_DY = -2.5f;
    e.E_DX *= 0.75f;
    e.bounced = 1;
    e.airborne = 1;
    e.onGroundLine = 0;
    e.guardFlash = 0;
    e.knockbackKind = 0;
    e.hitStop = FloorSlamHitStop;
    e.E_TIME = 0;
    if (prediction) return;
    ScreenShakeCounter = SlamShake;
    PlaySoundEffect(SoundDown);
}

static void Explode(EnemyRecord& e, uint8_t prediction)
{
    e.state = EnemyStateFree;
    e.E_TIME = 0;
    if (prediction) return;
    ScreenShakeCounter = DeathShake;
    SpawnDefeatExplosion(e);
    PlaySoundEffect(SoundEnemyDead);
    if (LockedEnemy == (uint16_t)e.index) LockedEnemy = NoLockedEnemy;
    if (const auto explode = EnemyModule(e.typeId).explode) explode(e);
    if (e.typeId < EnemyTypeCount) PointTotal += EnemyTypeTable[e.typeId].score;
}

static void RunOrdinaryDefeat(EnemyRecord& e, bool landedNow, uint8_t prediction)
{
    if (e.E_LIFE > 0) {
        if (e.E_TIME >= GetUpTime) {
            if (!e.airborne) {
                e.action = ActionGround;
                e.state = EnemyStateGround;
            }
            e.E_DX = 0;
            e.E_TIME = 0;
            TurnToPlayer(e);
        } else if (e.airborne && e.E_TIME >= AirDeathTime) {
            e.E_LIFE = 0;
        }
        return;
    }
    if (landedNow) e.E_TIME = 0;
    if (e.knockbackKind == KnockFloat && e.airborne) return;
    if (e.E_TIME < CorpseWait) return;
    Explode(e, prediction);
}

static bool BossStillLying(const EnemyRecord& r)
{
    return r.state >= EnemyStateKnockback && r.E_TIME < BossLieTime;
}

static void GetBossUp(EnemyRecord& e, uint8_t prediction)
{
    if (!e.airborne) {
        e.E_DX = 0;
        e.action = ActionGround;
        e.state = EnemyStateGround;
    } else {
        e.action = ActionAir;
        e.state = EnemyStateAir;
        e.E_DX = 1.5f * (float)(2 * e.facing - 1);   // away from where it faces
        e.E_DY = -2.0f;
        e.param = EnemyModule(e.typeId).getUpClearsParam ? 0 : 2;
        if (!prediction) PlaySoundEffect(SoundJump);
    }
    e.E_TIME = 0;
    if (!prediction) {
        GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
        if (e.index == 1 && slot.phaseFrames > 0) slot.phaseFrames = 0;
        else if (e.index != 1) slot.BOSS_LOOPTIME = 0;
    }
    TurnToPlayer(e);
}

static void RunBossDefeat(EnemyRecord& e, bool landedNow, uint8_t prediction)
{
    // A copy of record 0 stands for it in a prediction.
    const EnemyRecord& boss = e.index == 0 ? e : EnemyRecords[0];
    if (boss.E_LIFE <= 0 && boss.phaseGroup == 0) {
        if (landedNow) e.E_TIME = 0;
        if (prediction) return;
        SlowMotion = 2;
        if (BossStillLying(EnemyRecords[0]) || BossStillLying(EnemyRecords[1]) || e.airborne || Player.LIFE <= 0)
            return;
        DefeatBossForGood(ExtraMode == ExtraModeNone);
        return;
    }
    if (GuardBreakWindow > 0) {
        e.guardFlash = 0;
        return;
    }
    e.guardFlash = 64;
    // With life left it gets up at once, sparks and all, however long it lay through the guard
    // break; a lost phase lies out its count.
    if (e.E_LIFE > 0) {
        e.E_TIME = GetUpTime;
        if (!prediction) SpawnGetUpEffects();
    }
    if (e.E_TIME >= GetUpTime) GetBossUp(e, prediction);
}

void RunEnemyDefeat(EnemyRecord& e, uint8_t prediction)
{
    ShiftTrail(e);
    e.action = ActionDefeat;
    if (Player.flying) {
        RunFlyingDefeat(e, prediction);
        return;
    }
    bool vertical = true;
    if (e.airborne) {
        if (!prediction) SpawnTrailEffects(e);
        vertical = Fall(e);
    } else {
        LieOnGround(e);
    }
    Move(e, vertical);
    bool wasAirborne = e.airborne;
    if (e.noTerrainTimer == 0) CollideEnemyWithTerrain(e, prediction);
    if (e.knockbackKind == KnockWallSlam && e.airborne && !e.bounced && e.E_X == e.trailX[0] && e.hitStop == 0)
        WallSlam(e, prediction);
    if (e.knockbackKind == KnockFloorSlam && !e.bounced && e.E_Y == e.trailY[0] && e.hitStop == 0)
        FloorSlam(e, prediction);
    bool landedNow = wasAirborne && !e.airborne && e.knockbackKind != KnockFloorSlam;
    if (e.state != EnemyStateDefeat) return;   // vanished below the map
    if (e.phaseActive) RunBossDefeat(e, landedNow, prediction);
    else RunOrdinaryDefeat(e, landedNow, prediction);
}
