// The heads-up display over the finished picture: the frame, the skill gauge, the meter orbs,
// the boss's panel, the spell and phase plates, the counters and the equipment ring; its
// banners, markers and fades are in hud_banners.cpp.
#include "core/eases.h"
#include "render/hud.h"
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "platform/image_effects.h"
#include "player/player.h"
#include "render/frame_passes.h"
#include "render/layer_drawing.h"
#include "render/numbers.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"

namespace {

// The HUD's pulses: p swings twice and q once per 180 ticks of the HUD clock.
struct HudPulse {
    int T;
    float p;
    float q;
};

HudPulse MakePulse()
{
    int T = SlowMotion > 0 ? 4 * G_TIME + SlowMotionPhase : G_TIME;
    int m = T % 180;
    if (m < 0) m += 180;
    return {T, NegSinTable[m * 4], NegSinTable[m * 2]};
}

int Blink()
{
    return (RealFrameCount / 2) % 2;
}

// Draws one sheet cell centred on (x, y). The angle is given in half degrees and turned into
// radians, and mirror is passed through as the draw's last flag.
void DrawAt(float x, float y, int sheet, int cell, double scale, double halfDegrees, int mirror)
{
    DrawImageRotatedF(x, y, scale, HalfDegreeRadians(halfDegrees), SheetImage(sheet, cell), 1, mirror);
}

// A share of a whole as a bar length; nothing of an empty whole, the part held to 0..whole.
int BarWidth(int part, int whole, int full)
{
    // Integer division truncates, so 150 of 200 across 296 pixels gives 150*296/200 = 222. A part
    // of 250 is first held to 200, which gives the full 296.
    if (whole <= 0) return 0;
    if (part < 0) part = 0;
    if (part > whole) part = whole;
    return part * full / whole;
}

void DrawLowLifeVignette()
{
    // Below 100 life the alpha pulses on a 56-tick cycle, falling from 160 to 160 - 55*48/56 = 113
    // and then jumping back. From 100 to 129 it is steady and grows as life falls: 115 gives
    // 15*90/30 = 45. At 130 and above nothing is drawn.
    int life = Player.LIFE;
    if (life < 100) SetBlendMode(BlendAlpha, 160 - (G_TIME % 56) * 48 / 56);
    else if (life < 130) SetBlendMode(BlendAlpha, (130 - life) * 90 / 30);
    else return;
    DrawAt(400, 225, Sheet_p_ef_10, 0, 2.0, 0, 0);
}

// The zoom frame flashes in with a spell and with a target move.
void DrawZoomFrame()
{
    // The spell slot wins while it is active. Otherwise Player.zoomTime drives the frame, shown
    // only for counts 1..47.
    const GaugeSlot& spell = GaugeSlots[GaugeSlotSpell];
    float a;
    int glint;
    if (spell.active) {
        if (spell.timeLeft == 0) return;
        // With a spell running, the alpha follows the spell's time left over 24 frames, held at 1.
        // The glint flashes on every fourth real frame at 12*a.
        a = spell.timeLeft / 24.0f < 1 ? spell.timeLeft / 24.0f : 1.0f;
        glint = RealFrameCount % 4 == 3 ? (int)(12 * a) : 0;
    } else {
        int c = Player.zoomTime;
        if (c < 1 || c > 47) return;
        // Full strength below 24, then a linear fade. c = 35 gives a = 13/24 and, since 35 % 4 ==
        // 3, a glint of (int)(64*0.54) = 34.
        a = c < 24 ? 1.0f : (48 - c) / 24.0f;
        glint = c % 4 == 3 ? (int)(64 * a) : 0;
    }
    SetBlendMode(BlendAdd, (int)(255 * a));
    DrawAt(400, 225, Sheet_tenkei00, 0, 2.0, 0, 0);
    // The second additive copy is the glint. On frames without a glint it is drawn at strength 0.
    SetBlendMode(BlendAdd, glint);
    DrawAt(400, 225, Sheet_tenkei00, 0, 2.0, 0, 0);
}

int GaugeLevel()
{
    // Every 500 points of SkillGauge is one level, held at 9. So 3400 gives 6 and 4600 gives 9.
    int level = SkillGauge / 500;
    return level > 9 ? 9 : level;
}

// The bar shows the progress inside the current 500; at a full gauge it flashes.
void DrawSkillGauge(const HudSlide& slide)
{
    int dy = slide.dy, level = GaugeLevel();
    SetBlendMode(BlendNone, 255);
    DrawImage(240, 410 + dy, SheetImage(Sheet_status01, 0), 1);
    // Levels 1..8 lay a dim red back across the full 180-pixel bar (x 310..490). At level 9 the
    // back blinks additively between 255 and 207. Level 0 draws no back.
    if (level >= 1 && level <= 8) SetBlendMode(BlendAlpha, 96);
    else if (level == 9) SetBlendMode(BlendAdd, Blink() ? 255 : 207);
    if (level >= 1) DrawRectangle(310, 423 + dy, 490, 450, ColorRed, 1);
    SetBlendMode(BlendAdd, 255);
    // The fill is the progress inside the current 500. For example 1250 gives 250*180/500 = 90, so
    // the bar reaches x 400.
    int fill = SkillGauge % 500 * 180 / 500;
    if (fill > 0) DrawRectangle(310, 423 + dy, 310 + fill, 450, ColorRed, 1);
    if (GaugeFlashTimer > 0) {
        // The flash fades with GaugeFlashTimer over 60 frames. It is drawn twice so the additive
        // glow doubles.
        SetBlendMode(BlendAdd, GaugeFlashTimer * 255 / 60);
        DrawAt(400, (float)(386 + dy), Sheet_status05, 1, 1.0, 0, 0);
        DrawAt(400, (float)(386 + dy), Sheet_status05, 1, 1.0, 0, 0);
    }
}

void DrawFrameAndLevel(const HudSlide& slide, const HudPulse& pulse)
{
    int dx = slide.dx, dy = slide.dy, level = GaugeLevel();
    // While a special state runs, a glow under the top frame pulses around 191 by 64 with its
    // frame count.
    if (SpecialState.active) {
        SetBlendMode(BlendAdd, (int)(191 + 64 * NegSinTable[WrapHalfDegree(SpecialState.frameCount * 8)]));
        DrawAt(400, (float)(64 - dy), Sheet_status05, 0, 1.0, 0, 0);
    }
    SetBlendMode(BlendNone, 255);
    DrawAt(400, (float)(35 - dy), Sheet_status00, 0, 1.0, 0, 0);
    DrawAt(400, (float)(415 + dy), Sheet_status00, 1, 1.0, 0, 0);
    // The side frames move out by dx and the top and bottom frames by dy. The left side is the
    // right one mirrored.
    DrawAt((float)(24 - dx), 225, Sheet_status10, 0, 1.0, 0, 1);
    DrawAt((float)(776 + dx), 225, Sheet_status10, 0, 1.0, 0, 0);
    SetBlendMode(BlendAlpha, 64);
    // The level's cell is drawn twice. The back copy breathes in scale with pulse.p (0.9 +
    // 0.05*p), under a steady copy at 0.9.
    DrawAt(400, (float)(425 + dy), Sheet_status03, level, 0.9 + 0.05 * pulse.p, 0, 0);
    SetBlendMode(BlendAlpha, 224);
    DrawAt(400, (float)(425 + dy), Sheet_status02, level, 0.9, 0, 0);
    if (level == 9) {
        SetBlendMode(BlendAlpha, (int)(96 + 96 * CosTable[WrapHalfDegree(8 * RealFrameCount)]));
        DrawAt(400, (float)(430 + dy), Sheet_status13, 0, 1.0, 0, 0);
    }
}

// One orb per meter level, filled left to right; the level being filled grows with its share
// and bursts while the meter has just risen.
void DrawMeterOrbs(const HudSlide& slide, const HudPulse& pulse)
{
    // The positions of up to four orbs. Only the first min(PlayerMeterMax, 4) are used.
    static const int Places[4][2] = {{283, 21}, {331, 32}, {469, 32}, {517, 21}};
    int levels = PlayerMeterMax < 4 ? PlayerMeterMax : 4;
    // spin is reduced to 0..35 even for a negative T. Each step is 20 half degrees, so the two
    // layers counter-rotate one full turn every 36 ticks.
    int spin = pulse.T % 36;
    if (spin < 0) spin += 36;
    for (int i = 0; i < levels; i++) {
        float x = (float)Places[i][0], y = (float)(Places[i][1] - slide.dy);
        // Full orbs draw at scale 0.5 and the loop goes on. The first orb that is not full draws
        // at its share and ends the loop with break, so later orbs never draw. PlayerMeter 250
        // gives full orbs 0 and 1, then orb 2 at (250-200)*0.5/100 = 0.25.
        int full = PlayerMeter >= 100 * (i + 1);
        double scale = full ? 0.5 : (PlayerMeter - 100 * i) * 0.5 / 100;
        SetBlendMode(BlendAdd, full ? 192 : 64);
        DrawAt(x, y, Sheet_p_ef_16, 0, scale, (36 - spin) * 20, 0);
        DrawAt(x, y, Sheet_p_ef_16, 1, scale, spin * 20, 0);
        if (full) continue;
        if (MeterShowTime > 0) {
            // The burst repeats every 12 frames of MeterShowTime and is cut to 0.2 strength above
            // 12. fade ramps 0..1 over the first 8 frames of each cycle, and the two rings shrink
            // from scale 2 and 3 by the cube of m over EaseCube12.
            int m = MeterShowTime % 12;
            float f = MeterShowTime > 12 ? 0.2f : 1.0f;
            float fade = m <= 8 ? m / 8.0f : 1.0f;
            SetBlendMode(BlendAdd, (int)(192 * f * fade));
            DrawAt(x, y, Sheet_p_ef_16, 2, 2 - m * m * m * 1.5 / EaseCube12, spin * 20, 0);
            SetBlendMode(BlendAdd, (int)(32 * f * fade));
            DrawAt(x, y, Sheet_p_ef_16, 2, 3 - m * m * m * 2.5 / EaseCube12, spin * 20, 0);
        }
        break;
    }
}

// Rows of "bossgauge00": the back, the life and the armour, 296 x 15 each.
void DrawGaugeRow(int sourceY, int width, int y)
{
    // Callers pick the row by source y: 0 for the life, 15 for the back and 30 for the armour. A
    // width of 0 or below draws nothing, so an empty bar leaves only the back.
    if (width <= 0) return;
    DrawImagePart(252, y, 0, sourceY, width, 15, SheetImage(Sheet_bossgauge00, 0), 1);
}

void DrawBossPanel(const HudSlide& slide)
{
    // The boss is always EnemyRecords[0]. The back row spans all 296 pixels, and the life is drawn
    // opaque and then as an additive shimmer that falls from 32 to near 0 over each 30 frames.
    const EnemyRecord& boss = EnemyRecords[0];
    int dy = slide.dy;
    SetBlendMode(BlendAlpha, 192);
    DrawGaugeRow(15, 296, 66 - dy);
    int life = BarWidth(boss.E_LIFE, boss.lifeMax, 296);
    SetBlendMode(BlendNone, 255);
    DrawGaugeRow(0, life, 66 - dy);
    SetBlendMode(BlendAdd, (30 - RealFrameCount % 30) * 32 / 30);
    DrawGaugeRow(0, life, 66 - dy);
    // While a guard-break window is open, the armour row shows how much of the window has passed
    // instead of the armour. For example, a length of 120 with 90 left gives 30*296/120 = 74
    // pixels.
    if (GuardBreakWindow > 0) {
        SetBlendMode(BlendAdd, Blink() ? 128 : 32);
        DrawGaugeRow(30, BarWidth(GuardBreakWindowLength - GuardBreakWindow, GuardBreakWindowLength, 296), 75 - dy);
    } else {
        int armour = BarWidth(boss.E_AMOR, boss.amorMax, 296);
        SetBlendMode(BlendAlpha, 208);
        DrawGaugeRow(30, armour, 75 - dy);
        SetBlendMode(BlendAdd, Blink() ? 56 : 0);
        DrawGaugeRow(30, armour, 75 - dy);
    }
    // Each bossgauge02 cell is drawn twice, first multiply-masked and then opaque over it.
    SetBlendMode(BlendMultiplyMasked, 255);
    DrawAt(400, (float)(67 - dy), Sheet_bossgauge02, 0, 1.0, 0, 0);
    SetBlendMode(BlendNone, 255);
    DrawAt(400, (float)(67 - dy), Sheet_bossgauge02, 0, 1.0, 0, 0);
    DrawAt(400, (float)(78 - dy), Sheet_bossgauge01, 0, 1.0, 0, 0);
    SetBlendMode(BlendMultiplyMasked, 255);
    DrawAt(400, (float)(84 - dy), Sheet_bossgauge02, 1, 1.0, 0, 0);
    SetBlendMode(BlendNone, 255);
    DrawAt(400, (float)(84 - dy), Sheet_bossgauge02, 1, 1.0, 0, 0);
    // Five pips. Those below boss.phaseGroup use cell 2, the rest cell 0.
    for (int k = 0; k < 5; k++)
        DrawAt((float)(258 + 12 * k), (float)(60 - dy), Sheet_status07, k < boss.phaseGroup ? 2 : 0, 1.0, 0, 0);
}

// A strip of "status06" stretched between two corners; mirrored when they are given right to left.
void DrawStrip(int x1, int y1, int x2, int y2, int alpha, int black)
{
    // A black tint darkens the strip before the alpha draw. ResetTint follows so the tint does not
    // reach later draws.
    if (black) SetDrawTint(0, 0, 0);
    SetBlendMode(BlendAlpha, alpha);
    DrawImageStretched(x1, y1, x2, y2, SheetImage(Sheet_status06, 0), 1);
    ResetTint();
}

// The plate of a running spell (side -1, left) or timed phase (side 1, right), over frame
// counter t: the emblem turns into place, the strip darkens in and the name slides in.
void DrawPlate(int side, int t, int nameSheet, int nameCell, float smoothT)
{
    float centre = 400;
    // X mirrors a left-side x about 400 for the right plate, so X(100) becomes 700. It also puts
    // the strip's corners right to left for side -1 (303 to -20), which draws the strip mirrored.
    auto X = [&](float x) { return side < 0 ? x : 2 * centre - x; };
    if (t >= 12) {
        // The emblem waits until t = 12, then ramps over 24 frames. The left emblem turns from
        // 744-24 = 720 down to 672 half degrees, and the right one from 0 up to 48.
        int ramp = t < 36 ? t - 12 : 24;
        SetBlendMode(BlendAdd, ramp * 32 / 24);
        DrawAt(X(100), 43, Sheet_spef_04, 0, 1.0, 0, side < 0);
        SetBlendMode(BlendAdd, ramp * 128 / 24);
        int angle = side < 0 ? 744 - 2 * (t < 36 ? t : 36) : 2 * (t < 36 ? t : 36) - 24;
        DrawAt(X(40), 24, Sheet_spef_03, 0, 1.0, angle, 0);
    }
    DrawStrip((int)X(303), 30, (int)X(-20), 32, t < 24 ? t * 128 / 24 : 128, 0);
    if (t < 24) {
        // smoothT carries the slow-motion fraction for the spell, so the slide stays smooth. The
        // name starts u*u*128/576 = 128 pixels further out at t = 0 and is 32 pixels out at t =
        // 12.
        float u = 24 - smoothT;
        SetBlendMode(BlendAlpha, t * 255 / 24);
        DrawAt(X(133) + side * u * u * 128 / 576, 20, nameSheet, nameCell, 1.0, 0, 0);
    } else {
        SetBlendMode(BlendNone, 255);
        DrawAt(X(133), 20, nameSheet, nameCell, 1.0, 0, 0);
    }
}

int TimedPhaseRuns()
{
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    // The row is checked against BossPhaseRowCount before the table is read. Plain phases count as
    // not timed, so DrawHud shows the counters for them.
    return slot.active && slot.row < BossPhaseRowCount && BossPhaseTable[slot.row].kind != PhaseKindPlain;
}

// The counters of the right-hand corner: the points in the story, the combo figures in the
// practice modes, the run's time in the boss rush.
void DrawCounters(const HudSlide& slide)
{
    int dx = slide.dx;
    switch (ExtraMode) {
    case ExtraModeNone:
        DrawStrip(640 + 2 * dx, 9, 850, 26, 96, 1);
        SetBlendMode(BlendAlpha, 255);
        // Points are shown times 10, and a total of 0 or below shows 0.
        DrawNumber(787 + dx, 16, PointTotal > 0 ? (uint64_t)PointTotal * 10 : 0, 0, PointsGlyphRow, 3);
        break;
    case ExtraModeBossPractice:
    case ExtraModeScoreAttack: {
        // While a combo runs (ComboDamage is not 0), the live damage and hit count are shown, cut
        // to 16 bits. Otherwise the stored figures are shown.
        int comboRuns = ComboDamage != 0;
        const uint64_t figures[3] = {ExtraRunStats.lastHitDamage,
                                     (uint64_t)(comboRuns ? (uint16_t)ComboDamage : ComboDamageShown),
                                     (uint64_t)(comboRuns ? (uint16_t)ComboHits : ComboHitsShown)};
        static const int Styles[3] = {2, 0, 3};
        for (int k = 0; k < 3; k++) {
            // Three rows 24 pixels apart (y 9, 33, 57). Each row has a label cell k of font_39 and
            // its own number style.
            int y = 9 + 24 * k;
            DrawStrip(640 + 2 * dx, y, 850, y + 17, 96, 1);
            SetBlendMode(BlendAlpha, 255);
            DrawAt((float)(685 + 2 * dx), (float)(y + 8), Sheet_font_39, k, 0.75, 0, 0);
            DrawNumber(787 + 2 * dx, y + 8, figures[k], 0, 0, Styles[k]);
        }
        break;
    }
    default: {
        DrawStrip(640 + 2 * dx, 9, 850, 26, 96, 1);
        SetBlendMode(BlendAlpha, 255);
        // This covers every mode not listed above. A Difficulty outside the table falls back to
        // entry 0 of the rush times.
        int difficulty = Difficulty < DifficultyCount ? Difficulty : 0;
        DrawFrameTime(787 + dx, 16, ExtraRunRecord.rushTime[difficulty], 4, 1);
        // The last small glyph serves as the separator between the time's fields and is drawn at
        // two fixed places.
        int separator = NumberGlyphsSmall[NumberGlyphsSmallCount - 1].handle;
        DrawImageRotated(766 + dx, 15, 0.75, 0.0, separator, 1, 0);
        DrawImageRotated(733 + dx, 15, 0.75, 0.0, separator, 1, 0);
        break;
    }
    }
}

void DrawEquipmentPlate(const HudSlide& slide)
{
    // The strip is given right to left, so it draws mirrored, and it slides left as dx grows.
    DrawStrip((80 - slide.dx) * 2, 9, -50, 44, 96, 1);
    SetBlendMode(BlendAlpha, 224);
    DrawAt(16, (float)(15 - slide.dy), Sheet_status11, 0, 0.65, 0, 0);
    DrawAt(17, (float)(32 - slide.dy), Sheet_status11, 1, 0.65, 0, 0);
}

// The names of the equipped skill and spell; the final stage shows its own pair.
void DrawEquipmentLabels(const HudSlide& slide, int alpha, int shift)
{
    int slot = Player.slot % EquipmentSlotCount;
    // The skill's cell is counted from FirstSkillId. Stage 6 ignores the equipped pair and always
    // shows cells 2 and 11.
    int skill = StageNumber == 6 ? 2 : EquippedSkills[slot] - FirstSkillId;
    int spell = StageNumber == 6 ? 11 : EquippedSpells[slot];
    SetBlendMode(BlendAlpha, alpha);
    DrawAt((float)(87 + shift), (float)(16 - slide.dy), Sheet_font_12, skill, 0.65, 0, 0);
    DrawAt((float)(100 + shift), (float)(32 - slide.dy), Sheet_font_13, spell, 0.65, 0, 0);
}

// A neighbouring slot's cooldown as a circular gauge, orange once it is ready.
void DrawCooldownGauge(int slot, int x, int y, int alpha)
{
    int cooldown = Player.slotCooldown[slot];
    // Orange when the slot is ready, red while it cools down.
    if (cooldown == 0) SetDrawTint(255, 96, 32);
    else SetDrawTint(255, 0, 0);
    SetBlendMode(BlendAlpha, alpha);
    // The circle is filled by the share of 960 already elapsed: a cooldown of 480 shows 50 and 0
    // shows 100.
    DrawImageCircleGauge(x, y, (960 - cooldown) * 100.0 / 960, SheetImage(Sheet_status14, 0));
    ResetTint();
}

void DrawSlotIcon(int slot, float x, float y, double scale, int blend, int strength)
{
    SetBlendMode(blend, strength);
    DrawAt(x, y, Sheet_status04, slot, scale, 0, 0);
}

// The four equipment slots: the current one in the middle, its neighbours with their cooldowns
// at the sides; for 12 frames after a change the ring turns over to the new slot.
void DrawEquipmentRing(const HudSlide& slide, const HudPulse& pulse, int spellRuns)
{
    const PlayerRecord& p = Player;
    int dy = slide.dy, s = p.slotShowTime;
    // The neighbours are the next and the previous slot of four. Slot 0 has slot 1 on the left and
    // slot 3 on the right. Cooldown gauges appear only when StageNumber is above 0.
    int slot = p.slot % 4, left = (slot + 1) % 4, right = (slot + 3) % 4;
    int gauges = StageNumber > 0;
    // Below 37 the ring stands still with breathing icons.
    if (s < 37) {
        if (gauges) {
            DrawCooldownGauge(left, 353, 9 - dy, 144);
            DrawCooldownGauge(right, 445, 9 - dy, 144);
        }
        double scale = 0.6 + 0.01 * pulse.p;
        int alpha = 192 - (int)(16 * pulse.q);
        const int sides[2][2] = {{left, 354}, {right, 447}};
        for (const auto& side : sides) {
            DrawSlotIcon(side[0], (float)side[1], (float)(11 - dy), scale, BlendAlpha, alpha);
            if (gauges && p.slotCooldown[side[0]] == 0) {
                SetDrawTint(255, 0, 0);
                DrawSlotIcon(side[0], (float)side[1], (float)(11 - dy), scale, BlendAdd, Blink() ? 36 : 0);
                ResetTint();
            }
        }
        SetBlendMode(BlendNone, 255);
        DrawAt(400, (float)(35 - dy), Sheet_status15, 0, 1.0, 0, 0);
        if (!spellRuns) DrawEquipmentLabels(slide, 96, 0);
        double current = 0.95 + 0.01 * pulse.p;
        DrawSlotIcon(slot, 400, (float)(28 - dy), current, BlendAlpha, (int)(192 - 32 * pulse.q));
        // From 25 to 36, k runs 1..12. The current icon brightens with k and a copy shrinks from
        // scale 2 by k cubed over EaseCube12.
        if (s >= 25) {
            int k = s - 24;
            DrawSlotIcon(slot, 400, (float)(28 - dy), current, BlendAdd, k * 128 / 12);
            DrawSlotIcon(slot, 400, (float)(28 - dy), 2 - k * k * k / (double)EaseCube12, BlendAdd, k * 64 / 12);
        }
        if (p.switchBonusTime > 0) {
            SetDrawTint(255, 0, 0);
            DrawSlotIcon(slot, 400, (float)(28 - dy), current, BlendAdd, Blink() ? 64 : 0);
            ResetTint();
        }
        return;
    }
    // From 37 to 48 the ring turns. i is 0 at s = 37 and 16 at s = 48, and s = 42 gives 36*16/144
    // = 4.
    int i = (s - 36) * (s - 36) * 16 / 144;
    int previous = p.previousSlot % 4;
    if (gauges) {
        DrawCooldownGauge(left, 353, 9 - dy, (48 - s) * 144 / 12);
        DrawCooldownGauge(right, 445, 9 - dy, (48 - s) * 144 / 12);
    }
    if (!spellRuns) DrawEquipmentLabels(slide, (48 - s) * 96 / 12, 2 * i);
    // fresh is 0 at s = 48 and 176 at s = 37. old is 80 at s = 48 and 6 at s = 37. The new slot's
    // icons and the previous slot's neighbours cross-fade as they slide by i.
    int fresh = (48 - s) * 192 / 12, old = (5 * s - 180) * 16 / 12;
    DrawSlotIcon(left, (float)(346 + (16 - i) / 2), (float)(11 - dy), 0.6, BlendAlpha, fresh);
    DrawSlotIcon(right, (float)(439 + (16 - i) / 2), (float)(11 - dy), 0.6, BlendAlpha, fresh);
    DrawSlotIcon((previous + 1) % 4, (float)(362 - i / 2), (float)(11 - dy), 0.6, BlendAlpha, old);
    DrawSlotIcon((previous + 3) % 4, (float)(455 - i / 2), (float)(11 - dy), 0.6, BlendAlpha, old);
    SetBlendMode(BlendNone, 255);
    DrawAt(400, (float)(35 - dy), Sheet_status15, 0, 1.0, 0, 0);
    DrawSlotIcon(slot, (float)(400 - i), (float)(28 - dy), 0.95, BlendAlpha, fresh);
    DrawSlotIcon(previous, (float)(416 - i), (float)(28 - dy), 0.95, BlendAlpha, (5 * s - 180) * 32 / 12);
}

void DrawHudTail(const HudSlide& slide)
{
    // Both paths of DrawHud end here, so the hint cut-in, the special-state display and the notice
    // still draw after the boss's defeat.
    DrawHintCutIn();
    DrawSpecialStateDisplay(slide);
    DrawHudNotice();
}

}   // namespace

HudSlide ComputeHudSlide()
{
    int h = LetterboxHeight;
    // The order of the checks matters, and the stage clear overrides everything. The values 115
    // and 144 keep the panels fully out.
    if (StageClearTimer > 0) return {115, 144, 0};
    // While the letterbox is up, the slide grows with the square of its height: h = 10 gives dx 20
    // and dy 25.
    if (h > 0 && ENBU < 720) return {(int)(0.2f * h * h), (int)(0.25f * h * h), 1};
    if (ENBU > 720) return {115, 144, 0};
    // Between 697 and 720 the panels return. h = ENBU - 696 runs 1..24, and 24 gives 0.2*576 = 115
    // and 0.25*576 = 144, the fully-out values, so the slide has no jump.
    if (ENBU >= 697) {
        h = ENBU - 696;
        return {(int)(0.2f * h * h), (int)(0.25f * h * h), 0};
    }
    return {0, 0, 0};
}

void DrawHud()
{
    // Bilinear sampling is set before anything else because the HUD scales and rotates most of its
    // cells.
    SetSamplingMode(SamplingBilinear);
    HudSlide slide = ComputeHudSlide();
    if (BossDefeatTimer > 0) {
        // After the boss's defeat only the boss rush's banner keeps the screen.
        if (ExtraMode >= ExtraModeBossRush) DrawBossRushClearBanner();
        DrawHudTail(slide);
        return;
    }
    if (slide.letterbox) DrawLetterbox();
    DrawEnemyMark();
    // When the phase grade is drawn, the guard-break banner is left out for that frame.
    if (!DrawPhaseGrade()) DrawGuardBreakBanner();
    HudPulse pulse = MakePulse();
    DrawLowLifeVignette();
    DrawZoomFrame();
    DrawSkillGauge(slide);
    DrawFrameAndLevel(slide, pulse);
    DrawMeterOrbs(slide, pulse);
    // The boss panel shows only in the story and from the boss rush up, never in the practice
    // modes.
    if (BOSS_BATTLETIME > 0 && (ExtraMode == ExtraModeNone || ExtraMode >= ExtraModeBossRush)) DrawBossPanel(slide);
    const GaugeSlot& spell = GaugeSlots[GaugeSlotSpell];
    int spellRuns = spell.active != 0;
    if (spellRuns) {
        // The integer phaseFrames drives the plate's steps. The float adds the quarter step of
        // slow motion for the name's slide.
        float t = (float)spell.phaseFrames + (SlowMotion > 0 ? SlowMotionPhase / 4.0f : 0.0f);
        DrawPlate(-1, spell.phaseFrames, Sheet_spnp, spell.row, t);
    }
    if (TimedPhaseRuns()) {
        const GaugeSlot& phase = GaugeSlots[GaugeSlotBossPhase];
        DrawPlate(1, phase.phaseFrames, Sheet_spn, BossPhaseTable[phase.row].titleImage, (float)phase.phaseFrames);
        SetBlendMode(BlendAlpha, 255);
        // A timed phase's plate takes the counters' corner, and its bonus is shown times 10.
        DrawNumber(782, 40, phase.bonusLeft > 0 ? (uint64_t)phase.bonusLeft * 10 : 0, 0, PointsGlyphRow, 3);
    } else {
        DrawCounters(slide);
    }
    // While a spell runs, its plate replaces the equipment plate, and the ring leaves out the
    // labels.
    if (!spellRuns) DrawEquipmentPlate(slide);
    DrawEquipmentRing(slide, pulse, spellRuns);
    DrawHudTail(slide);
}
