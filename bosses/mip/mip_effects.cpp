// The stage-0 boss's own effect types: doubles of the boss that step out and strike, emitters
// that throw and drop its volleys, and the banded glow of its sweeping attack.
#include "bosses/mip/mip_effects.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/effects/effect_rules.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

namespace {

// True while the boss-phase gauge slot is active. The dropper and phase emitter end themselves as
// soon as this turns false.
bool BossPhaseRuns()
{
    return GaugeSlots[GaugeSlotBossPhase].active != 0;
}

bool Hard()
{
    return Difficulty == 1;
}

// The boss's picture of an action and frame, with the frame's pivot; null when the roster holds
// no such picture.
struct BossPicture {
    ImageCell image;
    const FrameRow* row;
};

// Checks the type slot, action and frame against the image-cell count and the frame-table count.
// It fills out only when every check passes, so callers must skip drawing on false.
bool FindMipPicture(int action, int frame, BossPicture* out)
{
    int slot = TypeSlotMap[EnemyTypeBossMip];
    if (slot < 0 || slot >= TypeSlotCount || action < 0 || action >= EnemyActionCount || frame < 0 ||
        frame >= EnemyImageCellCount || frame >= ActionFrameCount)
        return false;
    out->image = EnemyImages[slot][action][frame];
    out->row = &FrameTable[slot][action][frame];
    return true;
}

// The pivot lands on the record whether the picture is mirrored or not.
void DrawMipPicture(const EffectDraw& d, int action, int frame, bool mirrored, int jitter)
{
    BossPicture picture;
    if (!FindMipPicture(action, frame, &picture)) return;
    // For example, pivotX 20 and cellWidth 64 give a left edge of x-20 unmirrored and x-44
    // mirrored. In both cases the pivot column lands on the record's x.
    int y = (int)d.e->y - picture.row->pivotY - (int)CameraY + d.s;
    if (mirrored)
        DrawImageMirrored((int)d.e->x + picture.row->pivotX - picture.row->cellWidth - (int)CameraX + jitter, y,
                          picture.image.handle, 1);
    else
        DrawImage((int)d.e->x - picture.row->pivotX - (int)CameraX + jitter, y, picture.image.handle, 1);
}

// Param 0 takes its speed from the trig tables at game time plus 120 steps per angle. Facing 0
// moves right (s = +1) and facing 1 moves left. Facing is forced to 0 in phase group 1.
void MipShotEmitterLaunch(EffectRecord& e)
{
    const EnemyRecord& boss = Boss();
    if (e.param == 0) {
        e.facing = boss.phaseGroup == 1 ? 0 : boss.facing;
        int i = WrapIndex((int64_t)G_TIME + 120 * e.angle);
        float s = (float)(1 - 2 * e.facing);
        e.vx = 0.3f * CosTable[i] + s * (1.0f + 0.3f * NegSinTable[i]);
        e.vy = -3.25f - 0.5f * NegSinTable[i];
        return;
    }
    // p picks the base speed, 1.5 or 3.75. q nudges the speed by 0.01 per step and sets vy. For
    // example, angle 3 gives p 1 and q 1, so vx = ±3.76 and vy = -3.25. q 0 gives vy -3.75.
    int p = e.angle % 2;
    int q = e.angle / 2;
    e.facing = boss.facing;
    e.vx = (float)(1 - 2 * e.facing) * (1.5f + 2.25f * (float)p - 0.01f * (float)q * (float)(1 - 2 * p));
    e.vy = -3.25f - 0.5f * (float)(1 - q);
}

}  // namespace

// A 1536-px scrolling band to the right (P 0) or, mirrored, to the left (P 1).
void EffectMipAttackGlowDraw(const EffectDraw& d)
{
    int L = d.L;
    // While L is under 12 the band's height scales by l/12, closing it to nothing.
    double k = L < 12 ? d.l / 12 : 1;
    bool hard = Difficulty == 1;
    double h = (hard ? 52 : 24) * k;
    // The texture scrolls 48 units per l and wraps at 512, the width of one segment.
    int u = (int)(48 * d.l) % 512;
    int dir = 1 - 2 * d.P;
    int x = (int)d.e->x;
    ImageCell image = EffectCell(Sheet_e_ef_10, 0);
    // The additive core pulses with L%4. Its half-height is 76, 70, 64, 58 on hard and 40, 36, 32,
    // 28 otherwise, and its alpha is 24, 72, 120 or 168.
    int core = hard ? 76 - 6 * (L % 4) : 4 * (10 - L % 4);
    for (int j = 0; j < 3; j++) {
        int x1 = x + 512 * j * dir;
        int x2 = x + 512 * (j + 1) * dir;
        EffectBlend(BlendAlpha, 224);
        DrawRectStretchedAtWorld(x1, (int)(d.e->y - h) + d.s, x2, (int)(d.e->y + h) + d.s, u, image);
        if (L >= 12) {
            EffectBlend(BlendAdd, (L % 4) * 48 + 24);
            DrawRectStretchedAtWorld(x1, (int)(d.e->y - core) + d.s, x2, (int)(d.e->y + core) + d.s, u, image);
        }
    }
}

// A double of the boss steps out, strikes and is squashed into a streak.
void EffectMipShotEmitterDraw(const EffectDraw& d)
{
    int L = d.L;
    double l = d.l;
    // Special state dims every stage of the double to 96.
    double b = SpecialState.active ? 96 : 255;
    double alpha = b;
    int action, frame;
    if (L > 450) {
        action = 2;
        // Cells 7 to 15 show up to L 476. After that the expression drops below 7, so the cells
        // cycle through 4, 5 and 6 every 3 ticks.
        frame = (500 - L) / 3 - 1;
        if (frame == -1 || frame < 7) frame = (L / 3) % 3 + 4;
    } else if (d.P == 0) {
        action = 16;
        if (L > 420) frame = (450 - L) / 4 < 3 ? (450 - L) / 4 : 3;
        else if (L > 240) {
            // The cells cycle 4, 5, 6, 3, because 7 is remapped to 3.
            frame = ((400 - L) / 4) % 4 + 4;
            if (frame == 7) frame = 3;
        } else frame = (240 - L) / 6 + 7 < 8 ? (240 - L) / 6 + 7 : 8;
        // This fades to zero as l reaches 228. The P-nonzero branch below reaches zero at 248.
        // These are the lives at which the update ends each kind.
        if (L < 240) alpha = (l - 228) * b / 12;
    } else {
        action = 14;
        if (L > 370) frame = (450 - L) / 6 < 3 ? (450 - L) / 6 : 3;
        else if (L > 320) frame = 3;
        else frame = (320 - L) / 10 + 4 < 8 ? (320 - L) / 10 + 4 : 8;
        if (L < 260) alpha = (l - 248) * b / 12;
    }
    // In the last 24 ticks the picture shakes ±1 px, switching every 2 ticks: L 24 gives +1 and L
    // 22 gives -1.
    int jitter = L <= 24 ? 1 - 2 * ((L / 2) % 2) : 0;
    bool mirrored = d.e->facing == 0;
    if (L <= 12) {
        BossPicture picture;
        if (!FindMipPicture(4, 1, &picture)) return;
        EffectBlend(BlendAlpha, b * l / 12);
        // The streak widens by 64 px per tick, from 112 at l 12 to 880 at l 0. Meanwhile its
        // height shrinks from 112 to 0 and its alpha falls with l/12.
        DrawRotatedQuad(0, picture.image, d.e->x + jitter, d.e->y - 16, (float)(112 + (12 - l) * 768 / 12),
                        (float)(112 * l / 12), mirrored ? 1 : 0, 1);
        return;
    }
    EffectBlend(BlendAlpha, alpha);
    DrawMipPicture(d, action, frame, mirrored, jitter);
}

void EffectMipShotFlashDraw(const EffectDraw& d)
{
    DrawSpinningSquarePair(d);
}

void EffectMipPhaseEmitterDraw(const EffectDraw& d)
{
    int L = d.L;
    double l = d.l;
    // The cell switches at 9511 and 9451. The second switch comes just before the volley fires at
    // 9450.
    ImageCell image = EffectCell(Sheet_e_ef_38, L >= 9511 ? 0 : L >= 9451 ? 1 : 2);
    double g = SpecialState.active ? 0.25 : 1;
    // Green and blue follow Ns of (12*L)%720, centred on 127 with amplitude 64, so the tint pulses
    // red.
    int w = (int)(64 * Ns((12 * L) % 720) + 127);
    EffectTint(255, w, w);
    int x = (int)d.e->x;
    int y = (int)d.e->y + d.s;
    if (L >= 9988) {
        // A wide flat streak gathers into the picture.
        EffectBlend(BlendAlpha, 255);
        // The streak is 64 wide and 0 high at l 10000. By l 9988 it has become 364 wide and 64
        // high... shrinking in width back to 64 and growing in height to 64, ending as a 64 by 64
        // picture.
        DrawRotatedQuad(0, image, (float)x, (float)y, (float)(int)(64 + (l - 9988) * 300 / 12),
                        (float)(int)((10000 - l) * 64 / 12), 0, 1);
    } else if (L >= 9570 && L < 9630) {
        // Four copies drift out to each side and close in again.
        bool out = L >= 9600;
        // Alpha reaches zero at 9600, where the spread peaks at 30 px. The update moves the
        // emitter at 9600 and holds vx at 0 across 9570 to 9630, so the jump is hidden.
        EffectBlend(BlendAlpha, (out ? l - 9600 : 9600 - l) * 24 * g / 30);
        double spread = out ? 9630 - l : l - 9570;
        for (int k = 0; k < 8; k++) {
            // Copies 0 to 3 go right and 4 to 7 go left, at 0.25, 0.75, 1.25 and 1.75 times the
            // spread. That puts the farthest copy 52.5 px out.
            int cx = (int)(x + (1 - 2 * (k / 4)) * spread * ((k % 4) * 0.5 + 0.25));
            DrawRotatedAtWorld(0, image, 1, cx, y, 1, 1, 0);
        }
    } else {
        // Fades in over the last 8 ticks of life.
        EffectBlend(BlendAlpha, L <= 8 ? 240 * g * l / 8 : 240 * g);
        DrawRotatedAtWorld(0, image, 1, x, y, 1, 1, 0);
    }
    ResetEffectTint();
}

void EffectMipFlashDraw(const EffectDraw& d)
{
    EffectBlend(BlendNone, 255);
    EffectTint(255, 0, 64);
    // The third value grows from 0.1 at l 16 to 3.3 at l 0.
    EffectSprite(d, EffectCell(Sheet_p_ef_33, 0), (16 - d.l) * 0.2 + 0.1, 0);
    ResetEffectTint();
}

// A falling picture of the boss's own.
void EffectMipFallingMoteDraw(const EffectDraw& d)
{
    EffectBlend(BlendAlpha, 255 * d.l / 32);
    // Cells run from 3 at L 32 up to 13 at L 2.
    DrawMipPicture(d, 18, 3 + (32 - d.L) / 3, d.P != 0, 0);
}

void EffectMipAttackGlowUpdate(EffectRecord& e)
{
    // Capping life at 12 drops the glow into the closing scale of its draw once the boss is out.
    if (BossOut() && e.life > 12) e.life = 12;
}

// Thrown up from the boss, stopped in the air, then a volley: param 0 fires every 16 ticks, the
// others one aimed shot.
void EffectMipShotEmitterUpdate(int index)
{
    EffectRecord& e = Effects[index];
    if (BossOut()) {
        // The cap at 24 puts the double straight into its draw's shaking and streak stages.
        if (e.life > 24) e.life = 24;
        return;
    }
    // Steps keyed to an exact life value run only on tick frames. Without this check they could
    // repeat between life decrements.
    bool tick = TickFrame();
    if (tick && e.life == 500) MipShotEmitterLaunch(e);
    if (e.life > 450) e.vy += FrameShare(0.08f);
    if (tick && e.life == 450) {
        e.vx *= 0.01f;
        e.vy *= 0.01f;
        // For nonzero param, the facing set at launch is flipped when angle plus facing is odd.
        if (e.param != 0) e.facing = (e.angle + e.facing) % 2 == 1 ? 1 : 0;
    }
    if (e.param == 0) {
        // The random cut staggers the doubles' 16-tick volleys so they don't fire together.
        if (tick && e.life == 449) e.life -= RandomInt(16);
        if (!tick || e.life > 420) return;
        // Shots fire while life is between 420 and 241 and divisible by 16. Hard adds pattern 1.
        if (e.life > 240 && !SpecialState.active && e.life % 16 == 0) {
            FireBossShotCopy(e.type, e.x, e.y, 16, e.facing, 0, NoAim);
            if (Hard()) FireBossShotCopy(e.type, e.x, e.y, 16, e.facing, 1, NoAim);
        }
        if (e.life == 228) e.life = 1;
        return;
    }
    // For angles 2 and 3, life jumps from 400 to 370, which skips the hold.
    if (tick && e.life == 400 && e.angle / 2 == 1) e.life = 370;
    if (!tick || e.life > 370) return;
    if (e.life == 320 && !SpecialState.active) FireBossShotCopy(e.type, e.x, e.y, 14, e.facing, 0, NoAim);
    if (e.life == 248) e.life = 1;
}

// Hangs 150 px above the player, drifting after them, and drops a shot every 8 ticks.
void EffectMipShotDropperUpdate(EffectRecord& e)
{
    if (!BossPhaseRuns()) {
        e.life = 1;
        return;
    }
    bool tick = TickFrame();
    if (e.life >= 9980) {
        if (tick && e.life == 9980) e.vx = e.vy = 0.0f;
        return;
    }
    const EnemyRecord& boss = Boss();
    if (Player.x > e.x) {
        // While chasing right, the speed cap is 0.8 of the player's speed. During attack 13 past
        // frame 4 it drops to 0.2. Moving left has no cap.
        bool slowAttack = boss.state == EnemyStateAttack && boss.attackNumber == 13 && boss.frame > 4;
        float cap = PlayerMoveSpeed * (slowAttack ? 0.2f : 0.8f);
        e.vx += FrameShare(0.04f);
        if (e.vx > cap) e.vx = cap;
    } else {
        e.vx -= FrameShare(0.08f);
    }
    e.y = Player.y - 150.0f;
    // After loop time 380 the dropper is kept at most 300 px behind the player.
    if (GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME > 380 && e.x < Player.x - 300.0f) e.x = Player.x - 300.0f;
    if (!tick) return;
    if (e.life % 8 == 1) {
        float x = e.x - 24.0f + (float)RandomInt(48);
        // (life/8)%2 switches between the 199 px above e.y and the band from e.y downward. For
        // example, life 9937 gives 1242, which is even, so the shot goes in the upper band.
        float y = e.y - 200.0f + (float)(((e.life / 8) % 2) * 200) + (float)RandomInt(199);
        FireBossShotCopy(e.type, x, y, 12, e.facing, 1, NoAim);
    }
    // It never runs out while the phase lasts.
    if (e.life == 9860) e.life = 9940;
}

// Rounds of a volley from beside the player: placed at 9600, fires at 9450, a new round at 9300
// (shorter on hard).
void EffectMipPhaseEmitterUpdate(EffectRecord& e)
{
    if (!BossPhaseRuns()) {
        e.life = 1;
        return;
    }
    bool tick = TickFrame();
    if (tick && e.life == 9980) {
        e.vx = e.vy = 0.0f;
        // Param counts rounds. Its parity picks the side of the player and the volley's facing.
        e.param = 0;
    }
    if (tick && e.life < 9650) {
        if (e.life == 9600) {
            bool even = e.param % 2 == 0;
            // Even rounds are placed 100 to 150 px left of the player and odd rounds the same
            // distance to the right.
            e.x = even ? Player.x - 150.0f + (float)RandomInt(50) : Player.x + 150.0f - (float)RandomInt(50);
            e.y = 228.0f + (float)RandomInt(24);
        }
        if (Hard()) {
            // On hard, 9569 to 9480 is skipped and the round restarts at 9360 instead of 9300.
            if (e.life == 9569) e.life = 9480;
            if (e.life == 9360) {
                e.param++;
                e.life = 9650;
            }
        }
        if (e.life == 9450) {
            int facing = e.param % 2 != 0 ? 1 : 0;
            int patterns = Hard() ? 4 : 3;
            for (int p = 0; p < patterns; p++) FireBossShotCopy(e.type, e.x, e.y, 17, facing, p, NoAim);
        }
        if (e.life == 9300) {
            e.param++;
            e.life = 9650;
        }
    }
    if (e.life >= 9570 && e.life <= 9630) {
        e.vx = 0.0f;
        return;
    }
    float gap = Player.x - e.x;
    // The emitter drifts at up to 0.3 toward a player more than 100 px away. Otherwise it settles
    // to a stop.
    float target = gap > 100.0f ? 0.3f : gap < -100.0f ? -0.3f : 0.0f;
    e.vx = ApproachValue(e.vx, target, 64);
}

void EffectMipFallingMoteUpdate(EffectRecord& e)
{
    e.vy += FrameShare(0.08f);
}
