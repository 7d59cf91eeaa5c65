// The attack buttons of the free states and the dash, and the start of a move: the move a request
// names, the command attack, the lock-on, the meter, and the skill stance that an A press with
// nothing in reach starts instead of an attack.
#include <initializer_list>
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "player/attack_moves.h"
#include "player/player.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "stage/stage.h"

enum {
    PrologueStage = 9,
    MeterLevel = 100,
    SpellGaugeUnit = 500,
    MeterShowFrames = 12,
    CommandMuteki = 16,
    CommandSideFrames = 9,     // a side tapped this recently still makes the tap a command
    StanceHoldFrames = 2,      // A held this long starts the stance
    StanceEndCooldown = 16,
    HeldDirectionAfterStance = 2,
    ReleaseJumpTo = 96,        // the seeking skills' release phase
    ReleasePhaseEnd = 127,
    LockOnReach = 108,
    DashLockOnReach = 160,
    GrazeLockOnReach = 224,
    ReachRingLife = 16,
    SuperJumpListEmpty = 255,
    CounterTop = 255,
};

constexpr float StanceFromDashKeep = 0.4f;
constexpr float AttackStartKeep = 0.5f;
constexpr float SuperJumpAttackKeep = 0.8f;
constexpr float SuperJumpRiseFast = -7.0f;

bool OwnsShopMove(int move)
{
    return Play.UnlockFlags[UnlockMoveOwned + move] != 0;
}

int PlayerMeterValue()
{
    return PlayerMeter + (PlayerMeterIsFree() ? MeterLevel : 0);
}

void PayMoveMeter()
{
    if (!PlayerMeterIsFree()) SpendPlayerMeter(MeterLevel, MeterShowFrames);
}

// The stance ends: after the release of A, and (outside the release phases) the held up and down
// counters drop back so that the stance's aiming direction does not read as a fresh long hold.
static void EndStance(PlayerRecord& p, bool lowerDirections)
{
    p.skillStance = 0;
    p.skillCooldown = StanceEndCooldown;
    if (!lowerDirections) return;
    for (HeldFrameCounter* held : {&HeldUp, &HeldDown})
        if (held->slot[0] > HeldDirectionAfterStance) held->slot[0] = HeldDirectionAfterStance;
    if (GameInputUp > HeldDirectionAfterStance) GameInputUp = HeldDirectionAfterStance;
    if (GameInputDown > HeldDirectionAfterStance) GameInputDown = HeldDirectionAfterStance;
}

// Releasing A: skills 64 and 65 skip to their release phase (after frame 24 and 16) and end past
// frame 127; the others end once their minimum stance has passed, but not during a dash.
static void ReleaseStance(PlayerRecord& p)
{
    int t = p.stanceTime;
    if (p.skill == 64 || p.skill == 65) {
        int from = p.skill == 64 ? 25 : 17;
        if (t >= from && t < ReleaseJumpTo) p.stanceTime = ReleaseJumpTo;
        else if (t > ReleasePhaseEnd) EndStance(p, false);
        return;
    }
    const SkillRow* row = SkillRowOf(p.skill);
    int minimum = row ? row->minStance : 0;
    if (t > minimum && p.state != PlayerStateDash) EndStance(p, true);
}

static void StartStance(PlayerRecord& p)
{
    p.skillStance = 1;
    p.stanceTime = 0;
    AimPlayerSkill(p, 1);
}

void ReadPlayerAttackButtons(PlayerRecord& p)
{
    if (p.jumpSquat != 0 || (p.superJump && p.dy < SuperJumpRiseFast)) return;
    int spell = EquippedSpells[p.slot & 3];
    bool gaugeForSpell = spell < SpellCount && SkillGauge >= SpellTable[spell].cost * SpellGaugeUnit;
    if (GameInputButton5 == 1 && gaugeForSpell) {
        if (PlayerSpellAllowed(p)) StartPlayerAttack(p, SpellRequest);
        return;
    }
    if (GameInputButton1 == 1) StartPlayerAttack(p, MeterAttackRequest);
    else if (GameInputButton0 == 1) StartPlayerAttack(p, AAttackRequest);
    if (GameInputButton0 >= StanceHoldFrames && p.skillStance == 0 && p.state != PlayerStateDash) StartStance(p);
    if (GameInputButton0 == 0 && p.skillStance) ReleaseStance(p);
}

// One fresh direction tap, then A or B: a side tapped within the last nine frames with no
// vertical held, or up with no side. Right is read first.
static bool TakeCommandAttack(PlayerRecord& p)
{
    if (p.commandWindow == 0 || p.commands[1] != 0) return false;
    bool vertical = Held(GameInputUp) || Held(GameInputDown);
    bool side = Held(GameInputLeft) || Held(GameInputRight);
    bool tapped = false;
    if (!vertical && GameInputRight >= 1 && GameInputRight <= CommandSideFrames) {
        p.facing = 0;
        tapped = true;
    } else if (!vertical && GameInputLeft >= 1 && GameInputLeft <= CommandSideFrames) {
        p.facing = 1;
        tapped = true;
    }
    if (!tapped && !(Held(GameInputUp) && !side)) return false;
    p.commandWindow = 0;
    p.commands[0] = p.commands[1] = p.commands[2] = 0;
    p.muteki = CommandMuteki;
    return true;
}

static uint8_t ChooseAMove(const PlayerRecord& p, bool command)
{
    bool up = Held(GameInputUp), down = Held(GameInputDown);
    bool side = Held(GameInputLeft) || Held(GameInputRight);
    if (p.jumpf) return !command && down && !side && !p.flying ? PlayerMoveJAD1 : PlayerMoveJA1;
    if (command) return up ? PlayerMoveAF1 : PlayerMoveA1;
    return down ? PlayerMoveAD1 : up ? PlayerMoveAF1 : PlayerMoveA1;
}

static uint8_t ChooseBMove(const PlayerRecord& p, bool command)
{
    bool down = Held(GameInputDown) && !command;
    if (p.jumpf) return down && OwnsShopMove(ShopMoveAirBDown) ? PlayerMoveJBD1 : PlayerMoveJB1;
    return down && OwnsShopMove(ShopMoveBDown) ? PlayerMoveBD1 : PlayerMoveB1;
}

// The lock-on reach: wider while dashing, widest after a dash graze with an enemy still locked.
static int LockOnReachOf(const PlayerRecord& p)
{
    if (LockedEnemy != NoLockedEnemy && p.escape) return GrazeLockOnReach;
    return p.state == PlayerStateDash ? DashLockOnReach : LockOnReach;
}

// An attack out of a super jump in slow motion ends the slow motion with its group of four frames;
// the extra modes count such attacks.
static void CountSuperJumpAttack(PlayerRecord& p)
{
    SlowMotion %= 4;
    p.dx *= SuperJumpAttackKeep;
    p.dy *= SuperJumpAttackKeep;
    if (ExtraMode == ExtraModeBossPractice && ExtraModes.practiceSlowCancels < CounterTop)
        ExtraModes.practiceSlowCancels++;
    if (ExtraMode != ExtraModeScoreAttack) return;
    uint8_t* list = ExtraRunStats.dashCancelMoves;
    for (int i = 0; i < 3; i++) {
        if (list[i] == p.move) return;
        if (list[i] == SuperJumpListEmpty) {
            list[i] = p.move;
            return;
        }
    }
}

static void BeginMove(PlayerRecord& p, uint8_t move)
{
    p.time = 0;
    p.frame = 0;
    p.state = p.jumpf == 1 ? PlayerStateAirAttack : PlayerStateAttack;
    p.move = move;
    p.action = (uint8_t)(move + PlayerActionFirstMove);
    p.dx *= AttackStartKeep;
    p.dy *= AttackStartKeep;
    p.chargeCount = 0;
    p.moveQueued = 0;
    p.moveHit = p.launchHit = 0;
    p.k_landf = 0;
    p.riseTime = 0;
    p.skillStance = 0;
    p.hitBurstDone = 0;
    if (p.superJump && SlowMotion > 0) CountSuperJumpAttack(p);
}

// A request names a move whose action row exists, or one of the four special requests.
static bool RequestValid(const PlayerRecord& p, uint16_t request)
{
    if (request == SpellRequest) return EquippedSpells[p.slot & 3] < SpellCount;
    if (request == AAttackRequest || request == MeterAttackRequest) return true;
    return request + PlayerActionFirstMove < PlayerActionCount;
}

void StartPlayerAttack(PlayerRecord& p, uint16_t request)
{
    if (request == NoMoveRequest || !RequestValid(p, request)) return;
    if (request == MeterAttackRequest && (PlayerMeterValue() < MeterLevel || p.flying)) return;
    bool command = TakeCommandAttack(p);
    if (!command && p.jumpSquat != 0) return;
    p.jumpSquat = 0;
    uint8_t move;
    if (request == AAttackRequest) {
        move = ChooseAMove(p, command);
    } else if (request == MeterAttackRequest) {
        move = ChooseBMove(p, command);
        PayMoveMeter();
    } else if (request == SpellRequest) {
        move = (uint8_t)(PlayerMoveS1 + EquippedSpells[p.slot & 3]);
    } else {
        move = (uint8_t)request;
    }
    bool forced = request != AAttackRequest || move == PlayerMoveJAD1;
    bool right = Held(GameInputRight), left = Held(GameInputLeft);
    if (right && !left) p.facing = 0;
    if (left && !right) p.facing = 1;
    int32_t found;
    bool inReach = FindNearestEnemy(LockOnReachOf(p), p.x, p.y, &found, 0);
    if (!inReach && !forced) {
        const SkillRow* row = SkillRowOf(p.skill);
        int length = row ? row->stanceLength : 0;
        if (p.skillStance && p.stanceTime < length) return;
        if (p.state == PlayerStateDash) {
            p.state = p.action = p.jumpf ? PlayerStateAir : PlayerStateStand;
            p.time = 0;
            p.dx *= StanceFromDashKeep;
            p.dy *= StanceFromDashKeep;
        }
        StartStance(p);
        return;
    }
    if (inReach && StageNumber != PrologueStage) {
        LockedEnemy = (uint16_t)found;
        if (request == AAttackRequest) SpawnBackEffect(0, p.x, p.y, EffectAttackStart, ReachRingLife, LockOnReachOf(p), 0);
    }
    BeginMove(p, move);
}
