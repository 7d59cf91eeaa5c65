// What the attack moves do beyond their tables: lunges toward the locked enemy, dives cut short
// on landing, bursts of dust on impact, objects spawned on a counted rhythm and the blade trails
// of the B moves. Events tied to a frame and a time happen on ticks; dampings act every frame.
#include <cmath>
#include <initializer_list>
#include "enemies/enemies.h"
#include "player/attack_moves.h"
#include "player/move_effects.h"
#include "stage/stage.h"

enum {
    LockReach = 224,
    GimmickStart = 999,        // BD1 started by a stage gimmick finds this in tmp1
    MoveMote = EffectMoveMote,
    TrailLife = 24,
    BurstShake = 16,
    DiveShake = 24,
};

constexpr float SnapBelow = 0.125f;

static void DampAndSnap(PlayerRecord& p, float q)
{
    DampBoth(p, q);
    if (fabsf(p.dx) < SnapBelow) p.dx = 0;
    if (fabsf(p.dy) < SnapBelow) p.dy = 0;
}

// The locked enemy when it is also the nearest one within 224 px; a lock on a farther enemy is
// ignored and the moves lunge straight on.
static const EnemyRecord* NearestLockedEnemy(const PlayerRecord& p)
{
    int32_t found;
    if (!FindNearestEnemy(LockReach, p.x, p.y, &found, 0)) return nullptr;
    if (LockedEnemy == NoLockedEnemy || found != LockedEnemy) return nullptr;
    return &EnemyRecords[found];
}

static void SpawnAs(const PlayerRecord& p, AttackObjectKind kind, int32_t parameter)
{
    SpawnPlayerAttackObjectAs(p, kind, 0, p.chargeCount, parameter);
}

// The row of dust rolling out both ways from an impact at X.
static void DustRow(bool front, float X, float y)
{
    struct Puff {
        int angle;
        float dx, speed;
        int base;
    };
    static const Puff Puffs[4] = {
        {360, -18, 0.2f, 12},  // rolling left
        {0, -8, 0.0f, 8},      // resting
        {0, 8, 0.0f, 8},
        {0, 18, 0.2f, 12},     // rolling right
    };
    for (const Puff& puff : Puffs) {
        int parameter = RandomInt(4) + puff.base;
        Moving(front, puff.angle, X + puff.dx, y + 32, puff.speed, EffectPuff, 24, parameter);
    }
}

// B moves' blade trails stay off in the first room of the first stage, the tutorial's.
static bool TrailsShown()
{
    return !(StageNumber == 0 && AreaNumber == 0);
}

// The blade trail of B1, JB1 (base -136) and B3_2 (base -104) over frames 2..5.
static void BladeTrail(const PlayerRecord& p, int base)
{
    if (!TrailsShown() || !IsTick()) return;
    int F = p.frame, t = p.time;
    if (F == 5) {
        Back(p.x + Fwd(p, (float)(32 * F + 10 * t - 112)), p.y + (float)(8 * F - 40), MoveMote, TrailLife,
             RandomInt(12) + 12 * F);
    } else if (F == 4 || F == 3) {
        float x = p.x + Fwd(p, (float)(20 * (t + 2 * F) + base));
        float y = p.y + (float)(4 * (t + 2 * F - 10));
        if (F == 4) Back(x, y, MoveMote, TrailLife, RandomInt(12) + 12 * F);
        else
            for (int i = 0; i < 2; i++) Front(x, y, MoveMote, TrailLife, RandomInt(12) + 12 * F);
    } else if (F == 2 && t == 7) {
        Front(p.x + Fwd(p, -38), p.y - 22, MoveMote, TrailLife, RandomInt(6) + 10 * F);
    }
}

// B2's wider sweep over frames 2..5.
static void SweepTrail(const PlayerRecord& p)
{
    if (!TrailsShown() || !IsTick()) return;
    int F = p.frame, t = p.time;
    if (F == 5) {
        Front(p.x + Fwd(p, (float)(46 * F - 36 * t - 126)), p.y + (float)(22 * F + 5 * t - 96), MoveMote, TrailLife,
              RandomInt(12) + 12 * F - 4);
    } else if (F == 4) {
        Front(p.x + Fwd(p, (float)(54 * F + 20 * t - 180)), p.y + (float)(22 * F + 6 * t - 102), MoveMote, TrailLife,
              RandomInt(12) + 12 * F + 4);
    } else if (F == 3) {
        for (int i = 0; i < 2; i++)
            Back(p.x + Fwd(p, (float)(27 * (t + 2 * F) - 180)), p.y + (float)(22 * F + 6 * t - 102), MoveMote,
                 TrailLife, RandomInt(12) + 12 * F);
    } else if (F == 2 && t == 1) {
        Front(p.x + Fwd(p, -46), p.y - 44, MoveMote, TrailLife, RandomInt(6) + 10 * F);
    }
}

// B3's whirl of blades on frame 2: five motes a turn, the turn flipping every five ticks.
static void WhirlTrail(const PlayerRecord& p)
{
    if (!TrailsShown() || !OnTickOfFrame(p, 2) || p.time >= 40) return;
    int t = p.time;
    int a = t % 5;
    int r = (a + 3) / 4;
    int A;
    if (t % 10 < 5) A = p.facing == 0 ? (36 * a + 600) % 720 : 480 - 36 * a;
    else A = p.facing == 0 ? (840 - 36 * a) % 720 : 36 * a + 210;
    float x = p.x + (float)(int)(50.0f * (float)r * CosTable[A]);
    float y = p.y + (float)(int)(50.0f * (float)r * NegSinTable[A] - 8.0f);
    int parameter = RandomInt(6) + 6 * a + 16;
    Moving(true, A, x, y, (float)r, MoveMote, TrailLife, parameter);
}

// A1 slides to stand 24 px before the locked enemy, or lunges on its own.
static void RunA1(PlayerRecord& p)
{
    if (p.frame != 0) return;
    if (const EnemyRecord* e = NearestLockedEnemy(p)) p.dx = ApproachValue(p.dx, (e->E_X - Fwd(p, 24) - p.x) / 14, 4);
    else if (At(p, 0, 1)) p.dx = Fwd(p, 2);
}

static void RunA3(PlayerRecord& p)
{
    if (At(p, 1, 1)) p.dx = Fwd(p, -2);
    if (p.frame == 3 && p.time == 1) p.tmp1 = 0;
    if (!IsTick() || p.frame < 3 || p.frame > 8) return;
    p.tmp1++;
    if (p.move == PlayerMoveA3 && p.tmp1 % 4 == 2 && p.tmp1 < 20) SpawnPlayerAttackObject(p, p.tmp1 / 4);
    if (p.move == PlayerMoveA3C && p.frame == 3 && p.time == 1) SpawnPlayerAttackObject(p, 100);
}

// The ground slam of AF1: a glow, chips, dust, a shake and its sound 42 px ahead.
static void RunAF1(PlayerRecord& p)
{
    if (At(p, 2, 1)) p.dx = Fwd(p, -5.5f);
    if (!At(p, 3, 1)) return;
    float X = (float)(int)(p.x + Fwd(p, 42));
    SpawnBackEffect(0, X, p.y - 18, EffectMoveGlow, 48, 0, 0);
    ArcChips(false, X, p.y + 32, -1);
    DustRow(false, X, p.y);
    RaiseShake(BurstShake);
    PlaySoundEffect(SoundShot04);
}

static void RunJA1(PlayerRecord& p)
{
    if (p.frame != 0) return;
    const EnemyRecord* e = NearestLockedEnemy(p);
    if (!e) return;
    int offsetY = e->typeId < EnemyTypeCount ? EnemyTypeTable[e->typeId].hitOffsetY : 0;
    p.dx = ApproachValue(p.dx, (e->E_X - Fwd(p, 24) - p.x) / 32, 4);
    p.dy = ApproachValue(p.dy, (e->E_Y + (float)offsetY - p.y) / 32, 4);
}

static void RunJA2(PlayerRecord& p)
{
    if (!At(p, 0, 1) || LockedEnemy >= EnemyRecordCount) return;
    if (fabsf(EnemyRecords[LockedEnemy].E_X - p.x) > 256) p.dx = Fwd(p, 0.5f);
}

// The dive: it hangs for three frames, plunges, and skips to its landing frames on touching ground.
static void RunJAD1(PlayerRecord& p)
{
    bool charged = p.move == PlayerMoveJAD1C;
    if (p.frame <= 2) p.dx = p.dy = 0;
    if (charged && p.frame >= 3 && p.frame <= 6) p.muteki = 4;
    if (At(p, 3, 1)) {
        p.dx = Fwd(p, charged ? 3.125f : 2.5f);
        p.dy = charged ? 12.5f : 10.0f;
    }
    if (p.frame < 7 && p.jumpf == 0) {
        p.frame = 7;
        p.time = 0;
    }
    if (!charged) return;
    if (At(p, 7, 1)) {
        float X = p.x + Fwd(p, 36);
        SpawnFrontEffect(0, X, p.y - 12, EffectMoveFlare, 48, 1 - p.facing, 0);
        ArcChips(true, X, p.y + 32, p.facing);
        DustRow(true, X, p.y);
        RaiseShake(BurstShake);
    }
    if (At(p, 8, 1)) SpawnAs(p, AttackKindJAD1CFollowUp, 0);
}

static void RunA3_2C(PlayerRecord& p)
{
    if (At(p, 2, 1)) {
        PlaySoundEffect(SoundHit00);
        PlaySoundEffect(SoundAct00);
        SpawnBackEffect(0, p.x + Fwd(p, 36), p.y - 12, EffectHitSpark, 8, 0, RandomInt(AnyAngle));
    }
    if (p.frame == 2 || p.frame == 3) p.dx = Fwd(p, -2.5f);
}

static void RunB3(PlayerRecord& p)
{
    WhirlTrail(p);
    DampAndSnap(p, 0.98f);
    if (At(p, 1, 1)) p.dx = Fwd(p, 3);
    if (OnTickOfFrame(p, 2) && p.time < 40 && p.time % 5 == 1) SpawnPlayerAttackObject(p, (p.time / 5) % 2);
    if (At(p, 2, 48)) StartPlayerAttack(p, PlayerMoveB3_2);
}

// The rising slam of BD1 at both sides; started by a gimmick it only shakes and sounds.
static void RunBD1(PlayerRecord& p)
{
    p.muteki = 2;
    DampAndSnap(p, 0.98f);
    if (p.tmp1 == GimmickStart) {
        if (At(p, 4, 1)) {
            RaiseShake(BurstShake);
            PlaySoundEffect(SoundAct13);
        }
        if (At(p, 5, 1)) p.tmp1 = 0;
        return;
    }
    if (At(p, 4, 1)) {
        SpawnFrontEffect(0, p.x - 58, p.y - 12, EffectMoveFlare, 48, 0, 0);
        SpawnFrontEffect(0, p.x + 58, p.y - 12, EffectMoveFlare, 48, 1, 0);
        for (int i = 0; i < 16; i++) {
            for (float X : {p.x - 58, p.x + 58}) {
                int angle = (RandomInt(179) + 180 * i) % 360;
                float speed = 1 + (float)RandomInt(48) * 0.025f;
                Moving(true, angle, X, p.y + 32, speed, EffectArcChip, 32, i / 8);
            }
        }
        DustRow(true, p.x - 58, p.y);
        DustRow(true, p.x + 58, p.y);
        RaiseShake(BurstShake);
        PlaySoundEffect(SoundAct13);
    }
    if (At(p, 5, 1)) {
        SpawnPlayerAttackObject(p, 0);
        SpawnPlayerAttackObject(p, 1);
    }
}

// The landing of JBD1's plunge: six puffs rolling out both ways and two bursts.
static void LandJBD1(PlayerRecord& p)
{
    p.frame = 5;
    p.time = 0;
    if (p.tmp1 == 1 && SlowMotion < 8) SlowMotion = 8;
    RaiseShake(DiveShake);
    PlaySoundEffect(SoundAct13);
    float X = p.x + Fwd(p, 24);
    DustPuffs(LandingPuffs, X, p.y);
    FlashPair(X, p.y + 18, 12);
}

static void RunJBD1(PlayerRecord& p)
{
    if (p.frame <= 3) p.dx = p.dy = 0;
    if (At(p, 4, 1)) {
        p.dy = 8;
        p.tmp1 = 0;
    }
    if (OnTickOfFrame(p, 4)) Front(p.x + Fwd(p, 8), p.y + 24, MoveMote, TrailLife, RandomInt(6) + 30);
    if (p.frame < 5 && p.jumpf == 0) LandJBD1(p);
}

// Momentum that the air moves lose every frame.
static void RunPreStep(PlayerRecord& p)
{
    switch (p.move) {
    case PlayerMoveJA1:
    case PlayerMoveJA2:
    case PlayerMoveJA3: DampBoth(p, 0.98f); break;
    case PlayerMoveJAD2:
        if (p.tmp1 == 1) p.dy += IsSlowed() ? 0.025f : 0.1f;
        else DampBoth(p, 0.98f);
        break;
    case PlayerMoveJB1: DampBoth(p, 0.95f); break;
    default: break;
    }
}

void RunPlayerMoveBehaviour(PlayerRecord& p)
{
    RunPreStep(p);
    switch (p.move) {
    case PlayerMoveA1: RunA1(p); break;
    case PlayerMoveA2:
    case PlayerMoveA2C:
        if (At(p, 3, 1)) p.dx = Fwd(p, 2);
        break;
    case PlayerMoveA3:
    case PlayerMoveA3C: RunA3(p); break;
    case PlayerMoveA4:
    case PlayerMoveJA3:
        if (At(p, 3, 1)) {
            SpawnAs(p, AttackKindSweep, 0);
            SpawnAs(p, AttackKindSweep, 1);
        }
        break;
    case PlayerMoveAF1: RunAF1(p); break;
    case PlayerMoveAD1: p.crouching = 1; break;
    case PlayerMoveAD2:
        if (At(p, 3, 1)) SpawnAs(p, AttackKindSweep, 2);
        break;
    case PlayerMoveJA1: RunJA1(p); break;
    case PlayerMoveJA2: RunJA2(p); break;
    case PlayerMoveJAD1:
    case PlayerMoveJAD1C: RunJAD1(p); break;
    case PlayerMoveJAD2:
    case PlayerMoveJAD2C:
        if (p.frame == 0 && (!IsTick() || p.time <= 1)) p.tmp1 = 0;
        if (At(p, 4, 1)) SpawnPlayerAttackObject(p, 0);
        break;
    case PlayerMoveA3_2C: RunA3_2C(p); break;
    case PlayerMoveA4C:
    case PlayerMoveJA3C:
        if (At(p, 3, 1)) {
            SpawnAs(p, AttackKindSweep, 3);
            SpawnAs(p, AttackKindSweep, 4);
        }
        break;
    case PlayerMoveAD2C:
        if (At(p, 3, 1)) SpawnAs(p, AttackKindSweep, 5);
        break;
    case PlayerMoveB1:
        DampAndSnap(p, 0.98f);
        if (At(p, 3, 1)) p.dx = Fwd(p, 3);
        BladeTrail(p, -136);
        break;
    case PlayerMoveB2:
        DampAndSnap(p, 0.98f);
        if (At(p, 3, 1)) p.dx = Fwd(p, 3);
        SweepTrail(p);
        break;
    case PlayerMoveB3: RunB3(p); break;
    case PlayerMoveB3_2:
        BladeTrail(p, -104);
        DampAndSnap(p, 0.98f);
        if (p.frame >= 3 && p.frame <= 5) p.dx = Fwd(p, 5);
        break;
    case PlayerMoveBD1: RunBD1(p); break;
    case PlayerMoveJB1: BladeTrail(p, -136); break;
    case PlayerMoveJBD1: RunJBD1(p); break;
    default:
        if (p.move >= PlayerMoveS1) RunPlayerSpellMoveBehaviour(p);
        break;
    }
}
