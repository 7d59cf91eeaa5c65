// The stage-1 boss's action and frame tables, built whole into its fixed type slot.
#include <cstring>
#include "bosses/boss_rax.h"

struct RaxActionRow {
    uint8_t cells, columns, rows;
    ActionHit hit;                 // damage, hitStun, hitStopTime, stunAdd, reactParam, hitReaction
    uint8_t moves, hitsTerrain;
    float speed;
};

constexpr ActionHit RaxBodyHit = {4, 24, 2, 0, 3, 0};
constexpr ActionHit RaxBulletHit = {10, 16, 4, 5, 2, 0};
constexpr ActionHit RaxHeavyHit = {200, 28, 20, 100, 0, 1};

static const RaxActionRow RaxActions[BossRaxActionCount] = {
    {9, 3, 3, RaxBodyHit, 0, 0, 0.0f},  // 0 ground
    {9, 3, 3, RaxBodyHit, 0, 0, 0.0f},  // 1 move
    {16, 4, 4, RaxBodyHit, 0, 0, 0.0f},  // 2 air; also the landing and hover images
    {6, 3, 2, RaxBodyHit, 0, 0, 0.0f},  // 3 knock-back
    {15, 4, 4, RaxBodyHit, 0, 0, 0.0f},  // 4 defeat
    {1, 1, 1, RaxBodyHit, 0, 0, 0.0f},  // 5 other
    {3, 3, 1, {0, 0, 0, 0, 0, 0}, 0, 0, 0.0f},  // 6 attack 0: the phase change
    {8, 4, 2, RaxBulletHit, 1, 0, 6.0f},  // 7 attack 1: ring barrage
    {1, 1, 1, {180, 28, 20, 100, 0, 5}, 1, 0, 3.0f},  // 8 attack 2: hover; the dash contact box
    {4, 4, 1, {100, 20, 16, 40, 1, 0}, 1, 1, 4.0f},  // 9 attack 3: dash runs; the arcing shots
    {8, 4, 2, RaxBulletHit, 1, 0, 2.0f},  // 10 attack 4: aimed fan
    {12, 6, 2, {24, 16, 8, 16, 2, 1}, 1, 1, 2.0f},  // 11 never started: the falling columns
    {12, 6, 2, {160, 28, 20, 100, 0, 1}, 1, 1, 2.0f},  // 12 never started, no shots
    {16, 4, 4, {24, 24, 4, 10, 1, 0}, 1, 0, 0.0f},  // 13 attack 7: centre spell
    {16, 4, 4, {35, 28, 12, 20, 1, 0}, 1, 0, 0.0f},  // 14 attack 8: row-4 spell
    {16, 4, 4, RaxHeavyHit, 1, 0, 0.0f},  // 15 attack 9: row-5 entry and its companion
    {8, 4, 2, {510, 28, 28, 100, 0, 4}, 1, 0, 0.0f},  // 16 attack 10: last-row dashes; the slash boxes
    {12, 3, 4, RaxBodyHit, 0, 0, 0.0f},  // 17 attack 11: talk pose
    {13, 5, 3, {200, 28, 20, 100, 0, 5}, 1, 0, 0.0f},  // 18 shot only: converging beams
    {13, 5, 3, {6, 16, 1, 0, 2, 0}, 1, 0, 0.0f},  // 19 shot only: the orbiting ring
};

// Every frame of an action shares its cell, pivot, shot offset and shot box.
struct RaxFrameRow {
    uint16_t each;                 // nonzero: every frame lasts this long and durations is unused
    uint16_t durations[16];        // frames past the last listed are zero
    uint16_t cellWidth, cellHeight, pivotX, pivotY;
    uint16_t shotX;
    int16_t shotY;
    uint16_t shotWidth, shotHeight;
};

constexpr uint16_t Hold = 9999;   // held until the boss's code moves the frame on

#define RAX_BODY 96, 96, 52, 64
static const RaxFrameRow RaxFrames[BossRaxActionCount] = {
    {1, {}, RAX_BODY, 32, 32, 32, 32},  // 0
    {1, {}, RAX_BODY, 32, 32, 32, 32},  // 1
    {1, {}, RAX_BODY, 32, 32, 32, 32},  // 2
    {1, {}, RAX_BODY, 32, 32, 32, 32},  // 3
    {1, {}, RAX_BODY, 32, 32, 32, 32},  // 4
    {1, {}, RAX_BODY, 32, 32, 32, 32},  // 5
    {0, {44, 4, 48}, RAX_BODY, 32, 32, 32, 32},  // 6
    {0, {6, 42, 4, 4, 4, 56, 6, 6}, RAX_BODY, 0, -16, 20, 20},  // 7
    {Hold, {}, 96, 96, 48, 64, 32, -30, 128, 36},  // 8
    {0, {56, 12, 12, 500}, RAX_BODY, 96, 56, 28, 28},  // 9
    {0, {6, 42, 4, 4, 4, 80, 6, 6}, RAX_BODY, 22, -24, 20, 20},  // 10
    {0, {4, 4, 4, 24, 4, 4, 6, 6, 6, 6, 6, 8}, 112, 112, 64, 74, 0, 0, 20, 20},  // 11
    {0, {29, 12, 20, 2, 2, 2, 2, 3, 3, 3, 6, 42}, 112, 112, 64, 74, 32, 0, 128, 128},  // 12
    {0, {76, 1, 1, 1, 1, 1, 1, 1, 6, 6, 4, 4, 4, 4, 4, Hold}, 96, 96, 48, 68, 0, 0, 36, 36},  // 13
    {0, {12, 300, Hold, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 128}, 96, 96, 48, 66, 0, -28, 56, 56},  // 14
    {0, {162, 1, 1, 1, 1, 1, 1, 1, 6, 6, 4, 4, 4, 4, 4, 192}, 96, 96, 48, 66, 0, 0, 192, 192},  // 15
    {0, {6, 76, 4, 4, 4, 4, 4, 300}, RAX_BODY, 0, 0, 72, 72},  // 16
    {Hold, {}, RAX_BODY, 32, 32, 32, 32},  // 17
    {0, {6}, 0, 0, 0, 0, 0, 0, 40, 40},  // 18: no images; ends the image loading
    {0, {6}, 0, 0, 0, 0, 0, 0, 36, 36},  // 19: no images
};
#undef RAX_BODY

// The shot-only rows fill frame 0 alone; the other rows one frame per image.
static int ListedFrames(int action)
{
    return RaxFrames[action].cellWidth == 0 ? 1 : RaxActions[action].cells;
}

void BossRaxDefineActions(int32_t)
{
    ActionRow table[EnemyActionCount] = {};
    for (int a = 0; a < BossRaxActionCount; a++) {
        const RaxActionRow& src = RaxActions[a];
        ActionRow& row = table[a];
        row.imageCount = src.cells;
        row.columns = src.columns;
        row.rows = src.rows;
        SetActionHit(row, src.hit);
        row.spareWord = 1;
        row.shotMoves = src.moves;
        row.shotHitsTerrain = src.hitsTerrain;
        row.shotSpeed = src.speed;
    }
    memcpy(ActionTable[BossRaxSlot], table, sizeof table);
}

void BossRaxDefineFrames(int32_t)
{
    static FrameRow table[EnemyActionCount][ActionFrameCount];
    memset(table, 0, sizeof table);
    for (int a = 0; a < BossRaxActionCount; a++) {
        const RaxFrameRow& src = RaxFrames[a];
        for (int f = 0; f < ListedFrames(a); f++) {
            FrameRow& row = table[a][f];
            row.duration = src.each ? src.each : src.durations[f];
            row.cellWidth = src.cellWidth;
            row.cellHeight = src.cellHeight;
            row.pivotX = src.pivotX;
            row.pivotY = src.pivotY;
            row.shotOffsetX = src.shotX;
            row.shotOffsetY = src.shotY;
            row.shotWidth = src.shotWidth;
            row.shotHeight = src.shotHeight;
        }
    }
    memcpy(FrameTable[BossRaxSlot], table, sizeof table);
}
