// The player's timed rules after the motion: the protective aura, the hex, the switch bonus and
// the countdowns of poses, displays and slots.
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "player/update_steps.h"
#include "render/effects/effects.h"

enum {
    SlotRestFrames = 960,
    AnyAngle = 719,
};

static int AuraParameter()
{
    return (G_TIME % 60) / 10 * 1000 + G_TIME % 90 + 10240;
}

// The aura glitters around the body every third tick and throws a spark outward every sixth.
void RunGuardAura(PlayerRecord& p)
{
    if (p.guardAuraTime == 0 || !IsTick()) return;
    p.guardAuraTime--;
    int parameter = AuraParameter();
    if (p.guardAuraTime % 3 == 0) {
        SpawnBackEffect(0, p.x, p.y - 12, EffectSpreadBurstFlash, 16, parameter, RandomInt(AnyAngle));
        float speed = 0.5f + 0.02f * (float)RandomInt(16);
        int moteParameter = 36 + RandomInt(16);
        int drawAngle = RandomInt(255);
        float x = p.x - 16 + (float)RandomInt(24);
        float y = p.y - 20 + (float)RandomInt(16);
        SpawnMovingBackEffect(180, x, y, speed, EffectMoveMote, 24, 1, moteParameter, drawAngle);
    }
    if (p.guardAuraTime % 6 == 2) {
        int a = RandomInt(AnyAngle);
        float reachX = 48 + (float)RandomInt(32);
        float reachY = 48 + (float)RandomInt(32);
        SpawnFrontEffect(0, p.x - reachX * CosTable[a], p.y - 12 - reachY * NegSinTable[a], EffectSpreadBurstFlash, 16,
                         parameter, a);
    }
}

void CountDownPlayerTimers(PlayerRecord& p)
{
    CountDownOnTick(p.standTime);
    CountDownOnTick(p.land);
    CountDownOnTick(p.hoverTime);
    CountDownOnTick(p.skillCooldown);
    CountDownOnTick(p.escape);
    CountDownOnTick(p.markTime);
}

// A point within the 48 x 48 square above the player's centre.
static void HexPoint(const PlayerRecord& p, float* x, float* y)
{
    *x = p.x - 24 + (float)RandomInt(48);
    *y = p.y - 48 + (float)RandomInt(48);
}

// The hex's dark motes rise around the player, and every three seconds the screen trembles.
void RunHex(PlayerRecord& p)
{
    if (!IsTick() || p.hexTime == 0) return;
    p.hexTime--;
    float x, y;
    if (G_TIME % 8 == 5) {
        int parameter = 100 + RandomInt(12);
        int angle = RandomInt(AnyAngle);
        HexPoint(p, &x, &y);
        SpawnFrontEffect(0, x, y, EffectRisingFlare, 24, parameter, angle);
    }
    if (G_TIME % 8 == 1) {
        int heading = RandomInt(360);
        float speed = 0.2f + 0.05f * (float)RandomInt(16);
        int parameter = RandomInt(19);
        int drawAngle = (675 + RandomInt(90)) % 720;
        HexPoint(p, &x, &y);
        SpawnMovingFrontEffect(heading, x, y, speed, EffectJitterMote, 32, parameter, drawAngle);
    }
    if (G_TIME % 180 == 30) SpawnScreenEffect(p.x, p.y, ScreenEffectTremorShort, 30);
}

// Extra modes keep the longest juggle: it ends once the locked enemy lands or is gone.
void CountJuggleFrames(PlayerRecord& p)
{
    if (ExtraMode == ExtraModeNone) return;
    ExtraRunStatsRecord& stats = ExtraRunStats;
    if (stats.juggleFrames > 0) stats.juggleFrames++;
    bool ended = LockedEnemy == NoLockedEnemy || LockedEnemy >= EnemyRecordCount ||
                 EnemyRecords[LockedEnemy].state == EnemyStateFree || !EnemyRecords[LockedEnemy].airborne;
    if (ended) {
        if (stats.juggleFrames > stats.longestJuggle) stats.longestJuggle = stats.juggleFrames;
        stats.juggleFrames = 0;
    }
    if (p.jumpf == 1) stats.groundDamage = 0;
}

// The slot in use never rests; the others count down toward giving the switch bonus again.
void CountDownDisplaysAndSlots(PlayerRecord& p)
{
    if (IsTick() && RecoveryGraceTime > 0) RecoveryGraceTime--;
    CountDownOnTick(ComboHitShowTime);
    CountDownOnTick(ComboResultShowTime);
    for (int16_t& cooldown : p.slotCooldown) CountDownOnTick(cooldown);
    p.slotCooldown[p.slot & 3] = SlotRestFrames;
}

// The switch bonus ends in a ring of eight sparks.
void RunSwitchBonus(PlayerRecord& p)
{
    if (p.switchBonusTime == 0 || !IsTick()) return;
    p.switchBonusTime--;
    if (p.switchBonusTime != 0) return;
    int first = RandomInt(89);
    for (int i = 0; i < 8; i++) {
        int angle = first + 90 * i;
        float speed = 1.6f + 0.1f * (float)RandomInt(24);
        SpawnMovingBackEffect(angle, p.x, p.y - 12, speed, EffectFlyingSpark, 16, 1, 1, angle);
    }
}
