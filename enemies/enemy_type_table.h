// The one table of what each enemy type does, a row per type in enemy_type_table.cpp. Every
// per-type step of the framework (and of the player's defeat of an enemy) is a look-up here; a
// null entry means the type has no such step, so that step does nothing (a pose without an entry
// is 0). A new type is a row and its functions.
#pragma once
#include "enemies/enemies.h"

struct EnemyView;

struct EnemyTypeModule {
    const char* folder = nullptr;                         // picture folder under Enemy, or none
    void (*defineActions)(int32_t slot) = nullptr;        // the slot's 32 action rows
    void (*defineFrames)(int32_t slot) = nullptr;         // the slot's 32 x 32 frame rows
    void (*act)(EnemyRecord& enemy) = nullptr;            // every state but attack, knock-back, defeat
    void (*attack)(EnemyRecord& enemy) = nullptr;         // one step of the running attack
    uint8_t (*pose)(EnemyRecord& enemy) = nullptr;        // the image of the current action
    // The body in the actors layer.
    void (*draw)(const EnemyView& view, EnemyRecord& enemy, int index) = nullptr;
    void (*shotInit)(ShotRecord& shot, int pattern) = nullptr;   // right after the shot was filled
    bool (*shotMove)(ShotRecord& shot) = nullptr;         // a moving shot's step; false ends the step there
    // A shot that touched terrain; without one, the touch ends the shot's step.
    void (*shotTerrain)(ShotRecord& shot, float vxBefore, float vyBefore) = nullptr;
    void (*shotHit)(PlayerRecord& player, ShotRecord& shot) = nullptr;   // after the common damage of a hit
    void (*shotDraw)(ShotRecord& shot) = nullptr;         // one live shot; without one it is invisible
    // The type's own end when the player's blow defeats it, before the score and the orbs.
    void (*defeat)(const ShotRecord& blow, EnemyRecord& enemy) = nullptr;
    uint8_t defeatOrbs = 1;                               // pickup orbs a defeated one leaves
    // A figure's body blend when the type sets its own; false when the body is not drawn at all.
    bool (*blend)(const EnemyRecord& enemy) = nullptr;
    // A shot that rolls as a boulder: a larger terrain box, and it drops through platforms.
    bool (*shotIsBoulder)(const ShotRecord& shot) = nullptr;
    // The type's own part of the explosion that ends its defeat, before the score is counted.
    void (*explode)(EnemyRecord& enemy) = nullptr;
    bool getUpClearsParam = false;                        // a boss whose param restarts as it gets up
};

// Writable so that a test can stand a made-up type in one of the ids without a module.
extern EnemyTypeModule EnemyTypeModules[EnemyTypeCount];
// The row of a type id taken from a record or a shot; an empty row for ids outside the table.
const EnemyTypeModule& EnemyModule(int type);
