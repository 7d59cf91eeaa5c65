// What the white ghost, the red ghost and the earth spirit share: their tables, the floating Act
// with its wake and rest, the cloud of particles they are seen as, and the look of their shots.
// None of them ever attacks: the firing schedules call the shot spawn themselves, under action 6.
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "enemies/enemy_types.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/layer_drawing.h"

constexpr int ShotAction = 6;              // actions 6 and 7 are the shots
constexpr int ShotActionCount = 2;
constexpr int ShotCells = 10;
constexpr int ShotFrameRows = 11;
constexpr int ShotCell = 80;
constexpr int SpawnTicks = 42;
constexpr int GroundStartTime = 24;
constexpr int16_t GuardingFlash = -2;      // a spirit takes every hit as a guarding enemy
constexpr float DriftDamping = 0.95f;      // the drift a knock-back leaves dies away
constexpr float BobSpeed = 0.07f;          // one bob every 90 ticks
constexpr int BobStep = 8;
constexpr int BobPhase = 540;
constexpr float RiseSpeed = -0.25f;        // 1 px a frame
constexpr int RisingSubPattern = 2;
constexpr int ClockRound = 720;
constexpr float LeaveAboveY = -96;
constexpr int WindUpLife = 16;
constexpr int ParticleLife = 24;
constexpr float ParticleSpeed = 0.1f;
constexpr int ParticleSpread = 16;
constexpr int TrailCopies = 4;

void DefineGhostActions(int32_t slot, const GhostShotRow rows[ShotActionCount])
{
    if (slot < 0 || slot >= TypeSlotCount) return;
    for (int a = 0; a < EnemyActionCount; a++) ActionTable[slot][a] = {};
    DefineFuzzballPoseActions(slot);
    for (int k = 0; k < ShotActionCount; k++) {
        const GhostShotRow& shot = rows[k];
        ActionRow& row = ActionTable[slot][ShotAction + k];
        row.imageCount = row.columns = ShotCells;
        row.rows = 1;
        SetActionHit(row, {shot.damage, shot.hitStun, shot.hitStopTime, shot.hitGain, shot.reactParam, 0});
        row.spareWord = 1;
        row.shotMoves = 1;
        row.shotHitsTerrain = shot.hitsTerrain;
        row.shotSpeed = shot.speed;
    }
}

// The shot rows have no shot offset, so a shot starts at the spirit's centre on any frame.
void DefineGhostFrames(int32_t slot, const GhostShotRow rows[ShotActionCount])
{
    if (slot < 0 || slot >= TypeSlotCount) return;
    for (int a = 0; a < EnemyActionCount; a++)
        for (int f = 0; f < ActionFrameCount; f++) FrameTable[slot][a][f] = {};
    DefineFuzzballPoseFrames(slot);
    for (int k = 0; k < ShotActionCount; k++) {
        for (int f = 0; f < ShotFrameRows; f++) {
            FrameRow& row = FrameTable[slot][ShotAction + k][f];
            row.cellWidth = row.cellHeight = ShotCell;
            row.pivotX = row.pivotY = ShotCell / 2;
            row.shotWidth = row.shotHeight = rows[k].box;
        }
    }
}

void SpawnGhostWindUp(const EnemyRecord& e)
{
    SpawnBackEffect(0, e.E_X, e.E_Y, EffectEnemyAttackSign, WindUpLife, e.index, 0);
}

void FireGhostVolley(EnemyRecord& e, int first, int count)
{
    e.action = ShotAction;
    for (int p = first; p < first + count; p++) SpawnEnemyShot(e, p, 0);
}

// The wake flag (param) with its hysteresis: the spirit wakes inside the wake box and rests only
// once the player is beyond the rest distances both ways. True on the frame the flag changes.
static bool TurnWakeFlag(EnemyRecord& e, const GhostRule& rule)
{
    float dx = Player.x - e.E_X, dy = Player.y - e.E_Y;
    dx = dx < 0 ? -dx : dx;
    dy = dy < 0 ? -dy : dy;
    if (e.param == 0) {
        if (!(dx < (float)rule.wakeWidth && dy < (float)rule.wakeHeight)) return false;
        e.param = 1;
        return true;
    }
    if (!(dx > (float)rule.restWidth && dy > (float)rule.restHeight)) return false;
    e.param = 0;
    return true;
}

static void Float(EnemyRecord& e, const GhostRule& rule)
{
    e.E_DX = Damped(e.E_DX, DriftDamping);
    if (rule.canRise && e.subPattern >= RisingSubPattern)
        e.E_DY = RiseSpeed;
    else
        e.E_DY = BobSpeed * NegSinTable[WrapHalfDegree((int)(((int64_t)BobStep * e.E_TIME + BobPhase) % HalfDegreeTurn))];
    // Nothing fires on the frame the spirit wakes or goes to rest.
    if (!TurnWakeFlag(e, rule) && e.param != 0 && IsTick()) rule.fire(e);
    e.action = 0;
    if (!rule.canRise) return;
    if (IsTick() && e.E_TIME == ClockRound) e.E_TIME = 0;
    // A rising spirit leaves the stage above the top of the map.
    if (e.E_Y < LeaveAboveY) e.state = EnemyStateFree;
}

// The effect is placed at the start whatever the second draw gives; the draw only moves the
// random sequence on.
static void SpawnParticle(const EnemyRecord& e, int type, int skippedDraw)
{
    int param = RandomInt(255);
    RandomInt(skippedDraw);
    int angle = RandomInt(HalfDegreeTurn - 1);
    float y = e.E_Y - ParticleSpread / 2 + (float)RandomInt(ParticleSpread);
    float x = e.E_X - ParticleSpread / 2 + (float)RandomInt(ParticleSpread);
    SpawnMovingBackEffect(angle, x, y, ParticleSpeed, type, ParticleLife, 1, param, 0);
}

void RunGhostAct(EnemyRecord& e, const GhostRule& rule)
{
    e.guardFlash = GuardingFlash;
    e.airborne = 1;
    switch (e.state) {
    case EnemyStateSpawned:
        if (IsTick() && e.E_TIME >= SpawnTicks) {
            e.state = EnemyStateGround;
            e.E_TIME = GroundStartTime;
            // The placement's trait chooses the variant; param becomes the wake flag.
            e.subPattern = e.param;
            e.param = 0;
            e.action = 0;
        }
        break;
    case EnemyStateGround:
    case EnemyStateMove:
    case EnemyStateAir: Float(e, rule); break;
    default: break;
    }
    // The spirits keep their full speed while a special state slows the other enemies.
    float m = IsSlowed() ? 1.0f : 4.0f;
    e.E_X += e.E_DX * m;
    e.E_Y += e.E_DY * m;
    if (!IsTick()) return;
    if (e.E_TIME % 4 == 1) SpawnParticle(e, rule.particleFirst, 6);
    if (e.E_TIME % 2 == 1) SpawnParticle(e, rule.particleSecond, 12);
}

void DrawGhostShotTrail(const ShotRecord& shot, int cell, double scale)
{
    int image = SheetImage(Sheet_e_ef_36, cell);
    for (int i = 0; i < TrailCopies && shot.age >= i + 1; i++) {
        ShotScreenPoint at = ShotScreenPosition(shot.xHistory[4 * i], shot.yHistory[4 * i]);
        SetBlendMode(BlendAlpha, 64 - 16 * i);
        DrawImageRotated(at.x, at.y, scale, ShotSpinRadians(shot.angleHistory[4 * i]), image, 1, 0);
    }
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y);
    double turn = ShotSpinRadians(shot.angle);
    SetBlendMode(BlendAlpha, 224);
    DrawImageRotated(at.x, at.y, scale, turn, image, 1, 0);
    SetBlendMode(BlendAdd, 128);
    DrawImageRotated(at.x, at.y, scale, turn, image, 1, 0);
}
