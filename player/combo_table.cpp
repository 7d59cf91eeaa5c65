// The combo table: which move follows the running one for a press of A, B or the spell button.
#include "core/core.h"
#include "frontend/frontend.h"
#include "player/attack_moves.h"
#include "player/player.h"
#include "player/player_clock.h"

enum {
    MeterLevel = 100,
    A3_2CGauge = 250,
    SpellGaugeUnit = 500,
};

// The B follow-ups: the ground and air B rules, and the chains B1 -> B2 -> B3.
enum BRule : uint8_t { BNone, BGround, BAir, BAfterB1, BAfterB2 };

// The A follow-up by the held direction and the B rule of a move. A row with both an up and a
// down entry reads up first; a row without an up entry takes its down entry whenever down is
// held, whatever up does.
struct ComboRow {
    uint8_t move;
    uint16_t up;
    uint16_t down;
    uint16_t otherwise;
    BRule b;
};

constexpr uint16_t None = NoMoveRequest;
constexpr uint16_t NoEntry = 0xffff;   // the row has no entry for this direction

static const ComboRow ComboTable[] = {
    // move          up        down      otherwise  B
    {PlayerMoveA1, NoEntry, PlayerMoveAD1, PlayerMoveA2, BGround},
    {PlayerMoveA2, PlayerMoveAF1, PlayerMoveAD1, PlayerMoveA3, BGround},
    {PlayerMoveA3, PlayerMoveAF1, PlayerMoveAD2, PlayerMoveA4, BGround},
    {PlayerMoveAD1, PlayerMoveAF1, PlayerMoveAD2, PlayerMoveA4, BGround},
    {PlayerMoveJA1, NoEntry, NoEntry, PlayerMoveJA2, BAir},
    {PlayerMoveJA2, NoEntry, PlayerMoveJAD2, PlayerMoveJA3, BAir},   // down only while not flying
    {PlayerMoveJAD1, PlayerMoveAF1, PlayerMoveAD1, PlayerMoveA2, BGround},
    {PlayerMoveA2C, NoEntry, NoEntry, PlayerMoveA3_2C, BGround},   // with shop move 4 and 250 gauge
    {PlayerMoveA3C, NoEntry, NoEntry, None, BGround},
    {PlayerMoveB1, PlayerMoveAF1, PlayerMoveAD2, PlayerMoveA4, BAfterB1},
    {PlayerMoveB2, PlayerMoveAF1, PlayerMoveAD2, PlayerMoveA4, BAfterB2},
    {PlayerMoveJB1, NoEntry, PlayerMoveJAD2, PlayerMoveJA3, BNone},
    {PlayerMoveJBD1, PlayerMoveAF1, PlayerMoveAD1, PlayerMoveA2, BGround},
};

static const ComboRow* ComboRowOf(uint8_t move)
{
    for (const ComboRow& row : ComboTable)
        if (row.move == move) return &row;
    return nullptr;
}

static uint16_t ChooseA(const ComboRow& row, const PlayerRecord& p)
{
    bool up = Held(GameInputUp), down = Held(GameInputDown);
    if (row.move == PlayerMoveA2C) {
        // The second charged strike spends its gauge as it is queued.
        if (up || down || !OwnsShopMove(ShopMoveA3_2C) || SkillGauge < A3_2CGauge) return None;
        SkillGauge -= A3_2CGauge;
        return PlayerMoveA3_2C;
    }
    if (up && row.up != NoEntry) return row.up;
    if (down && row.down != NoEntry && !(row.move == PlayerMoveJA2 && p.flying)) return row.down;
    return row.otherwise;
}

// A B follow-up needs a meter level and an empty queue; it pays as it is chosen.
static uint16_t ChooseB(const ComboRow& row, const PlayerRecord& p)
{
    if (row.b == BNone || PlayerMeterValue() < MeterLevel || p.moveQueued != 0) return None;
    bool down = Held(GameInputDown);
    uint16_t move;
    switch (row.b) {
    case BAir:
        if (p.flying) return None;
        move = down && OwnsShopMove(ShopMoveAirBDown) ? PlayerMoveJBD1 : PlayerMoveJB1;
        break;
    case BAfterB1: move = down && OwnsShopMove(ShopMoveBDown) ? PlayerMoveBD1 : PlayerMoveB2; break;
    case BAfterB2:
        if (down && OwnsShopMove(ShopMoveBDown)) move = PlayerMoveBD1;
        else if (OwnsShopMove(ShopMoveB3)) move = PlayerMoveB3;
        else return None;
        break;
    default: move = down && OwnsShopMove(ShopMoveBDown) ? PlayerMoveBD1 : PlayerMoveB1; break;
    }
    PayMoveMeter();
    return move;
}

uint16_t ChooseNextPlayerMove(int button, PlayerRecord& p)
{
    uint16_t move = None;
    if (button == ComboButtonSpell) {
        if (PlayerSpellAllowed(p)) move = (uint16_t)(PlayerMoveS1 + EquippedSpells[p.slot & 3]);
    } else if (const ComboRow* row = ComboRowOf(p.move)) {
        move = button == ComboButtonA ? ChooseA(*row, p) : ChooseB(*row, p);
    }
    // A ground move is never queued in the air.
    if (move <= PlayerMoveAD1 && p.jumpf) return None;
    return move;
}

void QueuePlayerComboMove(int button, PlayerRecord& p)
{
    uint16_t comboStep = CurrentFrameRow(p).comboStep;
    if (p.stun == 0 && (comboStep == 0 || p.time < comboStep)) return;
    uint16_t move = ChooseNextPlayerMove(button, p);
    if (move == None) return;
    p.queuedMove = (uint8_t)move;
    p.moveQueued = 1;
}
