// The full-screen distortions: sixteen records of a kind, a world point and a timer. The kinds
// that watch the game hold their timer while what they watch lasts; the others count down.
#include <cstring>
#include "bosses/bosses.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/effects/effect_rules.h"
#include "stage/stage.h"

// What a held record's timer is kept at: far from 0, so it lives exactly as long as its state.
constexpr int32_t HeldTimer = 100;
constexpr int32_t LongHoldFloor = 5000;
constexpr int32_t LongHoldTimer = 8000;

void SpawnScreenEffect(float x, float y, uint8_t kind, int32_t timer)
{
    for (ScreenEffectRecord& e : ScreenEffects) {
        if (e.active) continue;
        // A fresh record: a burst that takes no angles of its own draws with 0, not with what an
        // earlier burst left.
        memset(&e, 0, sizeof e);
        e.x = x;
        e.y = y;
        e.kind = kind;
        e.timer = timer;
        e.active = 1;
        return;
    }
}

// A rule that ends a record leaves it one tick, so it is released on the next countdown step.
static void EndScreenEffect(ScreenEffectRecord& e)
{
    e.timer = 1;
}

static void HoldWhile(ScreenEffectRecord& e, bool holds)
{
    if (holds) e.timer = HeldTimer;
    else EndScreenEffect(e);
}

static void HoldLongUnless(ScreenEffectRecord& e, bool ends)
{
    if (ends) EndScreenEffect(e);
    else if (e.timer < LongHoldFloor) e.timer = LongHoldTimer;
}

static void RunScreenEffectRule(ScreenEffectRecord& e)
{
    const EnemyRecord& boss = Boss();
    bool phase = GaugeSlots[GaugeSlotBossPhase].active != 0;
    switch (e.kind) {
    case ScreenEffectShockRing:
    case ScreenEffectShockRingLarge:
        if (!phase) EndScreenEffect(e);
        break;
    case ScreenEffectSwayX:
    case ScreenEffectPinch: HoldWhile(e, phase); break;
    case ScreenEffectPulseLens:
        HoldWhile(e, phase);
        if (!phase) break;
        e.x = boss.E_X + (float)TypeHitOffsetX(boss.typeId);
        e.y = boss.E_Y + (float)TypeHitOffsetY(boss.typeId);
        break;
    case ScreenEffectRedFade:
        if (boss.state < EnemyStateAttack) EndScreenEffect(e);
        break;
    case ScreenEffectBossLens:
        if (!phase) {
            EndScreenEffect(e);
        } else if (boss.attackNumber == 12 && boss.frame == 4 && boss.E_TIME == 1) {
            // The boss lets the lens go: it stays where it is and fades over 16 ticks.
            e.timer = 16;
        } else {
            e.x = boss.E_X;
            e.y = boss.E_Y + 12.0f;
            if (e.timer > 16) e.timer = HeldTimer;
        }
        break;
    case ScreenEffectWater: HoldWhile(e, water != 0); break;
    case ScreenEffectColumn: HoldLongUnless(e, BossOut()); break;
    case ScreenEffectSidePanels: HoldLongUnless(e, BOSS_BATTLETIME > 0); break;
    default: break;
    }
}

void UpdateScreenEffects()
{
    for (ScreenEffectRecord& e : ScreenEffects) {
        if (e.active != 1) continue;
        RunScreenEffectRule(e);
        if (TickFrame()) {
            if (e.kind == ScreenEffectBurst && e.timer == 24) {
                e.angleA = (float)RandomInt(719);
                e.angleB = (float)RandomInt(719);
            }
            e.timer--;
        }
        // A record spawned with no time at all goes at once rather than never.
        if (e.timer <= 0) e.active = 0;
    }
}
