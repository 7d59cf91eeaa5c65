// The stage-4 boss calls up body parts: by its phase group they form a serpent of 16 segments,
// a frame of 22 limbs around it, or a few gun emplacements. They settle one tick after they
// appear and go down with the boss.
#include "bosses/kav/kav_summon.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"

enum : uint8_t { SerpentGroup = 4, LimbGroup = 2 };

void BossKavSummonDefineActions(int32_t slot)
{
    DefineSummonPlaceholderActions(slot);
}

void BossKavSummonDefineFrames(int32_t slot)
{
    DefineSummonPlaceholderFrames(slot);
}

void FireSummonShot(const EnemyRecord& summon, uint8_t action, int pattern)
{
    EnemyRecord shooter = ShotCopyOf(SummonBoss(), action);
    if (action == 7) shooter.facing = summon.facing;
    SpawnEnemyShot(shooter, pattern, 0);
}

void SummonFiringMark(float x, float y)
{
    SpawnFrontEffect(0, x, y, 131, 16, 0, RandomInt(719));
}

// One tick after it appears the summon takes its place in the running phase row's formation:
// the serpent's and limbs' phase offsets, or the last row's single gun.
static void Settle(EnemyRecord& e)
{
    if (e.state != EnemyStateSpawned || e.E_TIME != 1 || !IsTick()) return;
    e.state = EnemyStateGround;
    e.E_TIME = 0;
    const GaugeSlot& phase = GaugeSlots[GaugeSlotBossPhase];
    if (!phase.active) return;
    switch (phase.row) {
    case 0:
    case 2:
        e.subPattern = (int16_t)(12 * e.param);
        e.frame = phase.row == 0 ? 96 : 64;
        break;
    case 4:
        e.param = 0;
        e.frame = 96;
        break;
    default: break;
    }
}

// A sparkle over a serpent segment or a limb now and then, staggered by the record index. The
// random draws come in the order draw angle, parameter, (heading, speed), y, x.
static void Sparkle(const EnemyRecord& e)
{
    if (!IsTick()) return;
    int c = 137 * e.index + G_TIME;
    if (c % 32 == 17) {
        int angle = RandomInt(719);
        int param = 100 + RandomInt(12);
        float y = e.E_Y - 48 + (float)RandomInt(96);
        float x = e.E_X - 48 + (float)RandomInt(96);
        SpawnFrontEffect(0, x, y, 128, 24, param, angle);
    } else if (c % 16 == 1) {
        int drawAngle = RandomInt(719);
        int param = RandomInt(19);
        int heading = RandomInt(360);
        float speed = 0.2f + 0.05f * (float)RandomInt(16);
        float y = e.E_Y - 48 + (float)RandomInt(96);
        float x = e.E_X - 48 + (float)RandomInt(96);
        SpawnMovingFrontEffect(heading, x, y, speed, 130, 32, param, drawAngle);
    }
}

void BossKavSummonAct(EnemyRecord& e)
{
    e.guardFlash = -2;
    Settle(e);
    const EnemyRecord& boss = SummonBoss();
    if (boss.state >= EnemyStateKnockback) {
        EndSummonWithExplosion(e);
        return;
    }
    switch (boss.phaseGroup) {
    case SerpentGroup:
        RunKavSerpent(e);
        Sparkle(e);
        break;
    case LimbGroup:
        RunKavLimb(e);
        RunKavLimbTip(e);
        Sparkle(e);
        break;
    default: RunKavGun(e); break;
    }
}
