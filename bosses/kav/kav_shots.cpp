// The stage-4 boss's shots: the set-up and flight of every kind by its action, with the sounds
// they start, and the small kinds of its melee attacks: the bouncing fan, the landing strike, the
// curse bolt, the floor slam, the bullets of the companion and its spirits, the rising body blow
// and the detonating mark. The other families are in kav_chain_shots.cpp,
// kav_spirit_shots.cpp and kav_formation_shots.cpp.
#include "bosses/kav/kav_shots.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/render.h"
#include "stage/stage.h"

// Returns the row of the boss-phase gauge slot, or -1 while that slot is inactive.
int KavRunningRow()
{
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    return slot.active ? slot.row : -1;
}

// True only for difficulty value 1; every other value counts as not hard.
bool KavHard()
{
    return Difficulty == 1;
}

// Off-tick calls return false even at the matching age, so a step gated on an age runs only on a
// tick frame.
bool KavAgeIs(const ShotRecord& shot, int32_t age)
{
    return IsTick() && shot.age == age;
}

// Returns null for an index outside the enemy records, a free record, or a record of another type.
// Any shot that keeps a summon's record number in param can check it here before use.
EnemyRecord* KavLiveSummon(int record)
{
    if (record < 0 || record >= EnemyRecordCount) return nullptr;
    EnemyRecord& e = EnemyRecords[record];
    return e.state != EnemyStateFree && e.typeId == EnemyTypeBossKavSummon ? &e : nullptr;
}

// If the summon is gone, the shot is switched off and false tells the caller to stop. Otherwise
// the shot is pinned at the offset from the summon and its velocity is zeroed, so it carries no
// speed of its own.
bool KavRideSummon(ShotRecord& shot, float dx, float dy)
{
    const EnemyRecord* summon = KavLiveSummon(shot.param);
    if (!summon) {
        shot.active = 0;
        return false;
    }
    shot.x = summon->E_X + dx;
    shot.y = summon->E_Y + dy;
    shot.vx = shot.vy = 0;
    return true;
}

// The point 28 px ahead of the chain's lead record along its heading, with the heading wrapped
// before the table lookup.
EffectPoint KavChainHeadPoint()
{
    const EnemyRecord& lead = EnemyRecords[KavChainLead];
    int a = WrapHalfDegree(lead.angle);
    return {lead.E_X + 28 * CosTable[a], lead.E_Y + 28 * NegSinTable[a]};
}

// Resolves a shot index kept in another shot's param. It yields null unless the index lies in the
// enemy-shot range and the shot is live, enemy-owned, fired by this boss and of the asked kind.
static const ShotRecord* KavShotOfKind(int index, uint8_t kind)
{
    if (index < EnemyShotFirst || index >= ShotCapacity) return nullptr;
    const ShotRecord& s = ShotArray[index];
    bool ours = s.active != 0 && s.owner == ShotOwnerEnemy && s.shooterType == EnemyTypeBossKav && s.kind == kind;
    return ours ? &s : nullptr;
}

// A spirit's param holds its companion's shot index. The companion counts only while it is a live
// group-entry shot that is still a companion.
const ShotRecord* KavCompanionOf(const ShotRecord& spirit)
{
    const ShotRecord* c = KavShotOfKind(spirit.param, KavActionGroupEntry);
    return c && IsKavCompanion(*c) ? c : nullptr;
}

// A beam segment's param points at its float shot. That shot counts as the emitter only while it
// is not in the hitting state.
const ShotRecord* KavEmitterOf(const ShotRecord& segment)
{
    const ShotRecord* e = KavShotOfKind(segment.param, KavActionFloat);
    return e && e->active != ActiveHitting ? e : nullptr;
}

// Stores the wrapped heading and the speed, and derives the velocity from the tables, so angle,
// speed, vx and vy always agree after a launch.
void KavLaunch(ShotRecord& shot, int angle, float speed)
{
    int a = WrapHalfDegree(angle);
    shot.angle = (uint16_t)a;
    shot.speed = speed;
    shot.vx = speed * CosTable[a];
    shot.vy = speed * NegSinTable[a];
}

// Both points are rounded to whole pixels first, so sub-pixel positions give the same heading as
// their pixels.
int KavHeadingTo(float fromX, float fromY, float toX, float toY)
{
    return AngleToPoint(WholePixels(fromX), WholePixels(fromY), WholePixels(toX), WholePixels(toY));
}

// The boss is copied by value under the given action and only the copy is moved, so the boss
// record keeps its own position.
void KavFireFrom(uint8_t action, float x, float y, int pattern)
{
    EnemyRecord copy = ShotCopyOf(KavBoss(), action);
    copy.E_X = x;
    copy.E_Y = y;
    SpawnEnemyShot(copy, pattern, 0);
}

void KavBrake(ShotRecord& shot, float factor)
{
    shot.vx = Damped(shot.vx, factor);
    shot.vy = Damped(shot.vy, factor);
}

// A random drifting mote at the point: random heading, draw angle and look. Its speed is at least
// 0.2, rising in steps of 0.05.
void KavShotSpark(float x, float y)
{
    int drawAngle = RandomInt(719);
    int param = RandomInt(19);
    int heading = RandomInt(719);
    float speed = 0.2f + 0.05f * (float)RandomInt(16);
    SpawnMovingFrontEffect(heading, x, y, speed, EffectJitterMote, 32, param, drawAngle);
}

void KavShotFlare(float x, float y)
{
    int drawAngle = RandomInt(719);
    int param = 100 + RandomInt(12);
    SpawnFrontEffect(0, x, y, EffectRisingFlare, 24, param, drawAngle);
}

// On ticks, an age with remainder 5 mod 8 gives a spark, and otherwise an age with remainder 1 mod
// 3 gives a flare. Age 13 fits both and shows only the spark. Age 4 shows a flare, and age 21
// shows a spark.
void KavChargeSparkles(const ShotRecord& shot)
{
    if (!IsTick()) return;
    if (shot.age % 8 == 5) KavShotSpark(shot.x, shot.y);
    else if (shot.age % 3 == 1) KavShotFlare(shot.x, shot.y);
}

// Ends the shot and leaves a small spark behind at its last point.
void KavShotPuff(ShotRecord& shot)
{
    shot.active = 0;
    SpawnBackEffect(0, shot.x, shot.y, EffectBossShotSpark, 8, 0, RandomInt(719));
}

// ---- The melee attacks' shots -------------------------------------------------------------------

constexpr float FanSpeed = 2.0f;
constexpr int FanBaseRight = 90, FanBaseLeft = 270;

// Pattern 1 turns the fan by +70 and pattern 2 by -70. Patterns 10 to 13 give a four-way spread
// and 20 to 24 a five-way one. Pattern 12 gives +30, and anything else flies straight.
static int FanTurn(int pattern)
{
    static const int middle[] = {-90, -30, 30, 90};
    static const int wide[] = {-120, -60, 0, 60, 120};
    if (pattern == 1) return 70;
    if (pattern == 2) return -70;
    if (pattern >= 10 && pattern <= 13) return middle[pattern - 10];
    if (pattern >= 20 && pattern <= 24) return wide[pattern - 20];
    return 0;
}

// A facing shot starts from 270, others from 90. A facing shot with pattern 21 heads at 270 - 60 =
// 210. param counts bounces from zero.
static void InitFan(ShotRecord& shot, int pattern)
{
    int base = shot.facing ? FanBaseLeft : FanBaseRight;
    KavLaunch(shot, base + FanTurn(pattern), FanSpeed);
    shot.param = 0;
    shot.pointHit = 1;
    shot.piercing = 1;
}

constexpr float FanFloorY = 512;
constexpr int32_t FanLifePerDifficulty = 240;

// The fan bounces off the arena's sides, its ceiling and the floor line; every second bounce it
// marks its shooter again when grazed.
static void MoveFan(ShotRecord& shot)
{
    // A side counts only while the fan is past it and still moving outward. A fan that is still
    // outside after flipping is not flipped back, and hitting a corner on both axes counts as one
    // bounce.
    bool bounced = false;
    if ((shot.x < 0 && shot.vx < 0) || (shot.x > (float)MapWidth && shot.vx > 0)) {
        shot.vx = -shot.vx;
        bounced = true;
    }
    if ((shot.y < 0 && shot.vy < 0) || (shot.y > FanFloorY && shot.vy > 0)) {
        shot.vy = -shot.vy;
        bounced = true;
    }
    if (bounced) shot.param++;
    shot.unmarkedGraze = shot.param % 2 == 0 ? 1 : 0;
    if (IsTick() && shot.age % 2 == 0) SpawnBackEffect(0, shot.x, shot.y, EffectKavShotPuff, 24, 0, 0);
    // The fan's lifetime grows with difficulty: 480 ages at difficulty 0 and 720 at difficulty 1.
    if (shot.age > (Difficulty + 2) * FanLifePerDifficulty) shot.active = 0;
}

// The landing strike waits until its burst has shown, then hits for four ticks.
static void MoveLandingStrike(ShotRecord& shot)
{
    if (shot.active == ActiveHitting) {
        if (shot.age >= 4) shot.active = 0;
        return;
    }
    // The burst shows once, on the tick at age 1, before the strike starts hitting.
    if (KavAgeIs(shot, 1)) {
        SpawnFrontEffect(0, shot.x, shot.y, EffectDelayedAttack, 48, shot.facing + 2, 1);
        for (int i = 0; i < 16; i++) {
            int drawAngle = RandomInt(719);
            // Every chip heading stays within the first half-turn, 0 to 359. Even chips take its
            // lower part and odd chips its upper part, and the first eight chips use look 0 while
            // the last eight use look 1.
            int angle = (RandomInt(179) + 180 * i) % 360;
            float speed = 0.5f + 0.05f * (float)RandomInt(72);
            float x = shot.x - 10 + (float)RandomInt(20);
            SpawnMovingFrontEffect(angle, x, shot.y + 32, speed, EffectArcChip, 32, i / 8, drawAngle);
        }
        // Four distances on each side give eight dust puffs, 10 to 40 px either side of the point.
        for (int d = 10; d <= 40; d += 10)
            for (int side = -1; side <= 1; side += 2) {
                int param = 8 + RandomInt(4);
                SpawnBackEffect(0, shot.x + (float)(side * d), shot.y + 4, EffectPuff, 24, param, RandomInt(255));
            }
        RaiseScreenShake(28);
    }
    // Resetting age lets the hitting branch above count its four ticks from zero.
    if (shot.age > 3) {
        shot.active = ActiveHitting;
        shot.age = 0;
    }
}

constexpr int CurseBoltSpread = 60, CurseBoltsAimed = 10;

static void InitCurseBolt(ShotRecord& shot, int pattern)
{
    shot.active = KavShotWaiting;
    shot.pointHit = 1;
    shot.unmarkedGraze = 1;
    int forward = shot.facing ? -1 : 1;
    // Spread bolts turn by (forward·pattern + 12)·60 before wrapping. Pattern 2 facing right adds
    // 14·60 = 840. Pattern 0 keeps the angle it was given.
    if (pattern >= 1 && pattern <= 9) {
        shot.angle = (uint16_t)WrapHalfDegree(shot.angle + (forward * pattern + 12) * CurseBoltSpread);
    } else if (pattern >= CurseBoltsAimed) {
        const EnemyRecord& boss = KavBoss();
        shot.param = 1;
        shot.x = boss.E_X;
        shot.y = boss.E_Y - 12;
        int aim = KavHeadingTo(shot.x, shot.y, Player.x, Player.y);
        shot.angle = (uint16_t)WrapHalfDegree(aim + 45 * (pattern - CurseBoltsAimed));
    }
}

constexpr int32_t CurseBoltCharge = 47, CurseBoltLife = 600, CurseBoltBrakeUntil = 30;
constexpr float CurseBoltSpeed = 3.0f;

static void MoveCurseBolt(ShotRecord& shot)
{
    KavChargeSparkles(shot);
    if (shot.active == KavShotWaiting) {
        // The bolt charges in place until age 48, then launches at speed 3 and restarts its age,
        // so its life is counted from launch.
        if (shot.age > CurseBoltCharge) {
            KavLaunch(shot, shot.angle, CurseBoltSpeed);
            shot.active = ActiveHitting;
            shot.age = 0;
            PlaySoundEffect(SoundShot06);
        }
        return;
    }
    // Spread bolts brake all their life, while aimed bolts brake only for their first 30 ages and
    // then keep their speed.
    if (shot.param == 0 || shot.age < CurseBoltBrakeUntil) KavBrake(shot, 0.98f);
    if (shot.age >= CurseBoltLife) shot.active = 0;
}

constexpr float SlamY = 512;

static void InitSlam(ShotRecord& shot)
{
    // The slam always stands at the arena's middle on the floor line, wherever the boss is. It
    // hits until age 4.
    shot.x = (float)MapHalfWidth;
    shot.y = SlamY;
    shot.unmarkedGraze = 1;
    StartZoomBlur(4, 0, 12, shot.x, shot.y);
}

static void InitBullet(ShotRecord& shot, int pattern)
{
    // The pattern is the heading itself, at speed 4. The bullet ends at age 48.
    KavLaunch(shot, pattern, 4.0f);
}

constexpr int DetonationRingAngles = 3, DetonationRingEffects = 16;

static void InitDetonatingMark(ShotRecord& shot, int pattern)
{
    shot.active = KavShotWaiting;
    shot.pointHit = 1;
    shot.piercing = 1;
    shot.param = (int16_t)pattern;
    // Speed falls with the pattern: 2.35, 1.55 and 0.75 for patterns 0, 1 and 2.
    int heading = shot.facing ? 320 + 120 * pattern : 760 - 120 * pattern;
    KavLaunch(shot, heading, (float)(2 - pattern) * 0.8f + 0.75f);
    int trail = WrapHalfDegree(shot.angle + RandomInt(180));
    // The trail leaves from the spawn point before the mark jumps ahead.
    SpawnMovingBackEffect(trail, shot.x, shot.y, 3.0f, EffectShotTracker, 128, 1, shot.recordIndex, 0);
    // The mark is placed where (pattern + 6)·32 steps of its launch velocity would carry it,
    // raised 40 px, and then held still. Pattern 0 at speed 2.35 lands 192·2.35 ≈ 451 px away.
    float steps = (float)((pattern + 6) * 32);
    shot.x += steps * shot.vx;
    shot.y += steps * shot.vy - 40;
    shot.vx = shot.vy = 0;
    SpawnGlowEffect(shot.x, shot.y, 48, 0, 0);
    // Besides the centre glow, eight glows ring the mark 96 px out, one every 90 half-degrees.
    for (int k = 0; k < 8; k++) SpawnGlowEffect(shot.x + 96 * CosTable[90 * k], shot.y + 96 * NegSinTable[90 * k], 48, 0, 0);
}

static void MoveDetonatingMark(ShotRecord& shot)
{
    if (shot.active == ActiveHitting) {
        if (shot.age >= 65) shot.active = 0;
        return;
    }
    // The mark detonates on the tick when its age reaches (param + 6)·16: 96, 112 or 128.
    // Afterwards it hits until age 65.
    if (!IsTick() || shot.age != (shot.param + 6) * 16) return;
    shot.vx = shot.vy = 0;
    shot.active = ActiveHitting;
    shot.age = 0;
    // Each of three rings places 16 flares 45 half-degrees apart, a full turn. Each ring starts at
    // a random angle plus 120 times its index, and r gives its look.
    for (int r = 0; r < DetonationRingAngles; r++) {
        int start = RandomInt(719) + 120 * r;
        for (int k = 0; k < DetonationRingEffects; k++)
            SpawnFrontEffect(0, shot.x, shot.y, EffectShotFlare, 24, r, WrapHalfDegree(start + 45 * k));
    }
    SpawnScreenEffect(shot.x, shot.y, ScreenEffectShockRingLarge, 76);
    ScreenShakeCounter = 32;
    PlaySoundEffect(SoundShot07);
}

// ---- Set-up and flight by kind ------------------------------------------------------------------

static void PlayInitSound(const ShotRecord& shot)
{
    // The float and pillar sounds depend on the active state and the turret sound on param. These
    // are set by the init step, which is why this runs after it.
    switch (shot.kind) {
    case KavActionChainRide: PlaySoundEffect(SoundShot05); break;
    case KavActionCurseMark:
    case KavActionFan:
    case KavActionCurse:
    case KavActionLastPhase:
    case KavActionStoryPose:
    case KavActionChainBody: PlaySoundEffect(SoundShot06); break;
    case KavActionBackLeap:
    case KavActionFormation:
    case KavActionRise:
    case KavActionCentrePillar:
        PlaySoundEffect(SoundAct01);
        PlaySoundEffect(SoundShot04);
        break;
    case KavActionFloat:
        if (shot.active > ActiveHitting) PlaySoundEffect(SoundAct05);
        break;
    case KavActionTurret:
        if (shot.param < KavHeavyOrbFirst) PlaySoundEffect(SoundShot06);
        break;
    case KavActionPillar: PlaySoundEffect(shot.active == KavShotSteering ? SoundAct07 : SoundShot06); break;
    case KavActionSummonStrike:
    case KavActionPillarGuard: PlaySoundEffect(SoundAct00); break;
    default: break;
    }
}

// The charge glow of the chain (a mark outside the last row with pattern 1) starts no sound.
static bool IsChargeGlow(const ShotRecord& shot, int pattern)
{
    return shot.kind == KavActionCurseMark && pattern == 1 && KavRunningRow() != KavLastRow;
}

// The per-kind setup runs first, then the sound. A backward leap only waits, and a rise only
// shakes the screen.
void BossKavShotInit(ShotRecord& shot, int pattern)
{
    switch (shot.kind) {
    case KavActionChainRide: KavInitBolt(shot, pattern); break;
    case KavActionCurseMark: KavInitMark(shot, pattern); break;
    case KavActionFan: InitFan(shot, pattern); break;
    case KavActionBackLeap: shot.active = KavShotWaiting; break;
    case KavActionLunge: InitCurseBolt(shot, pattern); break;
    case KavActionFormation: InitSlam(shot); break;
    case KavActionGroupEntry: KavInitCompanionOrSpirit(shot, pattern); break;
    case KavActionCurse: InitBullet(shot, pattern); break;
    case KavActionRise: RaiseScreenShake(24); break;
    case KavActionLastPhase: InitDetonatingMark(shot, pattern); break;
    case KavActionFloat: KavInitBeam(shot, pattern); break;
    case KavActionTurret: KavInitTurretShot(shot, pattern); break;
    case KavActionPillar: KavInitPillar(shot, pattern); break;
    case KavActionChainBody: KavInitChainBody(shot, pattern); break;
    case KavActionSummonStrike: KavInitStrike(shot, pattern); break;
    case KavActionPillarGuard: KavInitGuard(shot, pattern); break;
    case KavActionCentrePillar: KavInitCentrePillar(shot); break;
    default: break;
    }
    if (IsChargeGlow(shot, pattern)) return;
    PlayInitSound(shot);
}

// Each kind takes its own step, then every shot flies straight. The result turns false once any
// step has set active to 0.
bool BossKavShotMove(ShotRecord& shot)
{
    switch (shot.kind) {
    case KavActionChainRide: KavMoveBolt(shot); break;
    case KavActionCurseMark: KavMoveMark(shot); break;
    case KavActionFan: MoveFan(shot); break;
    case KavActionBackLeap: MoveLandingStrike(shot); break;
    case KavActionLunge: MoveCurseBolt(shot); break;
    // Both hit for ages 0 to 3 and then end.
    case KavActionFormation:
    case KavActionCentrePillar:
        if (shot.age >= 4) shot.active = 0;
        break;
    case KavActionGroupEntry:
        if (IsKavCompanion(shot)) KavMoveCompanion(shot);
        else KavMoveSpirit(shot);
        break;
    case KavActionCurse:
        if (shot.age >= 48) shot.active = 0;
        break;
    case KavActionLastPhase: MoveDetonatingMark(shot); break;
    case KavActionFloat: KavMoveBeam(shot); break;
    case KavActionTurret: KavMoveTurretShot(shot); break;
    case KavActionPillar: KavMovePillar(shot); break;
    case KavActionChainBody: KavMoveChainBody(shot); break;
    case KavActionSummonStrike: KavMoveStrike(shot); break;
    case KavActionPillarGuard: KavMoveGuard(shot); break;
    default: break;
    }
    FlyEnemyShotStraight(shot);
    return shot.active != 0;
}
