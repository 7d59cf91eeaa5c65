/*
 * Shared helpers for gimmick updates: they find and reshape the terrain line a platform owns,
 * carry the player or boss along a moved line, gate talk lines by mode, manage the switch prompt,
 * and spawn a burst, screen shake and hit boxes. Prompts share Player.nearSwitch and switchIndex,
 * so only one gimmick's prompt is shown at a time. Every hit-box spawn first logs an entry in a
 * 64-slot ring trace, then hands a scratch record or the player to the shot code.
 */
#include <cmath>
#include <cstring>
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/gimmicks.h"
#include "stage/story/story.h"

TerrainLine* GimmickLine(const GimmickRecord& g)
{
    // A negative or out-of-range link gives null, so callers must check the result before writing
    // through it.
    if (g.link < 0 || g.link >= CurrentLineCount()) return nullptr;
    return &CurrentArea()->lines[g.link];
}

bool OwnsLine(int type)
{
    switch (type) {
    case GimmickSeesaw:
    case GimmickFloatingIsland:
    case GimmickPendulum:
    case GimmickLift:
    case GimmickFallingBlock: return true;
    default: return false;
    }
}

bool PlayerOnLine(int k)
{
    return Player.jumpf == 0 && Player.slopenum == k;
}

bool PlayerRidesLine(int k)
{
    return Player.slopef != 0 && Player.slopenum == k;
}

void CarryPlayer()
{
    // Only slopef exactly 1 is followed; other nonzero values leave the player where they are.
    if (Player.slopef == 1) FollowGroundLine(Player.x, &Player.y, 24, 64, &Player.slopenum);
}

void CarryBoss()
{
    // Only the record at index 0 is carried.
    EnemyRecord& boss = EnemyRecords[0];
    if (boss.onGroundLine == 1) FollowGroundLine(boss.E_X, &boss.E_Y, 24, 64, &boss.groundLine);
}

static void PlaceLineEnds(TerrainLine* line, float cx, float cy, float c, float ns, float halfLength)
{
    // The ends lie halfLength either side of (cx, cy) along (c, ns); for example, c 1, ns 0 and
    // halfLength 32 about (100, 50) give (68, 50) and (132, 50).
    line->X1 = WholePixels(cx - c * halfLength);
    line->Y1 = WholePixels(cy - ns * halfLength);
    line->X2 = WholePixels(cx + c * halfLength);
    line->Y2 = WholePixels(cy + ns * halfLength);
}

void RotateLineHalfDegrees(TerrainLine* line, float cx, float cy, float halfLength, int angle)
{
    // The angle is passed through WrapHalfDegree before it indexes the tables.
    int a = WrapHalfDegree(angle);
    PlaceLineEnds(line, cx, cy, CosTable[a], NegSinTable[a], halfLength);
}

void RotateLineRadians(TerrainLine* line, float cx, float cy, float halfLength, float radians)
{
    PlaceLineEnds(line, cx, cy, cosf(radians), -sinf(radians), halfLength);
}

void PlaceLevelLine(TerrainLine* line, float x1, float x2, float y)
{
    line->X1 = WholePixels(x1);
    line->X2 = WholePixels(x2);
    line->Y1 = line->Y2 = WholePixels(y);
}

void StartGimmickTalk(int block)
{
    // Modes ordered after boss practice skip the talk.
    if (ExtraMode > ExtraModeBossPractice) return;
    StartTalkLine(block);
}

void StartGimmickTalkOnce(int block, int flag)
{
    if (OneShotLineFlags[flag]) return;
    StartGimmickTalk(block);
    // The flag is set even when the mode stopped the talk, so this block never starts later in the
    // run.
    OneShotLineFlags[flag] = 1;
}

bool IsActivationPress()
{
    return Player.state == PlayerStateAttack && Player.move == PlayerMoveB1 && Player.frame == 0 && Player.time == 0;
}

// The prompt timer restarts whenever the prompt turns on or off, for its fade.
constexpr int16_t PromptFadeFrames = 12;

void PromptOn(const GimmickRecord& g)
{
    if (Player.nearSwitch) return;   // a prompt already shown for another gimmick stays
    Player.switchIndex = (uint8_t)g.index;
    Player.nearSwitch = 1;
    Player.switchPromptTime = PromptFadeFrames;
}

void PromptOff(const GimmickRecord& g)
{
    // Only the gimmick whose prompt is showing can clear it; restarting the timer starts the
    // fade-out.
    if (!Player.nearSwitch || Player.switchIndex != g.index) return;
    Player.nearSwitch = 0;
    Player.switchPromptTime = PromptFadeFrames;
}

// The scripted pull of a lever, the player's move for every switch.
constexpr uint16_t SwitchPullMove = 69;

void StartSwitchPull()
{
    StartPlayerAttack(Player, SwitchPullMove);
}

void SpawnGimmickBurst(float x, float y, int target)
{
    // The first inactive record is used; when every record is active, nothing spawns.
    for (EffectRecord& e : AmbientEffects) {
        if (e.active != 0) continue;
        e.type = AmbientTypeBase + AmbientGimmickBurst;
        e.x = x;
        e.y = y;
        e.vx = e.vy = 0;
        e.speed = 0;
        e.life = 36;
        e.active = 1;
        e.angle = 0;
        e.variant = (uint16_t)target;
        return;
    }
}

void ShakeAtLeast(int strength)
{
    // A stronger shake already running is never weakened.
    if (ScreenShakeCounter < strength) ScreenShakeCounter = strength;
}

bool PlayerOpenToHarm()
{
    return Player.muteki == 0 && Player.state != PlayerStateDash;
}

GimmickHitBoxEntry GimmickHitBoxTrace[GimmickHitBoxTraceLength];
int GimmickHitBoxCount;

static void TraceHitBox(uint8_t kind, const GimmickRecord& g, int number, int action, int parameter)
{
    // The count modulo 64 picks the slot, so old entries are overwritten; the 65th spawn (count
    // 64) lands in slot 0.
    GimmickHitBoxEntry& e = GimmickHitBoxTrace[GimmickHitBoxCount % GimmickHitBoxTraceLength];
    e = {kind, g.index, (int16_t)number, (int16_t)action, g.x, g.y, parameter};
    // The count wraps to 0 instead of overflowing past INT32_MAX.
    GimmickHitBoxCount = GimmickHitBoxCount == INT32_MAX ? 0 : GimmickHitBoxCount + 1;
}

// The scratch shooter: the white fuzzball's tables give the gimmick shots their shape and damage.
void SpawnGimmickEnemyShot(const GimmickRecord& g, int attack)
{
    static EnemyRecord shooter;
    // Zeroed on every call, so fields set for the previous shot do not carry over into this one.
    memset(&shooter, 0, sizeof shooter);
    shooter.typeId = EnemyTypeWhiteFuzzball;
    shooter.E_X = g.x;
    shooter.E_Y = g.y;
    shooter.attackNumber = (uint8_t)attack;
    shooter.action = (uint8_t)(attack + 6);
    shooter.index = 999;
    TraceHitBox(HitBoxEnemyShot, g, attack, shooter.action, g.index);
    SpawnEnemyShot(shooter, g.index, 0);
}

// The attack object is spawned "as the player" standing at the gimmick, at the move's start.
void SpawnGimmickPlayerObject(const GimmickRecord& g, int move, int parameter)
{
    uint8_t action = (uint8_t)(move + PlayerActionFirstMove);
    TraceHitBox(HitBoxPlayerObject, g, move, action, parameter);
    // The object takes the live player's record and charge count, but the gimmick's position.
    SpawnPlayerAttackObjectAt(Player, g.x, g.y, action, 0, Player.chargeCount, parameter);
}
