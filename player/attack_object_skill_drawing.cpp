// The skill shots: one three-layer look for every skill kind. Added after-images trail at the
// history's headings, a masked-multiply body darkens what lies below it and an added glow lights
// it, both flickering. Through the opening ticks each layer is a quad that stretches with the
// smooth age, so a shot seems to leave the muzzle as a streak; afterwards each is a sprite of a
// fixed scale (the beam of skill 59 stays a stretched quad).
#include "player/attack_object_drawing.h"
#include "render/layer_drawing.h"

namespace {

struct SkillShotLook {
    uint8_t kind;
    uint8_t opening;         // ages up to this draw the stretched quads
    uint8_t afterAlpha[4];
    uint8_t afterSheet;      // cell 0 of each sheet
    uint8_t bodySheet;
    uint8_t glowSheet;
};

const SkillShotLook SkillShotLooks[] = {
    {AttackKindSkill51, 4, {16, 12, 8, 4}, Sheet_p_ef_14, Sheet_p_ef_15, Sheet_p_ef_14},
    {AttackKindSkill52, 4, {16, 12, 8, 4}, Sheet_p_ef_14, Sheet_p_ef_15, Sheet_p_ef_14},
    {AttackKindSkill53, 4, {64, 48, 32, 16}, Sheet_p_ef_14, Sheet_p_ef_46, Sheet_p_ef_45},
    {AttackKindSkill54, 4, {64, 48, 32, 16}, Sheet_p_ef_14, Sheet_p_ef_46, Sheet_p_ef_45},
    {AttackKindSkill57, 2, {16, 12, 8, 4}, Sheet_p_ef_43, Sheet_p_ef_44, Sheet_p_ef_43},
    {AttackKindSkill58, 2, {32, 24, 16, 8}, Sheet_p_ef_45, Sheet_p_ef_46, Sheet_p_ef_45},
    {AttackKindSkill59, 2, {64, 48, 32, 16}, Sheet_p_ef_43, Sheet_p_ef_44, Sheet_p_ef_43},   // the beam
    {AttackKindSkill60, 4, {16, 12, 8, 4}, Sheet_p_ef_14, Sheet_p_ef_15, Sheet_p_ef_14},
    {AttackKindSkill61, 4, {16, 12, 8, 4}, Sheet_p_ef_14, Sheet_p_ef_15, Sheet_p_ef_14},
    {AttackKindSkill62, 4, {16, 12, 8, 4}, Sheet_p_ef_14, Sheet_p_ef_15, Sheet_p_ef_14},
    {AttackKindSkill63, 4, {16, 12, 8, 4}, Sheet_p_ef_43, Sheet_p_ef_44, Sheet_p_ef_43},
    {AttackKindSkill64, 4, {16, 12, 8, 4}, Sheet_p_ef_43, Sheet_p_ef_44, Sheet_p_ef_43},
    {AttackKindSkill65, 4, {96, 72, 48, 24}, Sheet_p_ef_43, Sheet_p_ef_44, Sheet_p_ef_43},
    {AttackKindSkill66, 4, {16, 12, 8, 4}, Sheet_p_ef_45, Sheet_p_ef_46, Sheet_p_ef_45},
};

const SkillShotLook* FindSkillShotLook(uint8_t kind)
{
    for (const SkillShotLook& look : SkillShotLooks)
        if (look.kind == kind) return &look;
    return nullptr;
}

// The quads' sizes (used through the opening, and always by the beam) and the sprites' scales;
// the body and the glow share one size.
struct SkillShotSizes {
    float afterWidth, afterHeight;
    float bodyWidth, bodyHeight;
    double afterScale, bodyScale;
};

// Sizes by kind at smooth age t, with the size pulse s = 1 + 0.1 (1 - 2f) cos(param); some bodies
// take the pulse's term on a scale of their own.
SkillShotSizes SizesOf(const ShotRecord& object, float t, bool opening)
{
    float bodyPulse = SizePulseTerm(object);
    float s = 1 + bodyPulse;
    float p = (float)object.param;
    switch (object.kind) {
    case AttackKindSkill57:
        return {0.5f * s * (64 + 32 * t), 48 * s, 0.8f * s * (64 + 32 * t), 64 * s, 0.75 * s, s};
    case AttackKindSkill58: {
        // param counts the shots of the held stream: each is a little larger than the one before.
        float grown = 1 + 0.05f * p;
        return {0.5f * s * (64 + 32 * t), 64 * grown, 0.8f * s * (64 + 32 * t), 64 * grown, 0.75 + 0.05 * p, grown};
    }
    case AttackKindSkill59: {
        // param is the beam's thickness; past the opening the beam keeps a fixed length.
        float thickness = 9.6f * p;
        if (!opening) return {96, thickness, 153.6f, thickness, 0, 0};
        return {0.5f * (64 + 64 * t), thickness, 0.8f * (64 + 64 * t), thickness, 0, 0};
    }
    case AttackKindSkill63:
    case AttackKindSkill64:
        return {0.5f * s * (64 + 16 * t), 24 * s, 0.8f * s * (64 + 16 * t), 32 * s, 0.75 * s, s};
    case AttackKindSkill65:
        return {s * (64 + 16 * t), 24 * s, 1.5f * s * (64 + 16 * t), 48 * s, s, 1.5 + bodyPulse};
    case AttackKindSkill66:
        return {0.75f * s * (32 + 24 * t), 48 * s, s * (32 + 24 * t), 64 * s, 0.75 * s, s};
    default:   // skills 51, 52, 53, 54, 60, 61, 62
        return {0.5f * s * (64 + 16 * t), 16 * s, 0.8f * s * (64 + 16 * t), 25.6f * s, 0.5 * s, 0.8 + bodyPulse};
    }
}

void DrawLayerAtObject(const ShotRecord& object, const ObjectDrawState& d, bool quads, ImageCell image,
                       const SkillShotSizes& z)
{
    if (quads) DrawObjectQuad(object, d, object.angle, image, z.bodyWidth, z.bodyHeight, 0);
    else
        DrawImageRotated(ObjectScreenX(d, object), ObjectScreenY(d, object), z.bodyScale,
                         HeadingRadians(object.angle), image.handle, 1, 0);
}

}  // namespace

bool DrawSkillShot(const ShotRecord& object, const ObjectDrawState& d)
{
    const SkillShotLook* look = FindSkillShotLook(object.kind);
    if (!look) return false;
    // Skill 66 bursts where it touches terrain; the burst is all effects.
    if (object.kind == AttackKindSkill66 && object.param == 1) return true;
    bool opening = object.age <= look->opening;
    bool quads = opening || object.kind == AttackKindSkill59;
    SkillShotSizes z = SizesOf(object, d.t, opening);
    ImageCell after = SheetCell(look->afterSheet, 0);
    DrawAfterImages(object, look->afterAlpha, 4, 1, [&](int, int entry) {
        if (quads) DrawHistoryQuad(object, d, entry, after, z.afterWidth, z.afterHeight, 0);
        else
            DrawImageRotated(HistoryScreenX(d, object, entry), HistoryScreenY(d, object, entry), z.afterScale,
                             HeadingRadians(object.angleHistory[entry]), after.handle, 1, 0);
    });
    SetBlendMode(BlendMultiplyMasked, 160 + 64 * d.flicker);
    DrawLayerAtObject(object, d, quads, SheetCell(look->bodySheet, 0), z);
    SetBlendMode(BlendAdd, 16 * (14 + d.flicker));
    DrawLayerAtObject(object, d, quads, SheetCell(look->glowSheet, 0), z);
    return true;
}
