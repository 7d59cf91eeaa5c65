#include "tests/e2e/scripted_player.h"
#include "tests/e2e/boss_fighter.h"
#include "tests/e2e/shot_course.h"
#include <cmath>
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "bosses/bosses.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"

enum {
    StillBeforeJump = 10,     // frames of no headway before the player jumps
    JumpHoldFrames = 30,      // the jump button held for a full-height jump
    JumpsBeforeRunUp = 3,     // failed jumps before the player backs off for a run-up
    RunUpFrames = 40,
    AttackPatience = 300,     // frames spent on enemies before the player walks on past them
};

// The lift's ride: the lift stands still while the scene moves past it, and the ride warps the
// player on when it ends, so the player stays and fights what rises toward it.
constexpr int LiftRideEvent = 59;

constexpr float FoeReachX = 240, FoeReachY = 160;     // foes the walk stops for
constexpr float RoomReachX = 800, RoomReachY = 450;   // in a room: the whole view
constexpr float StrikeReach = 64, Headway = 1, FightStretch = 320;
constexpr float RideSlack = 24;   // how far from its spot on the lift the player may stand

// Dodging: an enemy shot whose path over the next frames touches the player's hit box (widened
// by a margin) is dashed through, as the dash's first frames cannot be hurt.
enum { ThreatLookAhead = 4 };
constexpr float ThreatMargin = 8;
// A spell is cast at a foe this close.
constexpr float SpellReachX = 200, SpellReachY = 96;

int Button(ButtonBinding binding)
{
    return Keys.masks[binding];
}

// Menus and pages take a press, not a held button: every other frame.
int Tap(const ScriptedPlayer* player, int pad)
{
    return player->frame % 2 == 0 ? pad : 0;
}

// The title item the goal is reached through.
static int WantedTitleItem(int goal)
{
    switch (goal) {
    case ScriptedNewGame: return TitleNewGame;
    case ScriptedRecords: return TitleRecords;
    case ScriptedExtraMenu: return TitleExtraMenu;
    default: return TitleStageSelect;
    }
}

static int TitlePad(const ScriptedPlayer* player)
{
    if (TitleFadeTimer > 0) return 0;
    bool inSubMenu = TitleCursor >= TitleNewGame && TitleCursor <= TitleExtraMenu;
    int wanted = WantedTitleItem(player->goal);
    if (inSubMenu && TitleCursor != wanted) return Tap(player, PadDown);
    if (TitleCursor == TitleStageSelect && StageSelectChoice != player->goal) return Tap(player, PadRight);
    return Tap(player, Button(Binding0));
}

static int PausePad(const ScriptedPlayer* player)
{
    // After a defeat: retry, the first row.
    if (PausePage == PauseContinuePrompt) return Tap(player, PauseCursor != 0 ? PadUp : Button(Binding0));
    return Tap(player, Button(Binding1));
}

// A view held by an event is a room to be beaten: every foe in it is sought out.
static bool InLockedRoom()
{
    return CameraMode != CameraFollow;
}

// The nearest enemy the player should fight, or null: story actors are not fought. Anywhere in
// view where the player cannot walk on (a room, the ride), else only near the way ahead.
static const EnemyRecord* NearestFoe(bool inView)
{
    const EnemyRecord* nearest = nullptr;
    float reachX = inView ? RoomReachX : FoeReachX, reachY = inView ? RoomReachY : FoeReachY;
    for (const EnemyRecord& enemy : EnemyRecords) {
        bool actor = enemy.typeId >= EnemyTypeActorPlo && enemy.typeId <= EnemyTypeActorKav;
        if (enemy.state == EnemyStateFree || actor) continue;
        float dx = fabsf(enemy.E_X - Player.x);
        if (dx > reachX || fabsf(enemy.E_Y - Player.y) > reachY) continue;
        if (!nearest || dx < fabsf(nearest->E_X - Player.x)) nearest = &enemy;
    }
    return nearest;
}

// The nearest enemy shot about to hit, or null.
static const ShotRecord* Threat()
{
    const ShotRecord* nearest = nullptr;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active != 1 || shot.owner != ShotOwnerEnemy || shot.harmless) continue;
        if (!ShotOnCourse(shot, ThreatLookAhead, ThreatMargin)) continue;
        if (!nearest || fabsf(shot.x - Player.x) < fabsf(nearest->x - Player.x)) nearest = &shot;
    }
    return nearest;
}

// A side dash away from the shot about to hit, while the player can be hurt and has the meter:
// the dash's first frames cannot be hurt and it carries the player out of the shot's way. The
// press is a fresh one, as the dash starts on the button's first frame; 0 when it does not dodge.
static int DodgePad(const ScriptedPlayer* player)
{
    bool free = Player.state <= PlayerStateAir || Player.state == PlayerStateAttack ||
                Player.state == PlayerStateAirAttack;
    if (!free || Player.muteki > 0 || PlayerMeter < DashMeter || (player->lastPad & Button(Binding3))) return 0;
    const ShotRecord* shot = Threat();
    if (!shot) return 0;
    return Button(Binding3) | (shot->x < Player.x ? PadRight : PadLeft);
}

// A foe hovering out of a standing strike's reach is climbed to: a full jump toward it, then at
// the jump's height, when it is still above, a dash straight up (up held with the dash press).
static int ClimbPad(ScriptedPlayer* player, const EnemyRecord& foe, int toward)
{
    bool closeX = fabsf(foe.E_X - Player.x) < StrikeReach;
    int pad = closeX ? 0 : toward;
    if (Player.jumpf == 0 && player->climbFrames == 0) {
        // The jump starts on a fresh press.
        if (player->lastPad & Button(Binding2)) return pad;
        player->climbFrames = JumpHoldFrames;
    }
    if (player->climbFrames > 0) {
        player->climbFrames--;
        return pad | Button(Binding2);
    }
    bool stillAbove = foe.E_Y < Player.y - StrikeReach;
    bool risen = Player.dy >= 0;
    bool fresh = (player->lastPad & Button(Binding3)) == 0;
    if (stillAbove && risen && Player.airDashCount == 0 && PlayerMeter >= DashMeter + player->meterReserve && fresh)
        return PadUp | Button(Binding3);
    return pad;
}

// Turns to the foe, closes in and strikes. A foe that must be beaten (in a room, on the ride) is
// climbed to when it hovers above and struck in the air; elsewhere one above is struck from a hop.
// A foe near enough takes the equipped spell whenever the gauge holds one, unless the fight holds it.
int FightPad(ScriptedPlayer* player, const EnemyRecord& foe, bool mustBeat)
{
    float dx = foe.E_X - Player.x;
    int toward = dx < 0 ? PadLeft : PadRight;
    bool facing = (dx < 0) == (Player.facing == 1);
    bool spellReach = fabsf(dx) < SpellReachX && fabsf(foe.E_Y - Player.y) < SpellReachY;
    if (facing && spellReach && !player->holdSpell && PlayerSpellAllowed(Player)) return Tap(player, Button(Binding5));
    bool within = fabsf(foe.E_Y - Player.y) <= StrikeReach;
    if (mustBeat && !within && foe.E_Y < Player.y) {
        if (fabsf(dx) <= StrikeReach && facing && Player.jumpf && player->climbFrames == 0)
            return Tap(player, Button(Binding0));
        return ClimbPad(player, foe, toward);
    }
    player->climbFrames = 0;
    if (fabsf(dx) > StrikeReach || !facing) return toward;
    int pad = Tap(player, Button(Binding0));
    if (!within && foe.E_Y < Player.y && Player.jumpf == 0) pad |= Button(Binding2);
    return pad;
}

// Toward the area's exit: right, over what stops the walk, through what stands in it.
static int WalkPad(ScriptedPlayer* player)
{
    if (player->area != AreaNumber || Player.x > player->bestX + Headway) {
        if (player->area != AreaNumber) {
            player->jumpFrames = player->backFrames = player->attackFrames = 0;
            player->fightX = Player.x;
        }
        player->area = AreaNumber;
        player->bestX = Player.x;
        player->stillFrames = player->jumpsTried = 0;
    }
    // Foes that outlast the player's patience are walked past: it fights again a stretch further on.
    if (player->bestX > player->fightX + FightStretch) player->attackFrames = 0;
    const EnemyRecord* foe = NearestFoe(InLockedRoom());
    bool patient = player->attackFrames < AttackPatience || InLockedRoom();
    if (foe && patient && player->jumpFrames == 0 && player->backFrames == 0) {
        if (player->attackFrames++ == 0) player->fightX = player->bestX;
        return FightPad(player, *foe, InLockedRoom());
    }
    player->stillFrames++;
    if (player->backFrames > 0) {
        player->backFrames--;
        return PadLeft;
    }
    int pad = PadRight;
    if (player->jumpFrames > 0) {
        player->jumpFrames--;
        pad |= Button(Binding2);
    } else if (foe && Player.jumpf == 0) {
        player->jumpFrames = JumpHoldFrames;   // over the foe it gave up on
    } else if (player->stillFrames >= StillBeforeJump && Player.jumpf == 0) {
        player->stillFrames = 0;
        if (++player->jumpsTried % JumpsBeforeRunUp == 0) player->backFrames = RunUpFrames;
        else player->jumpFrames = JumpHoldFrames;
    }
    return pad;
}

const EnemyRecord* BossInPlay()
{
    const EnemyRecord& boss = EnemyRecords[0];
    bool bossType = boss.typeId >= EnemyTypeBossMip && boss.typeId <= EnemyTypeBossFinal;
    return bossType && boss.state != EnemyStateFree ? &boss : nullptr;
}

// Spirits spawned to rise: they float up past the lift and leave the map on their own, and one
// struck down bursts into a ring of shots, so the ride lets them go.
bool RisesAway(const EnemyRecord& enemy)
{
    if (enemy.typeId != EnemyTypeRedGhost && enemy.typeId != EnemyTypeEarthSpiritOne) return false;
    int variant = enemy.state == EnemyStateSpawned ? enemy.param : enemy.subPattern;
    return variant >= 2;
}

// The nearest foe in view that stays to be beaten, or null.
static const EnemyRecord* NearestStayingFoe()
{
    const EnemyRecord* nearest = nullptr;
    for (const EnemyRecord& enemy : EnemyRecords) {
        bool actor = enemy.typeId >= EnemyTypeActorPlo && enemy.typeId <= EnemyTypeActorKav;
        if (enemy.state == EnemyStateFree || actor || RisesAway(enemy)) continue;
        float dx = fabsf(enemy.E_X - Player.x);
        if (dx > RoomReachX || fabsf(enemy.E_Y - Player.y) > RoomReachY) continue;
        if (!nearest || dx < fabsf(nearest->E_X - Player.x)) nearest = &enemy;
    }
    return nearest;
}

// On the ride the player fights what stays and otherwise keeps to the lift, where the ride set
// it down: a walk off the lift leaves it under the spirits' shots with no floor to dodge on.
static int RidePad(ScriptedPlayer* player)
{
    if (player->rideArea != AreaNumber) {
        player->rideArea = AreaNumber;
        player->rideX = Player.x;
    }
    if (const EnemyRecord* foe = NearestStayingFoe()) return FightPad(player, *foe, true);
    player->climbFrames = 0;
    if (Player.jumpf) return 0;
    if (Player.x < player->rideX - RideSlack) return PadRight;
    if (Player.x > player->rideX + RideSlack) return PadLeft;
    return 0;
}

static int StagePad(ScriptedPlayer* player)
{
    if (PauseMenuOpen) return PausePad(player);
    // Talks, the prologue's pages and a situation line that waits for decide.
    if (Stage9SequenceFlag || InputRoutingMode != RoutingNormal) return Tap(player, Button(Binding0));
    if (const EnemyRecord* boss = BossInPlay(); boss && BOSS_BATTLETIME > 0) return BossFightPad(player, *boss);
    if (int dodge = DodgePad(player)) return dodge;
    if (StageEventId == LiftRideEvent) return RidePad(player);
    return WalkPad(player);
}

void StartScriptedPlayer(ScriptedPlayer* player, int goal)
{
    *player = {};
    player->goal = goal;
    player->area = player->rideArea = -1;
}

static int ScenePad(ScriptedPlayer* player)
{
    switch (SceneNumber) {
    case SceneTitle: return TitlePad(player);
    case SceneStage: return StagePad(player);
    case SceneRecords:
    case SceneExtraMenu: return Tap(player, Button(Binding1));   // a look, then back to the title
    default: return Tap(player, Button(Binding0));   // the opening and any page between
    }
}

int ScriptedPlayerPad(ScriptedPlayer* player)
{
    player->frame++;
    int pad = ScenePad(player);
    player->lastPad = pad;
    return pad;
}
