// The stage-4 boss's attacks, stepped by frame and tick of the running action: the fan and hop,
// the backward leap, the lunge, the group-1 entry, the rise from below the floor and the held
// story poses; the summon attacks and the last phase have files of their own.
#include <initializer_list>
#include "bosses/kav/kav_attacks.h"
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

constexpr int32_t FirstTick = 1;
constexpr int GlowLife = 48, GlowSpread = 36;
constexpr int DebrisCount = 16;

bool KavAt(const EnemyRecord& boss, int frame, int32_t tick)
{
    return IsTick() && boss.frame == frame && boss.E_TIME == tick;
}

bool KavTickAt(const EnemyRecord& boss, int32_t tick)
{
    return KavAt(boss, boss.frame, tick);
}

bool KavSlotActive()
{
    return GaugeSlots[GaugeSlotBossPhase].active != 0;
}

EnemyRecord* KavSummonAt(int record)
{
    if (record < 1 || record >= EnemyRecordCount) return nullptr;
    EnemyRecord& e = EnemyRecords[record];
    return e.state != EnemyStateFree && e.typeId == EnemyTypeBossKavSummon ? &e : nullptr;
}

bool KavSummonsHeld(int last)
{
    for (int k = 1; k <= last; k++) {
        const EnemyRecord* summon = KavSummonAt(k);
        if (summon && summon->hitStop > 0) return true;
    }
    return false;
}

bool KavSummonInto(int record, float x, int xRange, float y, int yRange, int16_t param)
{
    if (record < 1 || record >= EnemyRecordCount || EnemyRecords[record].state != EnemyStateFree) return false;
    float dy = (float)RandomInt(yRange);
    float dx = (float)RandomInt(xRange);
    return SpawnEnemy(EnemyTypeBossKavSummon, 1, x + dx, y + dy, 0, param, 0, 0) == record;
}

void KavDebris(float x, float y, float speedStep, int speedRange)
{
    for (int i = 0; i < DebrisCount; i++) {
        int angle = (RandomInt(179) + 180 * i) % 360;
        float px = x - 10 + (float)RandomInt(20);
        float speed = 0.5f + speedStep * (float)RandomInt(speedRange);
        SpawnMovingBackEffect(angle, px, y, speed, EffectArcChip, 32, 1, i / 8, RandomInt(719));
    }
}

void KavGlowPair(float x, float y)
{
    SpawnGlowEffect(x - GlowSpread, y, GlowLife, 0, 0);
    SpawnGlowEffect(x + GlowSpread, y, GlowLife, 0, 0);
}

// ---- The shared brakes ---------------------------------------------------------------------------

constexpr float FloatBrake = 0.95f, StopBelow = 0.5f;

static float StopWhenSlow(float v)
{
    return v < StopBelow && v > -StopBelow ? 0.0f : v;
}

void KavBrakeX(EnemyRecord& boss)
{
    boss.E_DX = StopWhenSlow(Damped(boss.E_DX, FloatBrake));
}

static float PerStep(float perQuarterStep)
{
    return perQuarterStep * BossQuarterSteps();
}

static void TakeOff(EnemyRecord& boss, float dx, float dy)
{
    boss.E_DX = dx;
    boss.E_DY = dy;
    boss.airborne = 1;
    boss.onGroundLine = 0;
}

// ---- Attack 2: the fan and the hop ---------------------------------------------------------------

constexpr float HopRise = -3.0f, HopForward = 1.0f;

// The fan narrows as the row's life runs down, taken at the moment it fires.
static void Fan(EnemyRecord& boss)
{
    float life = (float)boss.E_LIFE, max = (float)boss.lifeMax;
    int first = 20, last = 24;
    if (life > 0.75f * max) {
        first = 0;
        last = 2;
    } else if (life > 0.5f * max) {
        first = 10;
        last = 13;
    }
    for (int p = first; p <= last; p++) SpawnEnemyShot(boss, p, 0);
    TakeOff(boss, boss.facing ? -HopForward : HopForward, HopRise);
}

static void FanAndHop(EnemyRecord& boss)
{
    if (boss.airborne == 0) {
        BrakeBoss(boss);
    } else {
        boss.E_DX = Damped(boss.E_DX, 0.99f);
        boss.E_DY += PerStep(0.02f);
    }
    if (KavAt(boss, 1, FirstTick)) PlaySoundEffect(SoundAct07);
    if (KavAt(boss, 3, 3)) Fan(boss);
    // The hard difficulty fans twice more, each hop restarting the fall.
    if (Difficulty == 1 && (KavAt(boss, 4, 3) || KavAt(boss, 4, 7))) Fan(boss);
}

// ---- Attack 3: the backward leap -----------------------------------------------------------------

constexpr uint8_t LeapLandingFrame = 8;
constexpr int32_t HardLeapFrameTicks = 4;

static void BackLeap(EnemyRecord& boss)
{
    boss.jumpStarted = 1;
    if (boss.airborne == 0) {
        BrakeBoss(boss);
    } else {
        boss.E_DX = Damped(boss.E_DX, 0.985f);
        if (boss.frame < LeapLandingFrame) boss.E_DY = Damped(boss.E_DY, 0.97f);
        else boss.E_DY += PerStep(0.01f);
    }
    if (KavAt(boss, 0, FirstTick)) {
        PlaySoundEffect(SoundJump);
        PlaySoundEffect(SoundAct07);
        TakeOff(boss, boss.facing == 0 ? -2.5f : 2.5f, -1.75f);
    }
    // On the hard difficulty the flight frames last half as long, so the landing strike comes sooner.
    if (Difficulty == 1 && IsTick() && boss.frame < LeapLandingFrame && boss.E_TIME == HardLeapFrameTicks) {
        boss.frame++;
        boss.E_TIME = 0;
    }
}

// ---- Attack 4: the lunge -------------------------------------------------------------------------

static void Lunge(EnemyRecord& boss)
{
    BrakeBoss(boss);
    if (!KavAt(boss, 5, FirstTick)) return;
    PlaySoundEffect(SoundAct07);
    // The frame's own table shot (pattern 0) fires on every difficulty; the hard one adds two.
    if (Difficulty == 1) {
        SpawnEnemyShot(boss, 1, 0);
        SpawnEnemyShot(boss, 2, 0);
    }
}

// ---- Attack 6: the group-1 entry -----------------------------------------------------------------

constexpr int16_t EntryRowParam = 9;
constexpr int CompanionPattern = 100;
constexpr int EntryTalk = 35, EntryTalkFlag = 3;

static void GroupOneEntry(EnemyRecord& boss)
{
    boss.guardFlash = KavSlotActive() ? -2 : 2;
    KavBrakeX(boss);
    boss.E_DY = 0.05f * NegSinTable[(24 * G_TIME) % HalfDegreeTurn];
    if (KavAt(boss, 0, 96)) {
        int parameter = RandomInt(6);
        SpawnBackEffect(0, boss.E_X, boss.E_Y - 12, EffectBossAttackFlash, 16, parameter, RandomInt(719));
    }
    if (KavAt(boss, 0, 144)) {
        SpawnBackEffect(0, boss.E_X, boss.E_Y - 12, EffectKavQuake, 220, 0, 0);
        PlaySoundEffect(SoundAct07);
    }
    if (KavAt(boss, 1, FirstTick)) {
        if (!KavSlotActive()) {
            EnterBoss(boss, 4 - boss.phaseGroup);
            boss.param = EntryRowParam;
        }
        boss.subPattern = 0;
        // The companion that leads the spirits of attack 7.
        SpawnEnemyShot(boss, CompanionPattern, 0);
    }
    if (KavAt(boss, 2, FirstTick)) PlaySoundEffect(SoundShot18);
    if (KavAt(boss, 7, FirstTick)) BossTalkLine(EntryTalk, EntryTalkFlag);
}

// ---- Attack 8: the rise from below the floor -----------------------------------------------------

constexpr int32_t RiseAt = 48, FallBackAfter = 108;
constexpr float RiseGuardFrom = 480.0f, MarkFloorY = 524.0f, RubbleY = 544.0f;
constexpr int HardRisePattern = 100;
constexpr float HardRiseSpread = 64.0f;

static void RiseFromBelow(EnemyRecord& boss)
{
    boss.airborne = 1;
    boss.onGroundLine = 0;
    boss.jumpStarted = 1;
    boss.noTerrainTimer = 2;
    boss.E_DY += PerStep(0.035f);
    boss.guardFlash = boss.E_Y >= RiseGuardFrom ? 2 : -2;
    // The place is taken once; the boss then rises where the glows marked it.
    if (KavAt(boss, 0, FirstTick)) {
        boss.E_X = Player.x;
        KavGlowPair(Player.x, MarkFloorY);
    }
    if (KavAt(boss, 0, RiseAt)) {
        boss.E_Y = (float)MapHeight;
        boss.E_DY = -5.0f;
        RaiseScreenShake(20);
        KavDebris(boss.E_X, RubbleY, 0.05f, 72);
        if (Difficulty == 1) {
            for (float side : {-HardRiseSpread, HardRiseSpread}) {
                EnemyRecord copy = ShotCopyOf(boss, KavActionPillar);
                copy.E_X = boss.E_X + side;
                copy.E_Y = (float)MapHeight + HardRiseSpread;
                SpawnEnemyShot(copy, HardRisePattern, 0);
            }
        }
    }
    if (boss.E_TIME > FallBackAfter) {
        // Back to the act's fall with the default gravity.
        boss.state = EnemyStateAir;
        boss.E_TIME = 0;
        boss.param = 0;
    }
}

// ---- Attack 11: the held story pose --------------------------------------------------------------

constexpr int32_t PoseHeldAt = 64;

// A story value past the action's cells ends the attack at once: the framework ends an action
// whose frame reaches its image count. Any other value poses within the cells.
static void HeldPose(EnemyRecord& boss)
{
    int cells = boss.action < EnemyActionCount ? ActionTable[BossKavSlot][boss.action].imageCount : 0;
    boss.frame = boss.param >= cells ? (uint8_t)cells : ClampStoryPose(boss, boss.param);
    if (boss.E_TIME > PoseHeldAt) boss.E_TIME = PoseHeldAt;
}

void BossKavAttack(EnemyRecord& boss)
{
    BossAttackGuard(boss, 0);
    switch (boss.attackNumber) {
    case KavAttackChainRide: KavSummonChain(boss); break;
    case KavAttackChainBolt: BrakeBoss(boss); break;
    case KavAttackFan: FanAndHop(boss); break;
    case KavAttackBackLeap: BackLeap(boss); break;
    case KavAttackLunge: Lunge(boss); break;
    case KavAttackFormation: KavFormation(boss); break;
    case KavAttackGroupEntry: GroupOneEntry(boss); break;
    case KavAttackRise: RiseFromBelow(boss); break;
    case KavAttackLastPhase: KavLastPhase(boss); break;
    case KavAttackStoryPose: HeldPose(boss); break;
    default: break;   // attacks 7 and 10 play their frames; their shots do the work
    }
}
