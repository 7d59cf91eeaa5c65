// What the fairies share: the pose and look-back rows, the tables' builders, the fairy Act with
// its hover, walk, air drift and look-back, and the pose of every fairy.
#include <cmath>
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

constexpr int PoseCellHeight = 96;
constexpr int PosePivotY = 64;
constexpr int SpawnSteps = 24;
constexpr int ChoiceFirstStep = 24;        // the hover's random turn and the walk's early return
constexpr int AttackFirstStep = 2;
constexpr int HeightBand = 32;
constexpr float BandSpeed = 0.2f;
constexpr int BottomMargin = 160;
constexpr float ClimbSpeed = 0.6f;
constexpr float WalkSpeed = 0.4f;
constexpr int WalkFirstEnd = 100;          // a walk lasts at least 100 ticks, up to 220
constexpr int BlockedAfter = 8;
constexpr int LookBackSteps = 120;
constexpr float AirSettle = 0.2f;
constexpr int AirFirstEnd = 64;            // back to the hover after 33..64 ticks in the air
constexpr int16_t Guarding = -2;
constexpr int WindUpEffect = 116;

// Attack 1, the look-back: one long frame of watching; it never fires.
const FairyAttackRow FairyLookBackRow = {
    5, 3, 2, 96, 48, 72, 16, 12, 72, 30, 2, 0, 0, 0, 0.0f, {122, 6, 6, 6, 6}, NoShotFrame, 0, 0, 8, -4, 24, 24};

void DefineFairyActions(int32_t slot, const FairyPoseRow* poses, const FairyAttackRow* const* attacks, int attackCount)
{
    if (slot < 0 || slot >= TypeSlotCount) return;
    for (int a = 0; a < EnemyActionCount; a++) ActionTable[slot][a] = {};
    for (int a = 0; a < 6; a++) {
        ActionRow& row = ActionTable[slot][a];
        row.imageCount = poses[a].images;
        row.columns = poses[a].columns;
        row.rows = poses[a].rows;
        row.hitStun = 24;
        row.hitStopTime = 2;
        row.damage = 4;
        row.reactParam = 3;
        row.spareWord = 1;
    }
    for (int k = 0; k < attackCount && 6 + k < EnemyActionCount; k++) {
        const FairyAttackRow& attack = *attacks[k];
        ActionRow& row = ActionTable[slot][6 + k];
        row.imageCount = attack.images;
        row.columns = attack.columns;
        row.rows = attack.rows;
        SetActionHit(row, {attack.damage, attack.hitStun, attack.hitStopTime, attack.hitGain, attack.reactParam,
                           attack.hitReaction});
        row.spareWord = 1;
        row.shotMoves = attack.shotMoves;
        row.shotHitsTerrain = attack.shotHitsTerrain;
        row.shotSpeed = attack.shotSpeed;
    }
}

void DefineFairyFrames(int32_t slot, const FairyPoseRow* poses, const FairyAttackRow* const* attacks, int attackCount)
{
    if (slot < 0 || slot >= TypeSlotCount) return;
    for (int a = 0; a < EnemyActionCount; a++)
        for (int f = 0; f < ActionFrameCount; f++) FrameTable[slot][a][f] = {};
    for (int a = 0; a < 6; a++) {
        for (int f = 0; f < poses[a].images; f++) {
            FrameRow& row = FrameTable[slot][a][f];
            row.duration = 1;
            row.cellWidth = poses[a].cellWidth;
            row.cellHeight = PoseCellHeight;
            row.pivotX = poses[a].pivotX;
            row.pivotY = PosePivotY;
            row.shotOffsetX = 32;
            row.shotOffsetY = 32;
            row.shotWidth = row.shotHeight = 32;
        }
    }
    for (int k = 0; k < attackCount && 6 + k < EnemyActionCount; k++) {
        const FairyAttackRow& attack = *attacks[k];
        for (int f = 0; f < attack.images && f < 8; f++) {
            FrameRow& row = FrameTable[slot][6 + k][f];
            row.duration = attack.durations[f];
            row.cellWidth = attack.cellWidth;
            row.cellHeight = PoseCellHeight;
            row.pivotX = attack.pivotX;
            row.pivotY = attack.pivotY;
            row.shotOffsetX = attack.shotOffsetX;
            row.shotOffsetY = attack.shotOffsetY;
            row.shotWidth = attack.shotWidth;
            row.shotHeight = attack.shotHeight;
            if (f == attack.shotFrame) {
                row.shotFlag = 1;
                row.shotStep = attack.shotStep;
                row.shotLife = attack.shotLife;
            }
        }
    }
}

// The player is in front of a fairy facing right from its own x on, of one facing left strictly
// left of it; behind is strict both ways, so at equal x a left-facing fairy sees neither.
bool FairyPlayerInFront(const EnemyRecord& e)
{
    float dx = Player.x - e.E_X;
    return e.facing == 0 ? dx >= 0 : dx < 0;
}

bool FairyPlayerBehind(const EnemyRecord& e)
{
    float dx = e.E_X - Player.x;
    return e.facing == 0 ? dx > 0 : dx < 0;
}

const PlacementEntry* FairyPost(const EnemyRecord& e)
{
    if (AreaNumber < 0 || AreaNumber >= AreaCapacity) return nullptr;
    if (e.placementIndex >= PlacementCapacity || e.placementIndex >= EnemyPlacementCount[AreaNumber]) return nullptr;
    return &EnemyPlacementTable[AreaNumber][e.placementIndex];
}

void MoveFairy(EnemyRecord& e, bool halvedWhenSlowed)
{
    float m = halvedWhenSlowed ? EnemyMotionSteps() : IsSlowed() ? 1.0f : 4.0f;
    e.E_X += e.E_DX * m;
    e.E_Y += e.E_DY * m;
}

float FairyForward(const EnemyRecord& e)
{
    return e.facing == 0 ? 1.0f : -1.0f;
}

void StartFairyWalk(EnemyRecord& e)
{
    e.state = EnemyStateMove;
    e.E_TIME = 0;
    e.E_DX = WalkSpeed * FairyForward(e);
    e.E_DY = 0;
}

void FairyTurnToPlayer(EnemyRecord& e)
{
    e.facing = Player.x - e.E_X > 0 ? 0 : 1;
}

void FairyBackToHover(EnemyRecord& e)
{
    e.state = EnemyStateGround;
    e.E_DX = e.E_DY = 0;
    e.E_TIME = 0;
}

void CollideFairyWithTerrain(EnemyRecord& e)
{
    if (e.noTerrainTimer == 0) CollideEnemyWithTerrain(e);
}

static float Distance(float a, float b)
{
    return std::fabs(a - b);
}

void BobFairy(EnemyRecord& e)
{
    if (std::fabs(e.E_DY) <= 0.05f) e.E_DY = 0.05f * NegSinTable[WrapHalfDegree(e.E_TIME * 12)];
}

void SpawnFairyWindUp(const EnemyRecord& e)
{
    SpawnBackEffect(0, e.E_X, e.E_Y, WindUpEffect, 16, e.index, 12);
}

// The hover's random turn on a tick; the look-back whenever the player is behind.
static void ChooseFromHover(EnemyRecord& e, const FairyActRule& rule)
{
    if (FairyPlayerBehind(e)) {
        StartEnemyAttack(e, 1);
        return;
    }
    switch (rule.choice) {
    case FairyChoiceWalk: StartFairyWalk(e); break;
    case FairyChoiceBomb: StartEnemyAttack(e, 2); break;
    case FairyChoiceByLife:
        if (e.E_LIFE > e.lifeMax / 2) StartEnemyAttack(e, 0);
        else if (Distance(Player.x, e.E_X) < 800) StartEnemyAttack(e, 2);
        else StartEnemyAttack(e, 1);
        break;
    }
}

static void Hover(EnemyRecord& e, const FairyActRule& rule)
{
    e.E_DX = 0;
    BobFairy(e);
    e.action = 0;
    MoveFairy(e, true);
    // Starting the attack zeroes E_TIME, so the random turn below stays out of this frame.
    if (e.E_TIME >= AttackFirstStep && e.E_TIME <= rule.attackWindow && FairyPlayerInFront(e) &&
        Distance(Player.y, e.E_Y) < (float)rule.boxY && Distance(Player.x, e.E_X) < (float)rule.boxX)
        StartEnemyAttack(e, rule.boxAttack);
    if (IsTick() && e.E_TIME >= ChoiceFirstStep && RandomInt(rule.turnChance) == 1) ChooseFromHover(e, rule);
    CollideFairyWithTerrain(e);
}

// Inside its height band a walking fairy keeps its vertical speed, so it swings through the band
// and turns back 32 px past its post's height.
static bool KeepHeightBand(EnemyRecord& e, const PlacementEntry* post)
{
    if (!post) return false;
    float d = e.E_Y - (float)post->Y;
    if (std::fabs(d) <= HeightBand) return false;
    e.E_DY = d > 0 ? -BandSpeed : BandSpeed;
    return true;
}

static void ClimbOrDrift(EnemyRecord& e, const PlacementEntry* post)
{
    if (post && e.E_Y > (float)(MapHeight - BottomMargin)) {
        float postY = (float)post->Y;
        e.E_DY = e.E_Y > postY ? -ClimbSpeed : e.E_Y < postY ? ClimbSpeed : 0.0f;
    } else {
        e.E_DY = Damped(e.E_DY, 0.98f);
    }
}

static void Walk(EnemyRecord& e, const FairyActRule& rule)
{
    const PlacementEntry* post = FairyPost(e);
    if (!KeepHeightBand(e, post) && rule.nearBottomClimb) ClimbOrDrift(e, post);
    MoveFairy(e, true);
    e.action = 1;
    if (e.E_TIME > ChoiceFirstStep && RandomInt(8) == 1 && FairyPlayerInFront(e) &&
        Distance(Player.y, e.E_Y) < (float)rule.walkBackY) {
        FairyBackToHover(e);
        return;
    }
    // The walk's length is drawn afresh on every frame, slowed frames included.
    if (e.E_TIME >= RandomInt(120) + WalkFirstEnd) {
        FairyBackToHover(e);
        if (!post && Player.x != e.E_X) FairyTurnToPlayer(e);
        return;
    }
    CollideFairyWithTerrain(e);
    if (post) {
        float p = e.E_X - (float)post->X;
        if ((p > rule.patrolRange && e.facing == 0) || (p < -rule.patrolRange && e.facing == 1)) {
            e.facing ^= 1;
            e.E_DX = -e.E_DX;
        }
    }
    // Standing where it stood at the frame's start, the terrain held it.
    if (e.E_X == e.trailX[0] && e.E_TIME > BlockedAfter) {
        e.facing ^= 1;
        FairyBackToHover(e);
    }
}

static void SettleFromAir(EnemyRecord& e)
{
    CollideFairyWithTerrain(e);
    if (e.E_TIME >= AirFirstEnd - RandomInt(32)) {
        e.state = EnemyStateGround;
        e.E_TIME = 0;
    }
}

void FairyAirDrift(EnemyRecord& e, bool halvedWhenSlowed)
{
    e.action = 2;
    e.E_DX = Damped(e.E_DX, 0.98f);
    e.E_DY = Damped(e.E_DY, 0.98f);
    if (std::fabs(e.E_DY) < AirSettle) e.E_DY = 0;
    MoveFairy(e, halvedWhenSlowed);
    SettleFromAir(e);
}

// The white fairy keeps its speed in the air: a knocked-back one slides twice as far until it hovers.
static void AirSlide(EnemyRecord& e)
{
    e.action = 2;
    MoveFairy(e, true);
    if (std::fabs(e.E_DY) < AirSettle) e.E_DY = 0;
    MoveFairy(e, false);
    SettleFromAir(e);
}

void FairySpawnWait(EnemyRecord& e)
{
    if (e.E_TIME < SpawnSteps) return;
    e.action = 0;
    e.state = EnemyStateGround;
    e.E_TIME = 0;
}

void RunFairyAct(EnemyRecord& e, const FairyActRule& rule)
{
    // A fairy flies: it never follows a ground line.
    e.airborne = 1;
    e.skipGroundOnce = 1;
    if (rule.guards) e.guardFlash = Guarding;
    switch (e.state) {
    case EnemyStateSpawned: FairySpawnWait(e); break;
    case EnemyStateGround: Hover(e, rule); break;
    case EnemyStateMove: Walk(e, rule); break;
    case EnemyStateAir:
        if (rule.airSlides) AirSlide(e);
        else FairyAirDrift(e, true);
        break;
    default: break;
    }
}

void RunFairyLookBack(EnemyRecord& e, uint8_t attackOnSight)
{
    if (e.frame == 0 && e.E_TIME >= LookBackSteps) StartFairyWalk(e);
    if (FairyPlayerInFront(e)) StartEnemyAttack(e, attackOnSight);
    e.E_DX = Damped(e.E_DX, 0.98f);
    e.E_DY = Damped(e.E_DY, 0.98f);
}

// The look-back turns the head over cells 0, 1, 2, holds 3, 4, and turns back 3, 2, 1, 0.
static int LookBackCell(int32_t t)
{
    if (t < 30) return t / 5 < 2 ? t / 5 : 2;
    if (t < 90) return (t - 30) / 5 + 3 < 4 ? (t - 30) / 5 + 3 : 4;
    if (t < 110) return 3 - (t - 90) / 5 > 2 ? 3 - (t - 90) / 5 : 2;
    return 1 - (t - 110) / 5 > 0 ? 1 - (t - 110) / 5 : 0;
}

static int Clamp(int v, int low, int high)
{
    return v < low ? low : v > high ? high : v;
}

// The defeat row's 28 cells: lying (13..17), launched (18..22), the spin (0..12), then getting up.
static int DefeatCell(const EnemyRecord& e)
{
    int32_t t = e.E_TIME;
    int cell;
    if (!e.airborne) {
        cell = t < 500 ? 13 : Clamp((t - 500) / 6 + 13, 13, 17);
    } else if (e.knockbackKind == 4 || e.knockbackKind == 14) {
        cell = Clamp(t / 5 + 13, 18, 22);
    } else if (e.knockbackKind == 7) {
        int u = t / 2 - 8;
        if (u < -4) u += 8;
        if (u < 0) u += 4;
        cell = u < 12 ? u : 12;
    } else {
        cell = t / 5 + 18 < 22 ? t / 5 + 18 : 22;
    }
    if (t > 541) cell = (t - 542) / 3 + 23;
    return cell;
}

uint8_t FairyPose(const EnemyRecord& e, int cycles, bool attack2ShowsFrame)
{
    switch (e.state) {
    case EnemyStateSpawned:
    case EnemyStateGround:
    case EnemyStateAir: return (uint8_t)((e.E_TIME / 6) % cycles);
    case EnemyStateMove: return (uint8_t)((e.E_TIME / 5) % 4);
    case EnemyStateAttack:
        if (e.attackNumber == 0 || (attack2ShowsFrame && e.attackNumber == 2)) return e.frame;
        if (e.attackNumber == 1) return (uint8_t)LookBackCell(e.E_TIME);
        return 0;
    case EnemyStateKnockback: return (uint8_t)(3 * e.param + (e.E_TIME / 3 < 2 ? e.E_TIME / 3 : 2));
    case EnemyStateDefeat: return (uint8_t)DefeatCell(e);
    default: return 0;
    }
}
