// The body drawings the type table's rows name: the camera and tint of one pass of DrawEnemies,
// and the drawers that several types share or that draw from the sprite sheets.
#pragma once
#include "enemies/enemies.h"

struct EnemyView {
    int shake, cameraX, cameraY;
    int red, green, blue;       // the record's tint of step one
};

// Every fuzzball: its pose cell centred on it, spinning once knocked into the air.
void DrawFuzzballBody(const EnemyView& view, EnemyRecord& enemy, int index);
// The yellow fuzzball glows under its body while it charges.
void DrawYellowFuzzballBody(const EnemyView& view, EnemyRecord& enemy, int index);
void DrawRedFuzzballBody(const EnemyView& view, EnemyRecord& enemy, int index);
// A figure of its slot's cells at the frame's pivot: the rabbit, the fairies, the oni, the bosses
// and the story actors.
void DrawFigureBody(const EnemyView& view, EnemyRecord& enemy, int index);
// A figure's body blend for the types that set none of their own (the type table's blend), and
// the one such a type falls back on: half seen through the fifth boss phase's special state,
// else opaque. Always true: the body is drawn.
bool SetFigureBlend();
// Time with the quarter steps of slow motion, for drawings that run smoothly through it.
float SmoothTime(int time);
void DrawUfoBody(const EnemyView& view, EnemyRecord& enemy, int index);
void DrawRockBody(const EnemyView& view, EnemyRecord& enemy, int index);
void DrawFinalFormBody(const EnemyView& view, EnemyRecord& enemy, int index);
// The stage-4 boss's summons: limbs or serpent by the boss's running phase row.
void DrawKavSummonBody(const EnemyView& view, EnemyRecord& enemy, int index);
