// The stage-4 boss's gun emplacements: each fires on its own schedule by its mode (param), and
// one brought down to 6400 life dies over 120 ticks, shedding orbs, untouchable meanwhile.
#include "bosses/kav/kav_summon.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

enum GunMode : int16_t { GunOpening = 0, GunIdle = 1, GunAimed = 2, GunSpread = 3, GunHeavy = 4, GunBattery = 5,
                         GunDying = 9 };
// A gun at or below this life enters the dying mode, and its life is set back to exactly this
// value so further damage cannot lower it during the death.
constexpr int DyingLife = 6400;
constexpr int OpeningLength = 180, DeathLength = 120;

static void Volley(const EnemyRecord& e, uint8_t action, int pattern)
{
    FireSummonShot(e, action, pattern);
    RaiseScreenShake(12);
}

static void RunBattery(EnemyRecord& e, int t)
{
    bool hard = Difficulty == 1;
    if (t == 1 || t == 275) SummonFiringMark(e.E_X, e.E_Y);
    if (t == 24) {
        int shots = hard ? 5 : 3;
        // On normal the three shots use patterns e.index+10, +20 and +30; on hard five shots run
        // up to e.index+50, all with action 16 and one shared shake.
        for (int k = 1; k <= shots; k++) FireSummonShot(e, 16, e.index + 10 * k);
        RaiseScreenShake(12);
    }
    if (t == 300) Volley(e, 7, e.index + 10);
    // The cycle repeats the mark and the heavy shot; the opening volley comes once.
    if (e.E_TIME >= (hard ? 320 : 600)) e.E_TIME = hard ? 130 : 30;
}

static void RunDeath(EnemyRecord& e, int t)
{
    e.guardFlash = 2;
    if (!IsTick()) return;
    if (t == 1) {
        SpawnBackEffect(0, e.E_X, e.E_Y, 141, DeathLength, 0, RandomInt(719));
        RaiseScreenShake(18);
        PlaySoundEffect(SoundEnemyDead);
        PlaySoundEffect(SoundAct09);
    }
    // Odd ticks 49 through 107 each drop one orb within 16 units of the gun's centre, giving
    // thirty orbs.
    if (t >= 48 && t <= 107 && t % 2 == 1) {
        float y = e.E_Y - 16 + (float)RandomInt(32);
        float x = e.E_X - 16 + (float)RandomInt(32);
        SpawnPickupOrb(x, y, 0);
    }
    // The shake grows with the death clock: 1 for t 0..7, 16 by t 120.
    RaiseScreenShake(t / 8 + 1);
    if (t >= DeathLength) {
        // The record is freed and the boss's clock restarts from 0, so the commanding boss picks
        // up its timetable again from the start.
        e.state = EnemyStateFree;
        LowerSummonCount();
        SummonBoss().E_TIME = 0;
    }
}

void RunKavGun(EnemyRecord& e)
{
    // The check runs before the mode switch, so a gun brought down starts dying on the same call,
    // and the param test keeps the death clock from restarting on later calls.
    if (e.param != GunDying && e.E_LIFE <= DyingLife) {
        e.param = GunDying;
        e.E_TIME = 0;
        e.guardFlash = 2;
        e.E_LIFE = DyingLife;
        if (LockedEnemy == e.index) LockedEnemy = NoLockedEnemy;
    }
    int t = e.E_TIME;
    bool tick = IsTick();
    switch (e.param) {
    case GunOpening:
        if (tick && t == 1) SpawnScreenEffect(e.E_X, 0, 16, 9999);
        // The end of the opening is not gated on a tick, so it switches to idle on whichever call
        // first sees E_TIME reach 180.
        if (t >= OpeningLength) {
            e.param = GunIdle;
            e.E_TIME = 0;
        }
        break;
    case GunIdle: break;
    case GunAimed:
    case GunSpread:
    case GunHeavy:
        if (!tick) break;
        if (t == 1) SummonFiringMark(e.E_X, e.E_Y);
        // Aimed fires action 7 with pattern e.index, spread fires action 16 and heavy fires action
        // 7, both with pattern e.index+10; the mode stays until the boss gives a new order with a
        // fresh clock.
        if (t == 24) {
            if (e.param == GunAimed) Volley(e, 7, e.index);
            else Volley(e, e.param == GunSpread ? 16 : 7, e.index + 10);
        }
        break;
    case GunBattery:
        if (tick) RunBattery(e, t);
        break;
    case GunDying: RunDeath(e, t); break;
    default: break;
    }
    // subPattern counts down by one per tick until it reaches 0.
    if (e.subPattern != 0 && tick) e.subPattern--;
}
