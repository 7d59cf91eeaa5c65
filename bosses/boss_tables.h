// The rows a boss writes its action and frame tables from, and the builder that fills its type
// slot with them. Every boss action has the same shape: one picture sheet, one hit, one shot
// kind; every frame of an action shares its cell, pivot and shot box unless a per-frame pivot
// list steps the body inside a fixed cell.
#pragma once
#include "bosses/bosses.h"

struct BossActionSource {
    uint8_t archive, cells, columns, rows;
    ActionHit hit;                 // damage, hitStun, hitStopTime, hitGain, reactParam, hitReaction
    uint8_t moves, hitsTerrain;
    uint16_t angle = 0;
    float speed = 0.0f;
};

constexpr uint16_t BossFrameHold = 9999;   // held until the boss's code moves the frame on

struct BossFrameSource {
    uint16_t each;                 // nonzero: every frame lasts this long and durations is unused
    uint16_t durations[ActionFrameCount];
    uint16_t cellWidth, cellHeight, pivotX, pivotY;   // a row with no cell lists only its first frame
    uint16_t shotX;
    int16_t shotY;
    uint16_t shotWidth, shotHeight;
    const uint16_t* pivotXs = nullptr;   // per frame, or null for pivotX throughout
    const uint16_t* pivotYs = nullptr;   // per frame, or null for pivotY throughout
    bool everyCell = false;              // a row with no cell still lists a frame per cell
};

// A frame whose first tick spawns the action's contact box (a slash, a stomp, a claw).
struct BossContactFrame {
    uint8_t action, frame;
    uint16_t step, life;
};

struct BossTableSource {
    int actionCount;
    const BossActionSource* actions;
    const BossFrameSource* frames;
    const BossContactFrame* contacts;
    int contactCount;
};

// Both fill the slot whole (a boss builds into its own fixed slot): actions past actionCount are
// left empty.
void BossBuildActionTable(int32_t slot, const BossTableSource& source);
void BossBuildFrameTable(int32_t slot, const BossTableSource& source);
