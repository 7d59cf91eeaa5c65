// The Ufo: a small flying saucer of stage 2, also summoned by the stage-2 boss in threes. It
// ignores gravity and terrain and steers with eased velocities in one of four patterns chosen by
// its spawn param: the hunter hovers above the player and fires aimed orbs, the dasher lunges and
// throws lances, and the two bombers drop a beam of bombs on the player. It never attacks through
// the attack state; its body is drawn by the enemy drawing, its shots by ufo_shots.cpp.
#include "bosses/bosses.h"
#include "enemies/enemy_types.h"
#include "enemies/types/ufo.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/render.h"
#include "stage/stage.h"

// ---- Tables ------------------------------------------------------------------------------------

// Actions 6..8 only shape the saucer's shots: one frame of 36 steps in an 80 x 80 cell.
struct UfoShotRow {
    int16_t offsetY;
    uint16_t width, height;
    uint16_t damage, hitStun, hitStopTime, hitGain, reactParam;
    uint8_t hitsTerrain;
};

static const UfoShotRow UfoShotRows[3] = {
    {20, 20, 20, 80, 12, 12, 40, 2, 0},     // 6 orb
    {20, 18, 18, 120, 64, 20, 80, 1, 0},    // 7 lance
    {32, 16, 24, 10, 12, 4, 5, 1, 1},       // 8 bomb, stopped by the ground
};
constexpr uint16_t ShotFrameSteps = 36;
constexpr uint16_t ShotCell = 80;

static bool ValidSlot(int32_t slot)
{
    return slot >= 0 && slot < TypeSlotCount;
}

// The saucer's poses are the fuzzballs' placeholder rows: it has no pictures of its own.
void UfoDefineActions(int32_t slot)
{
    if (!ValidSlot(slot)) return;
    for (int a = 0; a < EnemyActionCount; a++) ActionTable[slot][a] = {};
    DefineFuzzballPoseActions(slot);
    for (int k = 0; k < 3; k++) {
        const UfoShotRow& shot = UfoShotRows[k];
        ActionRow& row = ActionTable[slot][UfoOrb + k];
        row.imageCount = row.columns = row.rows = 1;
        SetActionHit(row, {shot.damage, shot.hitStun, shot.hitStopTime, shot.hitGain, shot.reactParam, 0});
        row.shotMoves = 1;
        row.shotHitsTerrain = shot.hitsTerrain;
    }
}

void UfoDefineFrames(int32_t slot)
{
    if (!ValidSlot(slot)) return;
    for (int a = 0; a < EnemyActionCount; a++)
        for (int f = 0; f < ActionFrameCount; f++) FrameTable[slot][a][f] = {};
    DefineFuzzballPoseFrames(slot);
    for (int k = 0; k < 3; k++) {
        const UfoShotRow& shot = UfoShotRows[k];
        FrameRow& row = FrameTable[slot][UfoOrb + k][0];
        row.duration = ShotFrameSteps;
        row.cellWidth = row.cellHeight = ShotCell;
        row.pivotX = row.pivotY = ShotCell / 2;
        row.shotOffsetY = shot.offsetY;
        row.shotWidth = shot.width;
        row.shotHeight = shot.height;
    }
}

// ---- Act ---------------------------------------------------------------------------------------

constexpr int16_t Guarding = -2;
constexpr int SpawnSteps = 7;              // settles once E_TIME passes this
constexpr int16_t SpawnNoTerrain = 60;
constexpr int Easing = 24;
constexpr float Brake = 0.95f;

static bool InBossBattle()
{
    return BOSS_BATTLETIME > 0;
}

static int AngleFromSaucer(const EnemyRecord& e, float x, float y)
{
    return AngleToPoint(WholePixels(e.E_X), WholePixels(e.E_Y), WholePixels(x), WholePixels(y));
}

// Shots of patterns first..last from the pattern's action, which then returns to 0.
static void FireUfoShots(EnemyRecord& e, uint8_t kind, int first, int last)
{
    e.action = kind;
    for (int pattern = first; pattern <= last; pattern++) SpawnEnemyShot(e, pattern, 0);
    e.action = 0;
}

static void EnterPhase(EnemyRecord& e, int16_t phase)
{
    e.param = phase;
    e.E_TIME = 0;
}

// The hunter approaches a point above the player (96 px ahead of it outside boss battles),
// rising at first, and fires single aimed orbs; once it hangs over that point it hovers and
// sprays short fans, then approaches again.
static void HunterApproach(EnemyRecord& e)
{
    float off = InBossBattle() ? 0.0f : 96.0f;
    int lift = 0;
    if (e.E_TIME < 90) {
        lift = (int)((float)(90 - e.E_TIME) * 2.5f);
        e.noTerrainTimer = 2;
    }
    int targetY = WholePixels(Player.y - 160);
    if (targetY < 60) targetY = 60;
    int heading = (AngleFromSaucer(e, Player.x + off, (float)(targetY - lift)) + 710 + RandomInt(20)) % HalfDegreeTurn;
    e.angle = (int16_t)heading;
    // Left far behind outside a boss battle, it races to catch up.
    float speed = !InBossBattle() && e.E_X + 200 < Player.x ? 4.0f : 0.75f;
    e.E_DX = ApproachValue(e.E_DX, speed * CosTable[heading], Easing);
    e.E_DY = ApproachValue(e.E_DY, speed * NegSinTable[heading], Easing);
    if (IsTick()) {
        int cycle = e.E_TIME % 120;
        bool fires = Difficulty == 1 ? cycle >= 60 && cycle <= 69 && cycle % 3 == 0 : cycle == 60;
        if (fires) FireUfoShots(e, UfoOrb, 0, 0);
    }
    float dx = Player.x + off - e.E_X, dy = Player.y - 160 - e.E_Y;
    if (e.E_TIME >= 120 && dx > -40 && dx < 40 && dy > -130 && dy < 130) EnterPhase(e, 1);
}

static void HunterHover(EnemyRecord& e)
{
    e.E_DX = Damped(e.E_DX, Brake);
    e.E_DY = 0.07f * NegSinTable[(int)(((int64_t)8 * e.E_TIME + 540) % HalfDegreeTurn)];
    if (IsTick()) {
        if (Difficulty == 1) {
            if (e.E_TIME >= 30 && e.E_TIME <= 79 && e.E_TIME % 3 == 1) FireUfoShots(e, UfoOrb, 1, 4);
        } else if (e.E_TIME >= 30 && e.E_TIME <= 49 && e.E_TIME % 6 == 1) {
            FireUfoShots(e, UfoOrb, 1, 2);
        }
    }
    if (e.E_TIME > 180) EnterPhase(e, 0);
}

static void RunHunter(EnemyRecord& e)
{
    e.action = UfoOrb;
    if (e.param == 0) HunterApproach(e);
    else HunterHover(e);
}

// The dasher lunges about the player every 120 ticks, sideways past it when the player is close
// (within 192 px), and throws a lance on the tick 60 after a dodge or at a player within 360 px.
static void RunDasher(EnemyRecord& e)
{
    e.action = UfoLance;
    if (IsTick() && e.E_TIME % 120 == 1) {
        int heading = (AngleFromSaucer(e, Player.x, Player.y) + 660 + RandomInt(120)) % HalfDegreeTurn;
        if (FuzzballDistanceSquared(e, Player.x, Player.y) < 36864) {
            e.param = 1;
            heading = WrapHalfDegree(heading + 180 + 360 * RandomInt(1));
        }
        e.speedParam = 7.0f + 0.1f * (float)RandomInt(16);
        e.E_DX = e.speedParam * CosTable[heading];
        e.E_DY = e.speedParam * NegSinTable[heading];
    }
    e.E_DX = Damped(e.E_DX, Brake);
    e.E_DY = Damped(e.E_DY, Brake);
    if (!IsTick() || e.E_TIME % 120 != 60 || e.E_TIME < 120) return;
    if (e.param != 1 && FuzzballDistanceSquared(e, Player.x, Player.y) > 129599) return;
    FireUfoShots(e, UfoLance, 0, Difficulty == 1 ? 4 : 0);
    e.param = 0;
    e.E_TIME = 2;   // the next lunge comes 119 ticks later
}

// The bombers: pattern 2 turns toward the player and drifts until it is over it (a bomber that
// never gets there drifts on), pattern 3 starts where it is. Then a 330-tick run: the beam
// carrier, the flashes under the saucer and the bombs along the beam.
static void RunBomber(EnemyRecord& e)
{
    e.action = UfoBomb;
    if (e.param == 0) {
        if (e.subPattern == UfoBomber) {
            EnterPhase(e, 1);
        } else {
            if (IsTick() && e.E_TIME == 1) {
                e.facing = FacingTowardPlayer(e);
                e.E_DX = TowardFacing(e, 0.5f);
                e.E_DY = 0;
            }
            float dx = Player.x - e.E_X;
            if (dx > -40 && dx < 40) EnterPhase(e, 1);
        }
        if (e.param == 0) return;
    }
    // On hard the bomber follows the player along its run.
    if (Difficulty == 1 && e.E_TIME >= 100 && e.E_TIME <= 229) {
        if (IsTick() && e.E_TIME == 120) {
            e.facing = FacingTowardPlayer(e);
            e.E_DX = TowardFacing(e, 0.4f);
        }
    } else {
        e.E_DX = Damped(e.E_DX, Brake);
        e.E_DY = Damped(e.E_DY, Brake);
    }
    if (IsTick()) {
        if (e.E_TIME == 1) FireUfoShots(e, UfoBomb, UfoCarrier, UfoCarrier);
        bool odd = e.E_TIME % 2 == 1;
        if (odd && e.E_TIME > 52 && e.E_TIME < 240)
            SpawnFrontEffect(0, e.E_X, e.E_Y + 32, EffectUfoFlash, 8, RandomInt(719), 0);
        if (odd && e.E_TIME > 60 && e.E_TIME < 232) {
            FireUfoShots(e, UfoBomb, 0, 0);
            PlaySoundEffect(SoundAct03);
        }
    }
    if (e.E_TIME > 330) EnterPhase(e, 0);
}

// The boss's summons fall with it: a knock-back or defeat of the boss takes every saucer away.
static bool FallsWithBoss(EnemyRecord& e)
{
    if (!InBossBattle() || EnemyRecords[0].state < EnemyStateKnockback) return false;
    FreeEnemyRecord(e);
    SpawnDefeatExplosion(e);
    return true;
}

static void Settle(EnemyRecord& e)
{
    e.noTerrainTimer = SpawnNoTerrain;
    e.subPattern = e.param;
    if (!IsTick() || e.E_TIME <= SpawnSteps) return;
    e.action = 0;
    e.state = EnemyStateGround;
    e.E_TIME = 0;
    e.param = 0;
    // Struck saucers of the boss fight start the boss's own special state (until the next stage load).
    if (InBossBattle()) SetTypeSpecialKind(EnemyTypeUfo, SpecialKindBossGol);
}

void UfoAct(EnemyRecord& e)
{
    e.guardFlash = Guarding;
    e.airborne = 1;
    if (FallsWithBoss(e)) return;
    if (e.state == EnemyStateSpawned) Settle(e);
    if (e.state == EnemyStateGround || e.state == EnemyStateMove || e.state == EnemyStateAir) {
        // A pattern outside 0..3 (a bad placement trait) only drifts.
        switch (e.subPattern) {
        case UfoHunter: RunHunter(e); break;
        case UfoDasher: RunDasher(e); break;
        case UfoTurningBomber:
        case UfoBomber: RunBomber(e); break;
        default: break;
        }
    }
    // No gravity and no terrain: the saucer flies through walls and floors.
    float steps = EnemyMotionSteps();
    e.E_X += e.E_DX * steps;
    e.E_Y += e.E_DY * steps;
}
