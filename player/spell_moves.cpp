// The timelines of the first six spells. A spell is one long frame whose time serves as its
// script: on set ticks it declares the spell, spawns its objects, moves the player and shakes,
// flashes and lights the screen; its dampings and falls act on every frame.
#include "player/move_effects.h"

// S1: two objects with the declaration.
static void RunSpellS1(PlayerRecord& p)
{
    if (On(p, 12)) {
        SpawnPlayerAttackObject(p, 100);
        SpawnPlayerAttackObject(p, 101);
        ActivateSpell(0);
    }
    if (On(p, 24)) PlaySoundEffect(SoundAct13);
}

// S2: a stream of paired objects on every odd tick from 25 to 71.
static void RunSpellS2(PlayerRecord& p)
{
    if (On(p, 1)) SlowDown(p);
    DampBoth(p, 0.97f);
    if (On(p, 16)) ActivateSpell(1);
    int t = p.time;
    if (IsTick() && t % 2 == 1 && t > 24 && t < 72) {
        SpawnPlayerAttackObject(p, 0);
        SpawnPlayerAttackObject(p, 1);
        Front(p.x + Fwd(p, 36), p.y - 12, EffectSmallFlash, 8, 360 * p.facing);
    }
}

// S3: the object, then a hop that rises in slow motion and a kick back down.
static void RunSpellS3(PlayerRecord& p)
{
    int t = p.time;
    if (On(p, 1)) SlowDown(p);
    if (On(p, 10)) PlaySoundEffect(SoundAct12);
    if (On(p, 24)) SpawnPlayerAttackObject(p, 0);
    if (On(p, 32)) ActivateSpell(2);
    if (On(p, 40)) {
        p.dy = -1;
        p.jumpf = 1;
        p.slopef = 0;
        p.state = PlayerStateAirAttack;
        p.dx = Fwd(p, 0.5f);
        PlaySoundEffect(SoundJump);
        HopDust(p, AnyAngle);
    }
    if (On(p, 41)) p.dx = Fwd(p, 0.5f);
    if (IsTick() && t % 2 == 1 && t >= 41 && t <= 49) Back(p.x, p.y + 16, EffectPuff, 24, 12 - (t - 32) / 2);
    if (On(p, 50)) {
        SlowMotion = 64;
        Front(p.x, p.y, EffectMoveFlash, 12, 0);
        PlaySoundEffect(SoundAct07);
    }
    if (On(p, 65)) PlaySoundEffect(SoundAct00);
    if (On(p, 66)) {
        Front(p.x + Fwd(p, 36), p.y - 12, EffectHitSpark, 8, 0);
        p.dx = Fwd(p, -1.2f);
        p.dy = -1;
    }
    // The hop keeps its drift until the kick; after the kick the player falls.
    if (!(p.jumpf && t <= 66)) p.dx = Damped(p.dx, 0.978f);
    if (t > 66) Fall(p, 0.08f);
    else p.dy = Damped(p.dy, 0.97f);
}

// S4: a first object that must strike by t 36, else the spell ends at t 44; on a strike, a slow
// zoom on the locked enemy, sixteen objects, sparks on the enemy and a final volley.
static void RunSpellS4(PlayerRecord& p)
{
    int t = p.time;
    if (On(p, 6)) {
        ActivateSpell(3);
        p.tmp1 = NoEnemy;
    }
    if (On(p, 36) && p.tmp1 != NoEnemy) {
        p.time = 44;
        return;
    }
    if (On(p, 44)) {
        p.time = 999;
        return;
    }
    if (On(p, 64)) {
        ZoomOnLockedEnemy();
        SlowMotion = 128;
    }
    if (On(p, 65))
        for (int i = 0; i < 16; i++) SpawnWithAction(p, 57, 100 + i);
    if (On(p, 69)) PlaySoundEffect(SoundShot12);
    if (IsTick() && t >= 80 && t < 88) {
        float ex = LockedEnemyX(p), ey = LockedEnemyY(p);
        for (int j = 0; j < 4; j++) {
            int parameter = RandomInt(64);
            int angle = RandomInt(320) + 32;
            float x = ex - 129 + (float)(70 * j + RandomInt(48));
            float y = ey - 32 + (float)RandomInt(64);
            SpawnFrontEffect(0, x, y, EffectMoveBlink, 2, parameter, angle);
        }
    }
    if (On(p, 80)) PlaySoundEffect(SoundShot13);
    if (On(p, 93)) Flash(2, 1);
    if (On(p, 94)) {
        SpawnWithAction(p, 57, 0);
        ScreenShakeCounter = 48;
    }
    if (IsTick() && t % 2 == 0 && t >= 96 && t < 112) SpawnWithAction(p, 57, (t - 96) / 2 + 1);
}

// S5's impact where the dive lands (or where its clock ran out in the air).
static void ImpactS5(PlayerRecord& p)
{
    if (SlowMotion < 48) SlowMotion = 48;
    float cx = p.x + Fwd(p, 30);
    Front(cx, p.y + 36, EffectMoveAura, 126, 360 * p.facing);
    MoveZoomBlur(cx, p.y + 36);
    float X = p.x + Fwd(p, 24);
    DustPuffs(LandingPuffs, X, p.y);
    FlashPair(X, p.y + 18, 12);
    PlaySoundEffect(SoundAct13);
}

// S5's eruption after the impact: an object every fourth tick, with shards and motes.
static void EruptS5(PlayerRecord& p, int t)
{
    float cx = p.x + Fwd(p, 30);
    if (t % 4 == 1) {
        SpawnWithAction(p, 58, t);
        Front(cx, p.y + 36, EffectMoveFlashBoth, 16, 540);
        if (t % 8 == 1) {
            int sign = 1 - 2 * ((t / 8) % 2);
            int A = ((24 + RandomInt(48)) * sign + 180) % 720;
            float speed = 3 + (float)RandomInt(8) * 0.1f;
            SpawnMovingBackEffect(A, cx + 32 * CosTable[A], p.y + 32 + 32 * CosTable[A], speed, EffectShard, 16, 1,
                                  99, A);
            Moving(true, 180, cx, p.y + 24, 6, EffectMoveMoteFast, 24, RandomInt(20) + 90);
        }
    }
    SpawnMovingFrontEffect(180, cx, p.y + 32, 12, EffectMoveMoteFront, 24, 0, (90 * t) % 720);
}

// S5: a short rise, a dive that moves the clock to 100 on landing, the impact and the eruption.
static void RunSpellS5(PlayerRecord& p)
{
    int t = p.time;
    if (On(p, 1)) {
        p.dx = Fwd(p, 0.5f);
        p.dy = -1;
    } else if (t < 16) {
        Fall(p, 0.08f);
    }
    if (On(p, 20)) ActivateSpell(4);
    if (t >= 24 && t < 100) {
        if (p.jumpf) {
            p.dx = 0;
            p.dy = 8;
        } else {
            p.time = 100;
            RaiseShake(24);
            PlaySoundEffect(SoundAct13);
        }
    }
    // The landing's clock is read again: the impact follows on the same tick.
    t = p.time;
    if (On(p, 100)) ImpactS5(p);
    if (IsTick() && t > 112 && t < 210) EruptS5(p, t);
    if (t > 112 && t < 136) MoveZoomBlur(p.x + Fwd(p, 30), p.y + 36);
}

// S6: a swirl of glows, nine objects over t 16..24, and a flash when the first one struck.
static void RunSpellS6(PlayerRecord& p)
{
    int t = p.time;
    if (!IsTick() || t <= 1) p.tmp1 = 0;
    if (On(p, 1)) SlowDown(p);
    if (IsTick() && t < 32) {
        for (int i = 0; i < 2; i++) {
            float x = p.x - 12 + (float)RandomInt(24);
            float y = p.y - 12 + (float)RandomInt(24);
            Back(x, y, EffectImpactGlow, 24, RandomInt(AnyAngle));
        }
    }
    DampBoth(p, 0.97f);
    if (On(p, 14)) ActivateSpell(5);
    if (IsTick() && t >= 16 && t <= 24) SpawnPlayerAttackObject(p, t - 16);
    if (On(p, 28) && p.tmp1 == 1) {
        p.tmp1 = 0;
        Flash(16, 20);
    }
}

void RunPlayerSpellMoveBehaviour(PlayerRecord& p)
{
    switch (p.move) {
    case PlayerMoveS1: RunSpellS1(p); break;
    case PlayerMoveS2: RunSpellS2(p); break;
    case PlayerMoveS3: RunSpellS3(p); break;
    case PlayerMoveS4: RunSpellS4(p); break;
    case PlayerMoveS5: RunSpellS5(p); break;
    case PlayerMoveS6: RunSpellS6(p); break;
    case PlayerMoveS7: RunSpellS7(p); break;
    case PlayerMoveS8: RunSpellS8(p); break;
    case PlayerMoveS9: RunSpellS9(p); break;
    case PlayerMoveS10: RunSpellS10(p); break;
    case PlayerMoveS11: RunSpellS11(p); break;
    case PlayerMoveS12: RunSpellS12(p); break;
    case PlayerMoveEMO: RunGestureEMO(p); break;
    case ScriptedMoveArrival: RunScriptedMove69(p); break;
    case ScriptedMoveJumpToMiddle: RunScriptedMove70(p); break;
    case ScriptedMoveHold: RunScriptedMove71(p); break;
    case ScriptedMoveStomp: RunScriptedMove72(p); break;
    default: break;
    }
}
