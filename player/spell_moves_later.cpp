// The timelines of the last six spells: the shortened special state, the leaping grab, the guard
// aura, the ground burst, the vanishing strike and the beam. Events happen on ticks; dampings,
// falls and counts act on every frame.
#include <initializer_list>
#include "frontend/frontend.h"
#include "player/move_effects.h"

enum {
    GrabSlowMotion = 4,        // the grab runs in slow motion while it holds its enemy
    GuardAuraFrames = 1440,
    SpecialStateCutShort = 16,
};

// S7: one object, and a special state that runs is cut short to end 16 frames later.
void RunSpellS7(PlayerRecord& p)
{
    if (On(p, 1)) SlowDown(p);
    DampBoth(p, 0.97f);
    if (On(p, 24)) ActivateSpell(6);
    if (On(p, 28)) {
        FlashPair(p.x + Fwd(p, 48), p.y - 4, 16);
        Flash(2, 2);
    }
    if (On(p, 30)) SpawnPlayerAttackObject(p, 0);
    if (On(p, 95) && SpecialState.active) {
        int left = SpecialState.duration - SpecialStateCutShort;
        SpecialState.time = (uint16_t)(left > 0 ? left : 0);
    }
}

// The grab's count after its leap struck: the blink, the blurs, the blow and the last flash.
static void GrabS8(PlayerRecord& p)
{
    float ex = LockedEnemyX(p), ey = LockedEnemyY(p);
    switch (p.tmp2) {
    case 72: Back(ex, ey - 12, EffectMoveBlinkBack, 4, RandomInt(6)); break;
    case 89:
    case 93: MoveZoomBlur(ex, ey); break;
    case 96:
        SpawnPlayerAttackObjectAs(p, AttackKindS8Strike, 0, p.chargeCount, 0);
        ScreenShakeCounter = 42;
        SpawnBackEffect(0, ex, ey, EffectMoveZoom, 96, 0, 0);
        for (int turn : {120, 360, 600}) {
            int angle = RandomInt(40) + turn;
            SpawnBackEffect(0, ex, ey, EffectMoveFlashBack, 16, RandomInt(40) + 120, angle);
        }
        SpreadBurstRing(ex, ey);
        break;
    case 176:
        p.tmp2 = 0;
        Flash(24, 24);
        break;
    default: break;
    }
}

// S8: a cast, a flash ahead, a leap back whose object grabs an enemy, and the grab's count.
void RunSpellS8(PlayerRecord& p)
{
    int F = p.frame;
    if (At(p, 0, 1)) p.tmp1 = p.tmp2 = 0;
    if (At(p, 1, 20)) ActivateSpell(7);
    if (At(p, 3, 1)) {
        float X = (float)(int)(p.x + Fwd(p, 64));
        SpawnMovingFrontEffect(180, X, p.y - 16, 6, EffectMoveMoteShort, 12, p.facing, 0);
        FlashPair(X, p.y + 18, 12);
    }
    if (At(p, 4, 1)) {
        p.dy = -1.2f;
        p.jumpf = 1;
        p.slopef = 0;
        p.state = PlayerStateAirAttack;
        p.dx = Fwd(p, -0.5f);
        PlaySoundEffect(SoundJump);
        DustPuffs(LandingPuffs, p.x, p.y);
    }
    if (F >= 4 && F <= 9) {
        // The leap falls by itself; its landing skips to the grab's frames on the next tick.
        if (p.jumpf) {
            Fall(p, 0.08f);
        } else if (IsTick()) {
            p.frame = 10;
            p.dx = 0;
            p.time = 0;
        }
        return;
    }
    if (p.tmp2 > 0) p.tmp2++;
    DampBoth(p, 0.97f);
    if (F >= 12 && p.tmp2 > 0) {
        SlowMotion = GrabSlowMotion;
        if (At(p, 12, 1)) {
            ZoomOnLockedEnemy();
            PlaySoundEffect(SoundAct07);
        }
    }
    GrabS8(p);
}

// S9: the guard aura; nothing strikes, so boss practice marks the move at its declaration.
void RunSpellS9(PlayerRecord& p)
{
    DampBoth(p, 0.97f);
    if (On(p, 24)) PlaySoundEffect(SoundAct00);
    if (On(p, 40)) {
        ActivateSpell(8);
        if (ExtraMode == ExtraModeBossPractice) ExtraModes.practiceMoveHits[PlayerMoveS9] = 1;
    }
    float y = p.y - 80;
    if (On(p, 48)) Front(p.x, y, EffectMoveGlowLong, 40, 0);
    if (On(p, 71)) SpreadBurstRing(p.x, y);
    if (On(p, 72)) {
        p.guardAuraTime = GuardAuraFrames;
        ScreenShakeCounter = 42;
        GlobalHitStop = 16;
        MoveZoomBlur(p.x, y);
        PlaySoundEffect(SoundShot03);
    }
    if (On(p, 73)) {
        SlowMotion = 36;
        Flash(16, 16);
    }
}

// S10: the burst 100 px ahead on frame 5: ten objects, a ring of chips and a blur all frame long.
void RunSpellS10(PlayerRecord& p)
{
    if (At(p, 2, 12)) ActivateSpell(9);
    if (At(p, 4, 2)) SpawnFrontEffect(0, p.x, p.y, EffectMoveGlowFront, 32, 0, 0);
    if (p.frame != 5) return;
    float X = (float)(int)(p.x + Fwd(p, 100));
    if (At(p, 5, 1)) {
        for (int i = 0; i < 10; i++) SpawnPlayerAttackObject(p, i);
        for (int i = 0; i < 32; i++) {
            int A = (RandomInt(179) + 180 * i) % 360;
            float speed = 1 + (float)RandomInt(48) * 0.05f;
            Moving(false, A, X + 48 * CosTable[A], p.y + 24, speed, EffectArcChip, 32, i / 16);
        }
        Moving(true, 180, X, p.y + 20, 1.5f, EffectMoveMoteFast, 24, 200);
        ScreenShakeCounter = 36;
    }
    MoveZoomBlur(X, p.y + 18);
}

// The puffs the player leaves where it turns into S11's object.
static constexpr DustPuff VanishPuffs[6] = {
    {0, 10, 20, 0.2f, 24}, {360, -10, 20, 0.2f, 24},
    {0, 14, 18, 0.6f, 32}, {360, -14, 18, 0.6f, 32},
    {0, 16, 18, 0.8f, 32}, {360, -16, 18, 0.8f, 32},
};

// S11: the player turns into its object from t 20 to 192; the finish depends on whether it struck.
void RunSpellS11(PlayerRecord& p)
{
    if (On(p, 1)) p.tmp1 = p.tmp2 = 0;
    if (On(p, 16)) ActivateSpell(10);
    if (On(p, 20)) {
        SpawnPlayerAttackObject(p, 0);
        p.hidden = 1;
        ScreenShakeCounter = 24;
        PlaySoundEffect(SoundJump);
        DustPuffs(VanishPuffs, p.x, p.y);
    }
    if (On(p, 128)) SpawnPlayerAttackObjectAs(p, AttackKindS11Drop, 0, p.chargeCount, p.tmp2 == 1 ? 0 : 1);
    if (On(p, 192)) p.hidden = 0;
}

// One tick of S12's beam, aimed down and forward at heading A.
static void BeamS12(PlayerRecord& p, int t, int A)
{
    float y = p.y - 12;
    if (t % 4 == 1) {
        SpawnPlayerAttackObject(p, t);
        p.flightAngle = (uint16_t)((p.flightAngle + 160 + RandomInt(40)) % 720);
        Front(p.x + 8 * CosTable[A], y + 8 * NegSinTable[A], EffectMoveFlashBoth, 16,
              (A - 120 * p.facing + 780) % 720);
        int sign = 1 - 2 * ((t / 4) % 2);
        int B = ((24 + RandomInt(48)) * sign + A + 720) % 720;
        float speed = 3 + (float)RandomInt(8) * 0.1f;
        SpawnMovingBackEffect(A, p.x + 16 * CosTable[B], y + 16 * NegSinTable[B], speed, EffectShard, 16, 1, 99, A);
        RaiseShake(8);
    }
    SpawnMovingFrontEffect(A, p.x, y, 12, EffectFinalMote, 24, (90 * t) % 720, A);
    if (t % 8 == 0) MoveZoomBlur(p.x, y);
}

// S12: a hop back into the air, a gathering glow, and the beam from t 57 to 235.
void RunSpellS12(PlayerRecord& p)
{
    int t = p.time;
    if (On(p, 1)) {
        if (p.jumpf == 0) {
            p.jumpf = 1;
            p.slopef = 0;
            p.state = PlayerStateAirAttack;
            p.dx = Fwd(p, -1);
            p.dy = -1.25f;
            HopDust(p, AnyByte);
        } else {
            SlowDown(p);
        }
    }
    p.dx = Damped(p.dx, 0.98f);
    p.dy = Damped(p.dy, 0.96f);
    if (On(p, 8)) PlaySoundEffect(SoundAct07);
    if (IsTick() && t < 32) {
        float x = p.x - 12 + (float)RandomInt(24);
        float y = p.y - 24 + (float)RandomInt(24);
        Back(x, y, EffectMoveGlowBack, 24, RandomInt(AnyAngle));
    }
    if (On(p, 32)) Front(p.x, p.y - 12, EffectKavFlash, 16, RandomInt(6));
    if (On(p, 48)) ActivateSpell(11);
    if (On(p, 57)) PlaySoundEffect(SoundAct09);
    if (t <= 56 || t >= 236) return;
    int A = 690 - 300 * p.facing;
    if (IsTick()) BeamS12(p, t, A);
    Front(p.x + Fwd(p, 36), p.y - 12, EffectSmallFlash, 8, 360 * p.facing);
}
