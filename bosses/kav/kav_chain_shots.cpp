// The stage-4 boss's chain and curse shots: the bolts that stream from the summon chain's head and
// tail and wait on its side segments, the chain's body, the curse marks that fall to the floor and
// erupt (or, borne by a summon, raise a pillar), and the pillars that rise into pickup orbs.
#include "bosses/kav/kav_shots.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/render.h"
#include "stage/stage.h"

// ---- Bolts -------------------------------------------------------------------------------------

constexpr float BoltSpeed = 5.0f, SideBoltSpeed = 3.0f;
// Side-bolt patterns 2..29 come in pairs on one segment: pattern / 2 picks summon record 1..14,
// and the parity picks the side. For example, patterns 6 and 7 both ride record 3.
constexpr int SideBoltFirst = 2, SideBoltLast = 29;
// Pattern bands for KavInitBolt: 0 is a head bolt, 100 a tail bolt, 200 and up the boss barrage,
// 400 and up the floor barrage. The ring count of a barrage is taken from its band's first
// pattern.
constexpr int TailBolts = 100, BossBarrage = 200, FloorBarrage = 400;
// A waiting side bolt launches once its age passes 23. KavBrake starts once its age passes 32,
// counted from launch. Every bolt retires at age 65.
constexpr int32_t SideBoltWait = 23, SideBoltSpeedsUpAfter = 32, BoltLife = 65;
// On hard, a segment lower than y 470 loses its bolt instead of launching it.
constexpr float SideBoltLowestOnHard = 470;
constexpr float TailBehind = 80;

// Moves the shot four steps of its velocity at once, so it starts clear of its source. At speed 5
// straight along x, that is 20 px.
static void StepAhead(ShotRecord& shot)
{
    shot.x += 4 * shot.vx;
    shot.y += 4 * shot.vy;
}

// The heading of the chain's head bolts: a spread about the lead's heading, in variant 3 of the
// ride a sweep that turns with the boss's clock.
static int HeadBoltHeading()
{
    // Angles here run 720 to a turn, so 360 is half a turn and 180 a quarter.
    const EnemyRecord& boss = KavBoss();
    int lead = EnemyRecords[KavChainLead].angle;
    if (boss.param == 3) {
        // The base alternates between 660 and 720 every two frames of the boss clock, plus random
        // jitter, about the lead segment's angle.
        int spread = (11 + (boss.E_TIME / 2) % 2) * 60 + RandomInt(60) + lead;
        // The sweep grows one unit per frame away from frame 120, and its sign follows facing. At
        // E_TIME 150 it is -30 with facing 0 and +30 with facing 1.
        int turn = -(1 - 2 * boss.facing) * (boss.E_TIME - 120);
        return WrapHalfDegree(WrapHalfDegree(spread) + turn);
    }
    return WrapHalfDegree(690 + RandomInt(60) + lead);
}

static void InitHeadOrTailBolt(ShotRecord& shot, int pattern)
{
    int heading = HeadBoltHeading();
    if (pattern == TailBolts) {
        // Except in variant 1, tail bolts fly half a turn from the head's heading.
        if (KavBoss().param != 1) heading += 360;
        const EnemyRecord& tail = EnemyRecords[KavChainTail];
        int a = WrapHalfDegree(tail.angle);
        // The start point is 80 px back from the tail along its own angle.
        shot.x = tail.E_X - TailBehind * CosTable[a];
        shot.y = tail.E_Y - TailBehind * NegSinTable[a];
    } else {
        EffectPoint head = KavChainHeadPoint();
        shot.x = head.x;
        shot.y = head.y;
    }
    KavLaunch(shot, heading, BoltSpeed);
    StepAhead(shot);
}

// A side bolt keeps to its segment and stands across it, to its left or its right.
static void HoldOnSegment(ShotRecord& shot, const EnemyRecord& segment)
{
    shot.x = segment.E_X;
    shot.y = segment.E_Y;
    // The bolt stands a quarter turn from its segment, and odd patterns add half a turn, so a pair
    // on one segment points to opposite sides.
    shot.angle = (uint16_t)WrapHalfDegree(segment.angle + 180 + 360 * (shot.param % 2));
    // It is held still. WaitOnSegment repositions it every step until it launches.
    shot.vx = shot.vy = 0;
}

static void InitSideBolt(ShotRecord& shot, int pattern)
{
    // Later steps rebuild the segment (param / 2) and the side (param % 2) from this.
    shot.param = (int16_t)pattern;
    const EnemyRecord* segment = KavLiveSummon(pattern / 2);
    // With no live summon in the record, the bolt is dropped at once.
    if (!segment) {
        shot.active = 0;
        return;
    }
    HoldOnSegment(shot, *segment);
    shot.active = KavShotWaiting;
    // Only the even member of each pair spawns the flash, so each segment gets one flash, handed
    // its record number.
    if (pattern % 2 == 0) SpawnBackEffect(0, shot.x, shot.y, EffectKavShotFlash, 24, pattern / 2, 0);
}

// The barrages of the formation's strike: a fan of sixteen directions, faster in each later ring.
static void InitBarrageBolt(ShotRecord& shot, int pattern, int first, int halfTurn, float fromY)
{
    // The pattern picks one of sixteen directions 45 units apart, with up to 44 units of jitter,
    // wrapped by halfTurn. The boss barrage wraps by 720, a whole turn. The floor barrage wraps by
    // 360, so its directions fold into half a turn. Floor pattern 405: 225 plus jitter, then mod
    // 360.
    int heading = (RandomInt(44) + 45 * (pattern % 16)) % halfTurn;
    // Each ring of sixteen adds 0.5 speed. Floor pattern 437 is ring (437 - 400) / 16 = 2, so
    // speed is 7.0 plus up to 0.75 jitter.
    float speed = 6.0f + 0.5f * (float)((pattern - first) / 16) + 0.05f * (float)RandomInt(16);
    shot.x = KavBoss().E_X;
    // The floor barrage rises from y 568; the boss barrage starts 12 px above the boss.
    shot.y = fromY - 12;
    KavLaunch(shot, heading, speed);
    StepAhead(shot);
}

void KavInitBolt(ShotRecord& shot, int pattern)
{
    // FloorBarrage must be tested before BossBarrage, because 400 and up would also match 200 and
    // up. Patterns 1, 30..99 and 101..199 initialise nothing here.
    if (pattern == 0 || pattern == TailBolts) InitHeadOrTailBolt(shot, pattern);
    else if (pattern >= SideBoltFirst && pattern <= SideBoltLast) InitSideBolt(shot, pattern);
    else if (pattern >= FloorBarrage) InitBarrageBolt(shot, pattern, FloorBarrage, 360, 580);
    else if (pattern >= BossBarrage) InitBarrageBolt(shot, pattern, BossBarrage, 720, KavBoss().E_Y);
}

static void WaitOnSegment(ShotRecord& shot)
{
    const EnemyRecord* segment = KavLiveSummon(shot.param / 2);
    if (!segment) {
        shot.active = 0;
        return;
    }
    HoldOnSegment(shot, *segment);
    // The bolt keeps to its segment through age 23.
    if (shot.age <= SideBoltWait) return;
    // On hard the bolts of segments low on the screen never leave.
    if (KavHard() && segment->E_Y > SideBoltLowestOnHard) {
        shot.active = 0;
        return;
    }
    // It launches along its across-segment angle. Resetting age makes the speed-up and the 65-step
    // life count from launch.
    KavLaunch(shot, shot.angle, SideBoltSpeed);
    shot.active = ActiveHitting;
    shot.age = 0;
}

void KavMoveBolt(ShotRecord& shot)
{
    if (shot.active == ActiveTouchedTerrain) {
        KavShotPuff(shot);
        return;
    }
    // Side bolts keep their pattern 2..29 in param, so a nonzero param takes the side-bolt path.
    if (shot.param != 0) {
        if (shot.active == KavShotWaiting) {
            WaitOnSegment(shot);
            return;
        }
        // After 32 steps of flight, KavBrake is applied each step with factor 1.01.
        if (shot.age > SideBoltSpeedsUpAfter) KavBrake(shot, 1.01f);
    }
    if (shot.age >= BoltLife) shot.active = 0;
}

// ---- The chain's body ---------------------------------------------------------------------------

constexpr float BodyBelow = 48;
constexpr uint16_t BodyWidth = 96;

void KavInitChainBody(ShotRecord& shot, int pattern)
{
    shot.param = (int16_t)pattern;
    // The body shot hits by point, pierces, and grazes unmarked. Only patterns above 1 get the 96
    // px width.
    shot.pointHit = 1;
    shot.piercing = 1;
    shot.unmarkedGraze = 1;
    if (pattern > 1) shot.width = BodyWidth;
    // It rides a summon with no sideways offset, 48 px below.
    KavRideSummon(shot, 0, BodyBelow);
}

// The body rides its summon, and all of it goes when attack 0 starts its next cycle.
void KavMoveChainBody(ShotRecord& shot)
{
    // E_TIME at 2 or less means the boss clock has just restarted.
    if (KavBoss().E_TIME <= 2) shot.active = 0;
    else KavRideSummon(shot, 0, BodyBelow);
}

// ---- Curse marks --------------------------------------------------------------------------------

constexpr float MarkSpeed = 12.0f;
// Outside the last row, pattern 1 is the charge glow, patterns below 100 fly forward, and 100 up
// to KavSummonMarkPatterns aim at the floor. In the last row, pattern % 10 is the kind and pattern
// / 10 the flight.
constexpr int ChargeGlowPattern = 1, AimedMarks = 100, LastRowKinds = 10;
constexpr float FloorMarkY = 540;
constexpr int32_t ChargeGlowFlashAt = 24, ChargeGlowLife = 49;
// A summon mark fires its pillar at age 24 and lives to 270. Other marks erupt after 36, and an
// eruption lasts 25.
constexpr int32_t PillarAt = 24, SummonMarkLife = 270, EruptAfter = 36, EruptionLife = 25;

static int ForwardMarkHeading(const ShotRecord& shot)
{
    // Facing 0 gives 625 and facing 1 gives 455, mirror images about a quarter turn.
    return WrapHalfDegree(625 - 170 * shot.facing);
}

static int FloorMarkHeading(const ShotRecord& shot)
{
    // Aims at the player's x on the floor line, y 540.
    return KavHeadingTo(shot.x, shot.y, Player.x, FloorMarkY);
}

void KavInitMark(ShotRecord& shot, int pattern)
{
    int heading;
    // In the last row, work 0 flies forward and any other work aims at the player's floor point.
    // Work 1 also takes the pillar path when falling.
    if (KavRunningRow() == KavLastRow) {
        shot.param = (int16_t)(pattern % LastRowKinds);
        shot.work = (int16_t)(pattern / LastRowKinds);
        if (!KavRideSummon(shot, 0, 0)) return;
        heading = shot.work == 0 ? ForwardMarkHeading(shot) : FloorMarkHeading(shot);
    } else if (pattern == ChargeGlowPattern) {
        // The charge glow never moves; MoveChargeGlow runs it in the steering state.
        shot.active = KavShotSteering;
        shot.vx = shot.vy = 0;
        return;
    } else if (pattern < KavSummonMarkPatterns) {
        EffectPoint head = KavChainHeadPoint();
        shot.x = head.x;
        shot.y = head.y;
        int m = pattern % 100;
        // m picks a floor column 240 px apart, 64 px in from the left edge, or from the right edge
        // when facing 1. Pattern 102 with facing 0 aims at x 544.
        float targetX = shot.facing ? (float)(MapWidth - 64 - 240 * m) : (float)(64 + 240 * m);
        heading = pattern < AimedMarks ? ForwardMarkHeading(shot) : KavHeadingTo(shot.x, shot.y, targetX, FloorMarkY);
    } else {
        // Summon marks get records from 1 upward and work 1, which later sends them down the
        // pillar path. The first of them rides 80 px above its summon, the rest 24 px below.
        shot.param = (int16_t)(pattern % KavSummonMarkPatterns + 1);
        shot.work = 1;
        if (!KavRideSummon(shot, 0, pattern == KavSummonMarkPatterns ? -80.0f : 24.0f)) return;
        heading = FloorMarkHeading(shot);
    }
    // Every launched mark starts as waiting, which KavMoveMark treats as falling.
    shot.active = KavShotWaiting;
    shot.pointHit = 1;
    KavLaunch(shot, heading, MarkSpeed);
}

static void MoveChargeGlow(ShotRecord& shot)
{
    if (KavAgeIs(shot, ChargeGlowFlashAt)) {
        const EnemyRecord& lead = EnemyRecords[KavChainLead];
        int a = WrapHalfDegree(lead.angle);
        // The flash sits 48 px ahead of the lead along its angle, 42 px across plus 36 px down.
        float x = lead.E_X + 48 * CosTable[a], y = lead.E_Y + 42 * NegSinTable[a] + 36;
        SpawnFrontEffect(0, x, y, EffectKavFlash, 16, 0, RandomInt(719));
    }
    if (shot.age >= ChargeGlowLife) shot.active = 0;
}

static void EruptionBurst(const ShotRecord& shot)
{
    SpawnFrontEffect(0, shot.x, shot.y, EffectKavShotFlare, 16, 0, 80 + RandomInt(20));
    SpawnFrontEffect(0, shot.x, shot.y, EffectKavShotFlare, 16, 0, 260 + RandomInt(20));
    // Eight directions 90 units apart times four speeds, 1 to 4, makes 32 rising flares.
    for (int d = 0; d < 8; d++)
        for (int s = 0; s < 4; s++) {
            int param = 100 + RandomInt(12);
            SpawnMovingFrontEffect(90 * d, shot.x, shot.y, 1.0f + (float)s, EffectRisingFlare, 24, param, RandomInt(719));
        }
    for (int i = 0; i < 8; i++)
        SpawnMovingBackEffect(110 + 20 * i, shot.x, shot.y, 2.0f, EffectKavMote, 16, 1, 0, RandomInt(719));
}

constexpr int EruptionOrbs = 8;

// The mark bursts up out of the floor; in the last row it pays out orbs.
static void Erupt(ShotRecord& shot)
{
    // Switching to hitting takes the mark out of the waiting state, so it erupts once. The age
    // reset starts its 25-step eruption life.
    shot.vy = -5.0f;
    shot.active = ActiveHitting;
    shot.age = 0;
    ScreenShakeCounter = 20;
    EruptionBurst(shot);
    StartZoomBlur(4, 0, 12, shot.x, shot.y);
    PlaySoundEffect(SoundShot04);
    // The last row gets a short slow-down, a flash and eight orbs. Other rows get a long
    // slow-down, except on hard, and a tremor.
    if (KavRunningRow() == KavLastRow) {
        SlowMotion = 16;
        ScreenFlashFrames = 12;
        ScreenFlashLength = 24;
        for (int i = 0; i < EruptionOrbs; i++) SpawnPickupOrb(shot.x, shot.y, 0);
    } else {
        if (!KavHard()) SlowMotion = 48;
        SpawnScreenEffect(shot.x, shot.y, ScreenEffectFlashTremor, 60);
    }
}

static void MoveFallingMark(ShotRecord& shot)
{
    // Param 0 marks belong to no summon. Others go when their summon does.
    if (shot.param != 0 && !KavLiveSummon(shot.param)) {
        shot.active = 0;
        return;
    }
    // The mark stops at the floor and waits there.
    if (shot.y > KavFloorY) {
        shot.y = KavFloorY;
        shot.vx = shot.vy = 0;
    }
    if (shot.work == 1) {
        // Firing with KavPillarSource makes KavInitPillar set up a still pillar source, 80 px
        // below the mark.
        if (KavAgeIs(shot, PillarAt)) KavFireFrom(KavActionPillar, shot.x, shot.y + 80, KavPillarSource);
        KavChargeSparkles(shot);
        // Summon marks never erupt; they charge and then expire.
        if (shot.age > SummonMarkLife) shot.active = 0;
        return;
    }
    if (shot.age > EruptAfter) Erupt(shot);
}

void KavMoveMark(ShotRecord& shot)
{
    switch (shot.active) {
    case KavShotSteering: MoveChargeGlow(shot); break;
    case KavShotWaiting: MoveFallingMark(shot); break;
    default:
        // Anything no longer steering or waiting is an eruption.
        if (shot.age >= EruptionLife) shot.active = 0;
        break;
    }
}

// ---- Pillars ------------------------------------------------------------------------------------

constexpr float PieceRise = -8.0f;
// The source starts work at age 49 and retires at 221. Each rising piece lives 33 steps.
constexpr int32_t PillarRisesFrom = 49, PillarLife = 221, PieceLife = 33;
constexpr float PillarTop = 96;

void KavInitPillar(ShotRecord& shot, int pattern)
{
    shot.vx = 0;
    // The source stands still in the steering state, which routes it to MovePillarSource.
    if (pattern == KavPillarSource) {
        shot.vy = 0;
        shot.active = KavShotSteering;
        return;
    }
    shot.pointHit = 1;
    shot.vy = PieceRise;
}

static void PillarSprays(const ShotRecord& shot)
{
    // Sprays come out 96 px above the base.
    float top = shot.y - PillarTop;
    SpawnFrontEffect(0, shot.x, top, EffectRisingSpray, 24, 0, RandomInt(719));
    RaiseScreenShake(12);
    // The last row gets no side puffs.
    if (KavRunningRow() == KavLastRow) return;
    for (int side = -1; side <= 1; side += 2) {
        int param = 8 + RandomInt(4);
        // The two puffs head at 160 and 200 from 16 px either side of the base.
        SpawnMovingBackEffect(180 + 20 * side, shot.x + (float)(16 * side), shot.y, 1.0f, EffectPuff, 24, 1, param,
                              RandomInt(255));
    }
}

static void MovePillarSource(ShotRecord& shot)
{
    if (shot.age < PillarRisesFrom) return;
    // Ages start past 48, and 49 leaves remainder 1 for 4, 8 and 12. So at age 49 a piece, a spray
    // and an orb all come together. Then pieces come every 4, sprays every 8 and orbs every 12.
    if (IsTick()) {
        if (shot.age % 4 == 1) {
            KavFireFrom(KavActionPillar, shot.x, shot.y, 0);
            SpawnFrontEffect(0, shot.x, shot.y - PillarTop, EffectKavShotFlashFront, 16, 540, RandomInt(719));
        }
        if (shot.age % 8 == 1) PillarSprays(shot);
        if (shot.age % 12 == 1) SpawnPickupOrb(shot.x, shot.y, 0);
    }
    // The mote's angle steps 90 per age, cycling through eight directions.
    SpawnMovingFrontEffect(180, shot.x, shot.y - PillarTop, 12.0f, EffectKavShotMote, 24, 0, (90 * shot.age) % 720);
    if (shot.age >= PillarLife) shot.active = 0;
}

void KavMovePillar(ShotRecord& shot)
{
    if (shot.active == KavShotSteering) {
        MovePillarSource(shot);
        return;
    }
    // Each piece widens by 8 per step, or by 2 while slowed.
    shot.width = (uint16_t)(shot.width + (IsSlowed() ? 2 : 8));
    if (shot.age >= PieceLife) shot.active = 0;
}
