// The stage-4 boss's shots: what their set-up, flight, hits and pictures share. A shot's kind is
// the action it was fired as. The kinds that steer others (the companion, the beam emitters, the
// pillar sources) and the ones that wait before they strike (the marks, the side bolts, the heavy
// orbs) are told apart by their phase. Many of them ride a summon by its record index, or their
// companion by its shot index: every such index is checked on every step, and a shot whose record
// no longer holds what it rode ends.
#pragma once
#include "bosses/kav/kav.h"
#include "enemies/enemy_shots.h"
#include "render/effects/effects.h"

// Phases of a live shot beyond hitting (1): waiting harmless on a summon, charging or flying
// unarmed (2), and steering others, never harmful (3).
constexpr uint8_t KavShotWaiting = ActiveFading;
constexpr uint8_t KavShotSteering = 3;

// The row the last phase plays, and the floor of the arena: marks stop on it and the beams of
// the marks are cut off there.
constexpr int KavLastRow = 4;
constexpr float KavFloorY = 544;
// The marks a summon bears name it from this pattern on; a pillar's source has its own pattern.
constexpr int KavSummonMarkPatterns = 300;
constexpr int KavPillarSource = 100;

// The companion's steps, in its param.
enum KavCompanionStep : int16_t {
    KavCompanionRiding = 0,
    KavCompanionSweeping = 1,
    KavCompanionGathering = 2,
    KavCompanionStreaming = 3,
    KavCompanionSinking = 4,
};

inline EnemyRecord& KavBoss()
{
    return EnemyRecords[0];
}
// The number of the running row; -1 between rows.
int KavRunningRow();
bool KavHard();
// An exact age acts on ticks only, so slow motion neither skips nor repeats it.
bool KavAgeIs(const ShotRecord& shot, int32_t age);
// The summon in the record, or null when the index names no record or the record holds no live
// summon of the boss.
EnemyRecord* KavLiveSummon(int record);
// Keeps the shot still on the summon its param names, offset by (dx, dy); false, with the shot
// ended, once that record holds no live summon.
bool KavRideSummon(ShotRecord& shot, float dx, float dy);
// The front of the chain: the lead's position 28 px along its heading.
EffectPoint KavChainHeadPoint();
// The companion whose shot index the spirit carries, or null when that record no longer holds a
// companion of this boss.
const ShotRecord* KavCompanionOf(const ShotRecord& spirit);
// The emitter whose shot index the beam segment carries, or null when it is gone.
const ShotRecord* KavEmitterOf(const ShotRecord& segment);
// The heading the shot flies at, with its velocity.
void KavLaunch(ShotRecord& shot, int angle, float speed);
// The heading toward the point, both ends truncated to whole pixels.
int KavHeadingTo(float fromX, float fromY, float toX, float toY);
// A shot as if the boss stood at the point and fired the action.
void KavFireFrom(uint8_t action, float x, float y, int pattern);
// Velocities multiplied by the factor per quarter step.
void KavBrake(ShotRecord& shot, float factor);
// The sparkles a charging shot throws off: a drifting spark, or a rising flare.
void KavShotSpark(float x, float y);
void KavShotFlare(float x, float y);
// The sparkle of a charging shot: a spark on ages 5 mod 8, else a flare on ages 1 mod 3.
void KavChargeSparkles(const ShotRecord& shot);
// Ends a shot with the small puff of a shot that met terrain.
void KavShotPuff(ShotRecord& shot);

// The families of kinds: the chain's bolts, its body, the curse marks and the pillars; the
// companion with its spirits and their bullets; the formation's turrets, strikes and guards and
// the last row's beams.
void KavInitBolt(ShotRecord& shot, int pattern);
void KavMoveBolt(ShotRecord& shot);
void KavInitMark(ShotRecord& shot, int pattern);
void KavMoveMark(ShotRecord& shot);
void KavInitPillar(ShotRecord& shot, int pattern);
void KavMovePillar(ShotRecord& shot);
void KavInitChainBody(ShotRecord& shot, int pattern);
void KavMoveChainBody(ShotRecord& shot);
void KavInitCompanionOrSpirit(ShotRecord& shot, int pattern);
void KavMoveCompanion(ShotRecord& shot);
void KavMoveSpirit(ShotRecord& shot);
void KavInitBeam(ShotRecord& shot, int pattern);
void KavMoveBeam(ShotRecord& shot);
void KavInitTurretShot(ShotRecord& shot, int pattern);
void KavMoveTurretShot(ShotRecord& shot);
void KavInitStrike(ShotRecord& shot, int pattern);
void KavMoveStrike(ShotRecord& shot);
void KavInitGuard(ShotRecord& shot, int pattern);
void KavMoveGuard(ShotRecord& shot);
void KavInitCentrePillar(ShotRecord& shot);
// The heavy orbs among the turret shots: record 16's and record 22's.
constexpr int16_t KavHeavyOrbFirst = 20, KavHeavyOrbLast = 21;
inline bool IsKavHeavyOrb(const ShotRecord& shot)
{
    return shot.param >= KavHeavyOrbFirst && shot.param <= KavHeavyOrbLast;
}
// Companions among the kind-12 shots; all others are its spirits.
inline bool IsKavCompanion(const ShotRecord& shot)
{
    return shot.active == KavShotSteering;
}
