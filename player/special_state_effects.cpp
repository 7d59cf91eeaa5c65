// The weather of the special states: the table's drifts across the screen while a state runs; the
// bosses' own flares, wisps and glows are in their folders.
#include <initializer_list>
#include "bosses/bosses.h"
#include "platform/random.h"
#include "player/player.h"
#include "player/special_states.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

namespace {

constexpr uint32_t Kinds(std::initializer_list<int> kinds)
{
    uint32_t mask = 0;
    for (int kind : kinds) mask |= 1u << kind;
    return mask;
}

// One drifting effect: on the ticks whose time mod period is at, it starts at the screen's corner
// plus (x +- R(100), y) and flies along angle +- R(spread); its parameter is R(3) and it is drawn
// turned by its flight angle. The draws come in the order angle, parameter, x.
struct DriftRow {
    uint32_t kinds;            // bit per SpecialStateKind
    uint8_t period;
    uint8_t at;
    uint8_t copies;            // spawned this many times, each with draws of its own
    int16_t x;
    int8_t xSign;              // +1: x + R(100); -1: x - R(100)
    int16_t y;
    int16_t angle;
    int8_t angleSign;
    int16_t spread;
    float speed;
    uint8_t type;
    uint8_t life;
};

constexpr uint32_t SideWind = Kinds({5, 7, 8});
constexpr uint32_t CrossWind = Kinds({11, 21});

constexpr DriftRow DriftTable[] = {
    {Kinds({0}), 32, 15, 1, 250, 1, -400, 500, 1, 20, 4.5f, EffectSpecialMote, 96},   // slow fall, left half
    {Kinds({0}), 32, 31, 1, 650, 1, -360, 500, 1, 20, 4.5f, EffectSpecialMote, 96},   // slow fall, right half
    {Kinds({1}), 28, 13, 1, 200, 1, -400, 520, 1, 20, 7.0f, EffectSpecialMote, 96},   // heavy fall, left
    {Kinds({1}), 28, 27, 1, 600, 1, -360, 520, 1, 20, 7.0f, EffectSpecialMote, 96},   // heavy fall, right
    {Kinds({20}), 32, 15, 1, 50, 1, -360, 530, 1, 20, 4.5f, EffectSpecialMote, 96},   // steep fall, left edge
    {Kinds({20}), 32, 31, 1, 750, -1, -360, 530, 1, 20, 4.5f, EffectSpecialMote, 96}, // steep fall, right edge
    {SideWind, 24, 11, 1, -50, -1, -150, 700, -1, 20, 16.0f, EffectFallingMote, 56},  // gust from the left, high
    {SideWind, 24, 23, 1, -100, -1, 50, 700, -1, 20, 16.0f, EffectFallingMote, 56},   // gust from the left, low
    {Kinds({10}), 36, 18, 2, -50, -1, -150, 700, -1, 20, 12.0f, EffectFallingMote, 56},  // paired, high
    {Kinds({10}), 36, 35, 2, -100, -1, 50, 700, -1, 20, 12.0f, EffectFallingMote, 56},   // paired, low
    {CrossWind, 36, 1, 1, 875, 1, -150, 380, 1, 20, 14.0f, EffectFallingMote, 56},    // from the right
    {CrossWind, 36, 10, 1, 875, 1, -150, 380, 1, 20, 14.0f, EffectFallingMote, 56},
    {CrossWind, 36, 19, 1, -75, -1, -150, 700, -1, 20, 14.0f, EffectFallingMote, 56}, // from the left
    {CrossWind, 36, 28, 1, -75, -1, -150, 700, -1, 20, 14.0f, EffectFallingMote, 56},
    {Kinds({6}), 18, 1, 1, 350, -1, 600, 180, -1, 10, 12.0f, EffectFallingMote, 56},  // updraft from below
    {Kinds({16}), 48, 23, 1, 850, 1, -200, 400, 1, 20, 7.5f, EffectFallingMote, 56},  // from the right, high
    {Kinds({16}), 48, 47, 1, 900, 1, -50, 400, 1, 20, 7.5f, EffectFallingMote, 56},   // from the right, low
};

void SpawnDrift(const DriftRow& row)
{
    int angle = row.angle + row.angleSign * RandomInt(row.spread);
    int param = RandomInt(3);
    float x = CameraX + (float)(row.x + row.xSign * RandomInt(100));
    float y = CameraY + (float)row.y;
    SpawnMovingFrontEffect(angle, x, y, row.speed, row.type, row.life, param, angle);
}

}   // namespace

void SpawnSpecialStateDrifts(int kind, int time)
{
    if (kind < 0 || kind > SpecialKindFinalBattle) return;
    for (const DriftRow& row : DriftTable) {
        if ((row.kinds >> kind & 1) == 0 || time % row.period != row.at) continue;
        for (int i = 0; i < row.copies; i++) SpawnDrift(row);
    }
    if (kind == SpecialKindBossMip && time % 8 == 7) SpawnMipFlare();
    if (kind == SpecialKindBossRax && time % 16 == 7) SpawnRaxWisps();
}
