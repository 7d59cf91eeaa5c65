// One frame of an enemy shot: its motion, its terrain contact, the hit test against the player
// with the dash graze, and its aging. The damage and the reactions of a hit are in
// enemy_shot_hits.cpp.
#include "bosses/bosses.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_type_table.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"

// UpdateEnemyShots advances one shot by one frame. A moving shot runs its type's move hook, and an
// attached shot is placed on its shooter's current frame. If the kind's action row allows it, the
// shot is then pushed out of terrain, its type reacts to any contact, the player is tested for a
// hit or a graze, and the shot ages. The velocity from before the terrain pass goes to the type's
// reaction for comparison. Every table look-up goes through EnemyShotActionRow and
// EnemyShotFrameRow, which return null for out-of-range fields.
constexpr int TerrainBox = 28;
constexpr int BoulderTerrainBox = 96;
constexpr int GrazeReach = 64;           // beyond the shot's half width
constexpr int GrazeMarkTime = 300;
constexpr int GrazeMarkShow = 53;
constexpr uint16_t GrazeEscape = 64;
constexpr uint16_t GrazeEscapeLong = 128;
constexpr int GrazeSlowMotion = 24;
constexpr int PlayerHalfWidth = 14;

void FlyEnemyShotStraight(ShotRecord& shot)
{
    // A normal frame moves four velocity steps and a slowed frame one, so vx 2 moves 8 pixels
    // normally and 2 in slow motion.
    float steps = IsSlowed() ? 1.0f : 4.0f;
    shot.x += steps * shot.vx;
    shot.y += steps * shot.vy;
}

const ActionRow* EnemyShotActionRow(const ShotRecord& shot)
{
    // Type 0, a type past the final boss, or a kind past the action count names no row. The slot
    // that TypeSlotMap gives is range-checked as well.
    if (shot.shooterType < 1 || shot.shooterType > EnemyTypeBossFinal || shot.kind >= EnemyActionCount)
        return nullptr;
    int slot = TypeSlotMap[shot.shooterType];
    if (slot < 0 || slot >= TypeSlotCount) return nullptr;
    return &ActionTable[slot][shot.kind];
}

const FrameRow* EnemyShotFrameRow(const ShotRecord& shot, int frame)
{
    if (!EnemyShotActionRow(shot) || frame < 0 || frame >= ActionFrameCount) return nullptr;
    // This reuses the action row's checks of type and kind before indexing; only the frame is
    // checked here.
    return &FrameTable[TypeSlotMap[shot.shooterType]][shot.kind][frame];
}

EnemyRecord* EnemyShotShooter(const ShotRecord& shot)
{
    // Any index at or past EnemyRecordCount gives null.
    return shot.shooterIndex < EnemyRecordCount ? &EnemyRecords[shot.shooterIndex] : nullptr;
}

bool ShooterOutOfPlay(const ShotRecord& shot)
{
    const EnemyRecord* shooter = EnemyShotShooter(shot);
    // A shot with no shooter record is never out of play.
    return shooter && shooter->state >= EnemyStateKnockback;
}

// An attached shot rides on its shooter's current frame and ends with the attack.
static void RideOnShooter(ShotRecord& shot)
{
    EnemyRecord* shooter = EnemyShotShooter(shot);
    const FrameRow* row = shooter ? EnemyShotFrameRow(shot, shooter->frame) : nullptr;
    // With no shooter or no frame row, the attached shot ends at once.
    if (!row) {
        shot.active = 0;
        return;
    }
    // Facing 0 adds the frame's offset and facing 1 mirrors it, so offset 20 with facing 1 gives x
    // = E_X - 20.
    shot.x = shooter->E_X + (float)(1 - 2 * shot.facing) * (float)row->shotOffsetX;
    shot.y = shooter->E_Y + (float)row->shotOffsetY;
    // The shot takes this frame's position but ends once its shooter leaves the attack state.
    if (shooter->state != EnemyStateAttack) shot.active = 0;
}

static int ProbeShot(const ShotRecord& shot, int box, int below, int previousRise)
{
    Vector3 push;
    // This tests the current whole-pixel position, lowered by below, against the previous
    // position, raised by previousRise. The push vector is dropped and only the hit code is
    // returned.
    return TestTerrainLines((float)WholePixels(shot.x), (float)(WholePixels(shot.y) + below), shot.xHistory[0],
                            (float)(shot.yHistory[0] - previousRise), box, box, NoLine, 0, &push);
}

bool IsBoulderShot(const ShotRecord& shot)
{
    const auto boulder = EnemyModule(shot.shooterType).shotIsBoulder;
    return boulder && boulder(shot);
}

// Returns the velocity before the collision, which the terrain reactions compare with.
static void CollideShotWithTerrain(ShotRecord& shot, float* vxBefore, float* vyBefore)
{
    int box = TerrainBox;
    if (IsBoulderShot(shot)) {
        box = BoulderTerrainBox;
        // A boulder falling in the air has its param cleared.
        if (shot.falling && !shot.onGround) shot.param = 0;
    }
    *vxBefore = shot.vx;
    *vyBefore = shot.vy;
    if (shot.onGround == 1) {
        // A positive result keeps the shot on its line and stops its vertical motion.
        if (FollowGroundLine(shot.x, &shot.y, box, box, &shot.groundLine) > 0) {
            shot.vy = 0;
            shot.falling = 0;
        } else {
            shot.onGround = 0;
        }
    }
    int wall;
    int hit = ResolveTerrainCollision(&shot.x, &shot.y, shot.xHistory[0], shot.yHistory[0], box, box,
                                      IsBoulderShot(shot) ? 1 : 0, shot.falling, &shot.onGround, &shot.groundLine,
                                      &wall, 1);
    bool landed = false;
    // Any contact marks the shot ActiveTouchedTerrain, so UpdateEnemyShots hands it to the type's
    // reaction.
    if (hit > 0) shot.active = ActiveTouchedTerrain;
    if (hit >= TerrainHitFloor && hit <= TerrainHitPlatform) {
        shot.falling = 0;
        shot.vy = 0;
        landed = true;
    } else if (hit == TerrainHitWallMovingRight || hit == TerrainHitWallMovingLeft) {
        shot.vx = -shot.vx;
    }
    // A shot still on the ground leaves it when a probe 2 pixels lower finds nothing, unless its
    // line is one that always holds.
    if (shot.onGround == 1 && ProbeShot(shot, box, 2, 1) == TerrainHitNone && !GroundLineHoldsAlways(shot.groundLine))
        shot.onGround = 0;
    // A grounded or just-landed shot needs no probe below.
    if (shot.onGround != 0 || landed) return;
    int below = ProbeShot(shot, box, 1, 0);
    if (below == TerrainHitNone) shot.falling = 1;
    else if (below >= TerrainHitLandedBase) shot.groundLine = (uint16_t)(below - TerrainHitLandedBase);
}

// A situation line of the kind; an empty row plays nothing and leaves the talk alone.
static void OpenSituationLine(int kind, bool speak)
{
    int count = SituationLineCount[kind];
    // The count is clamped to the row's length, so the random pick stays inside the row.
    if (count > SituationRowLength) count = SituationRowLength;
    if (count <= 0) return;
    // The talk is taken even without speak, so no line plays but the scenario part changes.
    ScenarioPart = ScenarioPartTalkLine;
    if (!speak) return;
    StartTalkLine(SituationLineTable[kind][RandomInt(count - 1)]);
}

void OpenHurtSituationLine(bool speak)
{
    OpenSituationLine(SituationHurt, speak);
}

// A dash through a shot marks its shooter: the player's next strike on it starts its special state.
static void MarkShooter(PlayerRecord& p, const ShotRecord& shot)
{
    LockedEnemy = shot.shooterIndex;
    p.markedEnemy = (int16_t)shot.shooterIndex;
    p.markTime = GrazeMarkTime;
    p.markShowTime = GrazeMarkShow;
    p.markUsed = 0;
    // Escape time is raised only while below 64; in the BossRax special state it becomes 128.
    if (p.escape < GrazeEscape) p.escape = SpecialStateIs(SpecialKindBossRax) ? GrazeEscapeLong : GrazeEscape;
    SlowMotionRequest = GrazeSlowMotion;
    GaugeSlot& boss = GaugeSlots[GaugeSlotBossPhase];
    // In a boss battle each graze adds one bar to the boss-phase gauge, up to its maximum.
    if (BOSS_BATTLETIME > 0 && boss.bars < boss.barsMax) boss.bars++;
    if (StageNumber == 0 && AreaNumber == 1 && !HintShownFlags[0]) {
        RequestHintCutIn(0, 5);
        HintShownFlags[0] = 1;
    }
    GrazeCount++;
    ExtraRunStats.PARAM1++;
    PlaySoundEffect(SoundShouaku);
    // Outside boss battles, with no talk running and no extra mode, half the grazes may open a
    // feat line. On stages 5 and 6 the talk is taken but nothing is spoken.
    if (BOSS_BATTLETIME == 0 && RandomInt(2) == 1 && ScenarioPart == 0 && ExtraMode == ExtraModeNone)
        OpenSituationLine(SituationFeat, StageNumber != 5 && StageNumber != 6);
}

static void Graze(PlayerRecord& p, const ShotRecord& shot)
{
    bool tutorialRoom = StageNumber == 0 && AreaNumber == 0;
    // A shot with a real shooter, not flagged unmarkedGraze and outside the tutorial room, marks
    // its shooter; any other shot only throws sparks.
    if (shot.shooterIndex != 999 && !shot.unmarkedGraze && !tutorialRoom) {
        MarkShooter(p, shot);
        return;
    }
    // On ticks with an even age, one spark flies at a random angle and at a speed of 1.8 plus a
    // random multiple of 0.1.
    if (IsTick() && shot.age % 2 == 0) {
        int angle = RandomInt(719);
        float speed = 1.8f + 0.1f * (float)RandomInt(24);
        SpawnMovingBackEffect(angle, shot.x, shot.y, speed, EffectFlyingSpark, 16, 1, 1, 0);
    }
    if (tutorialRoom && p.x >= 5000 && !HintShownFlags[1]) {
        RequestHintCutIn(0, 15);
        HintShownFlags[1] = 1;
    }
}

// The tests a shot passes before it can touch the player at all.
static bool PlayerOpenToShot(const PlayerRecord& p, const ShotRecord& shot)
{
    if (shot.active != ActiveHitting || InputRoutingMode != RoutingNormal) return false;
    if (p.LIFE <= 0 || p.state >= PlayerStateKnockedDown) return false;
    // Harmless shots pass this test even during invincibility or escape time; harmful ones need
    // both to be zero.
    return shot.harmless || (p.muteki <= 0 && p.escape == 0);
}

static bool Overlaps(const PlayerRecord& p, const ShotRecord& shot)
{
    // The body's centre sits 4 below y when crouching and 6 above it when standing, with half
    // height 16 or 24.
    float cx = p.x, cy = p.crouching ? p.y + 4 : p.y - 6;
    int halfHeight = p.crouching ? 16 : 24;
    // For a point-hit shot of width 20, the radius is 10 + 14 = 24.
    if (shot.pointHit) return WithinRadius(cx, cy, shot.x, shot.y, shot.width / 2 + PlayerHalfWidth);
    return BoxesOverlap(cx, cy, shot.x, shot.y, PlayerHalfWidth, halfHeight, shot.width / 2, shot.height / 2);
}

// Whether the shot hits the player this step; a dash near it is a graze instead.
static bool TestHit(PlayerRecord& p, ShotRecord& shot)
{
    if (!PlayerOpenToShot(p, shot)) return false;
    if (p.state == PlayerStateDash && !shot.harmless) {
        // A dash is never hit by a harmful shot. It grazes within half width plus 64, so width 16
        // gives a reach of 72.
        if (WithinRadius(p.x, p.y, shot.x, shot.y, shot.width / 2 + GrazeReach)) Graze(p, shot);
        return false;
    }
    if (!shot.harmless && RecoveryGraceTime > 0) return false;
    // Harmless shots reach this line but never hit, and harmful ones miss while RecoveryGraceTime
    // runs.
    return !shot.harmless && Overlaps(p, shot);
}

// Attached shots end with their time, or (harmless ones) when the real shot fires.
static void AgeShot(ShotRecord& shot)
{
    if (IsTick()) shot.age++;
    // Only attached shots that are still hitting end here.
    if (shot.moves != 0 || shot.active != ActiveHitting) return;
    const EnemyRecord* shooter = EnemyShotShooter(shot);
    if (shot.harmless) {
        const FrameRow* now = shooter ? EnemyShotFrameRow(shot, shooter->frame) : nullptr;
        // A harmless attached shot ends once the shooter's current frame fires its shot at
        // shotStep, or when that frame has no row.
        if (!now || (now->shotFlag && shooter->E_TIME >= now->shotStep)) shot.active = 0;
        return;
    }
    const FrameRow* spawned = EnemyShotFrameRow(shot, shot.spawnFrame);
    // With shotLife 10 from its spawn frame, the shot stays through age 10 and ends at 11.
    if (!spawned || shot.age > spawned->shotLife) shot.active = 0;
}

// What a type does when its shot touched terrain; a type without a reaction ends the update there.
static bool ReactToTerrain(ShotRecord& shot, float vxBefore, float vyBefore)
{
    const auto react = EnemyModule(shot.shooterType).shotTerrain;
    // With no hook, the shot stays at ActiveTouchedTerrain and is neither hit-tested nor aged.
    if (!react) return false;
    react(shot, vxBefore, vyBefore);
    return true;
}

void UpdateEnemyShots(ShotRecord& shot)
{
    const ActionRow* row = EnemyShotActionRow(shot);
    if (shot.moves != 0) {
        const auto move = EnemyModule(shot.shooterType).shotMove;
        // A move hook that returns false ends the update; a moving type without a hook skips
        // movement here.
        if (move && !move(shot)) return;
    } else {
        RideOnShooter(shot);
    }
    // These keep the current velocity when no terrain pass runs.
    float vxBefore = shot.vx, vyBefore = shot.vy;
    if (shot.active >= 1 && row && row->shotHitsTerrain && !shot.noTerrain)
        CollideShotWithTerrain(shot, &vxBefore, &vyBefore);
    if (shot.active == ActiveTouchedTerrain && !ReactToTerrain(shot, vxBefore, vyBefore)) return;
    // A shot with no action row never hits.
    if (row && TestHit(Player, shot)) HitPlayerWithEnemyShot(Player, shot, *row);
    AgeShot(shot);
}
