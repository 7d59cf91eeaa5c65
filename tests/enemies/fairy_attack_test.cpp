#include <cmath>
#include "tests/enemies/fairy_fixture.h"

namespace {
struct FairyAttackTest : FairyTest {
    static const EffectRecord* FindEffect(int type, int from = 0)
    {
        for (int i = from; i < EffectCapacity; i++)
            if (Effects[i].active && Effects[i].type == type) return &Effects[i];
        return nullptr;
    }
};
const float Decay4 = 0.98f * 0.98f * 0.98f * 0.98f;
}   // namespace

// The plain and green fairies guard through frames 0..2, recoil backward at the start, ease
// back at frame 1 and show the wind-up glow (effect 116 with their index) once, on a tick.
TEST_F(FairyAttackTest, ShotAttacksGuardRecoilAndWindUp)
{
    struct Case {
        const char* name;
        uint8_t type, facing, frame;
        int32_t time;
        uint8_t slowPhase;
        float dxBefore, dyBefore;
        float dxAfter, dyAfter;   // before the damping
        int16_t guard;
        bool windUp;
    } cases[] = {
        {"plain recoils right-facing", EnemyTypePlainFairy, 0, 0, 1, 0, 0.3f, 0.3f, -1.75f, 0, -2, false},
        {"plain recoils left-facing", EnemyTypePlainFairy, 1, 0, 0, 0, 0, 0, 1.75f, 0, -2, false},
        {"plain eases back", EnemyTypePlainFairy, 1, 1, 1, 0, 1, 0.3f, 0.5f, 0, -2, false},
        {"not on a slowed frame", EnemyTypePlainFairy, 0, 1, 1, 2, 1, 0, 1, 0, -2, false},
        {"plain winds up", EnemyTypePlainFairy, 0, 2, 6, 0, 0, 0, 0, 0, -2, true},
        {"no guard while firing", EnemyTypePlainFairy, 0, 3, 1, 0, 0, 0, 0, 0, 0, false},
        {"green keeps its vertical speed", EnemyTypeGreenFairy, 0, 0, 0, 0, 0, 0.3f, -1.75f, 0.3f, -2, false},
        {"green winds up later", EnemyTypeGreenFairy, 1, 2, 38, 0, 0, 0, 0, 0, -2, true},
        {"green not at step 6", EnemyTypeGreenFairy, 1, 2, 6, 0, 0, 0, 0, 0, -2, false},
    };
    for (const Case& c : cases) {
        ClearEffectRecords();
        EnemyRecord& e = Attacking(c.type, 0, c.frame, c.time);
        e.facing = c.facing;
        e.E_DX = c.dxBefore;
        e.E_DY = c.dyBefore;
        SlowMotion = c.slowPhase ? 10 : 0;
        SlowMotionPhase = c.slowPhase;
        c.type == EnemyTypePlainFairy ? PlainFairyAttack(e) : GreenFairyAttack(e);
        float steps = c.slowPhase ? 1 : 4;
        EXPECT_NEAR(e.E_DX, c.dxAfter * std::pow(0.98f, steps), 1e-5) << c.name;
        EXPECT_NEAR(e.E_DY, c.dyAfter * std::pow(0.995f, steps), 1e-5) << c.name;
        EXPECT_EQ(e.guardFlash, c.guard) << c.name;
        const EffectRecord* glow = FindEffect(116);
        EXPECT_EQ(glow != nullptr, c.windUp) << c.name;
        if (glow) {
            EXPECT_EQ(glow->param, 1) << c.name;
            EXPECT_EQ(glow->life, 16) << c.name;
        }
    }
}

// The green fairy aims at the player's chest, kept within 45 degrees of its facing, and lays four
// glows along the line at 64..448 px whose sound points fall 12 frames apart.
TEST_F(FairyAttackTest, GreenAimClampsAndLaysTheLine)
{
    struct Case {
        const char* name;
        uint8_t facing;
        float px, py;
        int16_t angle;
    } cases[] = {
        {"level ahead", 0, 1300, 512, 0},
        {"straight above, facing right", 0, 1000, 100, 90},
        {"straight above, facing left", 1, 1000, 100, 270},
        {"45 degrees below", 0, 1300, 812, 630},
        {"steeply below, facing right", 0, 1100, 912, 630},
        {"45 degrees below, facing left", 1, 700, 812, 450},
        {"up and ahead: 35.25 degrees", 0, 1300, 300, 70},
        {"behind a left-facing fairy", 1, 1300, 512, 270},
    };
    for (const Case& c : cases) {
        ClearEffectRecords();
        EnemyRecord& e = Attacking(EnemyTypeGreenFairy, 0, 1, 1);
        e.facing = c.facing;
        Player.x = c.px;
        Player.y = c.py;
        GreenFairyAttack(e);
        EXPECT_EQ(e.angle, c.angle) << c.name;
        EXPECT_NEAR(e.E_DX, (c.facing ? 0.5f : -0.5f) * Decay4, 1e-6) << c.name;
        const int reach[4] = {64, 192, 320, 448}, total[4] = {86, 74, 62, 50};
        int from = 0;
        for (int i = 0; i < 4; i++) {
            const EffectRecord* glow = FindEffect(EffectGlow, from);
            ASSERT_NE(glow, nullptr) << c.name << " glow " << i;
            from = (int)(glow - Effects) + 1;
            EXPECT_FLOAT_EQ(glow->x, 1000 + reach[i] * CosTable[c.angle]) << c.name;
            EXPECT_FLOAT_EQ(glow->y, 500 + reach[i] * NegSinTable[c.angle] - 12) << c.name;
            EXPECT_EQ(glow->life, 86) << c.name;
            EXPECT_EQ(glow->lifeTotal, total[i]) << c.name;
            EXPECT_EQ(glow->param, 1) << c.name;
        }
        EXPECT_EQ(FindEffect(EffectGlow, from), nullptr) << c.name;
    }
}

// The pose by state: the hover cycle, the walk, the frames of attack 0, the look-back's head turn,
// the knock-back variant, the defeat cells; the veterans' shorter hover cycle and the dodge's walk
// cells, which the drawing shows without the logic ever seeing the walk action.
TEST_F(FairyAttackTest, Poses)
{
    struct Case {
        const char* name;
        uint8_t state, attack, frame;
        int32_t time;
        int16_t param;
        uint8_t airborne, kind;
        int plain, veteran;
    } cases[] = {
        {"hover", EnemyStateGround, 0, 0, 71, 0, 1, 0, 11, 1},
        {"spawned", EnemyStateSpawned, 0, 0, 12, 0, 1, 0, 2, 2},
        {"air", EnemyStateAir, 0, 0, 72, 0, 1, 0, 0, 2},
        {"walk", EnemyStateMove, 0, 0, 24, 0, 1, 0, 0, 0},
        {"attack 0 frame", EnemyStateAttack, 0, 5, 3, 0, 1, 0, 5, 5},
        {"attack 2 frame", EnemyStateAttack, 2, 4, 3, 0, 1, 0, 0, 4},
        {"look-back turning", EnemyStateAttack, 1, 0, 14, 0, 1, 0, 2, 2},
        {"look-back capped at 2", EnemyStateAttack, 1, 0, 29, 0, 1, 0, 2, 2},
        {"look-back holding", EnemyStateAttack, 1, 0, 35, 0, 1, 0, 4, 4},
        {"look-back at 30", EnemyStateAttack, 1, 0, 30, 0, 1, 0, 3, 3},
        {"look-back turning back", EnemyStateAttack, 1, 0, 95, 0, 1, 0, 2, 2},
        {"look-back at 90", EnemyStateAttack, 1, 0, 90, 0, 1, 0, 3, 3},
        {"look-back home", EnemyStateAttack, 1, 0, 110, 0, 1, 0, 1, 1},
        {"look-back done", EnemyStateAttack, 1, 0, 121, 0, 1, 0, 0, 0},
        {"knock-back variant 1", EnemyStateKnockback, 0, 0, 9, 1, 1, 0, 5, 5},
        {"knock-back start", EnemyStateKnockback, 0, 0, 3, 0, 1, 0, 1, 1},
        {"lying", EnemyStateDefeat, 0, 0, 499, 0, 0, 0, 13, 13},
        {"getting up", EnemyStateDefeat, 0, 0, 530, 0, 0, 0, 17, 17},
        {"launched", EnemyStateDefeat, 0, 0, 10, 0, 1, 4, 18, 18},
        {"launched high", EnemyStateDefeat, 0, 0, 60, 0, 1, 14, 22, 22},
        {"spin start", EnemyStateDefeat, 0, 0, 0, 0, 1, 7, 0, 0},
        {"spin second round", EnemyStateDefeat, 0, 0, 8, 0, 1, 7, 0, 0},
        {"spin opens", EnemyStateDefeat, 0, 0, 40, 0, 1, 7, 12, 12},
        {"falling", EnemyStateDefeat, 0, 0, 5, 0, 1, 0, 19, 19},
        {"the last cells", EnemyStateDefeat, 0, 0, 548, 0, 0, 0, 25, 25},
        {"other state", EnemyStateInert, 0, 0, 40, 0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Fairy(EnemyTypePlainFairy, c.state, c.time);
        e.attackNumber = c.attack;
        e.action = c.state == EnemyStateAttack ? (uint8_t)(c.attack + 6) : 0;
        e.frame = c.frame;
        e.param = c.param;
        e.airborne = c.airborne;
        e.knockbackKind = c.kind;
        EXPECT_EQ(PlainFairyPose(e), c.plain) << c.name;
        EXPECT_EQ(VeteranFairyOnePose(e), c.veteran) << c.name;
        EXPECT_EQ(e.action, c.state == EnemyStateAttack ? c.attack + 6 : 0) << c.name;
    }
    EnemyRecord& e = Fairy(EnemyTypeBlueFairy, EnemyStateAttack, 3);
    e.attackNumber = 2;
    e.frame = 6;
    EXPECT_EQ(BlueFairyPose(e), 6) << "the blue fan shows its frames";
    EXPECT_EQ(PlainFairyPose(e), 0);
    e.attackNumber = 0;
    e.param = 1;
    e.action = 6;
    e.E_TIME = 30;
    EXPECT_EQ(VeteranFairyOnePose(e), 7) << "the dodge: (30 / 4) mod 6 + 6";
    EXPECT_EQ(e.action, 1) << "drawn from the walk row";
}

// The healthy first veteran's dodge: its pose asks for the walk row, but the drawing restores
// the action, so the attack plays action 6 and its own rule ends it at frame 2, step 48, in the
// hover (not after about 12 ticks in the air).
TEST_F(FairyAttackTest, HealthyVeteranDodgeReturnsToTheHover)
{
    TypeSlotMap[EnemyTypeVeteranFairyOne] = 8;   // its slot on stage 1
    VeteranFairyOneDefineActions(8);
    VeteranFairyOneDefineFrames(8);
    EnemyRecord& e = Fairy(EnemyTypeVeteranFairyOne, EnemyStateGround, 10);
    CameraX = 600;
    PlayerAt(100, 0);
    StartEnemyAttack(e, 0);
    int steps = 0;
    while (e.state == EnemyStateAttack && steps < 400) {
        RunEnemyAttack(e);
        uint8_t action = e.action;
        VeteranFairyOnePose(e);   // as drawn
        e.action = action;         // the drawing gives the action back
        if (e.state == EnemyStateAttack) {
            EXPECT_EQ(e.action, 6) << steps;
        }
        if (SlowMotionPhase == 0) e.E_TIME++;
        steps++;
    }
    EXPECT_EQ(e.state, EnemyStateGround);
    EXPECT_EQ(e.param, 1);
    EXPECT_EQ(e.frame, 2);
    EXPECT_EQ(steps, 8 + 8 + 49);
    EXPECT_EQ(FindEffect(117), nullptr) << "no stream while healthy";
}
