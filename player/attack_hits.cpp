// A player attack object against the terrain and against every enemy record: the hit tests and
// the whole consequence of a hit, in the game's fixed order.
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemy_type_table.h"
#include "frontend/frontend.h"
#include "player/attack_hit_steps.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"

enum {
    ObjectBox = 28,                // the terrain sees every attack object as a 28 x 28 box
    SpawnTestAges = 1,             // the spawn-inside-a-wall test runs while age <= this
    ExplosionWidth = 128,
};

// An object spawned inside a wall is freed, unless it was thrown forward through a wall lower
// than the player's aim (a step in front of the feet), which it may cross.
static int TestSpawnInsideWall(ShotRecord& o)
{
    float x = o.x, y = o.y;
    float prevX = o.vx > 0 ? Player.x - 2 : o.vx < 0 ? Player.x + 2 : Player.x;
    uint8_t landed = 0;
    uint16_t ground = NoLine;
    int wall = NoLine;
    int result = ResolveTerrainCollision(&o.x, &o.y, prevX, Player.y, ObjectBox, ObjectBox, 0, 1, &landed, &ground,
                                         &wall, 0);
    if (result <= 0) return result;
    bool keep = false;
    bool sideWall = result == TerrainHitWallMovingRight || result == TerrainHitWallMovingLeft;
    if (o.vx != 0 && o.kind != AttackKindSkill61 && sideWall && wall >= 0 && wall < CurrentLineCount()) {
        const TerrainLine& line = CurrentArea()->lines[wall];
        int facingWall = o.vx > 0 ? LineLeft : LineRight;
        keep = line.TYPE == facingWall && (float)line.Y1 > Player.aimY;
    }
    if (keep) {
        o.x = x;
        o.y = y;
    } else {
        o.active = 0;
    }
    return result;
}

// The exploding skill shots burst where they touch, a 128-px blast that hits for a while.
void ExplodeAttackObject(ShotRecord& o, int flareParameter, const EnemyRecord* enemy)
{
    o.param = 1;
    o.vx = o.vy = 0;
    o.noTerrain = 1;
    o.pointHit = 1;
    o.age = 0;
    o.width = ExplosionWidth;
    if (ScreenShakeCounter < 16) ScreenShakeCounter = 16;
    if (enemy) SpawnHitSparkFromEnemy(*enemy, PointOf(o), 1, 0);
    else SpawnHitSparkAtTarget(PointOf(o), 0, 0);
    SpawnFrontEffect(0, o.x, o.y, EffectAttackRing, 16, 0, 0);
    SpawnFrontEffect(0, o.x, o.y, EffectAttackFlare, 48, flareParameter, 0);
    PlaySoundEffect(SoundAct03);
    PlaySoundEffect(SoundShot07);
}

// The object against the terrain. False when the terrain ended the update.
static bool RunAttackObjectTerrain(ShotRecord& o)
{
    const ActionRow& row = AttackRowOf(o);
    if (o.active < 1 || !row.shotHitsTerrain || o.noTerrain) return true;
    uint8_t before = o.active;
    int result = 0;
    if (o.age <= SpawnTestAges) result = TestSpawnInsideWall(o);
    if (o.active) {
        if (o.onGround == 1) FollowGroundLine(o.x, &o.y, ObjectBox, ObjectBox, &o.groundLine);
        int wall = NoLine;
        result = ResolveTerrainCollision(&o.x, &o.y, o.xHistory[0], o.yHistory[0], ObjectBox, ObjectBox, 0,
                                         o.onGround ? 0 : 1, &o.onGround, &o.groundLine, &wall, 0);
        if (result > 0) o.active = 0;
    }
    if (o.active) return true;
    switch (o.kind) {
    case AttackKindSkill56: o.active = before; return true;   // the homing skill flies through walls
    case AttackKindSkill66:
    case AttackKindSkill68:
        o.active = 1;
        ExplodeAttackObject(o, o.kind == AttackKindSkill66 ? 40 : 50, nullptr);
        return false;
    case AttackKindJAD2C: o.active = result < TerrainHitCeiling ? 9 : 1; return false;
    case AttackKindS1:
        o.active = 2;
        if (IsTick()) o.age++;
        return false;
    default: return false;
    }
}

// Records no blow reaches: out of play, invulnerable, already hit, or a boss between phases.
static bool EnemyCanBeHit(const ShotRecord& o, const EnemyRecord& enemy, int i)
{
    if (enemy.state == EnemyStateFree || enemy.state == EnemyStateSpawned || enemy.state >= EnemyStateInert) return false;
    if (enemy.guardFlash > 0 || o.hitFlags[i]) return false;
    return !(enemy.phaseActive && !GaugeSlots[GaugeSlotBossPhase].active && !NoDamageMode);
}

// The hit test against the type's box placed on the enemy's hit centre.
static bool AttackObjectTouches(const ShotRecord& o, const EnemyRecord& enemy)
{
    // The hit centre as HitCentreOf places it, worked out here: this test runs for every live
    // object against every enemy in every frame.
    const EnemyTypeRow& type = TypeRowOf(enemy);
    float cx = enemy.E_X + (float)((1 - 2 * enemy.facing) * type.hitOffsetX);
    float cy = enemy.E_Y + (float)type.hitOffsetY;
    if (EnemyModule(enemy.typeId).roundHitArea) return WithinRadius(cx, cy, o.x, o.y, enemy.frame / 2 + o.width / 2);
    if (o.pointHit) return WithinRadius(cx, cy, o.x, o.y, type.halfWidth + o.width / 2);
    return BoxesOverlap(cx, cy, o.x, o.y, type.halfWidth, type.halfHeight, o.width / 2, o.height / 2);
}

// First contact: the move's first hit counts its use for the stage result.
static void CountFirstContact(ShotRecord& o, EnemyRecord& enemy, int i)
{
    PlayerRecord& p = Player;
    if (p.moveHit == 0 && o.kind < AttackKindSkill51) {
        if (p.move < SpellUseCountFirst) ActionUseCounts[p.move]++;
        else if (p.move >= PlayerMoveS1 && p.move <= PlayerMoveS12) SpellUseCounts[p.slot & 3]++;
    }
    p.moveHit = 1;
    LockedEnemy = (uint16_t)i;
    o.hitFlags[i] = 1;
    enemy.noTerrainTimer = 0;
}

// Every hit fills the gauge; points come only below a full gauge and in the story.
static void RaiseGaugeAndPoints(const ActionRow& row)
{
    float f = Difficulty == 1 ? 5.0f : 2.0f;
    if (SkillGauge < GaugeCap && ExtraMode == ExtraModeNone) {
        int points = Player.switchBonusTime > 0 ? (int)((float)row.hitGain * 2 * f) : (int)((float)row.hitGain * f);
        if (Player.switchBonusTime > 0 && row.hitGain == 0) points = 1;
        PointTotal += points;
    }
    int gauge = SkillGauge + (int)((float)row.hitGain * f);
    SkillGauge = (uint16_t)(gauge > GaugeCap ? GaugeCap : gauge);
}

// Both sides freeze, the screen shakes, and the kind answers the hit.
static void FreezeAfterHit(ShotRecord& o, EnemyRecord& enemy, const ActionRow& row)
{
    PlayerRecord& p = Player;
    if (p.jumpf && o.moves == 0 && row.hitReaction != 12 && row.hitReaction != 15) {
        p.dx *= 0.5f;
        p.dy *= 0.5f;
    }
    if (enemy.state == EnemyStateDefeat) enemy.action = 4;
    else if (enemy.state == EnemyStateKnockback) enemy.action = 3;
    int h = row.hitStopTime / 2;
    if (!row.noAttackerStop && p.stun < h) p.stun = (uint16_t)h;
    enemy.hitStop = (int16_t)h;
    if (o.moves == 0 && GlobalHitStop < row.hitStopTime / 3) GlobalHitStop = row.hitStopTime / 3;
    enemy.stunTime = (int16_t)row.hitStun;
    enemy.bounced = 0;
    ComboHitShowTime = row.hitStun;
    if (ScreenShakeCounter < 4 * h) ScreenShakeCounter = 4 * h;
    p.muteki = (int16_t)(1 + 2 * p.stun);
    HitPlayerAttackObject(o, enemy);
    if (const auto struck = EnemyModule(enemy.typeId).struck) struck(enemy);
    if (SpecialStateIs(SpecialKindYoukaiRabbit) && o.moves == 0) SpawnPickupOrb(enemy.E_X, enemy.E_Y, 0);
}

// The whole consequence of a hit on one enemy the object touches, in the game's order.
static void HitEnemy(ShotRecord& o, EnemyRecord& enemy, int i)
{
    const ActionRow& row = AttackRowOf(o);
    int lifeBefore = enemy.E_LIFE;
    CountFirstContact(o, enemy, i);
    HitEnemyGuard(o, enemy, i);
    RaiseGaugeAndPoints(row);
    bool held = enemy.state < EnemyStateKnockback && enemy.E_LIFE > 0;
    bool guarding = enemy.guardFlash != 0 || (enemy.phaseActive && row.hitReaction == 13);
    if (!(held && guarding)) DealAttackDamage(o, enemy, i);
    if (!(enemy.guardFlash != 0 && enemy.state < EnemyStateKnockback && enemy.E_LIFE > 0)) KnockBackEnemy(o, enemy);
    FreezeAfterHit(o, enemy, row);
    // A phase boss thrown up by a finishing launcher stays in the air with one life left.
    if (enemy.phaseActive && enemy.E_LIFE <= 0 && enemy.knockbackKind == 14) {
        enemy.E_LIFE = 1;
        GuardBreakWindow = GuardBreakWindowLength = 360;
        SpawnOrbsFromShots();
    }
    RewardEnemyDefeat(o, enemy, lifeBefore);
    if (GaugeSlots[GaugeSlotBossPhase].active && enemy.phaseActive && enemy.E_LIFE <= 0) EndBossPhase(enemy, i);
}

bool RunPlayerAttackObjectHits(ShotRecord& o)
{
    if (!RunAttackObjectTerrain(o)) return false;
    int capacity = EnemyCapacity < EnemyRecordCount ? EnemyCapacity : EnemyRecordCount;
    for (int i = 0; i < capacity && Player.LIFE > 0 && o.active == 1; i++) {
        EnemyRecord& enemy = EnemyRecords[i];
        if (!EnemyCanBeHit(o, enemy, i) || !AttackObjectTouches(o, enemy)) continue;
        HitEnemy(o, enemy, i);
    }
    return true;
}
