// The stage-2 boss's shots: their set-up by the action they were fired as and their flight. Orbs
// home on the player carrying a summon body; fans and aimed shots fly out and fade; rings form
// harmless, then spread; the flight body sits on the hidden boss; power orbs wait for the boss to
// fly through them; bursts, the beam ball and the rain are brief.
#include "bosses/gol/gol_shots.h"
#include "enemies/enemy_shots.h"
#include "platform/random.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

constexpr int AnyAngle = 719;

static void Along(ShotRecord& shot, int angle)
{
    shot.angle = (uint16_t)WrapHalfDegree(angle);
    shot.vx = shot.speed * CosTable[shot.angle];
    shot.vy = shot.speed * NegSinTable[shot.angle];
}

static int AimAtPlayer(const ShotRecord& shot)
{
    return AngleToPoint((int)shot.x, (int)shot.y, (int)Player.x, (int)Player.y);
}

static void Damp(ShotRecord& shot, float factor)
{
    shot.vx = Damped(shot.vx, factor);
    shot.vy = Damped(shot.vy, factor);
}

// ---- Set-up -------------------------------------------------------------------------------------

constexpr int OrbLead = 36;          // steps of its own flight the orb starts ahead
constexpr int TrackerLife = 960;
constexpr int TrackerChain = 16;

// Patterns 0..5 leave in pairs either side of a heading that turns with the pair, mirrored by facing.
static void InitOrb(ShotRecord& shot, int p)
{
    shot.param = (int16_t)p;
    int s = 1 - 2 * (p % 2 != 0);
    Along(shot, s * ((p / 2) * 80 + 40) + 300 - 240 * shot.facing);
    shot.unmarkedGraze = 1;
    shot.piercing = 1;
    shot.x += OrbLead * shot.vx;
    shot.y += OrbLead * shot.vy;
    // A body that finds no record is simply missing; the orb flies on alone.
    SpawnEnemy(EnemyTypeBossGolSummon, 1, shot.x, shot.y, 0, (int16_t)shot.recordIndex, 0, 0);
    SpawnFrontEffect(TrackerChain, shot.x, shot.y, EffectGolShotTracker, TrackerLife, shot.recordIndex, 0);
}

constexpr int SidewaysFans = 100;
constexpr float FanStep = 18.0f;

// A fan of ten on one side of the aim (patterns below 100), or two fans of five thrown at right
// angles to it; the shots nearest their axis fly fastest, and each further group is faster on hard.
static void InitFan(ShotRecord& shot, int p)
{
    int a0 = AimAtPlayer(shot);
    bool sideways = p >= SidewaysFans;
    int q = sideways ? p - SidewaysFans : p;
    int k = q / 10;
    int m = sideways ? q % 5 : q % 10;
    float s = k % 2 == 0 ? 1.0f : -1.0f;
    int angle = (int)((float)(a0 + 720) + s * ((float)m + 0.5f) * FanStep);
    if (sideways) angle += q % 10 < 5 ? 180 : 540;
    shot.speed = sideways ? (float)(6 - m) * 1.25f : (float)(11 - m) * 0.75f;
    if (GolHard()) shot.speed += 0.5f * (float)k;
    Along(shot, angle);
}

// The emitters of the flight's controller fire action 11 below the body's pattern: not a second
// body but a bolt along the heading the emitter lends the boss for the call, at the row's speed.
static void InitFlightBody(ShotRecord& shot, int p)
{
    shot.param = (int16_t)p;
    if (IsEmitterBolt(shot)) {
        Along(shot, GolBoss().angle);
        return;
    }
    shot.active = ActiveFading;
    shot.x = GolBoss().E_X;
    shot.y = GolBossCentreY();
    shot.vx = shot.vy = 0;
    shot.piercing = 1;
    shot.unmarkedGraze = 1;
}

constexpr int AimedScatter = 100;   // patterns from here scatter about the aim, 40 to one side
constexpr int HardPairPattern = 16, HardKeptPattern = 6, HardKeptFrom = 50;
constexpr int PhaseGroupDance = 2;

static void InitAimed(ShotRecord& shot, int p)
{
    const EnemyRecord& boss = GolBoss();
    int a0 = AimAtPlayer(shot);
    if (GolHard()) a0 = WrapHalfDegree(a0 + RandomInt(10) + 715);
    int angle = a0;
    if (p >= AimedScatter) {
        angle = a0 + RandomInt(40) + 680 + 40 * ((boss.E_TIME / 4) % 2);
        p -= AimedScatter;
        shot.unmarkedGraze = 1;
    } else if (boss.phaseGroup == PhaseGroupDance) {
        shot.unmarkedGraze = 1;
        if (GolHard() && p == HardKeptFrom) {
            p = HardKeptPattern;
        } else if (GolHard()) {
            angle = a0 + RandomInt(10) + 160 * (p % 2 != 0) + 635;
            p = HardPairPattern;
        }
    }
    shot.speed = 2.0f + 0.1f * (float)p;
    Along(shot, angle);
}

constexpr int RingFromHeading = 50, RingSpread = 100;

// Patterns 50.. start twelve 60 apart from the boss's heading; patterns 100.. make rings of twelve,
// each ring faster and turned into the last one's gaps. The bouncing glows drop patterns 0 and 1:
// those keep the row's speed 0 and stand where they were dropped.
static void InitRing(ShotRecord& shot, int p)
{
    shot.work = (int16_t)p;
    shot.active = ActiveFading;
    shot.pointHit = 1;
    shot.piercing = 1;
    shot.unmarkedGraze = 1;
    if (p >= RingSpread) {
        int q = p - RingSpread, k = q / 12;
        shot.speed = (float)(3 + k);
        Along(shot, 30 * (2 * q + k));
    } else if (p >= RingFromHeading) {
        shot.speed = 4.0f;
        Along(shot, GolBoss().angle + 60 * (p - RingFromHeading));
    } else {
        Along(shot, shot.angle);
    }
}

constexpr float PowerOrbRise = 56.0f;

// The aimers fire from the arena's edges with patterns from 100 on: not orbs but shots along the
// heading the aimer lends the boss for the call, flying as the aimed shots do.
constexpr int AimerShots = 100;
constexpr float AimerShotSpeed = 3.0f;

static bool IsAimerShot(const ShotRecord& shot)
{
    return shot.kind == GolActionPowerOrb && shot.param >= AimerShots;
}

static void InitPowerOrb(ShotRecord& shot, int p)
{
    if (p >= AimerShots) {
        shot.param = (int16_t)p;
        shot.speed = AimerShotSpeed;
        Along(shot, GolBoss().angle);
        return;
    }
    shot.y -= PowerOrbRise;
    shot.param = (int16_t)p;
    Along(shot, 170 + 24 * p);
    shot.pointHit = 1;
    shot.piercing = 1;
}

constexpr int BurstSpacing = 160, MiddleBurst = 1, MiddleBurstWidth = 288;

// Patterns 0, 1 and 2 lie left of, on and right of the boss whatever it faces.
static void InitBurst(ShotRecord& shot, int p)
{
    shot.x += (float)(BurstSpacing * p - BurstSpacing);
    shot.pointHit = 1;
    if (p == MiddleBurst) {
        shot.width = MiddleBurstWidth;
        shot.param = 1;
    } else {
        shot.param = 0;
        shot.facing = p == 0 ? 1 : 0;
    }
}

constexpr int RainDropWidth = 40, RainAboveBoss = 300, RainLayer = 36, RainStartTick = 42;

// The drops leave from a cloud ahead of the boss, heading down ever more steeply as the rain goes on.
static void InitRain(ShotRecord& shot, int p)
{
    const EnemyRecord& boss = GolBoss();
    shot.param = (int16_t)p;
    int s = 1 - 2 * shot.facing;
    Along(shot, 900 - s * ((boss.E_TIME - RainStartTick) / 2 + (GolHard() ? 180 : 150)));
    shot.x = boss.E_X - (float)(72 - 144 * shot.facing) + (float)(RandomInt(RainDropWidth) - 20);
    shot.y = boss.E_Y - (float)RainAboveBoss + (float)(RainLayer * p) + (float)(RandomInt(RainDropWidth) - 20);
    shot.unmarkedGraze = 1;
    shot.piercing = 1;
    SpawnBackEffect(TrackerChain, shot.x, shot.y, EffectGolShotTracker, TrackerLife, shot.recordIndex, 0);
}

static void PlayFiringSound(uint8_t kind)
{
    switch (kind) {
    case GolActionHomingOrb: PlaySoundEffect(SoundShot14); break;
    case GolActionDive:
        PlaySoundEffect(SoundDown);
        PlaySoundEffect(SoundAct01);
        break;
    case GolActionLunge:
    case GolActionBodySlam: PlaySoundEffect(SoundAct01); break;
    case GolActionFlightBody: PlaySoundEffect(SoundAct05); break;
    case GolActionPowerOrb: PlaySoundEffect(SoundShot17); break;
    case GolActionBurst: PlaySoundEffect(SoundAct09); break;
    case GolActionBeam: PlaySoundEffect(SoundAct16); break;
    case GolActionRain: PlaySoundEffect(SoundShot00); break;
    default: PlaySoundEffect(SoundShot06); break;
    }
}

void BossGolShotInit(ShotRecord& shot, int pattern)
{
    switch (shot.kind) {
    case GolActionHomingOrb: InitOrb(shot, pattern); break;
    case GolActionFan: InitFan(shot, pattern); break;
    case GolActionFlightBody: InitFlightBody(shot, pattern); break;
    case GolActionAimed: InitAimed(shot, pattern); break;
    case GolActionRing: InitRing(shot, pattern); break;
    case GolActionPowerOrb: InitPowerOrb(shot, pattern); break;
    case GolActionBurst: InitBurst(shot, pattern); break;
    case GolActionBodySlam: shot.unmarkedGraze = 1; break;
    case GolActionBeam:
        shot.pointHit = 1;
        shot.piercing = 1;
        break;
    case GolActionRain: InitRain(shot, pattern); break;
    default: break;
    }
    PlayFiringSound(shot.kind);
}

// ---- Flight -------------------------------------------------------------------------------------

constexpr int32_t OrbSteersAfter = 16, OrbSteersUntil = 960, OrbLife = 960;
constexpr int16_t OrbKeepWeight = 96, OrbTurnWeight = 1;
constexpr float OrbCeiling = -64.0f;

// Held inside the side walls and a little above the top; the floor bounce is the terrain's.
static void KeepOrbInArena(ShotRecord& shot)
{
    float right = (float)MapWidth;
    bool bounced = true;
    if (shot.vx > 0 && shot.x > right) {
        shot.x = right;
        shot.vx = -shot.vx;
    } else if (shot.vx < 0 && shot.x < 0) {
        shot.x = 0;
        shot.vx = -shot.vx;
    } else {
        bounced = false;
    }
    if (shot.vy < 0 && shot.y < OrbCeiling) {
        shot.y = OrbCeiling;
        shot.vy = -shot.vy;
        bounced = true;
    }
    // The next step flies along the heading: it must turn with the bounce.
    if (bounced) shot.angle = (uint16_t)GolHeadingOf(shot.vx, shot.vy);
}

// A shot that bounced off an unhurt player waits its counter out before it can hit again.
static void RecoverFromBounce(ShotRecord& shot)
{
    if (shot.active != ActiveFading || !IsTick()) return;
    if (--shot.work <= 0) shot.active = ActiveHitting;
}

static void MoveOrb(ShotRecord& shot)
{
    if (shot.age > OrbSteersAfter) SteerShotToTarget(shot, OrbSteersUntil, OrbKeepWeight, OrbTurnWeight);
    Along(shot, shot.angle);
    KeepOrbInArena(shot);
    RecoverFromBounce(shot);
    if (shot.age > OrbLife) shot.active = 0;
}

constexpr int32_t FanBrakesUntil = 24;

static void MoveFan(ShotRecord& shot)
{
    if (shot.age < FanBrakesUntil) {
        Damp(shot, 0.972f);
        return;
    }
    if (shot.active == ActiveHitting && shot.age > GolFanHarmfulAge) shot.active = ActiveFading;
    else if (shot.active == ActiveFading && shot.age > GolFanFadedAge) shot.active = 0;
}

constexpr int FlightBodyRingHitStop = 30;
constexpr int FlightBodyRingFirst = 50, FlightBodyRings = 12, FlightBodyRingsHard = 36;
constexpr int AnchorLife = 12, AnchorOuterLook = 100;

static void Anchor(const ShotRecord& shot, int look)
{
    int angle = RandomInt(AnyAngle);
    SpawnBackEffect(0, shot.x, shot.y, EffectGolAnchor, AnchorLife, RandomInt(2) + look, angle);
}

// The glowing body stands in for the hidden boss; a hit on the boss bursts it into a ring.
static void MoveEmitterBolt(ShotRecord& shot);

static void MoveFlightBody(ShotRecord& shot)
{
    if (IsEmitterBolt(shot)) {
        MoveEmitterBolt(shot);
        return;
    }
    EnemyRecord& boss = GolBoss();
    if (boss.hidden == 0) {
        shot.active = 0;
        return;
    }
    shot.x = boss.E_X;
    shot.y = GolBossCentreY();
    if (!IsTick()) return;
    if (shot.age % 2 == 1) shot.angle = (uint16_t)RandomInt(AnyAngle);
    if (shot.age % 4 == 1) Anchor(shot, 0);
    if (shot.age % 8 == 4) Anchor(shot, AnchorOuterLook);
    if (boss.state == EnemyStateAttack && boss.hitStop == FlightBodyRingHitStop) {
        if (GolHard())
            for (int p = 0; p < FlightBodyRingsHard; p++) FireShotAsIf(boss, GolActionRing, RingSpread + p);
        else
            for (int p = 0; p < FlightBodyRings; p++) FireShotAsIf(boss, GolActionRing, FlightBodyRingFirst + p);
    }
}

constexpr int32_t AimedHesitates = 12, AimedSpeedsUp = 36, AimedLife = 64, AimedLifeHard = 96;

static void EndAsAimed(ShotRecord& shot)
{
    if (shot.age > (GolHard() ? AimedLifeHard : AimedLife)) shot.active = 0;
}

static void MoveAimed(ShotRecord& shot)
{
    if (shot.age < AimedHesitates) Damp(shot, 0.99f);
    else if (shot.age < AimedSpeedsUp) Damp(shot, 1.01f);
    EndAsAimed(shot);
}

// Straight on at its speed; long gone from the arena by the end of an aimed shot's life.
static void MoveEmitterBolt(ShotRecord& shot)
{
    EndAsAimed(shot);
}

constexpr int32_t RingBrakesUntil = 16, RingLife = 96;
constexpr int PuffLife = 8;

static void MoveRing(ShotRecord& shot)
{
    if (shot.active == ActiveTouchedTerrain) {
        shot.active = 0;
        SpawnBackEffect(0, shot.x, shot.y, EffectBossShotSpark, PuffLife, 0, RandomInt(AnyAngle));
        return;
    }
    // The picture turns at random; the flight keeps its heading.
    if (IsTick()) {
        shot.angle = (uint16_t)RandomInt(AnyAngle);
        shot.param = (int16_t)RandomInt(AnyAngle);
    }
    if (shot.active == ActiveFading) {
        if (IsTick() && shot.age >= GolRingFormingAge) {
            shot.active = ActiveHitting;
            shot.age = 0;
        }
        return;
    }
    if (shot.age < RingBrakesUntil) Damp(shot, 0.94f);
    if (shot.age > RingLife) shot.active = 0;
}

// The power orbs wait through the charge and the dance it hands over to; the boss flying within 64
// px of one takes it, and with the second it dives.
static bool PowerOrbsWanted(const EnemyRecord& boss)
{
    if (boss.state != EnemyStateAttack) return false;
    return boss.attackNumber == GolAttackCharge || (boss.attackNumber == GolAttackFlight && boss.subPattern == GolFlightDance);
}

constexpr int PowerOrbReach = 64;
constexpr int16_t PowerOrbHitStop = 60;
constexpr int32_t DiveFromTick = 43;
constexpr int MoteLife = 24, MoteLook = 40;

static void PowerOrbMote(const ShotRecord& shot)
{
    float s = (float)(RandomInt(16) + 8) * 0.025f;
    int a = RandomInt(AnyAngle);
    int drawAngle = RandomInt(255);
    int look = RandomInt(8) + MoteLook;
    SpawnMovingBackEffect(a, shot.x + s * CosTable[a], shot.y + s * NegSinTable[a], s, EffectGolMote, MoteLife, 1,
                          look, drawAngle);
}

static void TakePowerOrb(ShotRecord& shot, EnemyRecord& boss)
{
    boss.param++;
    boss.hitStop = PowerOrbHitStop;
    PlaySoundEffect(SoundHit03);
    PlaySoundEffect(SoundAct15);
    MosaicTimer = 24;
    if (boss.param >= 2) {
        boss.E_DX = boss.E_DY = 0;
        boss.subPattern = GolFlightDive;
        boss.E_TIME = DiveFromTick;
    }
    shot.active = 0;
}

// The orbs are left standing by the grounded boss, far below the dance; once it dances they rise
// along their headings, slowly enough that the boss, descending, meets the first while the second
// is still on its way, and stop at the dance's height, where its sway brings the boss back to them.
constexpr float PowerOrbRiseSpeed = 0.25f;

static void RisePowerOrb(ShotRecord& shot, const EnemyRecord& boss)
{
    bool rising = boss.attackNumber == GolAttackFlight && shot.y > GolDanceCentreY;
    float speed = rising ? PowerOrbRiseSpeed : 0.0f;
    shot.vx = speed * CosTable[shot.angle];
    shot.vy = speed * NegSinTable[shot.angle];
}

static void MoveAimed(ShotRecord& shot);

static void MovePowerOrb(ShotRecord& shot)
{
    if (IsAimerShot(shot)) {
        MoveAimed(shot);
        return;
    }
    EnemyRecord& boss = GolBoss();
    if (!PowerOrbsWanted(boss)) {
        shot.active = 0;
        return;
    }
    RisePowerOrb(shot, boss);
    if (IsTick()) PowerOrbMote(shot);
    if (boss.attackNumber != GolAttackFlight || boss.hitStop != 0) return;
    int dx = (int)shot.x - (int)boss.E_X, dy = (int)shot.y - (int)boss.E_Y;
    if (dx * dx + dy * dy < PowerOrbReach * PowerOrbReach) TakePowerOrb(shot, boss);
}

constexpr int32_t BurstLife = 8, BeamLife = 48, RainLife = 64;

static void EndAfter(ShotRecord& shot, int32_t life)
{
    if (shot.age > life) shot.active = 0;
}

bool BossGolShotMove(ShotRecord& shot)
{
    switch (shot.kind) {
    case GolActionHomingOrb: MoveOrb(shot); break;
    case GolActionFan: MoveFan(shot); break;
    case GolActionFlightBody: MoveFlightBody(shot); break;
    case GolActionAimed: MoveAimed(shot); break;
    case GolActionRing: MoveRing(shot); break;
    case GolActionPowerOrb: MovePowerOrb(shot); break;
    case GolActionBurst: EndAfter(shot, BurstLife); break;
    case GolActionBeam: EndAfter(shot, BeamLife); break;
    case GolActionRain: EndAfter(shot, RainLife); break;
    default: break;
    }
    FlyEnemyShotStraight(shot);
    return shot.active != 0;
}
