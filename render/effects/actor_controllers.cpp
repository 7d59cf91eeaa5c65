// Controllers of the player, the enemies, the special states and the story: records that watch
// an actor and end with it, fire attack objects or enemy shots from where they are, throw
// follow-up effects, shake the screen, start a zoom blur or a talk.
#include <cmath>
#include "bosses/bosses.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/effects/effect_rules.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"
#include "stage/story/story.h"

// The situation line of the player's message attack on stage 2 is shown once per scenario load.
constexpr int MessageLineFlag = 4;
constexpr int MessageTalkBlock = 15;
constexpr int SituationPart = 5;

static bool BossBattleRuns()
{
    return BOSS_BATTLETIME > 0;
}

// A glow shows while its enemy lives; knocked back before it shows, it never does.
static void GlowUpdate(EffectRecord& e)
{
    const EnemyRecord* enemy = EnemyRecordAt(e.param);
    if (!enemy) return;
    if ((BossBattleRuns() && !GaugeSlots[GaugeSlotBossPhase].active) || enemy->E_LIFE <= 0) {
        e.life = 1;
        return;
    }
    if (!TickFrame()) return;
    if (enemy->state >= EnemyStateKnockback) {
        if (e.life >= e.lifeTotal) e.life = 1;
        else if (e.life > 12) e.life = 12;
        return;
    }
    if ((int16_t)e.life == (int16_t)e.lifeTotal) PlaySoundEffect(SoundAct05);
}

static void DelayedAttackUpdate(EffectRecord& e)
{
    if (TickFrame() && e.life == 45 && e.angle == 0) FirePlayerAttackCopy(e.type, e.x, e.y, e.param);
}

static void DelayedPuffUpdate(EffectRecord& e)
{
    if (TickFrame() && e.life == 2)
        SpawnBackEffect(0, e.x, e.y, EffectImpactRing, 32, (164 - RandomInt(8)) % 720, e.angle);
}

// The whirlwind carries a jumping player up and sends motes up its column.
static void SpecialUpdraftUpdate(EffectRecord& e)
{
    if (!SpecialState.active || SpecialState.type != SpecialKindGreenFuzzball) {
        e.life = 1;
        return;
    }
    bool near = fabsf(Player.x - e.x) < 96.0f && fabsf(Player.y - e.y) < 768.0f;
    if (near && Player.state == PlayerStateAir && GameInputButton2 > 0) Player.riseTime = 12;
    if (!TickFrame() || e.life == -1) return;
    int drawAngle = RandomInt(719);
    int param = RandomInt(20) + 20 * (e.life % 2) + 90;
    SpawnMovingFrontEffect(180, e.x, e.y + 200.0f, 4.0f, EffectFollowUpMote, 48, param, drawAngle);
}

static void MessageTriggerUpdate(EffectRecord& e)
{
    if (!TickFrame()) return;
    if (e.life != -1) {
        int turn = RandomInt(60);
        int radius = RandomInt(4);
        int arc = RandomInt(24);
        int dy = RandomInt(64);
        int dx = RandomInt(16);
        SpawnFrontEffect(0, e.x - 8.0f + (float)dx, e.y - 64.0f + (float)dy, EffectSpreadBurst, 16,
                         1000 * (6 + radius) + 60 + arc, WrapIndex((int64_t)e.angle - 30 + turn));
    }
    if (StageNumber != 2 || e.angle != 0 || e.life != 1 || OneShotLineFlags[MessageLineFlag] != 0) return;
    if (ExtraMode < 2) {
        ScenarioPart = SituationPart;
        StartMessage(MessageTalkBlock, SituationPart);
        ReadScenarioTokens(SituationPart);
    }
    OneShotLineFlags[MessageLineFlag] = 1;
}

// Rides 32 px in front of its fairy and lends it its life as the shot clock.
static void FairyEmitterUpdate(EffectRecord& e)
{
    EnemyRecord* fairy = EnemyRecordAt(e.param);
    if (!fairy) return;
    if (fairy->state >= EnemyStateKnockback) e.life = 1;
    e.x = fairy->E_X + 32.0f - 64.0f * (float)fairy->facing;
    e.y = fairy->E_Y - 16.0f;
    if (!TickFrame() || e.life < 33 || e.life > 111) return;
    bool fires = e.type == EffectFairyEmitter ? e.life % 2 == 1 : e.life % 16 == 1;
    if (!fires) return;
    int32_t kept = fairy->E_TIME;
    fairy->E_TIME = e.life;
    FireEnemyShotFrom(e.type, *fairy, 0);
    FireEnemyShotFrom(e.type, *fairy, 1);
    fairy->E_TIME = kept;
}

// A hold lets go with a burst of chips.
static void ThrowHoldChips(const EffectRecord& e, int count)
{
    for (int i = 0; i < count; i++) {
        int direction = WrapIndex((int64_t)RandomInt(179) + 180 * i);
        float speed = (float)RandomInt(48) * 0.02f + 0.7f;
        SpawnMovingFrontEffect(direction, e.x, e.y, speed, EffectShotArcChip, 32, i % 10, 0);
    }
}

static void ThrowHoldMote(const EffectRecord& e)
{
    int angle = RandomInt(255);
    int param = RandomInt(4) + 32;
    int dy = RandomInt(96);
    int dx = RandomInt(96);
    SpawnFrontEffect(0, e.x - 48.0f + (float)dx, e.y - 48.0f + (float)dy, EffectFairyShotMote, 24, param, angle);
}

static void PlayerHoldUpdate(EffectRecord& e)
{
    e.x = Player.x;
    e.y = Player.y - 16.0f;
    if (Player.state != PlayerStateHurt || Player.knockKind != 10) {
        ThrowHoldChips(e, 32);
        e.life = 1;
    }
    if (TickFrame() && e.life % 8 == 1) ThrowHoldMote(e);
}

static void EnemyHoldUpdate(EffectRecord& e)
{
    const EnemyRecord* enemy = EnemyRecordAt(e.param);
    if (!enemy) return;
    e.x = enemy->E_X;
    e.y = enemy->E_Y + (float)TypeHitOffsetY(enemy->typeId);
    if (enemy->state != EnemyStateDefeat || enemy->knockbackKind != 10) {
        if (IsNearScreen((int)e.y, (int)e.x, 64)) ThrowHoldChips(e, 16);
        e.life = 1;
    }
    if (IsNearScreen((int)e.y, (int)e.x, 48) && TickFrame() && e.life % 8 == 1) ThrowHoldMote(e);
}

// Rises and slows; neighbouring records throw their jitter mote at different lives.
static void RisingFlareUpdate(int index)
{
    EffectRecord& e = Effects[index];
    if (e.param >= 100) return;
    e.vy -= FrameShare(0.16f);
    e.vx *= FrameDamping(0.98f);
    if (!TickFrame() || e.life != 16 - (7 * index) % 12) return;
    int drawAngle = (RandomInt(90) + 675) % 720;
    int param = RandomInt(19);
    int direction = RandomInt(360);
    float speed = (float)RandomInt(16) * 0.05f + 0.2f;
    int dy = RandomInt(48);
    int dx = RandomInt(48);
    SpawnMovingFrontEffect(direction, e.x - 24.0f + (float)dx, e.y - 24.0f + (float)dy, speed, EffectJitterMote, 32,
                           param, drawAngle);
}

// A quake of the story: the shake grows over the first 45 frames of its life, then holds at 7.
static void StoryShake(const EffectRecord& e, int start)
{
    if (e.life % 4 == 1) ScreenShakeCounter = e.life <= start - 45 ? 7 : (start - e.life) / 6;
}

static void StoryQuakeUpdate(EffectRecord& e)
{
    StoryShake(e, 150);
    if (e.life == 150) PlaySoundEffect(SoundQuake);
}

// Loops between 900 and 101 until the boss battle begins.
static void StoryQuakeLoopUpdate(EffectRecord& e)
{
    StoryShake(e, 1000);
    if (e.life == 1000) PlaySoundEffect(SoundQuake);
    else if (e.life <= 100) e.life = 900;
    if (BossBattleRuns()) e.life = 1;
}

// Eases toward the middle of the area at height 340 until the boss battle begins.
static void StoryDriftUpdate(EffectRecord& e)
{
    e.vx = ((float)MapHalfWidth - e.x) / 240.0f;
    e.vy = (340.0f - e.y) / 300.0f;
    if (e.life <= 100) e.life = 900;
    if (BossBattleRuns()) e.life = 1;
}

static void MoveZoomUpdate(EffectRecord& e)
{
    int t = Player.tmp2;
    if (t % 4 != 1) return;
    if (t >= 88) StartZoomBlur(4, 0, 12, e.x, e.y);
    if (t >= 156) return;
    int s = 20 - 40 * Player.facing;
    for (int d = s + 90; d <= s + 630; d += 180) SpawnMovingBackEffect(d, e.x, e.y, 4.0f, EffectShard, 16, 1, 99, d);
}

static void LockOnMarkUpdate(EffectRecord& e)
{
    if (!GaugeSlots[GaugeSlotSpell].active || Player.tmp2 > 96 || LockedEnemy != e.param) e.life = 1;
}

bool RunActorControllerRule(int index)
{
    EffectRecord& e = Effects[index];
    switch (e.type) {
    case EffectGlow: GlowUpdate(e); break;
    case EffectDelayedAttack: DelayedAttackUpdate(e); break;
    case EffectDelayedPuff: DelayedPuffUpdate(e); break;
    case EffectSpecialUpdraft: SpecialUpdraftUpdate(e); break;
    case EffectMessageTrigger: MessageTriggerUpdate(e); break;
    case EffectFairyEmitter:
    case EffectFairyEmitterSlow: FairyEmitterUpdate(e); break;
    case EffectPlayerHold: PlayerHoldUpdate(e); break;
    case EffectEnemyHold: EnemyHoldUpdate(e); break;
    case EffectRisingFlare: RisingFlareUpdate(index); break;
    case EffectStoryQuake: StoryQuakeUpdate(e); break;
    case EffectStoryQuakeLoop: StoryQuakeLoopUpdate(e); break;
    case EffectStoryDrift: StoryDriftUpdate(e); break;
    case EffectMoveZoom: MoveZoomUpdate(e); break;
    case EffectLockOnMark: LockOnMarkUpdate(e); break;
    default: return false;
    }
    return true;
}
