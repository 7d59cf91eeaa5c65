// The meter and life refills of every frame.
#include "core/core.h"
#include "player/player.h"
#include "player/player_clock.h"
#include "player/update_steps.h"
#include "render/effects/effects.h"
#include "stage/stage.h"

enum {
    MeterLevel = 100,
    EmptyMeterEffectLife = 116,
    FullLife = 500,
    RevivedLife = 100,
    RevivedRegen = 120,
    SlowRegenFrom = 120,
    FastRegenFrom = 600,
};

void SpendPlayerMeter(int below, uint16_t showTime)
{
    int meter = PlayerMeter / MeterLevel * MeterLevel - below;
    PlayerMeter = (uint16_t)(meter > 0 ? meter : 0);
    MeterShowTime = showTime;
    MeterSpendMark = PlayerMeter;
}

bool PlayerMeterIsFree()
{
    return SpecialStateIs(SpecialKindBlueFuzzball) || SpecialStateIs(SpecialKindYinYangOrb);
}

// Past the hundred of the last spend the meter refills fast; inside it slowly, and slower still
// under the hex (unless a special state runs) or the special state of kind 15.
void RefillPlayerMeter(PlayerRecord& p)
{
    int full = PlayerMeterMax * MeterLevel;
    if (PlayerMeter >= full || p.state == PlayerStateDash) return;
    if (PlayerMeter == 0) SpawnFrontEffect(0, p.x, p.y, EffectPlayerAura, EmptyMeterEffectLife, 0, 0);
    int meter = PlayerMeter;
    if (meter / MeterLevel * MeterLevel != MeterSpendMark) {
        meter += IsSlowed() ? 1 : 4;
    } else if (IsTick()) {
        bool slowed = SpecialStateIs(SpecialKindYoukaiRabbit) || (p.hexTime != 0 && !SpecialState.active);
        if (!slowed || G_TIME % 2 == 1) meter++;
    }
    PlayerMeter = (uint16_t)(meter > full ? full : meter);
}

// After a hit the life waits, then refills slowly and, ten seconds after the hit, fast; life
// that fell below 100 comes back at 100 after its own wait. Nothing refills under the hex, in
// the end sequences, while the input is taken away, or while hurt or down.
void RefillPlayerLife(PlayerRecord& p)
{
    if (p.state > PlayerStateDash || p.hexTime != 0 || BossDefeatTimer != 0 || StageClearTimer != 0 ||
        InputRoutingMode != RoutingNormal)
        return;
    if (p.lowLife) {
        if (p.reviveTime == 0) {
            p.lowLife = 0;
            p.LIFE = RevivedLife;
            p.regenTime = RevivedRegen;
        } else if (IsTick()) {
            p.reviveTime--;
        }
    } else if (p.regenTime != 0) {
        if (IsTick()) p.regenTime++;
        if (p.regenTime >= FastRegenFrom) {
            p.LIFE += IsSlowed() ? 1 : 4;
        } else if (p.regenTime >= SlowRegenFrom && IsTick()) {
            int period = SpecialStateIs(SpecialKindYoukaiRabbit) ? 2 : 6;
            if (G_TIME % period == 1) p.LIFE++;
        }
    }
    if (p.LIFE > FullLife) {
        p.LIFE = FullLife;
        if (p.regenTime < FastRegenFrom) p.regenTime = FastRegenFrom;
    }
}
