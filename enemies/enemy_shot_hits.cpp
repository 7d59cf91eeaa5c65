// An enemy shot that hit the player: the damage, the player's hurt, knock-down or defeat by the
// row's hitReaction, the hit-stop and shake, and the shooter type's own reaction.
#include "bosses/bosses.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_type_table.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"

constexpr int GaugeCap = 4500;
constexpr int LowLifeMark = 100;         // the first fall below it knocks down but never kills
constexpr int DoubleGaugeBelow = 160;
constexpr int StunKnocksDown = 100;
constexpr int ReviveFrames = 600;
constexpr uint8_t GrabReaction = 16;     // the boss's all-life grab
constexpr int GrabHintStage = 0;

// Damage by difficulty and the guard aura; every hit on normal deals at least 1.
static int ScaledDamage(const PlayerRecord& p, int damage)
{
    int d = damage;
    if (Difficulty == 0) {
        d = (int)((float)d * 0.8f);
        if (d < 1) d = 1;
    } else if (Difficulty == 1) {
        d = (int)((float)d * 1.3f);
    }
    if (p.guardAuraTime > 0) {
        d = (int)((float)d * 0.3f);
        if (d < 1) d = 1;
    }
    return d;
}

static void TakeDamage(PlayerRecord& p, const ActionRow& row)
{
    int d = ScaledDamage(p, row.damage);
    DamageTaken += (uint32_t)d;
    int life = p.LIFE - d;
    p.LIFE = (int16_t)(life < INT16_MIN ? INT16_MIN : life);
    if (row.hitReaction == GrabReaction) {
        p.lowLife = 1;
        p.LIFE = 0;
    } else if (p.lowLife == 0 && p.LIFE < LowLifeMark) {
        p.lowLife = 1;
        p.stunTotal = StunKnocksDown;
        if (p.LIFE <= 0) p.LIFE = 1;
        if (ScenarioPart == 0 && ExtraMode == ExtraModeNone) OpenHurtSituationLine(!(StageNumber == 5 && BOSS_BATTLETIME == 0));
    }
    if (StageNumber == GrabHintStage && !HintShownFlags[4]) {
        RequestHintCutIn(0, 16);
        HintShownFlags[4] = 1;
    }
    p.regenTime = 1;
    if (p.lowLife) p.reviveTime = ReviveFrames;
    // The gauge grows by the row's own damage, twice as fast once life runs low.
    float f = Difficulty == 1 ? 0.75f : 1.0f;
    int g = (int)((float)row.damage * f);
    if (p.LIFE < DoubleGaugeBelow) g *= 2;
    int gauge = SkillGauge + g;
    SkillGauge = (uint16_t)(gauge > GaugeCap ? GaugeCap : gauge);
}

// Turning toward the shot: an attached shot by its facing, a moving one by its flight.
static void TurnTowardShot(PlayerRecord& p, const ShotRecord& shot)
{
    if (ShotIsAttached(shot)) p.facing = shot.facing == 0 ? 1 : 0;
    else if (shot.vx > 0) p.facing = 1;
    else if (shot.vx < 0) p.facing = 0;
    else if (shot.x > p.x) p.facing = 0;
    else if (shot.x < p.x) p.facing = 1;
}

// The velocities of the knock-down reactions 3 to 6, along the shot's facing.
static bool KnockDownVelocity(PlayerRecord& p, const ShotRecord& shot, int reaction)
{
    float s = (float)(1 - 2 * shot.facing);
    switch (reaction) {
    case 3: p.dx = s * 4; p.dy = -1.25f; break;
    case 4: p.dx = s * 0.125f; p.dy = -2.875f; break;
    case 5: p.dx = s * 0.05f; p.dy = -1.75f; break;
    case 6: p.dx = s * 0.0125f; p.dy = 4.5f; break;
    default: return false;
    }
    p.knockKind = (uint8_t)reaction;
    return true;
}

// The boss lifts the player with all its life: the camera holds where it is.
static void Grab(PlayerRecord& p)
{
    const EnemyRecord& boss = EnemyRecords[0];
    p.dx = 0;
    p.dy = -24;
    LockedEnemy = NoLockedEnemy;
    p.knockKind = GrabReaction;
    p.defeatCause = 3;
    CameraMode = CameraBossFacing;
    p.x = boss.E_X + 80 - 160 * (float)boss.facing;
    p.y = boss.E_Y - 24;
    CameraTargetX = CameraX;
    CameraTargetY = CameraY;
}

static void DefeatByShot(PlayerRecord& p, const ShotRecord& shot, const ActionRow& row)
{
    DefeatPlayer(p, 0);
    p.slopef = 0;
    if (ShotIsAttached(shot) || shot.speed > 0) p.facing = shot.facing == 0 ? 1 : 0;
    else if (shot.x > p.x) p.facing = 0;
    else if (shot.x < p.x) p.facing = 1;
    p.time = 0;
    p.knockKind = row.hitReaction;
    float f = (float)(2 * p.facing - 1);
    switch (row.hitReaction) {
    case 0: case 1: case 2:
        p.dx = f * 1.25f;
        p.dy = -1.375f;
        break;
    case 10: p.dx = (float)(1 - 2 * shot.facing) * 2; break;
    case 13: p.dx = p.dy = 0; break;
    case GrabReaction: Grab(p); break;
    default: KnockDownVelocity(p, shot, row.hitReaction); break;
    }
}

// The plain hurt reactions (0, 1, 2 and 13) by the row's reactParam; false when nothing reacts.
static bool Flinch(PlayerRecord& p, const ShotRecord& shot, const ActionRow& row)
{
    if (row.reactParam > 2) return false;
    if (row.reactParam == 0) p.muteki = 60;
    if (row.reactParam <= 1 && p.state != PlayerStateKnockedDown) p.state = PlayerStateHurt;
    p.stunTotal = (int16_t)(p.stunTotal + row.hitGain);
    if (p.stunTotal >= StunKnocksDown) {
        p.state = PlayerStateKnockedDown;
        p.jumpf = 1;
    } else if (p.state < PlayerStateHurt) {
        return false;   // the stun only accumulates
    }
    p.hurtKnockTime = row.hitStun;
    p.knockKind = row.hitReaction;
    p.time = 0;
    TurnTowardShot(p, shot);
    float f = (float)(2 * p.facing - 1);
    if (p.jumpf) {
        p.dx = f * 1.25f;
        p.dy = -1.375f;
        p.slopef = 0;
    } else {
        p.dx = f * (float)row.damage / 50;
    }
    return true;
}

static void HurtByShot(PlayerRecord& p, const ShotRecord& shot, const ActionRow& row)
{
    bool reacted = false;
    // The guard aura takes the blow without a flinch until the stun would knock down.
    if (p.guardAuraTime == 0 || p.stunTotal >= StunKnocksDown) {
        switch (row.hitReaction) {
        case 0: case 1: case 2: case 13: reacted = Flinch(p, shot, row); break;
        case 3: case 4: case 5: case 6:
            p.state = PlayerStateKnockedDown;
            p.time = 0;
            p.jumpf = 1;
            KnockDownVelocity(p, shot, row.hitReaction);
            p.slopef = 0;
            reacted = true;
            break;
        case 10:
            p.state = PlayerStateHurt;
            p.knockKind = 10;
            p.time = 0;
            p.jumpf = 1;
            p.dx = (float)(1 - 2 * shot.facing) * 6;
            p.dy = 0;
            p.slopef = 0;
            reacted = true;
            break;
        default: break;
        }
    }
    if (!reacted && p.jumpf) p.slopef = 0;
}

void HitPlayerWithEnemyShot(PlayerRecord& p, ShotRecord& shot, const ActionRow& row)
{
    TakeDamage(p, row);
    if (p.LIFE <= 0) DefeatByShot(p, shot, row);
    else HurtByShot(p, shot, row);
    if (p.state == PlayerStateKnockedDown) p.action = PlayerActionPDWN;
    else if (p.state == PlayerStateHurt) p.action = PlayerActionPDMG;
    int h = row.hitStopTime / 2;
    EnemyRecord* shooter = EnemyShotShooter(shot);
    if (ShotIsAttached(shot) && !row.noAttackerStop && shooter) shooter->hitStop = (int16_t)h;
    if (p.stun < h) p.stun = (uint16_t)h;
    // A blow from a body (an attached shot) stops the whole world a moment.
    if (ShotIsAttached(shot)) GlobalHitStop = row.hitStopTime / 3;
    p.hurtKnockTime = row.hitStun;
    p.bounced = 0;
    p.k_landf = 0;
    if (ScreenShakeCounter < 4 * h) ScreenShakeCounter = 4 * h;
    ReactToEnemyShotHit(p, shot);
    if (BOSS_BATTLETIME > 0 && p.state >= PlayerStateKnockedDown) PhaseHitCount++;
    if (!shot.piercing) shot.active = 0;
}

// ---- What the shooter types' reactions share ------------------------------------------------

int SparkBetweenPlayerAndShot(const PlayerRecord& player, const ShotRecord& shot)
{
    return SpawnHitSparkBetween(PointOf(player), PointOf(shot), 0, 0);
}

void BlurAtEffect(int record)
{
    if (record < 0 || record >= EffectCapacity) return;
    StartZoomBlur(4, 0, 12, Effects[record].x, Effects[record].y);
}

void SparkAndSound(const PlayerRecord& p, const ShotRecord& shot)
{
    SparkBetweenPlayerAndShot(p, shot);
    PlaySoundEffect(SoundDamage);
}

float FaceShot(PlayerRecord& p, const ShotRecord& shot)
{
    p.facing = shot.x <= p.x ? 1 : 0;
    return (float)(1 - 2 * p.facing);
}

void StopOnPlayer(PlayerRecord& p, ShotRecord& shot, int secondSound)
{
    shot.active = 9;
    if (PlayerIsDown(p)) p.dy = 4;
    int spark = SparkBetweenPlayerAndShot(p, shot);
    PlaySoundEffect(SoundDamage);
    PlaySoundEffect(secondSound);
    BlurAtEffect(spark);
}

void ReactToEnemyShotHit(PlayerRecord& p, ShotRecord& shot)
{
    if (const auto hit = EnemyModule(shot.shooterType).shotHit) hit(p, shot);
}
