// The stage-2 boss's own effect types. Its controllers throw rings of motes and a ring of children
// that fire lasers, bounce shots along the floor and aim beams at the player; its looks are the
// motes, the lasers, the homing ribbon, the glows and flashes of its attacks, the ribbons behind
// its shots and the picture that orbits it.
#include "bosses/gol/gol_effects.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/effects/effect_rules.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

namespace {

bool Hard()
{
    return Difficulty == 1;
}

// In the front layer the mote pales while the boss winds up its ninth attack.
void DrawGolMote(const EffectDraw& d, bool bossScaled)
{
    int red = d.L * 42 / 24;
    int blue = d.L * 48 / 24;
    const EnemyRecord& boss = EnemyRecords[0];
    if (bossScaled && boss.phaseGroup == 1 && boss.state == 6 && boss.attackNumber == 9 && boss.param > 120) {
        float f = boss.param > 150 ? 0.0f : (150 - boss.param) / 30.0f;
        red = d.L * (int)(42 * f) / 24;
        blue = d.L * (int)(48 * f) / 24;
    }
    EffectBlend(BlendAlpha, d.L <= 8 ? 28 * d.l : 224);
    EffectTint(red, 0, blue);
    ImageCell image = EffectCell(Sheet_p_ef_30, SmokeMoteCell(d));
    for (int k = 0; k < 2; k++) EffectSprite(d, image, SmokeMoteScale(d), TurnedBy(d.A));
    ResetEffectTint();
}

// A laser from the record along its angle: a hairline that swells to full width and flickers.
void GolLaserDraw(const EffectDraw& d, bool aimer)
{
    double l = d.l;
    double f = d.L > 24 ? 0.1 : d.L > 16 ? 0.1 + 0.9 * (24 - l) / 8 : aimer ? 0.5 : 1;
    if (!aimer) EffectTint(255, 0, 224);
    else if (d.L > 24) EffectTint(192, 0, 108);
    else EffectTint(255, 0, 80);
    int c = 224 + 31 * d.b2;
    EffectBlend(BlendAdd, d.L > 12 ? c : c * l / 12);
    DrawRotatedQuad(d.A, EffectCell(Sheet_e_ef_27, 0), d.e->x + 800 * Cs(d.A), d.e->y + 800 * Ns(d.A) + d.s, 1600,
                    (float)(56 * f), 0, 1);
    ResetEffectTint();
}

// A mote starts one step of its own speed out from the controller.
void ThrowGolMote(const EffectRecord& e, float speed, int direction, int drawAngle, int param)
{
    int d = WrapIndex(direction);
    SpawnMovingFrontEffect(d, e.x + speed * CosTable[d], e.y + speed * NegSinTable[d], speed, EffectGolMote, 24,
                           param, drawAngle);
}

// Eight motes, one in each eighth of the turn.
void ThrowGolMoteRing(const EffectRecord& e, int n, int paramBase)
{
    for (int a = 0; a < 720; a += 90) {
        float speed = (float)(RandomInt(24) + n) * 0.025f;
        int d = a + RandomInt(89);
        int drawAngle = RandomInt(255);
        int param = RandomInt(12) + paramBase;
        ThrowGolMote(e, speed, d, drawAngle, param);
    }
}

void ThrowTrailMote(const EffectRecord& e)
{
    float speed = (float)(RandomInt(12) + 12) * 0.025f;
    int d = RandomInt(719);
    int drawAngle = RandomInt(255);
    int param = RandomInt(16) + 90;
    ThrowGolMote(e, speed, d, drawAngle, param);
}

// The root's ring of children, aimed at the player. Under subPattern 1 they fan into one side's
// third of the turn, toward the middle of the arena.
void ThrowGolChildren(const EffectRecord& e)
{
    const EnemyRecord& boss = Boss();
    int aim = AngleToPoint((int)e.x, (int)e.y, (int)Player.x, (int)Player.y);
    bool hard = Hard();
    int count = hard ? 32 : 16;
    bool fan = boss.subPattern == 1;
    bool right = e.x > (float)MapHalfWidth;
    for (int i = 0; i < count; i++) {
        int direction;
        float speed;
        int drawAngle;
        if (fan) {
            int a = (hard ? 21 : 45) * i;
            int offset = right ? (hard ? 105 : 95) : (hard ? 735 : 745);
            direction = (WrapIndex((int64_t)aim + a) % 240 + offset) % 720;
            speed = (float)(i % 3) * (hard ? 0.6f : 0.4f) + 0.7f;
            drawAngle = direction;
        } else {
            direction = WrapIndex((int64_t)aim + (hard ? 20 : 45) * i);
            speed = (float)(i % 2) * (hard ? 0.75f : 0.4f) + 0.85f;
            drawAngle = boss.facing * 360;
        }
        SpawnMovingBackEffect(direction, e.x, e.y, speed, EffectGolController, 180, 1, i + 1, drawAngle);
    }
}

// The life at which child p fires its emitter: rows of four, two ticks apart between rows.
int GolChildFireLife(int p)
{
    return 2 * (((p - 1) % 4) * 4 - (p - 1) / 4);
}

}  // namespace

// Drawn alike in both layers; red in the boss's last phase row.
void EffectGolShotTrackerDraw(const EffectDraw& d)
{
    if (d.L >= 960) return;
    const ShotRecord* shot = EffectShot(d.P);
    if (!shot) return;
    const EnemyRecord& boss = EnemyRecords[0];
    bool red = boss.phaseGroup == 1 && GaugeSlots[GaugeSlotBossPhase].row == 5;
    int w = (int)(1.5 * (d.l < 8 ? d.l : 8));
    double endAngle = TurnedBy(shot->angle);
    TrailPoints trail;
    for (int pass = 0; pass < 3; pass++) {
        bool tinted = pass != 1;
        if (tinted && red) EffectTint(255, 0, 0);
        EffectBlend(pass == 1 ? BlendAdd : BlendAlpha, pass == 1 ? 127 + 128 * d.b2 : 255);
        ImageCell ribbon = EffectCell(pass == 2 ? Sheet_e_ef_43 : Sheet_e_ef_44, 0);
        ImageCell end = EffectCell(pass == 2 ? Sheet_e_ef_41 : Sheet_e_ef_42, 0);
        if (DrawEffectRibbon(d, 16, w, 32, ribbon, &trail))
            EffectSpriteAt(trail.x[0], trail.y[0], d.s, end, 1, endAngle);
        if (tinted) ResetEffectTint();
    }
}

void EffectGolMoteDrawBack(const EffectDraw& d)
{
    DrawGolMote(d, false);
}

void EffectGolMoteDrawFront(const EffectDraw& d)
{
    DrawGolMote(d, true);
}

// Blinks red while the boss's count runs in its third phase row: faster as the count falls.
void EffectGolAnchorDraw(const EffectDraw& d)
{
    const EnemyRecord& boss = EnemyRecords[0];
    int period = boss.param >= 1 ? 8 / boss.param : 0;
    bool red = boss.param >= 1 && GaugeSlots[GaugeSlotBossPhase].row == 3 && period != 0 &&
               RealFrameCount % period == 1;
    EffectBlend(BlendAdd, d.L <= 10 ? 16 * d.l : 160);
    if (red) EffectTint(255, 0, 0);
    EffectSprite(d, EffectCell(Sheet_e_ef_46, d.P % 100), 0.5 + 0.2 * (12 - d.l), TurnedBy(d.A));
    if (red) ResetEffectTint();
}

void EffectGolShotEmitterDraw(const EffectDraw& d)
{
    GolLaserDraw(d, false);
}

void EffectGolHomingDraw(const EffectDraw& d)
{
    if (d.L >= 56) return;
    double l = d.l;
    double q = l > 48 ? 2 * (56 - l) : (l < 16 ? l : 16);
    EffectBlend(BlendAlpha, q * 255 / 16);
    EffectTint(36, 0, 42);
    TrailPoints trail;
    DrawEffectRibbon(d, 16, (int)((l < 36 ? l : 36) * 32 / 36), 32, EffectCell(Sheet_e_ef_51, 0), &trail);
    ResetEffectTint();
}

void EffectGolFlashDraw(const EffectDraw& d)
{
    double l = d.l;
    ImageCell image = EffectCell(Sheet_e_ef_52, 0);
    EffectTint(42 * d.L / 24, 0, 48 * d.L / 24);
    EffectBlend(BlendAlpha, 255 * l / 8);
    EffectSquare(d, d.e->y, (int)(500 - 0.02 * Cubed(l)), d.A, 170, d.P, 1, 0, image);
    EffectBlend(BlendAlpha, 12 * l);
    EffectSquare(d, d.e->y - 40, (int)(300 - 0.015 * Cubed(l)), d.A, 170, d.P, 1, 0, image);
    EffectBlend(BlendAlpha, 8 * l);
    EffectSquare(d, d.e->y - 80, (int)(200 - 0.01 * Cubed(l)), d.A, 170, d.P, 1, 0, image);
    ResetEffectTint();
}

void EffectGolAimerDraw(const EffectDraw& d)
{
    GolLaserDraw(d, true);
}

void EffectGolFrontGlowDraw(const EffectDraw& d)
{
    double l = d.l;
    ImageCell image = EffectCell(Sheet_e_ef_52, 0);
    switch (EnemyRecords[0].subPattern) {
    case 0: EffectTint(255, 32, 0); break;
    case 2: EffectTint(0, 255, 0); break;
    default: EffectTint(0, 32, 255); break;
    }
    EffectBlend(BlendAlpha, d.L < 17 ? 14 * l : 224);
    EffectSquare(d, d.e->y, (int)(500 - 0.03 * Cubed(l)), d.A, 100, d.P, 0, 1, image);
    EffectBlend(BlendAlpha, d.L < 17 ? 4 * l : 64);
    EffectSquare(d, d.e->y, (int)(600 - 0.05 * Cubed(l)), d.A, 100, d.P, 0, 1, image);
    ResetEffectTint();
}

// Follows the boss, 128 px above it, shaken by up to 2 px without the screen shake.
void EffectGolBackFlashDraw(const EffectDraw& d)
{
    const EnemyRecord& boss = EnemyRecords[0];
    int j1 = (113 * (int)(G_TIME + Player.y + boss.E_X) + 323 * G_TIME) % 5;
    int j2 = (313 * (int)(G_TIME + Player.x + boss.E_Y) + 197 * G_TIME) % 5;
    EffectBlend(BlendAdd, 6.75 * d.l);
    DrawRotatedAtWorld(1 - boss.facing, EffectCell(Sheet_e_ef_57, d.P), 1, (int)(boss.E_X - 2 + j2),
                       (int)(boss.E_Y - 2 + j1 - 128), 1, 1, 0);
}

void EffectGolLongGlowDraw(const EffectDraw& d)
{
    double c = 24 * d.b2 + 96;
    EffectBlend(BlendAdd, d.L > 140 ? c * (160 - d.l) / 20 : d.L > 20 ? c : c * d.l / 20);
    EffectTint(255, 0, 0);
    EffectSprite(d, EffectCell(Sheet_e_ef_47, 0), 2.5, 0);
    ResetEffectTint();
}

void EffectGolSparkDraw(const EffectDraw& d)
{
    EffectBlend(BlendAdd, d.L <= 5 ? 144 * d.l / 5 : 144);
    EffectTint(255, 32, 0);
    EffectSpriteNoShake(d, EffectCell(Sheet_p_ef_33, 0), 0.5 + 0.2 * (8 - d.l), TurnedBy(d.A));
    ResetEffectTint();
}

// The orbiting picture trails four purple after-images on the side it turns from.
void EffectGolOrbitDraw(const EffectDraw& d)
{
    int facing = EnemyRecords[0].facing;
    ImageCell image = EffectCell(Sheet_e_ef_93, 0);
    if (d.P == 1 || d.L > 20) {
        int step = 32 * facing - 16;
        EffectTint(128, 0, 128);
        for (int j = 1; j <= 4; j++) {
            EffectBlend(BlendAlpha, 120 - 24 * j);
            EffectSprite(d, image, 1, TurnedBy((d.A + j * step + 720) % 720), facing);
        }
        ResetEffectTint();
    }
    EffectBlend(BlendNone, 255);
    EffectSprite(d, image, 1, TurnedBy(d.A), facing);
}

void EffectGolShotTrackerUpdate(int index)
{
    FollowShotWithRibbon(index);
}

void EffectGolControllerUpdate(int index)
{
    EffectRecord& e = Effects[index];
    if (EndWithBoss(e)) return;
    EnemyRecord& boss = Boss();
    bool tick = TickFrame();
    if (e.param == 0) {
        if (tick && e.life % 2 != 0) ThrowGolMoteRing(e, e.life < 30 ? (50 - e.life) * 3 : 60, 50);
        if (tick && e.life == 30) ThrowGolChildren(e);
        return;
    }
    if (e.param == 900) {
        if (tick && e.life % 2 != 0) {
            int n = e.life < 90 ? 140 - e.life : 50;
            ThrowGolMoteRing(e, n, n);
        }
        if (tick && e.life == 120) boss.hidden = 1;
        return;
    }
    bool trailMote = tick && (e.life + index) % 4 == 1;
    if (e.param < 100) {
        Damp(e, 0.993f);
        if (tick && e.life == 180 && boss.subPattern == 1) {
            e.vx *= 1.25f;
            e.vy += 1.0f;
        }
        if (trailMote) ThrowTrailMote(e);
        int base = GolChildFireLife(e.param);
        bool fire = Hard() ? e.life == base + 100 || e.life == base + 52 : e.life == base + 60;
        if (tick && fire) {
            SpawnBackEffect(0, e.x, e.y, EffectGolShotEmitter, 64, boss.subPattern, e.angle);
            PlaySoundEffect(SoundAct05);
        }
        return;
    }
    int k = e.param % 100;
    if (e.life >= 9801) {
        e.vx = 0.0f;
        if (e.y < 500.0f) e.vy = 1.5f;
        else e.vy *= FrameDamping(0.97f);
    } else {
        e.vy = 0.0f;
        if (tick && e.life == 9800 - 150 * k) {
            SpawnBackEffect(0, e.x, e.y, EffectGolAimer, 80, k, 0);
            PlaySoundEffect(SoundAct05);
        }
        if (tick && e.life == 9501) e.life = 9801;
    }
    if (trailMote) ThrowTrailMote(e);
    if (boss.subPattern == 5) e.life = 1;
}

void EffectGolAnchorUpdate(EffectRecord& e)
{
    if (e.param >= 100) return;
    const EnemyRecord& boss = Boss();
    int offsetY = boss.typeId < EnemyTypeCount ? EnemyTypeTable[boss.typeId].hitOffsetY : 0;
    e.x = boss.E_X;
    e.y = boss.E_Y + (float)offsetY;
}

void EffectGolShotEmitterUpdate(EffectRecord& e)
{
    if (EndWithBoss(e)) return;
    if (TickFrame() && e.life == 16) FireBossShotCopy(e.type, e.x, e.y, 11, KeepFacing, 0, e.angle);
}

void EffectGolBouncerUpdate(EffectRecord& e)
{
    if (EndWithBoss(e)) return;
    if (e.x < 0.0f || e.x > (float)MapWidth) {
        if (!Hard()) {
            e.life = 1;
            return;
        }
        e.vx = -e.vx;
        e.x = e.x < 0.0f ? 0.0f : (float)MapWidth;
    }
    if (!TickFrame()) return;
    if (e.angle == 1) {
        if (e.life % 8 == 1) {
            int soundAt = 64 - e.life / 8;
            SpawnGlowEffect(e.x, e.y, 64, soundAt > 0 ? soundAt : 0, 0);
        }
        return;
    }
    if (e.life % 2 != 0) {
        FireBossShotCopy(e.type, e.x, e.y, 13, KeepFacing, 0, NoAim);
        FireBossShotCopy(e.type, e.x, e.y, 13, KeepFacing, 1, NoAim);
    }
}

// The leader of the chain steers toward the boss's head, ever more firmly as its life runs out.
void EffectGolHomingUpdate(EffectRecord& e)
{
    if (e.chainLength > 0) {
        e.vx = e.vy = 0.0f;
        return;
    }
    if (TickFrame() && e.life == 72) {
        e.speed = (float)RandomInt(10) * 0.1f + 6.0f;
        int a = WrapIndex(e.angle);
        e.vx = e.speed * CosTable[a];
        e.vy = e.speed * NegSinTable[a];
    }
    if (e.life < 16) {
        Damp(e, 0.9f);
        return;
    }
    const EnemyRecord& boss = Boss();
    int tx = (int)boss.E_X;
    int ty = (int)(boss.E_Y - 56.0f);
    int a = AngleToPoint((int)e.x, (int)e.y, tx, ty);
    BlendPoint(e.vx, e.vy, e.speed * CosTable[a], e.speed * NegSinTable[a], (int32_t)(1.5f * (float)e.life),
               SlowFrame() ? 1 : 4);
    e.angle = (uint16_t)AngleToPoint(0, 0, (int)(10000.0f * e.vx), (int)(10000.0f * e.vy));
    float dx = (float)tx - e.x;
    float dy = (float)ty - e.y;
    if (dx * dx + dy * dy < 256.0f) {
        e.speed *= FrameDamping(0.9f);
        Damp(e, 0.9f);
    }
}

// Turns an eighth of the way toward its aim each update and fires along its angle.
void EffectGolAimerUpdate(EffectRecord& e)
{
    const EnemyRecord& boss = Boss();
    if (boss.subPattern == 5 || BossOut()) {
        e.life = 1;
        return;
    }
    bool tick = TickFrame();
    if (e.life >= 24) {
        int a;
        bool snap = false;
        if (Player.y > 500.0f) {
            a = AngleToPoint((int)e.x, (int)e.y, (int)boss.E_X, (int)boss.E_Y);
        } else {
            a = AngleToPoint((int)e.x, (int)e.y, (int)Player.x, (int)Player.y);
            snap = tick && e.life == 80;
        }
        e.angle = (uint16_t)(snap ? a : ((7 * e.angle + a) / 8) % 720);
    }
    if (tick && (e.life == 16 || (Hard() && e.life == 4))) {
        FireBossShotCopy(e.type, e.x, e.y, 14, KeepFacing, e.param + 100, e.angle);
        RaiseScreenShake(12);
    }
}

void EffectGolLongGlowUpdate(EffectRecord& e)
{
    EndWithBoss(e);
}

// Param 0 rises to the boss's head height and flickers still for its last 20 ticks; the others
// bob on a wave of their life. Both spin the way the boss faces.
void EffectGolOrbitUpdate(EffectRecord& e)
{
    if (EndWithBoss(e)) return;
    const EnemyRecord& boss = Boss();
    if (e.param == 0) {
        if (e.life < 21) {
            e.vy = 0.0f;
            e.angle = (uint16_t)WrapIndex((int64_t)(e.life % 2) * 10 + 355);
            return;
        }
        e.vy = ((boss.E_Y - 48.0f) - e.y) / 60.0f;
    } else {
        e.vy = 2.0f * CosTable[WrapIndex((int64_t)e.life * 360 / 95)];
    }
    int step = boss.facing == 0 ? 12 * QuarterStepsPerFrame() : -12 * QuarterStepsPerFrame();
    e.angle = (uint16_t)WrapIndex((int64_t)e.angle + step);
}
