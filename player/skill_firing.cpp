// The skill stance's volleys: while A holds the stance, the equipped skill fires its shots on its
// own cadence of stance frames and pays its gauge cost once per volley. Shots, effects and sounds
// come on ticks only, so slow motion fires one volley where normal speed would fire four.
#include "core/core.h"
#include "platform/random.h"
#include "player/player.h"
#include "player/player_clock.h"
#include "player/skill_firing.h"
#include "render/effects/effects.h"
#include "render/render.h"

enum {
    FlyingSkill = 53,          // a flying player fires this skill's volley, free of charge
    StanceEndCooldown = 16,
    HoldFrame = 64,            // skills 64 and 65 wait here until the release of A
    ReleaseFrame = 96,         // ... which makes the stance frame this
    MoteLife = 16,
    ChargeShake = 24,
    VolleyShake = 8,
};

constexpr float MoteReach = 16;   // skill 59's motes gather this far beyond the aim point

// When a skill fires during its stance frame n and the parameters of its shots: a volley fires
// while after < n <= until (until 0: no end), n % period == phase and, where a cycle is given,
// from < n % cycle <= to; its shots take the parameters first..last in firing order.
struct SkillVolley {
    int16_t after;
    int16_t until;
    int16_t period;
    int16_t phase;
    int16_t cycle;
    int16_t from;
    int16_t to;
    int8_t first;
    int8_t last;
};

static const SkillVolley SkillVolleys[SkillCount] = {
    // after until period phase cycle from to first last
    {4, 0, 3, 1, 0, 0, 0, 1, 0},         // 51: a pair every third frame
    {4, 0, 3, 1, 0, 0, 0, 2, 0},         // 52: three every third frame
    {4, 0, 4, 1, 0, 0, 0, 1, 0},         // 53: a pair every fourth frame
    {4, 0, 10, 5, 0, 0, 0, 1, 0},        // 54: a pair every tenth frame
    {4, 0, 2, 1, 0, 0, 0, 1, 0},         // 55: a pair every second frame
    {4, 5, 1, 0, 0, 0, 0, 0, 2},         // 56: three once, at frame 5
    {4, 0, 1, 0, 0, 0, 0, 2, 0},         // 57: three on every frame
    {32, 0, 1, 0, 0, 0, 0, 0, 0},        // 58: one on every frame past 32
    {64, 124, 1, 0, 0, 0, 0, 0, 0},      // 59: one on every frame of 65..124
    {4, 0, 2, 1, 0, 0, 0, 1, 0},         // 60: a pair every second frame
    {0, 0, 4, 1, 60, 24, 36, 0, 15},     // 61: sixteen at 25, 29 and 33 of every 60
    {0, 0, 60, 8, 0, 0, 0, 0, 15},       // 62: sixteen at 8 of every 60
    {4, 0, 16, 5, 0, 0, 0, 0, 0},        // 63: one every sixteenth frame
    {95, 96, 1, 0, 0, 0, 0, 0, 0},       // 64: one at the release
    {95, 96, 1, 0, 0, 0, 0, 0, 0},       // 65: one at the release
    {4, 0, 36, 5, 0, 0, 0, 0, 0},        // 66: one every 36th frame
    {4, 0, 80, 5, 0, 0, 0, 0, 0},        // 67: one every 80th frame
    {4, 0, 40, 5, 0, 0, 0, 0, 0},        // 68: one every 40th frame
};

static bool VolleyDue(const SkillVolley& v, int n)
{
    if (n <= v.after || (v.until != 0 && n > v.until) || n % v.period != v.phase) return false;
    return v.cycle == 0 || (n % v.cycle > v.from && n % v.cycle <= v.to);
}

int SkillVolleyAt(int skill, int n, int32_t out[SkillVolleyMax])
{
    if (!SkillRowOf(skill)) return 0;
    const SkillVolley& v = SkillVolleys[skill - FirstSkillId];
    if (!VolleyDue(v, n)) return 0;
    int step = v.first <= v.last ? 1 : -1;
    int count = 0;
    for (int param = v.first; count < SkillVolleyMax; param += step) {
        out[count++] = param;
        if (param == v.last) break;
    }
    return count;
}

// One volley of the skill's shots at stance frame n; false when the frame fires nothing.
static bool FireVolley(const PlayerRecord& p, int skill, int n)
{
    int32_t params[SkillVolleyMax];
    int count = SkillVolleyAt(skill, n, params);
    for (int i = 0; i < count; i++) SpawnPlayerAttackObjectForMove(p, (uint8_t)skill, params[i]);
    return count > 0;
}

// The skills that are fired from the ground: in the air, unless hovering, their stance ends.
static bool FiredFromTheGround(int skill)
{
    return skill == 58 || skill == 59 || skill == 61 || skill == 64 || skill == 65;
}

static void RaiseShake(int strength)
{
    if (ScreenShakeCounter < strength) ScreenShakeCounter = strength;
}

// Skill 59 gathers motes at its muzzle, flashes at frame 36 and opens fire with a jolt at 64.
static void ChargeSkill59(const PlayerRecord& p, int n)
{
    if (n < 42) {
        int krad = WrapHalfDegree(p.KRAD);
        int angle = RandomInt(719);
        float speed = 2 + (float)RandomInt(16) * 0.1f;
        SpawnMovingBackEffect(angle, p.aimX + MoteReach * CosTable[krad], p.aimY + MoteReach * NegSinTable[krad],
                              speed, EffectSkillMote, MoteLife, 0, 0, 0);
    }
    if (n == 8) PlaySoundEffect(SoundAct07);
    if (n == 36) SpawnBackEffect(0, p.x, p.aimY, EffectSkillFlashSmall, 16, 0, 0);
    if (n == 64) {
        PlaySoundEffect(SoundShot22);
        RaiseShake(ChargeShake);
    }
}

// The flourishes a few skills show on set stance frames before and while they fire.
static void ShowSkillFlourish(const PlayerRecord& p, int n)
{
    switch (p.skill) {
    case 58:
        if (n == 4) SpawnBackEffect(0, p.aimX, p.aimY, EffectSkillGlow, 24, 0, 0);
        break;
    case 59: ChargeSkill59(p, n); break;
    case 61:
        if (n == 1) SpawnBackEffect(0, p.x, p.aimY, EffectSkillFlash, 24, 0, 0);
        break;
    default: break;
    }
}

void FirePlayerSkill(PlayerRecord& p)
{
    if (!p.skillStance) return;
    AimPlayerSkill(p, 0);
    if (p.flying) {
        p.skill = FlyingSkill;
        if (IsTick()) FireVolley(p, FlyingSkill, p.stanceTime);
        return;
    }
    if (FiredFromTheGround(p.skill) && p.jumpf && !p.k_landf) {
        p.skillStance = 0;
        p.skillCooldown = StanceEndCooldown;
        return;
    }
    // The seeking skills hold their shot until the release of A moves the stance on to 96.
    if ((p.skill == 64 || p.skill == 65) && p.stanceTime > HoldFrame && p.stanceTime < ReleaseFrame)
        p.stanceTime = HoldFrame;
    const SkillRow* row = SkillRowOf(p.skill);
    if (!row || SkillGauge < row->cost || !IsTick()) return;
    int n = p.stanceTime;
    ShowSkillFlourish(p, n);
    if (!FireVolley(p, p.skill, n)) return;
    if (p.skill == 59 && n % 4 == 1) RaiseShake(VolleyShake);
    if (!SpecialStateIs(SpecialKindWhiteGhost))
        SkillGauge = (uint16_t)(SkillGauge > row->cost ? SkillGauge - row->cost : 0);
}
