// The effect types' own rules, run by the update once per live record between the chain step and
// the motion: damping and gravity, spins and counters, records kept on the boss, life rules, and
// the chain types (burst streaks, lines of nine, ribbons behind a shot). Types without a rule keep
// their velocity and age out.
#include <cstdint>
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/effects/effect_rules.h"
#include "render/effects/effects.h"
#include "render/render.h"

// The next record of a chain, or -1 at its end or where the link leads outside the array.
static int NextLink(const EffectRecord& e)
{
    return e.chainNext > 0 && e.chainNext < EffectCapacity ? e.chainNext : -1;
}

// ---- Damping, gravity and kicks --------------------------------------------------------------

static void ShardUpdate(EffectRecord& e)
{
    // A shard spawned with param 99 picks its look on its first update.
    if (e.param == 99) {
        e.variant = (uint16_t)RandomInt(5);
        e.param = 1;
    }
    Damp(e, 0.97f);
}

// Debris of variant 1 slows down; the rest drift sideways and float up.
static void DefeatDebrisUpdate(EffectRecord& e)
{
    if (e.variant == 1) {
        Damp(e, 0.98f);
        return;
    }
    e.vx *= FrameDamping(0.99f);
    e.vy -= FrameShare(0.012f);
}

// Chips thrown up in an arc: a kick upward at one life value, then gravity.
static void ArcChipUpdate(EffectRecord& e, int kickLife)
{
    if (TickFrame() && e.life == kickLife) e.vy -= 2.0f;
    e.vx *= FrameDamping(0.995f);
    e.vy += FrameShare(0.12f);
}

// Launched once, at life 24, along its own angle.
static void ShotFlareUpdate(EffectRecord& e)
{
    if (TickFrame() && e.life == 24) {
        int a = WrapIndex((int64_t)45 * e.param);
        e.vx = 4.0f * CosTable[a];
        e.vy = 12.0f * NegSinTable[a];
        RotatePointAbout(e.angle, &e.vx, &e.vy, 0.0f, 0.0f);
    }
    Damp(e, 0.97f);
}

static void RisingSprayUpdate(EffectRecord& e)
{
    e.vx *= FrameDamping(0.995f);
    e.vy -= FrameShare(0.05f);
}

// ---- Spins and counters ----------------------------------------------------------------------

static void DefeatRingUpdate(EffectRecord& e)
{
    e.lifeTotal = (uint16_t)WrapIndex((int64_t)e.lifeTotal + QuarterStepsPerFrame() * e.variant + 720);
}

// Long-lived spins pick their own turn once; every spin turns its angle by its variant and its
// second angle by its speed.
static void AttackSpinUpdate(EffectRecord& e)
{
    Damp(e, 0.985f);
    if (TickFrame() && e.life == 9980) {
        e.lifeTotal = (uint16_t)RandomInt(719);
        e.speed = (float)(RandomInt(16) - 8);
    }
    e.angle = (uint16_t)WrapIndex((int64_t)e.angle + e.variant * QuarterStepsPerFrame() + 720);
    e.lifeTotal = (uint16_t)WrapIndex((int64_t)(e.speed * (float)QuarterStepsPerFrame()) + e.lifeTotal + 720);
}

static void KnockdownSpinUpdate(EffectRecord& e)
{
    e.param = WrapIndex((int64_t)e.param + 3 * QuarterStepsPerFrame());
}

// A wisp wanders upward within 110..220 and fades out once the special state is over.
static void SpecialWispUpdate(EffectRecord& e)
{
    int turn;
    if (RandomInt(1) == 1) turn = RandomInt(2) * QuarterStepsPerFrame();
    else turn = -RandomInt(3) * QuarterStepsPerFrame();
    int a = e.angle + turn;
    a = a < 110 ? 110 : a > 220 ? 220 : a;
    e.angle = (uint16_t)a;
    e.vx = e.speed * CosTable[a];
    e.vy = e.speed * NegSinTable[a];
    if (TickFrame() && e.life != -1) e.param = RandomInt(719);
    if (!SpecialState.active && e.life > 36) e.life = 36;
}

// The ring's radius grows from 64 to 160 over a life of 16, smoothly in slow motion.
static void AttackRingUpdate(EffectRecord& e)
{
    float t = SlowFrame() ? (float)e.life - 0.25f * (float)SlowMotionPhase : (float)e.life;
    e.param = (int)(160.0f - 96.0f * t * t / 256.0f);
}

// Turns by -1, 0 or +1 every tick.
static void JitterMoteUpdate(EffectRecord& e)
{
    if (TickFrame() && e.life != -1) e.angle = (uint16_t)WrapIndex((int64_t)e.angle + RandomInt(2) + 719);
}

// ---- Records kept on the boss --------------------------------------------------------------

// Circles the boss at 64 px, turning the way it faces.
static void BossOrbitUpdate(EffectRecord& e)
{
    if (EndWithBoss(e)) return;
    const EnemyRecord& boss = Boss();
    if (e.life > 8) {
        int step = boss.facing == 0 ? 6 * QuarterStepsPerFrame() : -6 * QuarterStepsPerFrame();
        e.param = WrapIndex((int64_t)e.param + step + 720);
    }
    int a = WrapIndex(e.param);
    e.x = boss.E_X + 64.0f * CosTable[a];
    e.y = boss.E_Y + 64.0f * NegSinTable[a] - 12.0f;
}

// Kept alive for as long as the boss fights.
static void RaxAuraUpdate(EffectRecord& e)
{
    if (EndWithBoss(e)) return;
    if (e.life < 1000) e.life = 9000;
}

// Grows faster and faster while its life is long, then steadily.
static void RaxGrowthUpdate(EffectRecord& e)
{
    if (EndWithBoss(e)) return;
    if (e.life <= 276) e.speed += FrameShare(0.8f);
    else if (SlowFrame()) e.speed += (float)(e.life - 275) * 0.09f + 0.11f;
    else e.speed += (float)(e.life - 275) * 0.09f * 4.0f + 0.11f;
}

static void GolAnchorUpdate(EffectRecord& e)
{
    if (e.param >= 100) return;
    const EnemyRecord& boss = Boss();
    int offsetY = boss.typeId < EnemyTypeCount ? EnemyTypeTable[boss.typeId].hitOffsetY : 0;
    e.x = boss.E_X;
    e.y = boss.E_Y + (float)offsetY;
}

// Param 0 rises to the boss's head height and flickers still for its last 20 ticks; the others
// bob on a wave of their life. Both spin the way the boss faces.
static void GolOrbitUpdate(EffectRecord& e)
{
    if (EndWithBoss(e)) return;
    const EnemyRecord& boss = Boss();
    if (e.param == 0) {
        if (e.life < 21) {
            e.vy = 0.0f;
            e.angle = (uint16_t)WrapIndex((int64_t)(e.life % 2) * 10 + 355);
            return;
        }
        e.vy = ((boss.E_Y - 48.0f) - e.y) / 60.0f;
    } else {
        e.vy = 2.0f * CosTable[WrapIndex((int64_t)e.life * 360 / 95)];
    }
    int step = boss.facing == 0 ? 12 * QuarterStepsPerFrame() : -12 * QuarterStepsPerFrame();
    e.angle = (uint16_t)WrapIndex((int64_t)e.angle + step);
}

// ---- Life rules ------------------------------------------------------------------------------

static void MipAttackGlowUpdate(EffectRecord& e)
{
    if (BossOut() && e.life > 12) e.life = 12;
}

static void BepFieldUpdate(EffectRecord& e)
{
    if (EndWithBoss(e)) return;
    if (TickFrame() && e.life % 2 != 0) e.lifeTotal = (uint16_t)RandomInt(2);
    if (e.life < 500) e.life = 900;
}

// The screen keeps shaking while the quake lives.
static void KavQuakeUpdate()
{
    if (ScreenShakeCounter < 4) ScreenShakeCounter = 8;
}

// Fades out over 24 ticks once its shot or the boss is gone; angle 1 loops while they last.
static void KavShotHaloUpdate(EffectRecord& e)
{
    if (e.param < 0 || e.param >= ShotCapacity) return;
    if (e.life > 24 && (BossOut() || !ShotArray[e.param].active)) {
        e.angle = 0;
        e.life = 24;
    }
    if (e.angle == 1 && e.life < 32) e.life = 64;
}

// Lasts only while the whirlwind special state runs.
static void GimmickFieldUpdate(EffectRecord& e)
{
    bool whirlwind = SpecialState.active && SpecialState.type == SpecialKindGreenFuzzball;
    if (!whirlwind && e.life > 8) e.life = 8;
}

// Stands still in time while the boss is in hit-stop.
static void ZorShotMoteUpdate(EffectRecord& e)
{
    if (Boss().hitStop != 0 && TickFrame()) e.life++;
}

// ---- Chain types -----------------------------------------------------------------------------

// The head of a streak waits while its copy flies ahead; when the streak is over the copy stays
// behind as a still spark for 24 more ticks.
static void BurstStreakUpdate(EffectRecord& e)
{
    if (e.holdFrames != 0) {
        if (TickFrame()) e.holdFrames--;
        return;
    }
    if (e.param != 0) return;
    Damp(e, 0.96f);
    if (e.life <= 1 && e.chainLength == 0) {
        e.vx = e.vy = 0.0f;
        e.param = 1;
        e.life = 24;
        e.angle = (uint16_t)RandomInt(719);
        e.lifeTotal = (uint16_t)RandomInt(719);
        e.chainHidden = 0;
    }
}

// A line of nine points: on its first update the record takes eight copies, frozen in place, and
// lays them out from itself. False when the copies did not fit and the record ended.
static bool StartLineOfNine(int index)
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

static void LayOutLine(int head, LinePlacer place)
{
    int param = Effects[head].param;
    int c = head;
    for (int step = 0; step < 9; step++) {
        int n = NextLink(Effects[c]);
        if (n < 0) return;
        place(Effects[n], Effects[c], param);
        c = n;
    }
}

// Each point turns at random within the arc (param mod 1000) and lies 1 to 1.8 times the radius
// (param / 1000) from the last: a jagged line.
static void PlaceJaggedPoint(EffectRecord& next, const EffectRecord& prev, int param)
{
    int radius = param / 1000;
    int arc = param % 1000;
    next.angle = (uint16_t)WrapIndex((int64_t)RandomInt(arc) + prev.angle - arc / 2 + 720);
    next.x = prev.x + ((float)RandomInt(8) * 0.1f + 1.0f) * (float)radius * CosTable[next.angle];
    next.y = prev.y + ((float)RandomInt(8) * 0.1f + 1.0f) * (float)radius * NegSinTable[next.angle];
}

static void PlaceStraightPoint(EffectRecord& next, const EffectRecord& prev, int param)
{
    int radius = param / 1000;
    next.angle = (uint16_t)WrapIndex(prev.angle);
    next.x = prev.x + (float)radius * CosTable[next.angle];
    next.y = prev.y + (float)radius * NegSinTable[next.angle];
}

// Every point of the line jitters by up to 3 px on odd lives.
static void SpreadBurstUpdate(int index)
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

// In its last 17 ticks every point of the straight line scatters on odd lives.
static void RingSpreadUpdate(int index)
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

// Ribbons behind a shot: param is the shot's record. The last copy leads on the shot; the others
// trail it, spaced by the row's distance or placed by the chain step.
struct ShotTrackerRow {
    uint16_t type;
    uint8_t playerObject;   // follows a player attack object instead of an enemy shot
    uint8_t shooterType;    // EnemyTypeId of the shot's shooter
    uint8_t kinds[2];       // shot kinds it follows
    int16_t spacingMax;     // 0: the chain step places the trailing records
    int16_t spacingLife;    // the spacing grows from 0 as the life falls below this
    int16_t slowSpacing;    // the spacing's factor in slow motion
    int16_t wobble;         // wobble frequency, 0 for none
    int16_t loopLife;       // a life of 16 starts again here, 0 for no loop
};

static const ShotTrackerRow ShotTrackerTable[] = {
    // Boss 32's shots of kinds 7 and 21: up to 6 px apart, wobbling (faster in its last phase).
    {EffectGolShotTracker, 0, EnemyTypeBossGol, {7, 21}, 6, 960, 1, 48, 0},
    // Boss 34's shots of kind 12: up to 3 px apart, wobbling fast, for as long as the shot lives.
    {EffectKavShotTracker, 0, EnemyTypeBossKav, {12, 12}, 3, 960, 4, 96, 496},
    // Boss 35's shots of kind 13: up to 2 px apart, straight.
    {EffectZorShotTracker, 0, EnemyTypeBossZor, {13, 13}, 2, 360, 4, 0, 328},
    // The player's attack objects of kind 64: the chain step lays the ribbon.
    {EffectAttackTracker, 1, 0, {64, 64}, 0, 0, 1, 0, 328},
};

static const ShotTrackerRow& ShotTrackerRowOf(uint16_t type)
{
    for (const ShotTrackerRow& row : ShotTrackerTable)
        if (row.type == type) return row;
    return ShotTrackerTable[0];
}

static bool TrackedShotMatches(const ShotTrackerRow& row, const ShotRecord& shot)
{
    if (!shot.active || (shot.kind != row.kinds[0] && shot.kind != row.kinds[1])) return false;
    return row.playerObject ? shot.owner == ShotOwnerPlayer : shot.shooterType == row.shooterType;
}

static int TrackerWobble(const ShotTrackerRow& row)
{
    bool lastGolPhase = Boss().phaseGroup == 1 && GaugeSlots[GaugeSlotBossPhase].row == 5;
    return row.type == EffectGolShotTracker && lastGolPhase ? 64 : row.wobble;
}

static void LeadOnShot(EffectRecord& e, const ShotTrackerRow& row, const ShotRecord& shot)
{
    e.x = shot.x;
    e.y = shot.y;
    int wobble = TrackerWobble(row);
    if (wobble == 0) {
        e.angle = shot.angle;
        return;
    }
    float t = SlowFrame() ? (float)e.life - 0.25f * (float)SlowMotionPhase : (float)e.life;
    float swing = -48.0f * CosTable[WrapIndex((int64_t)((float)wobble * t))];
    e.angle = (uint16_t)WrapIndex((int64_t)shot.angle - (int)swing + 720);
}

// Ends the record and the trailing records after it, up to the leader, which ends itself.
static void EndTrail(int index)
{
    int r = index;
    for (int step = 0; step < 64; step++) {
        Effects[r].life = 1;
        int n = NextLink(Effects[r]);
        if (n < 0 || Effects[n].chainLength == 0) return;
        r = n;
    }
}

static void ShotTrackerUpdate(int index)
{
    EffectRecord& e = Effects[index];
    if (e.param < 0 || e.param >= ShotCapacity) return;
    const ShotTrackerRow& row = ShotTrackerRowOf(e.type);
    const ShotRecord& shot = ShotArray[e.param];
    bool matches = TrackedShotMatches(row, shot);
    if (e.chainLength == 0) {
        if (e.life > 8) LeadOnShot(e, row, shot);
        if (!matches) e.life = 1;
    } else {
        e.vx = e.vy = 0.0f;
        int n = NextLink(e);
        if (e.life != 1 && row.spacingMax != 0 && n >= 0) {
            int64_t spacing = ((int64_t)row.spacingLife - e.life) * row.spacingMax / 32;
            if (spacing > row.spacingMax) spacing = row.spacingMax;
            if (SlowFrame()) spacing *= row.slowSpacing;
            int a = WrapIndex(e.angle);
            e.x = Effects[n].x - (float)spacing * CosTable[a];
            e.y = Effects[n].y - (float)spacing * NegSinTable[a];
        }
        if (!matches) EndTrail(index);
    }
    // A looping ribbon lasts as long as its shot.
    if (row.loopLife != 0 && TickFrame() && e.life == 16) e.life = row.loopLife;
}

void RunEffectTypeRule(int index)
{
    EffectRecord& e = Effects[index];
    switch (e.type) {
    case EffectBurstStreak: BurstStreakUpdate(e); break;
    case EffectShard: ShardUpdate(e); break;
    case EffectFlyingSpark: Damp(e, 0.97f); break;
    case EffectDefeatDebris: DefeatDebrisUpdate(e); break;
    case EffectDefeatRing: DefeatRingUpdate(e); break;
    case EffectArcChip:
    case EffectAttackArcChip:
    case EffectShotArcChip: ArcChipUpdate(e, 32); break;
    case EffectArcChipLarge: ArcChipUpdate(e, 48); break;
    // The special state's flash counts every update, hit-stop and slowed frames included.
    case EffectSpecialStateFlash: e.param++; break;
    case EffectMipAttackGlow: MipAttackGlowUpdate(e); break;
    case EffectShotFlare: ShotFlareUpdate(e); break;
    case EffectAttackSpin: AttackSpinUpdate(e); break;
    case EffectKnockdownSpin: KnockdownSpinUpdate(e); break;
    case EffectBossOrbit: BossOrbitUpdate(e); break;
    case EffectEnemyMark:
    case EffectFallingSpark:
    case EffectFallingSparkLong: e.vy += FrameShare(0.04f); break;
    case EffectRaxAura: RaxAuraUpdate(e); break;
    case EffectRaxGrowth: RaxGrowthUpdate(e); break;
    case EffectSpecialWisp: SpecialWispUpdate(e); break;
    case EffectRaxHalo:
        e.y = Boss().E_Y - 8.0f;
        RaxAuraUpdate(e);
        break;
    case EffectRisingMote: e.vy -= FrameShare(0.04f); break;
    case EffectRisingSpray: RisingSprayUpdate(e); break;
    case EffectMipFallingMote: e.vy += FrameShare(0.08f); break;
    case EffectAttackRing: AttackRingUpdate(e); break;
    case EffectSpreadBurst:
    case EffectSpreadBurstFlash:
    case EffectSpreadBurstAttack:
    case EffectZorSpreadBurst: SpreadBurstUpdate(index); break;
    case EffectGolShotTracker:
    case EffectKavShotTracker:
    case EffectZorShotTracker:
    case EffectAttackTracker: ShotTrackerUpdate(index); break;
    case EffectGolAnchor: GolAnchorUpdate(e); break;
    case EffectGolLongGlow: EndWithBoss(e); break;
    case EffectRingSpread:
    case EffectRingSpreadWide: RingSpreadUpdate(index); break;
    case EffectBepField: BepFieldUpdate(e); break;
    case EffectJitterMote: JitterMoteUpdate(e); break;
    case EffectGolOrbit: GolOrbitUpdate(e); break;
    case EffectKavQuake: KavQuakeUpdate(); break;
    case EffectKavShotHalo: KavShotHaloUpdate(e); break;
    case EffectGimmickField: GimmickFieldUpdate(e); break;
    case EffectZorShotMote: ZorShotMoteUpdate(e); break;
    // The controllers: timed programs of the bosses, actors, player and story.
    default:
        if (!RunBossControllerRule(index)) RunActorControllerRule(index);
        break;
    }
}
