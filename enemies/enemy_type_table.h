// The one table of what each enemy type does, a row per type in enemy_type_table.cpp. Every
// per-type step of the framework (and of the player's defeat of an enemy) is a look-up here; a
// null entry means the type has no such step, so that step does nothing (a pose without an entry
// is 0). A new type is a row and its functions.
#pragma once
#include "enemies/enemies.h"

struct EnemyView;

// What the hard difficulty makes of a spawned one's life.
enum HardLife : uint8_t {
    HardLifeDoubled = 0,
    HardLifeThirdMore = 1,     // x 1.3, taken to whole points
    HardLifeKept = 2,
};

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
    uint8_t hardLife = HardLifeDoubled;                   // its life on the hard difficulty
    // Part of the scenery, not a foe: it counts in no wave, a clearing blast leaves it standing,
    // and a guard-piercing blow outside a boss battle leaves its guard as it is.
    bool scenery = false;
    bool strongerInLaterCaves = false;                    // its life doubled in the later caves
    bool summoned = false;                                // called up by a boss, without the appear effect
    // Touched within a circle: half its frame number plus half the object's width.
    bool roundHitArea = false;
    bool takesTargetMove = false;                         // the player's target move may seize it
    // True while the body sinks through the floor: nothing of it shows below world y 480.
    bool (*sinking)(const EnemyRecord& enemy) = nullptr;
    // The type's own part of a blow that struck it, after the common hit (the freeze, the sparks).
    void (*struck)(EnemyRecord& enemy) = nullptr;
    // The type's own part of a guarded blow, after its damage d was taken.
    void (*guardedHit)(EnemyRecord& enemy, int32_t d) = nullptr;
    // A boss's own end of a phase the player has won, after the bonus and the common flashes.
    void (*phaseWon)(EnemyRecord& boss) = nullptr;
};

// Writable so that a test can stand a made-up type in one of the ids without a module.
extern EnemyTypeModule EnemyTypeModules[EnemyTypeCount];
// The row of a type id taken from a record or a shot; an empty row for ids outside the table.
const EnemyTypeModule& EnemyModule(int type);
// A shot its shooter's row calls a boulder: the gimmicks' rolling rock.
bool IsBoulderShot(const ShotRecord& shot);
