// An enemy shot that hit the player: the damage, the player's hurt, knock-down or defeat by the
// row's hitReaction, the hit-stop and shake, and the shooter type's own reaction.
#include "bosses/bosses.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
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

static bool Attached(const ShotRecord& shot)
{
    return shot.moves == 0;
}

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
    if (Attached(shot)) p.facing = shot.facing == 0 ? 1 : 0;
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
    LockedEnemy = 999;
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
    if (Attached(shot) || shot.speed > 0) p.facing = shot.facing == 0 ? 1 : 0;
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
    if (Attached(shot) && !row.noAttackerStop && shooter) shooter->hitStop = (int16_t)h;
    if (p.stun < h) p.stun = (uint16_t)h;
    // A blow from a body (an attached shot) stops the whole world a moment.
    if (Attached(shot)) GlobalHitStop = row.hitStopTime / 3;
    p.hurtKnockTime = row.hitStun;
    p.bounced = 0;
    p.k_landf = 0;
    if (ScreenShakeCounter < 4 * h) ScreenShakeCounter = 4 * h;
    ReactToEnemyShotHit(p, shot);
    if (BOSS_BATTLETIME > 0 && p.state >= PlayerStateKnockedDown) PhaseHitCount++;
    if (!shot.piercing) shot.active = 0;
}

// ---- The shooter types' reactions ----------------------------------------------------------

int SparkBetweenPlayerAndShot(const PlayerRecord& player, const ShotRecord& shot)
{
    return SpawnHitSparkBetween(PointOf(player), PointOf(shot), 0, 0);
}

void BlurAtEffect(int record)
{
    if (record < 0 || record >= EffectCapacity) return;
    StartZoomBlur(4, 0, 12, Effects[record].x, Effects[record].y);
}

static void SparkAndSound(const PlayerRecord& p, const ShotRecord& shot)
{
    SparkBetweenPlayerAndShot(p, shot);
    PlaySoundEffect(SoundDamage);
}

// The reactions' own turn toward the shot: facing left when the shot lies at or left of the player.
static float FaceShot(PlayerRecord& p, const ShotRecord& shot)
{
    p.facing = shot.x <= p.x ? 1 : 0;
    return (float)(1 - 2 * p.facing);
}

static bool Hurt(const PlayerRecord& p)
{
    return p.state >= PlayerStateHurt;
}

static void RedFuzzballHit(PlayerRecord& p, const ShotRecord& shot)
{
    if (Attached(shot)) {
        SparkAndSound(p, shot);
        return;
    }
    int r = RandomInt(20);
    int param = 16 + RandomInt(4);
    SpawnMovingFrontEffect(170 + r, (p.x + shot.x) / 2, (p.y + shot.y) / 2 - 16, 0.2f, EffectShotHitMote, 25, param,
                           r - 10);
    PlaySoundEffect(SoundDamage);
}

static void GreenFuzzballHit(PlayerRecord& p, const ShotRecord& shot)
{
    if (shot.kind == 6) {
        // The burst throws a fallen player away from its centre.
        int a = AngleToPoint(WholePixels(shot.x), WholePixels(shot.y), WholePixels(p.x), WholePixels(p.y));
        int burst = SpawnHitBurstBetween(PointOf(p), PointOf(shot), a);
        if (PlayerIsDown(p)) {
            FaceShot(p, shot);
            p.bounced = 1;
            p.dx = 2 * CosTable[a];
            p.dy = 2 * NegSinTable[a];
        }
        PlaySoundEffect(SoundHit01);
        BlurAtEffect(burst);
        return;
    }
    SparkAndSound(p, shot);
    if (p.state == PlayerStateHurt) {
        p.muteki = 24;
        p.dx = -3 * FaceShot(p, shot);
    } else if (PlayerIsDown(p)) {
        p.dx = -1.5f * FaceShot(p, shot);
    }
}

static void BlueFuzzballHit(PlayerRecord& p, const ShotRecord& shot)
{
    SparkBetweenPlayerAndShot(p, shot);
    int angle = 170 + RandomInt(20);
    float speed = 0.5f + 0.02f * (float)RandomInt(16);
    int param = 12 + RandomInt(8);
    SpawnMovingFrontEffect(angle, shot.x, shot.y + 16, speed, EffectEnemyMark, 40, param, RandomInt(719));
    PlaySoundEffect(SoundDamage);
}

static void YellowFuzzballHit(PlayerRecord& p, const ShotRecord& shot)
{
    int spark = SparkBetweenPlayerAndShot(p, shot);
    if (PlayerIsDown(p)) {
        float t = FaceShot(p, shot);
        p.stun = 24;
        p.dx = -t;
        p.dy = -2.5f;
    }
    for (int q = 0; q < HalfDegreeTurn; q += 180) {
        int a = q + RandomInt(179);
        float x = shot.x - (float)(24 + RandomInt(16)) * CosTable[a];
        float y = shot.y - (float)(24 + RandomInt(16)) * NegSinTable[a];
        int param = RandomInt(32);
        param += q % 360 == 0 ? 1000 * RandomInt(12) + 32120 : 1000 * RandomInt(8) + 24120;
        SpawnFrontEffect(0, x, y, EffectSpreadBurst, 16, param, a);
    }
    PlaySoundEffect(SoundHit01);
    BlurAtEffect(spark);
}

static void YoukaiRabbitHit(PlayerRecord& p, const ShotRecord& shot)
{
    if (Hurt(p)) p.dx = shot.facing == 1 ? -2.0f : 2.0f;
    SparkBetweenPlayerAndShot(p, shot);
    int burst = SpawnHitBurstBetween(PointOf(p), PointOf(shot), shot.facing == 1 ? 480 : 600);
    BlurAtEffect(burst);
    PlaySoundEffect(SoundHit01);
}

static void GreenFairyHit(PlayerRecord& p, const ShotRecord& shot)
{
    float away = p.facing == 1 ? 1.0f : -1.0f;
    if (PlayerIsDown(p)) {
        p.knockKind = 4;
        p.dx = 1.5f * away;
        p.dy = -2;
    } else if (p.state == PlayerStateHurt) {
        p.dx = 6 * away * (p.jumpf ? 0.75f : 1.0f);
    }
    SparkAndSound(p, shot);
}

// A shot that stops on the player: it touches nothing more and pushes a fallen player down.
static void StopOnPlayer(PlayerRecord& p, ShotRecord& shot, int secondSound)
{
    shot.active = 9;
    if (PlayerIsDown(p)) p.dy = 4;
    int spark = SparkBetweenPlayerAndShot(p, shot);
    PlaySoundEffect(SoundDamage);
    PlaySoundEffect(secondSound);
    BlurAtEffect(spark);
}

static void VeteranFairyTwoHit(PlayerRecord& p, ShotRecord& shot)
{
    if (shot.kind == 8) {
        StopOnPlayer(p, shot, SoundAct01);
        return;
    }
    if (shot.kind != 6) return;
    // The binding shot holds the player for five seconds.
    if (Hurt(p)) {
        p.muteki = 36;
        p.hurtKnockTime = 300;
        SpawnFrontEffect(0, p.x, p.y - 16, EffectPlayerHold, 300, p.facing, 0);
    } else {
        p.muteki = 24;
    }
    SparkAndSound(p, shot);
}

static void UfoHit(PlayerRecord& p, const ShotRecord& shot)
{
    switch (shot.kind) {
    case 6: SparkAndSound(p, shot); break;
    case 7:
        if (Hurt(p)) {
            p.facing = shot.vx > 0 ? 1 : 0;
            float push = PlayerIsDown(p) ? 1.5f : 3.0f;
            p.dx = p.facing == 1 ? push : -push;
        }
        if (p.muteki < 8) p.muteki = 8;
        SparkAndSound(p, shot);
        break;
    case 8:
        SpawnHitSparkBetween(PointOf(p), PointOf(shot), 1, 0);
        PlaySoundEffect(SoundDamage);
        break;
    default: break;
    }
}

static void OniHit(PlayerRecord& p, const ShotRecord& shot)
{
    bool left = shot.facing == 1;
    if (shot.kind == 6 || shot.kind == 10) {
        if (Hurt(p)) p.dx = left ? -3.0f : 3.0f;
        BlurAtEffect(SparkBetweenPlayerAndShot(p, shot));
        PlaySoundEffect(SoundDamage);
    } else if (shot.kind == 9) {
        // The upswing throws the player up and away.
        if (Hurt(p)) {
            p.facing = left ? 0 : 1;
            p.dx = left ? -1.0f : 1.0f;
            SpawnHitBurstBetween(PointOf(p), PointOf(shot), left ? 220 : 140);
            p.dy = -3;
            p.bounced = 1;
        }
        BlurAtEffect(SparkBetweenPlayerAndShot(p, shot));
        PlaySoundEffect(SoundHit01);
    }
}

void ReactToEnemyShotHit(PlayerRecord& p, ShotRecord& shot)
{
    switch (shot.shooterType) {
    case EnemyTypeWhiteFuzzball: WhiteFuzzballShotHit(p, shot); break;
    case EnemyTypeRedFuzzball: RedFuzzballHit(p, shot); break;
    case EnemyTypeGreenFuzzball: GreenFuzzballHit(p, shot); break;
    case EnemyTypeBlueFuzzball: BlueFuzzballHit(p, shot); break;
    case EnemyTypeYellowFuzzball: YellowFuzzballHit(p, shot); break;
    case EnemyTypeYoukaiRabbit: YoukaiRabbitHit(p, shot); break;
    case EnemyTypeGreenFairy: GreenFairyHit(p, shot); break;
    case EnemyTypeBlueFairy:
        if (shot.kind == 6) StopOnPlayer(p, shot, SoundShot04);
        else SparkAndSound(p, shot);
        break;
    case EnemyTypeVeteranFairyOne:
        if (shot.kind == 6) p.muteki = 1;
        if (shot.kind == 6 || shot.kind == 8) SparkAndSound(p, shot);
        break;
    case EnemyTypeVeteranFairyTwo: VeteranFairyTwoHit(p, shot); break;
    case EnemyTypeUfo: UfoHit(p, shot); break;
    case EnemyTypeOni: OniHit(p, shot); break;
    case EnemyTypeBossGolSummon:
        SpawnHitSparkBetween(PointOf(p), PointOf(shot), 1, 0);
        PlaySoundEffect(SoundDamage);
        break;
    case EnemyTypeBossMip: BossMipShotHit(p, shot); break;
    case EnemyTypeBossRax: BossRaxShotHit(p, shot); break;
    case EnemyTypeBossGol: BossGolShotHit(p, shot); break;
    case EnemyTypeBossBep: BossBepShotHit(p, shot); break;
    case EnemyTypeBossKav: BossKavShotHit(p, shot); break;
    case EnemyTypeBossZor: BossZorShotHit(p, shot); break;
    case EnemyTypeBossFinal: BossFinalShotHit(p, shot); break;
    case EnemyTypeBlackFuzzball:
    case EnemyTypePlainFairy:
    case EnemyTypeWhiteFairy:
    case EnemyTypeWhiteGhost:
    case EnemyTypeRedGhost:
    case EnemyTypeEarthSpiritOne: SparkAndSound(p, shot); break;
    default: break;   // the rest fire hit areas without a reaction of their own
    }
}
