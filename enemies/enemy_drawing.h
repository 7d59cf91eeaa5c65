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
// A figure of its slot's cells at the frame's pivot: the rabbit, the fairies, the oni, the bosses
// and the story actors.
void DrawFigureBody(const EnemyView& view, EnemyRecord& enemy, int index);
void DrawUfoBody(const EnemyView& view, EnemyRecord& enemy, int index);
void DrawRockBody(const EnemyView& view, EnemyRecord& enemy, int index);
void DrawFinalFormBody(const EnemyView& view, EnemyRecord& enemy, int index);
// The stage-4 boss's summons: limbs or serpent by the boss's running phase row.
void DrawKavSummonBody(const EnemyView& view, EnemyRecord& enemy, int index);
