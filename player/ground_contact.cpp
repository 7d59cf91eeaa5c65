// The player's body box against the terrain lines: standing on a line, landing, walls and
// ceilings, the screen band of the running event, walking off a ledge, and the event lines.
#include "bosses/bosses.h"
#include "core/core.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"

enum {
    BodyWidth = 24,
    BodyHeight = 64,
    DuckedDashHeight = 62,
    DuckedDashFrom = 5,      // a ground side dash runs ducked from its sixth frame
    LandFrames = 12,
    StandUpFrames = 12,
    BossArenaMargin = 120,
};
constexpr float EdgeMargin = 26;   // the box's half width and 14 px more
constexpr float ScreenBand = 773;

// The moves whose attack neither landing nor losing the ground ends: the dives and every spell,
// skill and scripted move.
static bool MoveContinues(uint8_t move)
{
    return move == PlayerMoveJAD1 || move == PlayerMoveJAD1C || move == PlayerMoveJBD1 || move >= PlayerMoveS1;
}

static int BodyHeightOf(const PlayerRecord& p)
{
    bool ducked = p.state == PlayerStateDash && p.dashKind == 1 && p.time >= DuckedDashFrom;
    return ducked ? DuckedDashHeight : BodyHeight;
}

static void EndAirAttackOnLanding(PlayerRecord& p)
{
    if (p.state != PlayerStateAirAttack || MoveContinues(p.move)) return;
    p.state = p.action = PlayerStateStand;
    p.standTime = StandUpFrames;
    p.time = 0;
}

// The line keeps the full body standing; only the sweep takes the ducked dash's height.
static void KeepOnGroundLine(PlayerRecord& p)
{
    if (FollowGroundLine(p.x, &p.y, BodyWidth, BodyHeight, &p.slopenum) <= 0) {
        p.slopef = 0;
        return;
    }
    bool risingDown = (p.state == PlayerStateKnockedDown || p.state == PlayerStateBlownAway) && p.dy < 0;
    if (p.state == PlayerStateDash || risingDown || DropThrough) return;
    p.dy = 0;
    p.jumpf = 0;
    p.slopef = 1;
    p.riseTime = 0;
    if (p.state == PlayerStateAirAttack) {
        EndAirAttackOnLanding(p);
        p.land = LandFrames;
    }
}

static void Land(PlayerRecord& p)
{
    switch (p.state) {
    case PlayerStateAirAttack: EndAirAttackOnLanding(p); break;
    case PlayerStateKnockedDown:
    case PlayerStateBlownAway:
        if (p.jumpf) {
            p.time = 0;
            PlaySoundEffect(SoundDown);
        }
        break;
    case PlayerStateAir:
        if (GameInputLeft < 1 && GameInputRight < 1) {
            p.state = p.action = PlayerStateStand;
            p.land = LandFrames;
            p.time = 0;
        } else {
            p.state = p.action = PlayerStateWalk;
        }
        break;
    case PlayerStateDash: p.land = LandFrames; break;
    default: break;
    }
    if (p.jumpf) {
        SpawnJumpDust(p, 8);
        if (p.state == PlayerStateKnockedDown && p.knockKind != 6) PlaySoundEffect(SoundDown);
        p.land = LandFrames;
    }
    p.jumpf = 0;
    p.riseTime = 0;
    p.j_num = 0;
    p.dy = 0;
}

static bool IsCameraLockedEvent(int event)
{
    switch (event) {
    case 2: case 3: case 8: case 13: case 24: case 39: case 43: case 48: case 50: case 56: case 79: return true;
    default: return false;
    }
}

static void ClampX(PlayerRecord& p, float low, float high)
{
    if (p.x < low) p.x = low;
    if (p.x > high) p.x = high;
}

// Jumping into the top of the map stops the rise.
static void StopAtMapTop(PlayerRecord& p)
{
    if (p.y - 32 >= 0) return;
    p.y = 32;
    p.riseTime = 0;
    p.dy *= 0.5f;
}

// The player stays inside the map, or inside the screen band of a camera-locked event room.
static void KeepInBounds(PlayerRecord& p)
{
    if (StageEventId == 0) {
        int margin = StageNumber == 1 && BOSS_BATTLETIME > 0 ? BossArenaMargin : 0;
        ClampX(p, (float)margin + EdgeMargin, (float)(MapWidth - margin) - EdgeMargin - 1);
        StopAtMapTop(p);
    } else if (IsCameraLockedEvent(StageEventId)) {
        ClampX(p, CameraTargetX + EdgeMargin, CameraTargetX + ScreenBand);
        StopAtMapTop(p);
    } else if (StageEventId == 59 || StageEventId == 78) {
        StopAtMapTop(p);
    } else if (p.x < EdgeMargin) {
        p.x = EdgeMargin;
    }
}

static int LineTypeUnder(const PlayerRecord& p)
{
    return p.slopenum < CurrentLineCount() ? (int)CurrentArea()->lines[p.slopenum].TYPE : (int)LineNone;
}

// A probe of the 24 x 64 box from just above its previous place to just below its new one.
static int ProbeBelow(const PlayerRecord& p, int below, uint8_t events)
{
    Vector3 push;
    return TestTerrainLines((float)WholePixels(p.x), (float)(WholePixels(p.y) + below), (float)WholePixels(p.px[0]),
                            (float)(WholePixels(p.py[0]) - 1), BodyWidth, BodyHeight, NoLine, events, &push);
}

// Walking off a ledge: nothing under the feet any more.
static void CheckGroundLeft(PlayerRecord& p)
{
    int hit = ProbeBelow(p, 1, 0);
    if (hit == TerrainHitNone) {
        p.jumpf = 1;
        bool groundAttackEnds = p.state == PlayerStateAttack && !MoveContinues(p.move);
        if (p.state == PlayerStateStand || p.state == PlayerStateWalk || groundAttackEnds)
            p.state = p.action = PlayerStateAir;
        return;
    }
    if (hit >= TerrainHitLandedBase) p.slopenum = (uint16_t)(hit - TerrainHitLandedBase);
    if (p.state == PlayerStateDash && (hit == TerrainHitFloor || p.slopef)) p.jumpf = 0;
}

void UpdatePlayerGroundContact(PlayerRecord& p)
{
    if (p.noTerrain) return;
    int height = BodyHeightOf(p);
    if (p.slopef == 1) KeepOnGroundLine(p);
    int wall;
    int hit = ResolveTerrainCollision(&p.x, &p.y, p.px[0], p.py[0], BodyWidth, height, DropThrough, p.jumpf,
                                      &p.slopef, &p.slopenum, &wall, 0);
    bool landed = false;
    if (hit >= TerrainHitFloor && hit <= TerrainHitPlatform && !DropThrough) {
        Land(p);
        landed = true;
    } else if (hit == TerrainHitCeiling) {
        if (p.state != PlayerStateDash) p.dy = 0;
    } else if (hit == TerrainHitWallMovingRight || hit == TerrainHitWallMovingLeft) {
        p.dx = 0;
        if (p.slopef == 1) FollowGroundLine(p.x, &p.y, BodyWidth, BodyHeight, &p.slopenum);
    }
    KeepInBounds(p);
    if (DropThrough) {
        DropThrough = 0;
        return;
    }
    // Seesaws and floating platforms keep the player standing even where the probe finds nothing.
    if (p.slopef == 1 && ProbeBelow(p, 2, 0) == TerrainHitNone) {
        int type = LineTypeUnder(p);
        if (type != LineSeesaw && type != LineFloat) p.slopef = 0;
    }
    if (p.slopef == 0 && !landed) CheckGroundLeft(p);
}

void CheckPlayerEventTile(PlayerRecord& p)
{
    if (p.state == PlayerStateBlownAway) return;
    int hit = ProbeBelow(p, 2, 1);
    if (hit < TerrainHitEventBase) return;
    StartStageEventFromLine(hit - TerrainHitEventBase);
}
