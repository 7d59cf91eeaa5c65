// Effects that keep to an actor: glows and marks on enemies, balloons over the player and the
// story's actors, holds that grip the player or an enemy, the fairies' shot emitters, and the
// records that circle or follow the boss or a shot.
#include <cmath>
#include "bosses/bosses.h"
#include "platform/random.h"
#include "render/effects/effect_rules.h"
#include "render/effects/types/effect_type_phases.h"
#include "render/render.h"
#include "render/world_drawing.h"

namespace {

bool BossBattleRuns()
{
    return BOSS_BATTLETIME > 0;
}

void DrawEnemyMark(const EffectDraw& d, int margin)
{
    if (!EffectNear(d, margin)) return;
    EffectBlend(BlendAdd, 96);
    EffectSprite(d, EffectCell(Sheet_e_ef_18, (40 - d.L) / 2), (40 - d.l) * 0.01 + 1 + d.P * 0.02, TurnedBy(d.A));
}

// The emotion balloon whose picture param names, 68 px over the actor.
void DrawEmotionBalloon(const EffectDraw& d, float x, float y)
{
    if (d.P < 0 || d.P > Sheet_emo08 - Sheet_emo01) return;
    double k = (64 - d.l) / 4;
    int cell;
    if (d.P == 1) {
        cell = k > 2 ? (d.L / 4) % 5 + 3 : (int)k;
    } else {
        double top = d.P == 4 ? 3 : 5;
        cell = (int)(k < top ? k : top);
    }
    if (d.L < 9) EffectBlend(BlendAlpha, 255 * d.l / 8);
    else EffectBlend(BlendNone, 255);
    EffectSpriteAt(x, y - 68, d.s, EffectCell(Sheet_emo01 + d.P, cell), 0.75, 0);
}

void HoldDraw(const EffectDraw& d, int mirror)
{
    ImageCell image = EffectCell(Sheet_e_ef_72, 2);
    EffectBlend(BlendAlpha, 160);
    EffectSprite(d, image, 1, 0, mirror);
    EffectBlend(BlendAdd, (d.L % 16) * 24 / 16 + 8);
    EffectSprite(d, image, 1, 0, mirror);
}

// A hold lets go with a burst of chips.
void ThrowHoldChips(const EffectRecord& e, int count)
{
    for (int i = 0; i < count; i++) {
        int direction = WrapIndex((int64_t)RandomInt(179) + 180 * i);
        float speed = (float)RandomInt(48) * 0.02f + 0.7f;
        SpawnMovingFrontEffect(direction, e.x, e.y, speed, EffectShotArcChip, 32, i % 10, 0);
    }
}

void ThrowHoldMote(const EffectRecord& e)
{
    int angle = RandomInt(255);
    int param = RandomInt(4) + 32;
    int dy = RandomInt(96);
    int dx = RandomInt(96);
    SpawnFrontEffect(0, e.x - 48.0f + (float)dx, e.y - 48.0f + (float)dy, EffectFairyShotMote, 24, param, angle);
}

// Rides 32 px in front of its fairy and lends it its life as the shot clock; it fires on the lives
// one past a multiple of period.
void FairyEmitterFollow(EffectRecord& e, int period)
{
    EnemyRecord* fairy = EnemyRecordAt(e.param);
    if (!fairy) return;
    if (fairy->state >= EnemyStateKnockback) e.life = 1;
    e.x = fairy->E_X + 32.0f - 64.0f * (float)fairy->facing;
    e.y = fairy->E_Y - 16.0f;
    if (!TickFrame() || e.life < 33 || e.life > 111) return;
    if (e.life % period != 1) return;
    int32_t kept = fairy->E_TIME;
    fairy->E_TIME = e.life;
    FireEnemyShotFrom(e.type, *fairy, 0);
    FireEnemyShotFrom(e.type, *fairy, 1);
    fairy->E_TIME = kept;
}

}  // namespace

// Two counter-rotating rings of the style mark and a twinkle, faded in over the first 8 frames
// after lifeTotal.
void EffectGlowDraw(const EffectDraw& d)
{
    if (d.L > d.T) return;
    double g = 0;
    if (d.L > d.T - 8) {
        EffectBlend(BlendAdd, 16 * (d.T + 8 - d.l));
        g = (d.L - d.T + 8) / 8.0;
    } else {
        EffectBlend(BlendAdd, d.L > 12 ? 128 : 128 * d.l / 12);
    }
    int spin = (12 * RealFrameCount) % 720;
    ImageCell style = EffectCell(Sheet_style00, 0);
    EffectTint(255, 160, 0);
    EffectSprite(d, style, 0.35 + 0.25 * g, ClockwiseBy(spin));
    EffectSprite(d, style, 0.275 + 0.225 * g, ClockwiseBy(719 - spin));
    ResetEffectTint();
    EffectSprite(d, EffectCell(Sheet_e_ef_13, ((RealFrameCount / 2) % 4) / 3), 1, 0);
}

// Grows with the age of the shot it follows, toward the shot's full length.
void EffectShotTrackerDraw(const EffectDraw& d)
{
    const ShotRecord* shot = EffectShot(d.P);
    if (!shot) return;
    double a = shot->age + SlowMotionQuarter();
    double g = shot->param + 6.0;
    double r = a * a / (g * g * 256);
    double turn = ClockwiseBy((int)(60 * a) % 720);
    ImageCell image = EffectCell(Sheet_e_ef_12, 0);
    EffectBlend(BlendAdd, 72);
    EffectTint(255, 0, 8);
    EffectSprite(d, image, (1.5 * r + 0.05) * 1.2, turn);
    ResetEffectTint();
    EffectBlend(BlendAlpha, 224);
    EffectSprite(d, image, r + 0.05, turn);
}

// The front layer's mark shows from further off the screen.
void EffectEnemyMarkDrawBack(const EffectDraw& d)
{
    DrawEnemyMark(d, 64);
}

void EffectEnemyMarkDrawFront(const EffectDraw& d)
{
    DrawEnemyMark(d, 120);
}

void EffectBossOrbitDraw(const EffectDraw& d)
{
    int L = d.L;
    double l = d.l;
    double turn = TurnedBy(d.A);
    ImageCell image = EffectCell(Sheet_p_ef_13, 0);
    double s = (0.25 * d.b2 + 0.25) * (L < 12 ? l / 12 : 1);
    EffectBlend(BlendAdd, L < 8 ? 24 * l : 192);
    EffectSprite(d, image, s, turn);
    EffectBlend(BlendAdd, L < 8 ? 6 * l : 48);
    EffectSprite(d, image, 2.5 * s, turn);
}

void EffectBossAuraDraw(const EffectDraw& d)
{
    ImageCell ring = EffectCell(Sheet_e_ef_23, 0);
    ImageCell glow = EffectCell(Sheet_e_ef_24, 0);
    double l = d.l;
    EffectBlend(BlendAlpha, d.L <= 24 ? 255 * l / 16 : 255);
    if (d.L > 56) EffectSprite(d, ring, 1.2 + 0.4 * (l - 56), 0);
    else if (d.L > 24) EffectSprite(d, ring, 1.2, 0);
    else EffectSprite(d, ring, 1.2 + 0.004 * (24 - l) * (24 - l), TurnedBy((int)(0.07 * (24 - l) * (24 - l) * (24 - l)) % 720));
    if (d.L > 32) {
        EffectBlend(BlendAlpha, d.L > 52 ? (64 - l) * 192 / 12 : 192);
        EffectSprite(d, glow, 1.6 - (64 - l) / 64, TurnedBy((int)(0.03 * (l - 32) * (l - 32) * (l - 32)) % 720));
    } else {
        EffectBlend(BlendAlpha, d.L > 16 ? 192 * l / 32 : 224 * l / 16);
        EffectSprite(d, glow, d.L <= 16 ? 1.1 + 0.2 * (16 - l) : 1.1, 0);
        EffectBlend(BlendAlpha, 2 * l);
        EffectSprite(d, glow, 1.1 + 0.02 * (32 - l), 0);
    }
}

// The emotion balloon over the player.
void EffectEventFlashDraw(const EffectDraw& d)
{
    DrawEmotionBalloon(d, Player.x, Player.y);
}

// The emotion balloon over the actor whose record the angle names.
void EffectActorGlowDraw(const EffectDraw& d)
{
    const EnemyRecord* actor = EffectEnemy(d.A);
    if (!actor) return;
    DrawEmotionBalloon(d, actor->E_X, actor->E_Y);
}

void EffectPlayerHoldDraw(const EffectDraw& d)
{
    HoldDraw(d, d.P);
}

void EffectEnemyHoldDraw(const EffectDraw& d)
{
    HoldDraw(d, d.A);
}

// The fairy's emitter: a large square at the record and a smaller one toward the fairy's facing.
void EffectFairyEmitterDraw(const EffectDraw& d)
{
    const EnemyRecord* fairy = EffectEnemy(d.P);
    if (!fairy) return;
    int Fe = fairy->facing;
    double L = d.L;
    double s = 1, w = 0;
    if (L > 152) {
        s = 1 - (L - 128) * (L - 128) / 2304;
        w = (L - 152) * (L - 152) / 576;
    } else if (L < 16) {
        w = (16 - L) * (16 - L) / 256;
    }
    ImageCell image = EffectCell(Sheet_e_ef_24, 0);
    int turn = 360 - 360 * Fe;
    EffectTint(224, 224, 255);
    for (int blend : {BlendAlpha, BlendAdd}) {
        EffectBlend(blend, 255);
        EffectSquare(d, d.e->y, (int)(192 * w + 128), turn, 150, (int)(12 * d.l) % 720, 1, 0, image);
        DrawProjectedSquare((float)(d.e->x + (32 - 64 * Fe) * s), d.e->y, d.s, (float)(int)(128 * w + 80), turn, 150,
                            (int)(16 * d.l) % 720, 1, 0, image);
    }
    ResetEffectTint();
}

// A glow shows while its enemy lives; knocked back before it shows, it never does.
void EffectGlowUpdate(EffectRecord& e)
{
    const EnemyRecord* enemy = EnemyRecordAt(e.param);
    if (!enemy) return;
    if ((BossBattleRuns() && !GaugeSlots[GaugeSlotBossPhase].active) || enemy->E_LIFE <= 0) {
        e.life = 1;
        return;
    }
    if (!TickFrame()) return;
    if (enemy->state >= EnemyStateKnockback) {
        if (e.life >= e.lifeTotal) e.life = 1;
        else if (e.life > 12) e.life = 12;
        return;
    }
    if ((int16_t)e.life == (int16_t)e.lifeTotal) PlaySoundEffect(SoundAct05);
}

// Chases its shot through the shot's second stage, slowing as that stage nears its end.
void EffectShotTrackerUpdate(EffectRecord& e)
{
    if (e.param < 0 || e.param >= ShotCapacity) return;
    const ShotRecord& shot = ShotArray[e.param];
    if (shot.active != 2) {
        e.life = 1;
        return;
    }
    if (shot.age < 8) {
        Damp(e, 0.985f);
        return;
    }
    float k = 1.0f - (float)shot.age / (float)(((int)(uint16_t)shot.param + 6) * 16);
    // The stage is over: nothing is left to chase, and a blend by k would divide by zero.
    if (k <= 0.0f) {
        e.life = 1;
        return;
    }
    float tx = (shot.x - e.x) / (128.0f * k);
    float ty = (shot.y - e.y) / (128.0f * k);
    BlendPoint(e.vx, e.vy, tx, ty, (int32_t)(96.0f * k), SlowFrame() ? 1 : 4);
}

// Circles the boss at 64 px, turning the way it faces.
void EffectBossOrbitUpdate(EffectRecord& e)
{
    if (EndWithBoss(e)) return;
    const EnemyRecord& boss = Boss();
    if (e.life > 8) {
        int step = boss.facing == 0 ? 6 * QuarterStepsPerFrame() : -6 * QuarterStepsPerFrame();
        e.param = WrapIndex((int64_t)e.param + step + 720);
    }
    int a = WrapIndex(e.param);
    e.x = boss.E_X + 64.0f * CosTable[a];
    e.y = boss.E_Y + 64.0f * NegSinTable[a] - 12.0f;
}

void EffectPlayerHoldUpdate(EffectRecord& e)
{
    e.x = Player.x;
    e.y = Player.y - 16.0f;
    if (Player.state != PlayerStateHurt || Player.knockKind != 10) {
        ThrowHoldChips(e, 32);
        e.life = 1;
    }
    if (TickFrame() && e.life % 8 == 1) ThrowHoldMote(e);
}

void EffectEnemyHoldUpdate(EffectRecord& e)
{
    const EnemyRecord* enemy = EnemyRecordAt(e.param);
    if (!enemy) return;
    e.x = enemy->E_X;
    e.y = enemy->E_Y + (float)TypeHitOffsetY(enemy->typeId);
    if (enemy->state != EnemyStateDefeat || enemy->knockbackKind != 10) {
        if (IsNearScreen((int)e.y, (int)e.x, 64)) ThrowHoldChips(e, 16);
        e.life = 1;
    }
    if (IsNearScreen((int)e.y, (int)e.x, 48) && TickFrame() && e.life % 8 == 1) ThrowHoldMote(e);
}

// The quick emitter fires on every odd life, the slow one every sixteenth.
void EffectFairyEmitterUpdate(EffectRecord& e)
{
    FairyEmitterFollow(e, 2);
}

void EffectFairyEmitterSlowUpdate(EffectRecord& e)
{
    FairyEmitterFollow(e, 16);
}

void EffectDelayedPuffUpdate(EffectRecord& e)
{
    if (TickFrame() && e.life == 2)
        SpawnBackEffect(0, e.x, e.y, EffectImpactRing, 32, (164 - RandomInt(8)) % 720, e.angle);
}
