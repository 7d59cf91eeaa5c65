// The lines of nine: a record that lays eight frozen copies out from itself on its first update,
// jagged for the spread bursts and straight for the ring spreads, drawn as a ribbon down the line.
#include "platform/random.h"
#include "render/effects/effect_rules.h"
#include "render/effects/types/effect_type_phases.h"

namespace {

// The two neighbouring chains use the two halves of the streak picture.
int ParitySheet(const EffectDraw& d)
{
    return d.i % 2 == 0 ? Sheet_p_ef_56 : Sheet_p_ef_57;
}

// Four frames shown and two skipped in the last 16.
void DrawSpreadBurst(const EffectDraw& d, int green, int blue)
{
    if (!(d.L < 16 && d.L % 6 >= 2)) return;
    EffectBlend(BlendAdd, 255 * d.l / 16);
    EffectTint(255, green, blue);
    TrailPoints trail;
    int w = (int)(2 * (d.l < 8 ? d.l : 8));
    DrawEffectRibbon(d, 8, w, 16, EffectCell(ParitySheet(d), 0), &trail);
    ResetEffectTint();
}

void RingSpreadDraw(const EffectDraw& d, double alpha)
{
    if (!(d.L <= 15 && d.L % 6 >= 2)) return;
    EffectBlend(BlendAdd, alpha * d.l / 16);
    EffectTint(255, (int)(3 * d.l), 0);
    TrailPoints trail;
    DrawEffectRibbon(d, 8, (int)(4 * Lesser(d.l, 8)), 16, EffectCell(ParitySheet(d), 0), &trail);
    ResetEffectTint();
}

// The line's first update: the record takes eight copies, frozen in place. False when the copies
// did not fit and the record ended.
bool StartLineOfNine(int index)
{
    EffectRecord& e = Effects[index];
    e.chained = 1;
    e.historyFrozen = 1;
    ChainEffectCopies(8, 8, index, 0);
    if (e.active) return true;
    e.life = 1;
    return false;
}

using LinePlacer = void (*)(EffectRecord& next, const EffectRecord& prev, int param);

void LayOutLine(int head, LinePlacer place)
{
    int param = Effects[head].param;
    int c = head;
    for (int step = 0; step < 9; step++) {
        int n = NextChainLink(Effects[c]);
        if (n < 0) return;
        place(Effects[n], Effects[c], param);
        c = n;
    }
}

// Each point turns at random within the arc (param mod 1000) and lies 1 to 1.8 times the radius
// (param / 1000) from the last: a jagged line.
void PlaceJaggedPoint(EffectRecord& next, const EffectRecord& prev, int param)
{
    int radius = param / 1000;
    int arc = param % 1000;
    next.angle = (uint16_t)WrapIndex((int64_t)RandomInt(arc) + prev.angle - arc / 2 + 720);
    next.x = prev.x + ((float)RandomInt(8) * 0.1f + 1.0f) * (float)radius * CosTable[next.angle];
    next.y = prev.y + ((float)RandomInt(8) * 0.1f + 1.0f) * (float)radius * NegSinTable[next.angle];
}

void PlaceStraightPoint(EffectRecord& next, const EffectRecord& prev, int param)
{
    int radius = param / 1000;
    next.angle = (uint16_t)WrapIndex(prev.angle);
    next.x = prev.x + (float)radius * CosTable[next.angle];
    next.y = prev.y + (float)radius * NegSinTable[next.angle];
}

}  // namespace

// Drawn alike in both layers.
void EffectSpreadBurstDraw(const EffectDraw& d)
{
    DrawSpreadBurst(d, 255, (int)(255 * d.l / 16));
}

void EffectSpreadBurstFlashDraw(const EffectDraw& d)
{
    DrawSpreadBurst(d, (int)(10 * d.l), (int)(10 * d.l));
}

void EffectSpreadBurstAttackDraw(const EffectDraw& d)
{
    int L = d.L;
    double l = d.l;
    if (!(L < 24 && L % 6 >= 2)) return;
    EffectBlend(BlendAdd, L < 17 ? 255 * l / 16 : 255);
    EffectTint(255, 255, (int)(255 * l / 24));
    TrailPoints trail;
    DrawEffectRibbon(d, 8, (int)(2 * Lesser(l, 12)), 16, EffectCell(ParitySheet(d), 0), &trail);
    ResetEffectTint();
}

void EffectRingSpreadDraw(const EffectDraw& d)
{
    RingSpreadDraw(d, 255);
}

void EffectRingSpreadWideDraw(const EffectDraw& d)
{
    RingSpreadDraw(d, 64);
}

// Every point of the line jitters by up to 3 px on odd lives.
void UpdateJaggedLine(int index)
{
    EffectRecord& e = Effects[index];
    if (!e.chained) {
        if (!StartLineOfNine(index)) return;
        LayOutLine(index, PlaceJaggedPoint);
    }
    if (e.life % 2 != 0) {
        e.x += (float)(RandomInt(6) - 3);
        e.y += (float)(RandomInt(6) - 3);
    }
}

// Every spread burst is a jagged line.
void EffectSpreadBurstUpdate(int index)
{
    UpdateJaggedLine(index);
}

// In its last 17 ticks every point of the straight line scatters on odd lives.
void EffectRingSpreadUpdate(int index)
{
    EffectRecord& e = Effects[index];
    if (!e.chained) {
        if (!StartLineOfNine(index)) return;
        LayOutLine(index, PlaceStraightPoint);
    }
    if (e.life < 18 && TickFrame() && e.life % 2 != 0) {
        int arc = e.param % 1000;
        e.angle = (uint16_t)WrapIndex((int64_t)RandomInt(arc / 6) + e.angle - arc / 12 + 720);
        e.x += (float)((int64_t)RandomInt(arc) - arc / 2);
        e.y += (float)((int64_t)RandomInt(arc) - arc / 2);
    }
}
