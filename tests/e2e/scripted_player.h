// The scripted player: each frame it reads what a person sees (the scene, the title's cursor, the
// pause page, the message window, the player, the boss and the enemies near it) and sets the pad:
// decide through the opening, the title, every talk and the pages between scenes, the continue
// prompt's retry after a defeat, on a stage a walk to the right that jumps what stops it and
// attacks what stands in its way, and a fight with the boss.
#pragma once
#include "core/core.h"

// Goals beside a stage number: a new game, or a visit to the title's records or extra menu,
// which the player leaves again at once.
enum { ScriptedNewGame = -1, ScriptedRecords = -2, ScriptedExtraMenu = -3 };

struct ScriptedPlayer {
    int goal;            // ScriptedNewGame, or the stage the title's stage select is to start
    int frame;           // frames the player has set the pad for
    int area;            // the area the walk below belongs to
    float bestX;         // the furthest the player has got in that area
    int stillFrames;     // frames without getting further
    int jumpFrames;      // the jump button is held while above 0
    int backFrames;      // a run-up: walks left while above 0
    int jumpsTried;      // jumps since the player last got further
    int attackFrames;    // frames spent fighting where the fight began
    float fightX;        // the furthest the player had got when it began
    int climbFrames;     // the jump toward a foe above is held while above 0
    int lastPad;         // the pad word of the frame before
    int meterReserve;    // dash meter the climb leaves unspent (the boss fight keeps dashes to dodge)
    int rideArea;        // the area the ride's spot below belongs to
    float rideX;         // where the ride found the player: the lift it keeps to
    bool holdSpell;      // the fight keeps the gauge's spell for a better moment than this foe
};

void StartScriptedPlayer(ScriptedPlayer* player, int goal);
// The boss in play in enemy record 0, or null.
struct EnemyRecord;
const EnemyRecord* BossInPlay();
// The pad word for the next frame.
int ScriptedPlayerPad(ScriptedPlayer* player);

// What the boss fighter shares with the walk: the pad bit of a key binding, a press every other
// frame (menus and combos take a press, not a held button), and the fight with one foe: turned
// to, closed in on and struck, climbed to when it must be beaten and hovers above.
int Button(ButtonBinding binding);
int Tap(const ScriptedPlayer* player, int pad);
int FightPad(ScriptedPlayer* player, const EnemyRecord& foe, bool mustBeat);
// A spirit that floats up and out of the map on its own, which the ride leaves alone.
bool RisesAway(const EnemyRecord& enemy);
