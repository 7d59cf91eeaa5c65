// What the creation of the player's attack objects shares between the moves' objects and the
// skill shots: the placements both use and the way a kind's creation ends.
#pragma once
#include "player/player.h"

// Most kinds go on to their sound once placed; a few end the creation at once, silently.
enum CreationEnd { CreationSounds, CreationReturns };

// The skill shots' own set-up (skills 51..68).
CreationEnd InitSkillAttackObject(int32_t parameter, ShotRecord& object);

// The spells' objects: the spell moves' own kinds, their follow-ups (of S4, S5, S8 and S11) and
// the special states' pillars.
inline bool IsSpellObjectKind(int kind)
{
    return (kind >= AttackKindS1 && kind <= AttackKindS12) || kind == AttackKindS4Shard || kind == AttackKindS5Shot ||
           (kind >= AttackKindPillar && kind <= AttackKindS11Impact);
}
CreationEnd InitSpellAttackObject(int32_t parameter, ShotRecord& object);

// The object heads along the half-degree at its own speed.
void FlyAlong(ShotRecord& object, int angle);
// On the ellipse of radii (rx, ry), shifted cx along its own axis, at ellipse angle e, with the
// whole ellipse turned by turn about (ox, oy).
void PlaceOnTurnedEllipse(ShotRecord& object, int e, float rx, float ry, float cx, int turn, float ox, float oy);
// Screen shake at least this strong.
void RaiseCreationShake(int strength);
