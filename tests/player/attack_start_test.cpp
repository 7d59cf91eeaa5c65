#include "tests/player/attack_fixture.h"

namespace {
struct Pad {
    bool down, up, left, right;
};

void SetPad(Pad pad)
{
    GameInputDown = pad.down;
    GameInputUp = pad.up;
    GameInputLeft = pad.left;
    GameInputRight = pad.right;
}

constexpr Pad NoPad = {};
constexpr Pad Down = {true, false, false, false};
constexpr Pad Up = {false, true, false, false};
constexpr Pad DownRight = {true, false, false, true};
constexpr float Far = 2000;   // no enemy within any reach
}   // namespace

// Each request picks its move by state, held directions, meter and shop moves; an A press with
// nothing in reach starts the stance instead (no attack), every other request forces its move.
TEST_F(AttackTest, StartPlayerAttackChoosesTheMoveOfTheRequest)
{
    enum Where { Ground, Air, Dashing };
    struct Case {
        const char* name;
        uint16_t request;
        Where where;
        Pad pad;
        float enemyX;        // one enemy at the player's height
        int meter;
        int shopMove;        // -1 none
        int special;         // special state kind, -1 none
        int state;           // expected
        int move;            // expected when attacking
        int meterAfter;
        bool stance;
    } cases[] = {
        {"A near an enemy", 0, Ground, NoPad, 660, 400, -1, -1, PlayerStateAttack, PlayerMoveA1, 400, false},
        {"A down", 0, Ground, Down, 660, 400, -1, -1, PlayerStateAttack, PlayerMoveAD1, 400, false},
        {"A up", 0, Ground, Up, 660, 400, -1, -1, PlayerStateAttack, PlayerMoveAF1, 400, false},
        // 150 px ahead: 136 px from the box's slack edge, beyond 108.
        {"A with the enemy out of reach starts the stance", 0, Ground, NoPad, 750, 400, -1, -1, PlayerStateStand, 0,
         400, true},
        {"A from a dash reaches 160", 0, Dashing, NoPad, 750, 400, -1, -1, PlayerStateAttack, PlayerMoveA1, 400, false},
        {"A from a dash with nothing in reach stands in the stance", 0, Dashing, NoPad, Far, 400, -1, -1,
         PlayerStateStand, 0, 400, true},
        {"air A", 0, Air, NoPad, 660, 400, -1, -1, PlayerStateAirAttack, PlayerMoveJA1, 400, false},
        {"air down A dives even without a target", 0, Air, Down, Far, 400, -1, -1, PlayerStateAirAttack,
         PlayerMoveJAD1, 400, false},
        {"air down A with a side is JA1", 0, Air, DownRight, 660, 400, -1, -1, PlayerStateAirAttack, PlayerMoveJA1,
         400, false},
        {"B pays a level from the whole hundreds", 100, Ground, NoPad, Far, 250, -1, -1, PlayerStateAttack,
         PlayerMoveB1, 100, false},
        {"B with 99 meter does nothing", 100, Ground, NoPad, 660, 99, -1, -1, PlayerStateStand, 0, 99, false},
        {"B down without the shop move", 100, Ground, Down, Far, 400, -1, -1, PlayerStateAttack, PlayerMoveB1, 300,
         false},
        {"B down with shop move 0", 100, Ground, Down, Far, 400, ShopMoveBDown, -1, PlayerStateAttack, PlayerMoveBD1,
         300, false},
        {"air B down with shop move 1", 100, Air, Down, Far, 400, ShopMoveAirBDown, -1, PlayerStateAirAttack,
         PlayerMoveJBD1, 300, false},
        {"free meter: B with none, for nothing", 100, Ground, NoPad, Far, 0, -1, SpecialKindBlueFuzzball,
         PlayerStateAttack, PlayerMoveB1, 0, false},
        {"free meter of the yin-yang orb", 100, Ground, NoPad, Far, 150, -1, SpecialKindYinYangOrb,
         PlayerStateAttack, PlayerMoveB1, 150, false},
        {"the spell of the slot", 555, Ground, NoPad, Far, 400, -1, -1, PlayerStateAttack, PlayerMoveS1 + 2, 400,
         false},
        {"a move by number", PlayerMoveB3_2, Ground, NoPad, Far, 400, -1, -1, PlayerStateAttack, PlayerMoveB3_2, 400,
         false},
        {"the last move with a row", 87, Ground, NoPad, Far, 400, -1, -1, PlayerStateAttack, 87, 400, false},
        {"a move past the table starts nothing", 88, Ground, NoPad, Far, 400, -1, -1, PlayerStateStand, 0, 400,
         false},
        {"999 starts nothing", 999, Ground, NoPad, 660, 400, -1, -1, PlayerStateStand, 0, 400, false},
    };
    for (const Case& c : cases) {
        SetUp();
        SetPad(c.pad);
        if (c.where == Air) Airborne(300);
        if (c.where == Dashing) {
            Player.state = PlayerStateDash;
            Player.action = PlayerActionPBST;
        }
        Player.dx = 2;
        Player.dy = c.where == Air ? 1 : 0;
        Enemy(3, c.enemyX, Player.y);
        PlayerMeter = (uint16_t)c.meter;
        if (c.shopMove >= 0) OwnShopMove(c.shopMove);
        if (c.special >= 0) {
            SpecialState.active = 1;
            SpecialState.type = (uint8_t)c.special;
        }
        EquippedSpells[0] = 2;
        StartPlayerAttack(Player, c.request);
        EXPECT_EQ(Player.state, c.state) << c.name;
        EXPECT_EQ(PlayerMeter, c.meterAfter) << c.name;
        EXPECT_EQ(Player.skillStance, c.stance ? 1 : 0) << c.name;
        bool attacking = c.state == PlayerStateAttack || c.state == PlayerStateAirAttack;
        if (attacking) {
            EXPECT_EQ(Player.move, c.move) << c.name;
            EXPECT_EQ(Player.action, c.move + 8) << c.name;
            EXPECT_EQ(Player.dx, 1.0f) << c.name << ": halved";
        }
        if (c.stance) {
            EXPECT_EQ(Player.stanceTime, 0) << c.name;
        }
        if (c.stance && c.where == Dashing) {
            EXPECT_FLOAT_EQ(Player.dx, 0.8f) << c.name << ": x 0.4 out of the dash";
        }
        TearDown();
    }
}

// A found enemy becomes the lock; an A press marks the start with a ring of the reach it searched.
TEST_F(AttackTest, AFindTakesTheLockAndShowsTheReach)
{
    struct Case {
        const char* name;
        uint16_t request;
        bool dashing, graze, locked;
        float enemyX;
        int lock;          // expected LockedEnemy
        int ringReach;     // 0: no ring
    } cases[] = {
        {"A on foot", 0, false, false, false, 660, 3, 108},
        {"A from a dash", 0, true, false, false, 750, 3, 160},
        // A graze widens the reach only while an enemy is locked.
        {"A after a graze with a lock", 0, false, true, true, 800, 3, 224},
        {"A after a graze without a lock", 0, false, true, false, 800, 999, 0},
        {"B takes the lock without a ring", 100, false, false, false, 660, 3, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Enemy(3, c.enemyX, Player.y);
        if (c.dashing) Player.state = PlayerStateDash;
        Player.escape = c.graze ? 30 : 0;
        if (c.locked) LockedEnemy = 5;
        StartPlayerAttack(Player, c.request);
        EXPECT_EQ(LockedEnemy, c.lock == 999 && c.locked ? 5 : c.lock) << c.name;
        int rings = 0, reach = 0;
        for (const EffectRecord& e : Effects)
            if (e.active && e.type == EffectAttackStart) rings++, reach = e.param;
        EXPECT_EQ(rings, c.ringReach ? 1 : 0) << c.name;
        if (c.ringReach) {
            EXPECT_EQ(reach, c.ringReach) << c.name;
        }
        TearDown();
    }
}

// On the prologue stage the attacks never lock on.
TEST_F(AttackTest, ThePrologueTakesNoLock)
{
    StageNumber = 9;
    Enemy(3, 660, Player.y);
    StartPlayerAttack(Player, 0);
    EXPECT_EQ(Player.move, PlayerMoveA1);
    EXPECT_EQ(LockedEnemy, 999);
}

// One fresh direction tap, then A: the command attack grants 16 frames of muteki and faces the tap.
TEST_F(AttackTest, ACommandAttackFacesTheTapAndGrantsMuteki)
{
    struct Case {
        const char* name;
        int right, left, up, down;
        uint8_t second;    // commands[1]
        int startFacing;
        bool air;
        bool command;
        int move, facing;
    } cases[] = {
        {"a side tap", 3, 0, 0, 0, 0, 1, false, true, PlayerMoveA1, 0},
        {"a tap to the left", 0, 5, 0, 0, 0, 0, false, true, PlayerMoveA1, 1},
        {"up alone", 0, 0, 4, 0, 0, 0, false, true, PlayerMoveAF1, 0},
        {"in the air", 2, 0, 0, 0, 0, 1, true, true, PlayerMoveJA1, 0},
        {"a side held ten frames is no tap", 10, 0, 0, 0, 0, 1, false, false, PlayerMoveA1, 0},
        {"a side with down is no command", 3, 0, 0, 1, 0, 1, false, false, PlayerMoveAD1, 0},
        {"a second tap in the window", 3, 0, 0, 0, 2, 1, false, false, PlayerMoveA1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.air) Airborne(300);
        Enemy(3, c.left ? 540 : 660, Player.y);
        Player.facing = (uint8_t)c.startFacing;
        GameInputRight = c.right;
        GameInputLeft = c.left;
        GameInputUp = c.up;
        GameInputDown = c.down;
        Player.commandWindow = 8;
        Player.commands[0] = 3;
        Player.commands[1] = c.second;
        StartPlayerAttack(Player, 0);
        EXPECT_EQ(Player.move, c.move) << c.name;
        EXPECT_EQ(Player.muteki, c.command ? 16 : 0) << c.name;
        EXPECT_EQ(Player.commandWindow, c.command ? 0 : 8) << c.name;
        if (c.command) {
            EXPECT_EQ(Player.facing, c.facing) << c.name;
        }
        TearDown();
    }
}

// The jump squat swallows a plain press; a command attack still starts out of it.
TEST_F(AttackTest, TheJumpSquatHoldsAllButTheCommandAttack)
{
    Enemy(3, 660, Player.y);
    Player.jumpSquat = 4;
    StartPlayerAttack(Player, 0);
    EXPECT_EQ(Player.state, PlayerStateStand);
    EXPECT_EQ(Player.jumpSquat, 4);
    GameInputRight = 2;
    Player.commandWindow = 10;
    Player.commands[0] = 3;
    StartPlayerAttack(Player, 0);
    EXPECT_EQ(Player.state, PlayerStateAttack);
    EXPECT_EQ(Player.jumpSquat, 0);
}

// During the stance a press with nothing in reach does nothing until the skill's stance length
// has run; then it restarts the stance.
TEST_F(AttackTest, AnAPressRestartsTheStanceOnlyAfterItsLength)
{
    Player.skill = 61;   // stance length 36
    Player.skillStance = 1;
    Player.stanceTime = 35;
    StartPlayerAttack(Player, 0);
    EXPECT_EQ(Player.stanceTime, 35);
    Player.stanceTime = 36;
    StartPlayerAttack(Player, 0);
    EXPECT_EQ(Player.stanceTime, 0);
    EXPECT_EQ(Player.skillStance, 1);
    EXPECT_EQ(Player.state, PlayerStateStand);
}

// An attack out of a super jump in slow motion ends the slow motion with its group of four frames
// and keeps 0.8 of the halved speed; extra mode 1 counts it (held at 255), extra mode 2 lists up
// to three distinct moves.
TEST_F(AttackTest, AnAttackOutOfASuperJumpEndsItsSlowMotion)
{
    Airborne(300);
    Enemy(3, 660, 300);
    Player.superJump = 1;
    Player.dx = 2;
    SlowMotion = 30;
    StartPlayerAttack(Player, 0);
    EXPECT_EQ(SlowMotion, 2);
    EXPECT_FLOAT_EQ(Player.dx, 0.8f);

    ExtraMode = ExtraModeBossPractice;
    ExtraModes.practiceSlowCancels = 254;
    for (int i = 0; i < 2; i++) {
        SlowMotion = 30;
        StartPlayerAttack(Player, 0);
    }
    EXPECT_EQ(ExtraModes.practiceSlowCancels, 255);

    ExtraMode = ExtraModeScoreAttack;
    for (uint16_t move : {PlayerMoveJA1, PlayerMoveJA2, PlayerMoveJA1, PlayerMoveJB1, PlayerMoveJA3}) {
        SlowMotion = 30;
        StartPlayerAttack(Player, move);
    }
    EXPECT_EQ(ExtraRunStats.dashCancelMoves[0], PlayerMoveJA1);
    EXPECT_EQ(ExtraRunStats.dashCancelMoves[1], PlayerMoveJA2);
    EXPECT_EQ(ExtraRunStats.dashCancelMoves[2], PlayerMoveJB1);
    SlowMotion = 0;
    ExtraMode = ExtraModeNone;
}

// A spell outside 0..11, as a broken save may hold it, starts nothing and reads no table past its end.
TEST_F(AttackTest, ASpellOutsideTheTableStartsNothing)
{
    EquippedSpells[0] = 12;
    SkillGauge = 4500;
    StartPlayerAttack(Player, 555);
    EXPECT_EQ(Player.state, PlayerStateStand);
    GameInputButton5 = 1;
    ReadPlayerAttackButtons(Player);
    EXPECT_EQ(Player.state, PlayerStateStand);
    EquippedSpells[0] = 255;
    EXPECT_EQ(ChooseNextPlayerMove(ComboButtonSpell, Player), NoMoveRequest);
}

// A shop move byte of any nonzero value, as a save may hold it, owns the move.
TEST_F(AttackTest, AnyNonzeroShopByteOwnsTheMove)
{
    Play.UnlockFlags[UnlockMoveOwned + (int)ShopMoveBDown] = 0x80;
    GameInputDown = 1;
    StartPlayerAttack(Player, 100);
    EXPECT_EQ(Player.move, PlayerMoveBD1);
}

// The buttons of the free states: the spell press first (with enough gauge it takes the frame even
// when its other conditions fail), then B, then A; nothing during the squat or a fast super-jump rise.
TEST_F(AttackTest, ReadPlayerAttackButtonsTakesSpellThenBThenA)
{
    struct Case {
        const char* name;
        int spell, b, a;
        int gauge;
        bool flying, squat, fastRise;
        int state, move;
    } cases[] = {
        {"the spell with its gauge", 1, 1, 1, 1500, false, false, false, PlayerStateAttack, PlayerMoveS1},
        {"the spell without gauge gives way to B", 1, 1, 1, 1499, false, false, false, PlayerStateAttack, PlayerMoveB1},
        // Flying, neither the spell nor B may start; the spell press still takes the frame.
        {"the spell refused takes the frame", 1, 1, 1, 1500, true, false, false, PlayerStateStand, 0},
        {"B before A", 0, 1, 1, 0, false, false, false, PlayerStateAttack, PlayerMoveB1},
        {"A", 0, 0, 1, 0, false, false, false, PlayerStateAttack, PlayerMoveA1},
        {"held B is no press", 0, 2, 0, 0, false, false, false, PlayerStateStand, 0},
        {"nothing during the squat", 0, 1, 0, 0, false, true, false, PlayerStateStand, 0},
        {"nothing while a super jump rises fast", 0, 1, 0, 0, false, false, true, PlayerStateStand, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Enemy(3, 660, Player.y);
        GameInputButton5 = c.spell;
        GameInputButton1 = c.b;
        GameInputButton0 = c.a;
        SkillGauge = (uint16_t)c.gauge;
        Player.flying = c.flying;
        Player.jumpSquat = c.squat ? 3 : 0;
        if (c.fastRise) {
            Player.superJump = 1;
            Player.dy = -7.5f;
        }
        ReadPlayerAttackButtons(Player);
        EXPECT_EQ(Player.state, c.state) << c.name;
        if (c.state == PlayerStateAttack) {
            EXPECT_EQ(Player.move, c.move) << c.name;
        }
        TearDown();
    }
}

// A held from its second frame starts the stance (not while dashing); releasing it ends the stance
// by the skill's rule.
TEST_F(AttackTest, HoldingAStartsTheStanceAndReleasingEndsIt)
{
    GameInputButton0 = 2;
    ReadPlayerAttackButtons(Player);
    EXPECT_EQ(Player.skillStance, 1);
    EXPECT_EQ(Player.stanceTime, 0);

    SetUp();
    Player.state = PlayerStateDash;
    GameInputButton0 = 5;
    ReadPlayerAttackButtons(Player);
    EXPECT_EQ(Player.skillStance, 0) << "no stance while dashing";

    struct Case {
        const char* name;
        int skill, stanceTime;
        bool dashing;
        int stanceAfter, timeAfter;
        bool lowered;
    } cases[] = {
        {"64 before frame 25 waits", 64, 24, false, 1, 24, false},
        {"64 jumps to its release phase", 64, 25, false, 1, 96, false},
        {"64 inside its release phase", 64, 100, false, 1, 100, false},
        {"64 ends past 127", 64, 128, false, 0, 128, false},
        {"65 jumps from frame 17", 65, 17, false, 1, 96, false},
        {"65 before frame 17 waits", 65, 16, false, 1, 16, false},
        {"51 within its minimum stance", 51, 8, false, 1, 8, false},
        {"51 past its minimum stance", 51, 9, false, 0, 9, true},
        {"59 waits 144 frames", 59, 144, false, 1, 144, false},
        {"not during a dash", 51, 20, true, 1, 20, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Player.skill = (uint8_t)c.skill;
        Player.skillStance = 1;
        Player.stanceTime = c.stanceTime;
        if (c.dashing) Player.state = PlayerStateDash;
        GameInputUp = HeldUp.slot[0] = 30;
        GameInputDown = HeldDown.slot[0] = 1;
        ReadPlayerAttackButtons(Player);
        EXPECT_EQ(Player.skillStance, c.stanceAfter) << c.name;
        EXPECT_EQ(Player.stanceTime, c.timeAfter) << c.name;
        if (c.stanceAfter == 0) {
            EXPECT_EQ(Player.skillCooldown, 16) << c.name;
        }
        EXPECT_EQ(GameInputUp, c.lowered ? 2 : 30) << c.name;
        EXPECT_EQ(HeldUp.slot[0], c.lowered ? 2 : 30) << c.name;
        EXPECT_EQ(GameInputDown, 1) << c.name << ": only lowered";
        TearDown();
    }
    HeldUp = HeldDown = {};
}

// The free step takes the spell press twice: the second start restarts the spell and halves the
// speed once more.
TEST_F(AttackTest, TheFreeStepStartsTheSpellTwice)
{
    SkillGauge = 1500;
    Player.dx = 1.5f;
    GameInputButton5 = 1;
    UpdatePlayerFreeState(Player);
    EXPECT_EQ(Player.state, PlayerStateAttack);
    EXPECT_EQ(Player.move, PlayerMoveS1);
    // The free step eases the speed before it reads the buttons.
    EXPECT_EQ(Player.dx, ApproachValue(1.5f, 0, 8) / 4);
}
