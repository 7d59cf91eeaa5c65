#include "tests/player/attack_fixture.h"

namespace {
enum Dir { None, U, D, UD };   // UD: both held, as a keyboard allows
enum : uint16_t { X = NoMoveRequest };

struct ComboCase {
    uint8_t current;
    int button;
    Dir dir;
    bool air;
    uint16_t expected;
};

void HoldDir(Dir dir)
{
    GameInputUp = dir == U || dir == UD;
    GameInputDown = dir == D || dir == UD;
}
}   // namespace

// Every row of the combo table for A and B with plenty of meter, no shop move and nothing queued.
TEST_F(AttackTest, TheComboTableFollowsEveryMove)
{
    const int A = ComboButtonA, B = ComboButtonB;
    const ComboCase cases[] = {
        {PlayerMoveA1, A, None, false, PlayerMoveA2}, {PlayerMoveA1, A, U, false, PlayerMoveA2},
        {PlayerMoveA1, A, D, false, PlayerMoveAD1}, {PlayerMoveA1, B, None, false, PlayerMoveB1},
        {PlayerMoveA2, A, None, false, PlayerMoveA3}, {PlayerMoveA2, A, U, false, PlayerMoveAF1},
        {PlayerMoveA2, A, D, false, PlayerMoveAD1}, {PlayerMoveA2, B, D, false, PlayerMoveB1},
        {PlayerMoveA3, A, None, false, PlayerMoveA4}, {PlayerMoveA3, A, U, false, PlayerMoveAF1},
        {PlayerMoveA3, A, D, false, PlayerMoveAD2}, {PlayerMoveAD1, A, None, false, PlayerMoveA4},
        {PlayerMoveAD1, A, U, false, PlayerMoveAF1}, {PlayerMoveAD1, A, D, false, PlayerMoveAD2},
        {PlayerMoveJA1, A, D, true, PlayerMoveJA2}, {PlayerMoveJA1, B, None, true, PlayerMoveJB1},
        {PlayerMoveJA2, A, None, true, PlayerMoveJA3}, {PlayerMoveJA2, A, D, true, PlayerMoveJAD2},
        {PlayerMoveJA2, A, U, true, PlayerMoveJA3}, {PlayerMoveJAD1, A, None, false, PlayerMoveA2},
        {PlayerMoveJAD1, A, U, false, PlayerMoveAF1}, {PlayerMoveJAD1, A, D, false, PlayerMoveAD1},
        {PlayerMoveA2C, A, U, false, X}, {PlayerMoveA2C, B, None, false, PlayerMoveB1},
        {PlayerMoveA3C, A, None, false, X}, {PlayerMoveA3C, B, None, false, PlayerMoveB1},
        {PlayerMoveB1, A, None, false, PlayerMoveA4}, {PlayerMoveB1, A, U, false, PlayerMoveAF1},
        {PlayerMoveB1, A, D, false, PlayerMoveAD2}, {PlayerMoveB1, B, None, false, PlayerMoveB2},
        {PlayerMoveB1, B, D, false, PlayerMoveB2}, {PlayerMoveB2, A, None, false, PlayerMoveA4},
        {PlayerMoveB2, B, None, false, X},   // B3 needs shop move 2
        {PlayerMoveJB1, A, None, true, PlayerMoveJA3}, {PlayerMoveJB1, A, D, true, PlayerMoveJAD2},
        {PlayerMoveJB1, B, None, true, X}, {PlayerMoveJBD1, A, None, false, PlayerMoveA2},
        {PlayerMoveJBD1, B, None, false, PlayerMoveB1},
        // Up and down held together: a row without an up entry takes its down entry; a row with
        // both reads up first.
        {PlayerMoveA1, A, UD, false, PlayerMoveAD1}, {PlayerMoveJA2, A, UD, true, PlayerMoveJAD2},
        {PlayerMoveJB1, A, UD, true, PlayerMoveJAD2}, {PlayerMoveJA1, A, UD, true, PlayerMoveJA2},
        {PlayerMoveA2, A, UD, false, PlayerMoveAF1}, {PlayerMoveA3, A, UD, false, PlayerMoveAF1},
        {PlayerMoveJBD1, A, UD, false, PlayerMoveAF1}, {PlayerMoveA2C, A, UD, false, X},
        // Moves without a row follow with nothing.
        {PlayerMoveA4, A, None, false, X}, {PlayerMoveB3, B, None, false, X}, {PlayerMoveC1, A, None, false, X},
        {PlayerMoveS1, B, None, false, X},
        // A ground move is never queued in the air.
        {PlayerMoveJAD1, A, None, true, X}, {PlayerMoveB1, A, None, true, X},
    };
    for (const ComboCase& c : cases) {
        SetUp();
        if (c.air) Airborne(300);
        Player.move = c.current;
        HoldDir(c.dir);
        uint16_t before = PlayerMeter;
        EXPECT_EQ(ChooseNextPlayerMove(c.button, Player), c.expected)
            << "move " << (int)c.current << " button " << c.button << " dir " << c.dir;
        bool paid = c.button == B && c.expected != X;
        EXPECT_EQ(PlayerMeter, paid ? before - 100 : before) << "move " << (int)c.current;
        TearDown();
    }
}

// The B follow-ups need a meter level and an empty queue, pay when chosen (not under free meter),
// and take their shop moves; the air B rule is closed while flying, as is JA2's down branch.
TEST_F(AttackTest, BFollowUpsNeedMeterAndTheirShopMoves)
{
    struct Case {
        const char* name;
        uint8_t current;
        Dir dir;
        bool air, flying, queued;
        int meter, shopMove, special;
        uint16_t expected;
        int meterAfter;
    } cases[] = {
        {"99 meter", PlayerMoveA1, None, false, false, false, 99, -1, -1, X, 99},
        {"a move already queued", PlayerMoveA1, None, false, false, true, 400, -1, -1, X, 400},
        {"the whole hundreds pay", PlayerMoveA1, None, false, false, false, 250, -1, -1, PlayerMoveB1, 100},
        {"down with shop move 0", PlayerMoveA1, D, false, false, false, 400, ShopMoveBDown, -1, PlayerMoveBD1, 300},
        {"free meter costs nothing", PlayerMoveA1, None, false, false, false, 0, -1, SpecialKindYinYangOrb,
         PlayerMoveB1, 0},
        {"air down with shop move 1", PlayerMoveJA1, D, true, false, false, 400, ShopMoveAirBDown, -1,
         PlayerMoveJBD1, 300},
        {"no air B while flying", PlayerMoveJA1, None, true, true, false, 400, -1, -1, X, 400},
        {"B1 down with shop move 0", PlayerMoveB1, D, false, false, false, 400, ShopMoveBDown, -1, PlayerMoveBD1,
         300},
        {"B2 with shop move 2", PlayerMoveB2, None, false, false, false, 400, ShopMoveB3, -1, PlayerMoveB3, 300},
        {"B2 down with shop move 0", PlayerMoveB2, D, false, false, false, 400, ShopMoveBDown, -1, PlayerMoveBD1, 300},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.air) Airborne(300);
        Player.flying = c.flying;
        Player.moveQueued = c.queued;
        Player.move = c.current;
        PlayerMeter = (uint16_t)c.meter;
        if (c.shopMove >= 0) OwnShopMove(c.shopMove);
        if (c.special >= 0) {
            SpecialState.active = 1;
            SpecialState.type = (uint8_t)c.special;
        }
        HoldDir(c.dir);
        EXPECT_EQ(ChooseNextPlayerMove(ComboButtonB, Player), c.expected) << c.name;
        EXPECT_EQ(PlayerMeter, c.meterAfter) << c.name;
        TearDown();
    }
    SetUp();
    Airborne(300);
    Player.flying = 1;
    Player.move = PlayerMoveJA2;
    HoldDir(D);
    EXPECT_EQ(ChooseNextPlayerMove(ComboButtonA, Player), PlayerMoveJA3) << "no dive while flying";
}

// A2C's A follow-up becomes A3_2C only with no direction held, shop move 4 and 250 gauge, which is
// spent as it is queued.
TEST_F(AttackTest, A3_2CPaysItsGaugeWhenQueued)
{
    struct Case {
        bool owned;
        int gauge;
        Dir dir;
        uint16_t expected;
        int gaugeAfter;
    } cases[] = {
        {true, 250, None, PlayerMoveA3_2C, 0},
        {true, 249, None, X, 249},
        {false, 4500, None, X, 4500},
        {true, 4500, D, X, 4500},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.owned) OwnShopMove(ShopMoveA3_2C);
        SkillGauge = (uint16_t)c.gauge;
        Player.move = PlayerMoveA2C;
        HoldDir(c.dir);
        EXPECT_EQ(ChooseNextPlayerMove(ComboButtonA, Player), c.expected) << c.gauge;
        EXPECT_EQ(SkillGauge, c.gaugeAfter) << c.gauge;
        TearDown();
    }
}

// The spell button follows with the slot's spell when it may be declared now.
TEST_F(AttackTest, TheSpellButtonFollowsWithTheSlotsSpell)
{
    Player.move = PlayerMoveA1;
    EquippedSpells[0] = 4;   // an air spell
    SkillGauge = 2000;
    EXPECT_EQ(ChooseNextPlayerMove(ComboButtonSpell, Player), X) << "on the ground";
    Airborne(300);
    Player.move = PlayerMoveJA1;
    EXPECT_EQ(ChooseNextPlayerMove(ComboButtonSpell, Player), PlayerMoveS1 + 4);
    SkillGauge = 1999;
    EXPECT_EQ(ChooseNextPlayerMove(ComboButtonSpell, Player), X) << "gauge below 4 x 500";
}

// A press is queued only once the frame takes combo input (time at its comboStep), or at any time
// under hit stun.
TEST_F(AttackTest, APressQueuesOnlyFromTheFramesComboStep)
{
    struct Case {
        const char* name;
        int frame, time, stun;
        bool queued;
    } cases[] = {
        {"a frame without combo input", 1, 5, 0, false},
        {"the combo frame before its step", 2, 0, 0, false},
        {"the combo frame at its step", 2, 1, 0, true},
        {"a later frame", 6, 1, 0, true},
        {"under hit stun anywhere", 0, 0, 4, true},
    };
    for (const Case& c : cases) {
        SetUp();
        Begin(PlayerMoveA1);
        Player.frame = (uint8_t)c.frame;
        Player.time = c.time;
        Player.stun = (uint16_t)c.stun;
        QueuePlayerComboMove(ComboButtonA, Player);
        EXPECT_EQ(Player.moveQueued, c.queued ? 1 : 0) << c.name;
        if (c.queued) {
            EXPECT_EQ(Player.queuedMove, PlayerMoveA2) << c.name;
        }
        TearDown();
    }
}
