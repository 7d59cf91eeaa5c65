// The player's frame table: how long each frame of an action lasts, how its cell is drawn, where
// its shot appears, and the timing points of combos, cancels and charges.
#include <cstring>
#include "player/player.h"

namespace {

struct ShotBox {
    uint16_t x;                // ahead of the player, mirrored by facing
    int16_t y;
    uint16_t width;
    uint16_t height;
};

struct CellSize {
    uint16_t width;
    uint16_t height;
};

// The frame that spawns the action's shot, the step of the frame it spawns on, and how long a
// shot that rides on the player lives.
struct ShotTiming {
    int8_t frame = -1;
    uint16_t step = 0;
    uint16_t life = 0;
};

// One action's frames as the designer lays them out: the frame count is the length of the
// duration list; cell size and shot box hold on every frame; a pivot list shorter than the
// frames holds its last value; per-frame lists are indexed by frame.
struct PlayerFrameLayout {
    uint8_t action = 0;
    uint16_t duration[ActionFrameCount] = {};
    ShotTiming fires = {};
    uint16_t heldLife[ActionFrameCount] = {};   // a shot life on frames that spawn nothing themselves
    int8_t comboFrom = -1;                      // the first frame that takes a combo input
    uint16_t comboFirstStep = 1;                // the step of that first frame from which it does
    uint16_t cancelStep[ActionFrameCount] = {};
    uint8_t chargeWindow[ActionFrameCount] = {};
    ShotBox shot = {};
    CellSize cell = {};
    uint16_t pivotX[ActionFrameCount] = {};
    uint16_t pivotY = 0;
};

// Idle motions loop at 4 steps a frame, on the stand pivot.
constexpr PlayerFrameLayout IdleMotion(uint8_t action, int frameCount)
{
    PlayerFrameLayout layout{};
    layout.action = action;
    for (int frame = 0; frame < frameCount; frame++)
        layout.duration[frame] = 4;
    layout.shot = {32, 32, 32, 32};
    layout.cell = {96, 96};
    layout.pivotX[0] = 48;
    layout.pivotY = 58;
    return layout;
}

// Attack objects have one frame of 4 steps on a placeholder cell; only the shot box matters.
constexpr PlayerFrameLayout AttackObject(uint8_t action, ShotBox shot)
{
    PlayerFrameLayout layout{};
    layout.action = action;
    layout.duration[0] = 4;
    layout.shot = shot;
    layout.cell = {96, 96};
    layout.pivotX[0] = 48;
    layout.pivotY = 96;
    return layout;
}

constexpr PlayerFrameLayout PlayerFrameLayouts[] = {
    IdleMotion(PlayerActionPSTD, 13),
    IdleMotion(PlayerActionPMOV, 16),
    IdleMotion(PlayerActionPCRH, 8),
    IdleMotion(PlayerActionPJMP, 14),
    IdleMotion(PlayerActionPBST, 3),
    {.action = PlayerActionPCHG, .duration = {4, 8, 12, 24},
     .shot = {32, 32, 32, 32}, .cell = {64, 64}, .pivotX = {16}, .pivotY = 16},
    IdleMotion(PlayerActionPDMG, 1),
    {.action = PlayerActionPDWN, .duration = {4, 8, 2, 2, 2, 2, 2, 2, 30, 30, 30},
     .shot = {24, -4, 64, 64}, .cell = {96, 96}, .pivotX = {48}, .pivotY = 58},

    // The attack moves.
    {.action = 8, .duration = {4, 4, 2, 3, 2, 2, 3, 3, 3, 3, 3},  // A1
     .fires = {2, 1, 2}, .comboFrom = 2, .cancelStep = {0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2},
     .shot = {30, -9, 80, 64}, .cell = {96, 96}, .pivotX = {64}, .pivotY = 58},
    {.action = 9, .duration = {2, 2, 2, 2, 2, 2, 4, 5, 5},  // A2
     .fires = {4, 1, 2}, .comboFrom = 4, .cancelStep = {0, 0, 0, 0, 0, 0, 1, 1, 1},
     .chargeWindow = {0, 0, 4},
     .shot = {40, -16, 70, 80}, .cell = {96, 96}, .pivotX = {64, 64, 64, 64, 56, 56, 56, 52, 50},
     .pivotY = 58},
    {.action = 10, .duration = {3, 3, 3, 2, 2, 2, 3, 3, 24, 4, 5},  // A3
     .comboFrom = 6, .cancelStep = {0, 0, 0, 0, 0, 0, 0, 0, 10, 1, 1}, .chargeWindow = {0, 0, 4},
     .shot = {26, -10, 80, 44}, .cell = {96, 96},
     .pivotX = {52, 52, 52, 51, 50, 49, 48, 48, 48, 48, 48}, .pivotY = 58},
    {.action = 11, .duration = {3, 4, 4, 2, 2, 3, 5, 5, 6, 6},  // A4
     .heldLife = {0, 0, 0, 0, 0, 0, 6, 6, 6, 6}, .comboFrom = 6,
     .cancelStep = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1}, .chargeWindow = {0, 0, 4},
     .shot = {0, 0, 144, 96}, .cell = {96, 96}, .pivotX = {48}, .pivotY = 58},
    {.action = 12, .duration = {3, 3, 3, 2, 2, 2, 2, 3, 4, 4, 5},  // AF1
     .fires = {4, 0, 6}, .comboFrom = 4, .cancelStep = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1},
     .chargeWindow = {0, 0, 4},
     .shot = {44, -38, 96, 92}, .cell = {112, 96}, .pivotX = {60}, .pivotY = 58},
    {.action = 13, .duration = {2, 2, 2, 2, 2, 3, 3, 3},  // AD1
     .fires = {2, 1, 6}, .comboFrom = 2, .cancelStep = {0, 0, 0, 0, 1, 1, 1, 1},
     .shot = {34, 14, 92, 50}, .cell = {96, 96}, .pivotX = {64}, .pivotY = 58},
    {.action = 14, .duration = {4, 4, 8, 2, 2, 3, 16, 6, 5},  // AD2
     .comboFrom = 6, .cancelStep = {0, 0, 0, 0, 0, 0, 12, 1, 1}, .chargeWindow = {0, 0, 4},
     .shot = {0, 0, 144, 96}, .cell = {80, 96}, .pivotX = {48}, .pivotY = 58},
    {.action = 15, .duration = {2, 2, 3, 2, 2, 2, 3, 4, 6},  // JA1
     .fires = {4, 1, 2}, .comboFrom = 4, .cancelStep = {0, 0, 0, 0, 0, 0, 2, 1, 1},
     .shot = {32, -22, 80, 72}, .cell = {96, 96}, .pivotX = {64}, .pivotY = 58},
    {.action = 16, .duration = {2, 3, 4, 2, 2, 3, 4, 5},  // JA2
     .fires = {3, 1, 4}, .comboFrom = 3, .cancelStep = {0, 0, 0, 0, 0, 0, 1, 1},
     .shot = {30, -20, 84, 68}, .cell = {96, 96}, .pivotX = {64}, .pivotY = 58},
    {.action = 17, .duration = {3, 4, 4, 2, 2, 3, 5, 5, 4, 4, 4},  // JA3
     .heldLife = {0, 0, 0, 0, 0, 0, 6, 6, 6, 6, 6}, .comboFrom = 6,
     .cancelStep = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}, .chargeWindow = {0, 0, 4},
     .shot = {0, 0, 144, 96}, .cell = {96, 96}, .pivotX = {64}, .pivotY = 58},
    {.action = 18, .duration = {3, 3, 4, 2, 3, 3, 64, 5, 4, 4},  // JAD1
     .fires = {3, 1, 70}, .comboFrom = 3, .cancelStep = {0, 0, 0, 0, 0, 0, 0, 0, 3, 1},
     .chargeWindow = {0, 0, 4},
     .shot = {24, -4, 66, 80}, .cell = {96, 96}, .pivotX = {48}, .pivotY = 58},
    {.action = 19, .duration = {3, 3, 3, 4, 2, 2, 3, 12, 4, 4},  // JAD2
     .comboFrom = 5, .cancelStep = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1}, .chargeWindow = {0, 0, 4},
     .shot = {0, 0, 96, 96}, .cell = {96, 96}, .pivotX = {64}, .pivotY = 58},

    // The charged forms.
    {.action = 20, .duration = {2, 2, 2, 2, 2, 2, 48, 5, 5},  // A2C
     .fires = {4, 1, 2}, .comboFrom = 4, .cancelStep = {0, 0, 0, 0, 0, 0, 1, 1, 1},
     .chargeWindow = {0, 0, 6},
     .shot = {40, -16, 90, 64}, .cell = {96, 96}, .pivotX = {64, 64, 64, 64, 56, 56, 56, 52, 50},
     .pivotY = 58},
    {.action = 21, .duration = {3, 3, 3, 2, 2, 2, 3, 3, 24, 4, 5},  // A3C
     .comboFrom = 6, .cancelStep = {0, 0, 0, 0, 0, 0, 0, 0, 10, 1, 1}, .chargeWindow = {0, 0, 6},
     .shot = {26, -10, 80, 44}, .cell = {96, 96},
     .pivotX = {52, 52, 52, 51, 50, 49, 48, 48, 48, 48, 48}, .pivotY = 58},
    {.action = 22, .duration = {4, 4, 2, 3, 2, 2, 3, 3, 24, 3, 3},  // A3_2C
     .comboFrom = 2, .cancelStep = {0, 0, 0, 0, 0, 0, 0, 0, 8, 1, 2}, .chargeWindow = {0, 6},
     .shot = {0, 0, 90, 80}, .cell = {96, 96}, .pivotX = {64}, .pivotY = 58},
    {.action = 23, .duration = {3, 4, 4, 2, 2, 3, 5, 5, 6, 6},  // A4C
     .heldLife = {0, 0, 0, 0, 0, 0, 6, 6, 6, 6}, .comboFrom = 6,
     .cancelStep = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1}, .chargeWindow = {0, 0, 6},
     .shot = {0, 0, 144, 96}, .cell = {96, 96}, .pivotX = {48}, .pivotY = 58},
    {.action = 24, .duration = {3, 3, 1, 1, 1, 1, 1, 1, 1, 4, 2, 4, 18, 5, 5},  // AF1C
     .fires = {11, 1, 12}, .comboFrom = 11,
     .cancelStep = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
     .chargeWindow = {0, 0, 8, 0, 0, 0, 0, 0, 0, 8},
     .shot = {44, -38, 96, 92}, .cell = {112, 96},
     .pivotX = {60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 56, 52}, .pivotY = 58},
    {.action = 25, .duration = {4, 4, 8, 2, 2, 3, 16, 6, 5},  // AD2C
     .comboFrom = 6, .cancelStep = {0, 0, 0, 0, 0, 0, 0, 1, 1}, .chargeWindow = {0, 0, 6},
     .shot = {0, 0, 144, 96}, .cell = {80, 96}, .pivotX = {48}, .pivotY = 58},
    {.action = 26, .duration = {3, 4, 4, 2, 2, 3, 5, 5, 4, 4, 4},  // JA3C
     .heldLife = {0, 0, 0, 0, 0, 0, 6, 6, 6, 6, 6}, .comboFrom = 6,
     .cancelStep = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}, .chargeWindow = {0, 0, 6},
     .shot = {0, 0, 144, 96}, .cell = {96, 96}, .pivotX = {64}, .pivotY = 58},
    // The combo input of JAD1C opens late, 18 steps into its frame 8.
    {.action = 27, .duration = {3, 3, 4, 2, 3, 3, 64, 3, 24, 4},  // JAD1C
     .fires = {3, 1, 70}, .comboFrom = 8, .comboFirstStep = 18,
     .cancelStep = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, .chargeWindow = {0, 0, 6},
     .shot = {24, -4, 66, 80}, .cell = {96, 96}, .pivotX = {48}, .pivotY = 58},
    {.action = 28, .duration = {3, 3, 3, 4, 2, 2, 3, 12, 4, 4},  // JAD2C
     .comboFrom = 5, .cancelStep = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1}, .chargeWindow = {0, 0, 6},
     .shot = {52, -128, 96, 96}, .cell = {96, 96}, .pivotX = {64}, .pivotY = 58},

    // The meter attacks and the finisher.
    {.action = 29, .duration = {3, 3, 8, 2, 2, 2, 2, 3, 3, 10, 5, 5},  // B1
     .fires = {4, 0, 5}, .comboFrom = 4, .cancelStep = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1},
     .shot = {36, -12, 124, 64}, .cell = {144, 96}, .pivotX = {88}, .pivotY = 58},
    {.action = 30, .duration = {3, 4, 2, 2, 2, 2, 3, 3, 12, 5, 5},  // B2
     .fires = {3, 1, 6}, .comboFrom = 3, .cancelStep = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1},
     .shot = {36, -12, 124, 64}, .cell = {144, 96}, .pivotX = {88}, .pivotY = 58},
    // B3's own behaviour spawns the objects that live by the held life of frames 2 and 3.
    {.action = 31, .duration = {4, 6, 64, 2, 2, 2, 3, 5, 16},  // B3
     .heldLife = {0, 0, 3, 3}, .comboFrom = 2, .cancelStep = {0, 0, 0, 0, 0, 0, 0, 1, 1},
     .shot = {36, -12, 124, 64}, .cell = {128, 96}, .pivotX = {72}, .pivotY = 58},
    {.action = 32, .duration = {3, 3, 8, 2, 2, 2, 2, 3, 3, 6, 3, 3},  // B3_2
     .fires = {4, 0, 5}, .comboFrom = 4, .cancelStep = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1},
     .shot = {36, -12, 124, 64}, .cell = {144, 96}, .pivotX = {88}, .pivotY = 58},
    {.action = 33, .duration = {3, 3, 3, 6, 3, 3, 4, 20, 4, 3, 3},  // BD1
     .comboFrom = 6, .cancelStep = {0, 0, 0, 0, 0, 0, 0, 8, 1, 1, 1},
     .shot = {36, -12, 80, 108}, .cell = {96, 96}, .pivotX = {48}, .pivotY = 58},
    {.action = 34, .duration = {3, 3, 8, 2, 2, 2, 2, 3, 3, 6, 3, 3},  // JB1
     .fires = {4, 0, 5}, .comboFrom = 4, .cancelStep = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1},
     .shot = {36, -12, 124, 64}, .cell = {144, 96}, .pivotX = {88}, .pivotY = 58},
    {.action = 35, .duration = {3, 3, 3, 4, 64, 6, 6, 6, 6, 6},  // JBD1
     .fires = {4, 0, 70}, .comboFrom = 4, .cancelStep = {0, 0, 0, 0, 0, 0, 0, 1, 1, 1},
     .shot = {8, -4, 66, 96}, .cell = {96, 128}, .pivotX = {48}, .pivotY = 90},
    {.action = 36, .duration = {4, 4, 4, 6, 2, 3, 3, 600, 6, 6},  // C1
     .shot = {36, -12, 124, 64}, .cell = {96, 128}, .pivotX = {48}, .pivotY = 90},

    // The spells: one long frame whose steps serve as the spell's timeline, except S8 and S10.
    {.action = 37, .duration = {96},  // S1
     .shot = {0, -48, 40, 40}, .cell = {96, 96}, .pivotX = {48}, .pivotY = 96},
    {.action = 38, .duration = {120},  // S2
     .shot = {16, -12, 48, 48}, .cell = {96, 96}, .pivotX = {48}, .pivotY = 88},
    {.action = 39, .duration = {120},  // S3
     .shot = {84, -38, 140, 128}, .cell = {96, 96}, .pivotX = {48}, .pivotY = 88},
    {.action = 40, .duration = {150}, .fires = {0, 11, 6},  // S4
     .shot = {28, -24, 96, 98}, .cell = {96, 96}, .pivotX = {64}, .pivotY = 58},
    {.action = 41, .duration = {240}, .fires = {0, 24, 60},  // S5
     .shot = {8, -4, 66, 96}, .cell = {96, 96}, .pivotX = {48}, .pivotY = 88},
    {.action = 42, .duration = {56}, .fires = {0, 17, 5},  // S6
     .shot = {36, -12, 124, 64}, .cell = {144, 96}, .pivotX = {88}, .pivotY = 58},
    {.action = 43, .duration = {96},  // S7
     .shot = {0, -4, 128, 56}, .cell = {96, 96}, .pivotX = {48}, .pivotY = 88},
    {.action = 44, .duration = {8, 24, 3, 3, 2, 2, 2, 2, 2, 64, 3, 3, 64, 6, 6},  // S8
     .fires = {4, 0, 1},
     .shot = {64, -118, 80, 256}, .cell = {128, 128}, .pivotX = {96, 96, 88, 80, 72, 64},
     .pivotY = 90},
    {.action = 45, .duration = {120},  // S9
     .shot = {0, -16, 40, 40}, .cell = {96, 96}, .pivotX = {48}, .pivotY = 88},
    {.action = 46, .duration = {6, 6, 24, 3, 3, 3, 3, 64, 6, 6},  // S10
     .shot = {0, -16, 40, 40}, .cell = {176, 144}, .pivotX = {112}, .pivotY = 106},
    {.action = 47, .duration = {224},  // S11
     .shot = {0, 0, 90, 100}, .cell = {96, 96}, .pivotX = {48}, .pivotY = 88},
    {.action = 48, .duration = {260},  // S12
     .shot = {0, -16, 64, 64}, .cell = {96, 96}, .pivotX = {48}, .pivotY = 88},

    // The gesture's frames are held; the scenario picks the frame.
    {.action = 49, .duration = {9999, 9999, 9999, 9999, 9999, 9999, 9999, 9999, 9999, 9999},
     .shot = {32, 32, 32, 32}, .cell = {112, 96}, .pivotX = {64}, .pivotY = 58},
    AttackObject(50, {32, 32, 32, 32}),
    AttackObject(51, {32, 32, 32, 32}),
    AttackObject(52, {32, 32, 32, 32}),
    AttackObject(53, {32, 32, 32, 32}),
    AttackObject(54, {0, 0, 64, 64}),
    AttackObject(55, {36, -16, 80, 108}),
    AttackObject(56, {0, 0, 160, 108}),
    AttackObject(57, {0, 0, 224, 224}),
    AttackObject(58, {30, 0, 56, 56}),
    AttackObject(59, {0, 0, 48, 48}),
    AttackObject(60, {0, 0, 48, 48}),
    AttackObject(61, {0, 0, 48, 48}),
    AttackObject(62, {0, 0, 48, 48}),
    AttackObject(63, {0, 0, 48, 48}),
    AttackObject(64, {0, 0, 64, 64}),
    AttackObject(65, {0, 0, 48, 48}),
    AttackObject(66, {0, 0, 48, 48}),
    AttackObject(67, {0, 0, 64, 64}),
    AttackObject(68, {0, 0, 48, 48}),
    AttackObject(69, {0, 0, 48, 48}),
    AttackObject(70, {0, 0, 48, 48}),
    AttackObject(71, {0, 0, 48, 48}),
    AttackObject(72, {0, 0, 48, 48}),
    AttackObject(73, {0, 0, 48, 48}),
    AttackObject(74, {0, 0, 48, 48}),
    AttackObject(75, {0, 0, 48, 48}),
    AttackObject(76, {0, 0, 48, 48}),

    // The scripted moves hold their frames; their own behaviour moves them on.
    {.action = 77, .duration = {9999},
     .shot = {0, 0, 48, 48}, .cell = {96, 96}, .pivotX = {48}, .pivotY = 96},
    {.action = 78, .duration = {9999},
     .shot = {0, 0, 48, 48}, .cell = {96, 96}, .pivotX = {48}, .pivotY = 96},
    {.action = 79, .duration = {9999},
     .shot = {0, 0, 48, 48}, .cell = {96, 96}, .pivotX = {48}, .pivotY = 96},
    {.action = 80, .duration = {32, 54},
     .shot = {0, 0, 48, 48}, .cell = {96, 96}, .pivotX = {48}, .pivotY = 96},

    AttackObject(81, {0, -18, 32, 70}),
    // 82 is B1's motion, copied by the builder.
    {.action = 83, .duration = {4}, .shot = {0, 0, 160, 160}},
    AttackObject(84, {0, -16, 800, 64}),
    AttackObject(85, {64, -16, 160, 800}),
    AttackObject(86, {0, 0, 64, 64}),
    AttackObject(87, {0, 0, 256, 256}),
    AttackObject(88, {0, 0, 300, 300}),
};

// The action of the target move's strike plays B1's motion frame for frame.
constexpr int TargetStrikeAction = 82;
constexpr int TargetStrikeMotion = 29;

void FillPlayerFrames(FrameRow* rows, const PlayerFrameLayout& layout)
{
    uint16_t pivotX = layout.pivotX[0];
    for (int frame = 0; frame < ActionFrameCount && layout.duration[frame] != 0; frame++) {
        FrameRow& row = rows[frame];
        if (layout.pivotX[frame] != 0)
            pivotX = layout.pivotX[frame];
        row.duration = layout.duration[frame];
        row.cellWidth = layout.cell.width;
        row.cellHeight = layout.cell.height;
        row.pivotX = pivotX;
        row.pivotY = layout.pivotY;
        row.shotOffsetX = layout.shot.x;
        row.shotOffsetY = layout.shot.y;
        row.shotWidth = layout.shot.width;
        row.shotHeight = layout.shot.height;
        row.shotLife = layout.heldLife[frame];
        if (frame == layout.fires.frame) {
            row.shotFlag = 1;
            row.shotStep = layout.fires.step;
            row.shotLife = layout.fires.life;
        }
        if (layout.comboFrom >= 0 && frame >= layout.comboFrom)
            row.comboStep = frame == layout.comboFrom ? layout.comboFirstStep : 1;
        row.cancelStep = layout.cancelStep[frame];
        row.chargeWindow = layout.chargeWindow[frame];
    }
}

}  // namespace

void DefinePlayerFrames()
{
    memset(Player.PlayerFrameTable, 0, sizeof(Player.PlayerFrameTable));
    for (const PlayerFrameLayout& layout : PlayerFrameLayouts)
        FillPlayerFrames(Player.PlayerFrameTable[layout.action], layout);
    memcpy(Player.PlayerFrameTable[TargetStrikeAction], Player.PlayerFrameTable[TargetStrikeMotion],
           sizeof(Player.PlayerFrameTable[TargetStrikeAction]));
}
