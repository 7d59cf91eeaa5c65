// What the creation of the player's attack objects shares between the moves' objects and the
// skill shots: the placements both use and the way a kind's creation ends.
#pragma once
#include "player/player.h"

// Most kinds go on to their sound once placed; a few end the creation at once, silently.
enum CreationEnd { CreationSounds, CreationReturns };

// The skill shots' own set-up (kinds 59..76).
CreationEnd InitSkillAttackObject(int32_t parameter, ShotRecord& object);

// The spells' objects: the spell moves' own kinds (37..48), their follow-ups (57 of S4, 58 of
// S5, 86 of S8, 87 and 88 of S11) and the special states' pillars (85).
inline bool IsSpellObjectKind(int kind)
{
    return (kind >= 37 && kind <= 48) || kind == 57 || kind == 58 || (kind >= 85 && kind <= 88);
}
CreationEnd InitSpellAttackObject(int32_t parameter, ShotRecord& object);

// The object heads along the half-degree at its own speed.
void FlyAlong(ShotRecord& object, int angle);
// On the ellipse of radii (rx, ry), shifted cx along its own axis, at ellipse angle e, with the
// whole ellipse turned by turn about (ox, oy).
void PlaceOnTurnedEllipse(ShotRecord& object, int e, float rx, float ry, float cx, int turn, float ox, float oy);
// Screen shake at least this strong.
void RaiseCreationShake(int strength);
