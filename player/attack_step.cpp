// One frame of an attack: combo input, the move's own behaviour, friction and the ledge stop, the
// frames by their durations with the charge of a held A, the frame's shot, the dash cancel and
// the super jump out of a launcher, and the queued combo move.
#include <cmath>
#include "core/core.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/attack_moves.h"
#include "player/player.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "stage/stage.h"

enum {
    ChargeHeldFrames = 11,     // A held for more than ten frames
    ChargeGauge = 250,
    ChargeEffectLife = 4,
    SuperJumpSquat = 6,
    LedgeReach = 24,
};

constexpr float RestingSpeed = 0.2f;

// A charged move's form and its shop move; unlisted moves charge in place for nothing.
struct ChargeRow {
    uint8_t move;
    uint8_t charged;
    uint8_t shopMove;
    uint8_t startFrame;
};

static const ChargeRow ChargeTable[] = {
    {PlayerMoveA2, PlayerMoveA2C, ShopMoveA2C, 2},
    {PlayerMoveA3, PlayerMoveA3C, ShopMoveA3C, 2},
    {PlayerMoveA4, PlayerMoveA4C, ShopMoveA4C, 2},
    {PlayerMoveAF1, PlayerMoveAF1C, ShopMoveAF1C, 9},
    {PlayerMoveAD2, PlayerMoveAD2C, ShopMoveAD2C, 2},
    {PlayerMoveJA3, PlayerMoveJA3C, ShopMoveJA3C, 2},
    {PlayerMoveJAD1, PlayerMoveJAD1C, ShopMoveJAD1C, 2},
    {PlayerMoveJAD2, PlayerMoveJAD2C, ShopMoveJAD2C, 2},
};

static const ChargeRow* ChargeRowOf(uint8_t move)
{
    for (const ChargeRow& row : ChargeTable)
        if (row.move == move) return &row;
    return nullptr;
}

// The frame-counted clock of the step: the move's time on a tick, never matching between ticks.
static int StepTime(const PlayerRecord& p)
{
    return IsTick() ? p.time : -1;
}

// The pause of a charge: the frame holds for its charge window under slow motion four times as long.
static void PauseForCharge(PlayerRecord& p)
{
    p.chargeCount = 1;
    SlowMotion = CurrentFrameRow(p).chargeWindow * 4;
    int parameter = RandomInt(6);
    SpawnBackEffect(0, p.x, p.y - 12, EffectComboFlash, ChargeEffectLife, parameter, RandomInt(719));
}

// A held A on a frame with a charge window charges the move (into its charged form when the shop
// move is owned). True when the frame holds instead of advancing.
static bool TryCharge(PlayerRecord& p)
{
    const FrameRow& row = CurrentFrameRow(p);
    if (row.chargeWindow == 0) return false;
    if (GameInputButton0 >= ChargeHeldFrames && SkillGauge >= ChargeGauge) {
        const ChargeRow* charge = ChargeRowOf(p.move);
        if (charge && !OwnsShopMove(charge->shopMove)) return false;
        if (charge) {
            p.move = charge->charged;
            p.frame = charge->startFrame;
        }
        SkillGauge -= ChargeGauge;
        p.action = (uint8_t)(p.move + PlayerActionFirstMove);
        p.moveHit = 0;
        PauseForCharge(p);
        return true;
    }
    // The second charged strike pauses on its own, without gauge or a held A.
    if (p.move != PlayerMoveA3_2C) return false;
    PauseForCharge(p);
    return true;
}

// The frame ends by its duration; during a charge it holds until the charge count reaches the
// frame's window. A charged move keeps its count, which its objects read as charged.
static void AdvanceFrame(PlayerRecord& p)
{
    int t = StepTime(p);
    const FrameRow& row = CurrentFrameRow(p);
    if (t < 0 || t < row.duration) return;
    if (p.chargeCount == 0) {
        if (TryCharge(p)) return;
    } else {
        p.chargeCount++;
        if (p.chargeCount < row.chargeWindow) return;
    }
    p.frame++;
    p.time = 0;
}

// An attack on the ground never carries the player off a ledge: without a line 24 px ahead in
// the direction of motion the slide stops. The probe runs only while the player stands with
// slopef clear, as it does on a floor or a bridge; slopes, floating platforms and seesaws hold the
// player on their line (slopef stays set there), and the ground contact carries it along them.
static bool LedgeAhead(const PlayerRecord& p)
{
    if (p.jumpf || p.slopef) return false;
    int x = WholePixels(p.x) + (p.dx > 0 ? LedgeReach : -LedgeReach);
    int y = WholePixels(p.y);
    Vector3 push;
    return TestTerrainLines((float)x, (float)(y + 32), (float)x, (float)(y - 16), 4, 64, NoLine, 0, &push) == 0;
}

static void ApplyFriction(PlayerRecord& p, float notedDx)
{
    p.dx = p.jumpf ? ApproachValue(p.dx, notedDx, 48) : ApproachValue(p.dx, 0, 8);
    if (fabsf(p.dx) < RestingSpeed) p.dx = 0;
    else if (LedgeAhead(p)) p.dx = 0;
}

static void EndMove(PlayerRecord& p)
{
    p.time = 0;
    p.frame = 0;
    p.state = p.action = p.jumpf == 1 ? PlayerStateAir : PlayerStateStand;
    if (ExtraMode == ExtraModeScoreAttack) ExtraRunStats.chainDashRun = 0;
}

// The dash button held through an open window dashes out of the attack; flying, a meter level
// alone is enough.
static bool DashCancel(PlayerRecord& p)
{
    if (!Held(GameInputButton3)) return false;
    if (!DashAffordable(p) && !(p.flying && PlayerMeter >= 100)) return false;
    StartPlayerDash(p);
    return true;
}

// Up alone after a launcher has lifted its target squats for the super jump that follows it.
static bool SuperJumpFollowUp(PlayerRecord& p)
{
    uint8_t reaction = p.PlayerActionTable[p.action].hitReaction;
    if (reaction != 4 && reaction != 15) return false;
    bool side = Held(GameInputLeft) || Held(GameInputRight);
    if (!Held(GameInputUp) || side || Held(GameInputButton0) || !p.launchHit || p.superJump) return false;
    p.state = p.action = PlayerStateAir;
    p.jumpSquat = SuperJumpSquat;
    p.superJump = 1;
    p.crouching = 0;
    p.dashKind = 1;
    return true;
}

void StepPlayerAttackState(PlayerRecord& p)
{
    if (GameInputButton5 == 1) QueuePlayerComboMove(ComboButtonSpell, p);
    else if (GameInputButton1 == 1) QueuePlayerComboMove(ComboButtonB, p);
    else if (GameInputButton0 == 1) QueuePlayerComboMove(ComboButtonA, p);
    if (p.stun != 0) return;
    float notedDx = p.dx;
    RunPlayerMoveBehaviour(p);
    ApplyFriction(p, notedDx);
    AdvanceFrame(p);
    int moveAction = p.move + PlayerActionFirstMove;
    if (moveAction >= PlayerActionCount || p.frame >= p.PlayerActionTable[moveAction].imageCount) {
        EndMove(p);
        return;
    }
    const FrameRow& row = CurrentFrameRow(p);
    if (row.shotFlag == 1 && StepTime(p) == row.shotStep) SpawnPlayerAttackObject(p, 0);
    if (row.cancelStep != 0 && p.time >= row.comboStep) {
        if (DashCancel(p) || SuperJumpFollowUp(p)) return;
    }
    if (p.moveQueued == 1 && row.cancelStep != 0 && p.time >= row.cancelStep) {
        StartPlayerAttack(p, p.queuedMove);
        return;
    }
    if (IsTick()) p.time++;
}
