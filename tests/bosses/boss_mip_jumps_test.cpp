// The stage-0 boss's jump kinds, each launched from a crouch in its arena.
#include <cmath>
#include "bosses/mip/mip.h"
#include "render/effects/effects.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {


struct BossMipJumpTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(0);
    }
    // The boss crouching for a jump of the kind, no row running and nothing to enter, so only the
    // jump moves it; high in the air so no landing cuts the fall short.
    static void Crouch(int16_t kind, uint8_t facing, int16_t subPattern)
    {
        EnemyRecord& boss = Boss();
        PhaseSlot().active = 0;
        boss.phaseGroup = 4;
        boss.E_LIFE = 100;
        boss.state = EnemyStateAir;
        boss.airborne = 0;
        boss.E_TIME = 0;
        boss.E_DX = boss.E_DY = 0;
        boss.param = kind;
        boss.facing = facing;
        boss.subPattern = subPattern;
        boss.E_Y = -4000;
        boss.noTerrainTimer = 30000;
        SlowMotion = 0;
        GlobalHitStop = 0;
    }
    static int EffectsOf(int type, int parameter)
    {
        int n = 0;
        for (const EffectRecord& e : Effects)
            if (e.active && e.type == type && e.param == parameter) n++;
        return n;
    }
};

TEST_F(BossMipJumpTest, KindsTakeOffAndFallByTheirOwnNumbers)
{
    struct Case {
        int16_t kind;
        int32_t takeOff;
        float dy, dx, gravity, cap;
    } cases[] = {
        {1, 16, -3.0f, 1.8f, 0.025f, 3.0f},
        {2, 12, -2.0f, -2.25f, 0.0385f, 3.5f},
        {3, 12, -2.75f, 2.25f, 0.035f, 2.0f},
        {4, 24, -3.0f, 2.25f, 0.025f, 3.0f},
        {5, 12, -2.0f, -3.375f, 0.0385f, 3.5f},
    };
    for (const Case& c : cases)
        for (uint8_t facing = 0; facing <= 1; facing++) {
            Crouch(c.kind, facing, 0);
            EnemyRecord& boss = Boss();
            int32_t leftAt = -1;
            for (int f = 0; f < 60 && leftAt < 0; f++) {
                int32_t t = boss.E_TIME;
                RunFight(1);
                if (boss.airborne) leftAt = t;
            }
            ASSERT_EQ(leftAt, c.takeOff) << c.kind;
            // The take-off frame already fell once.
            EXPECT_NEAR(boss.E_DY, c.dy + 4 * c.gravity, 1e-4) << c.kind;
            EXPECT_NEAR(boss.E_DX, facing ? -c.dx : c.dx, 1e-4) << c.kind << " facing " << (int)facing;
            RunFight(400);
            EXPECT_NEAR(boss.E_DY, c.cap, 1e-4) << c.kind << ": the fall is capped";
        }
}

// Kind 4 leaves six satellites and four on the next jump, switching its subPattern each time.
TEST_F(BossMipJumpTest, SatelliteJumpAlternatesSixAndFour)
{
    struct Case {
        int16_t subPattern;
        int parameter, count;
        int16_t next;
    } cases[] = {{0, 0, 6, 1}, {1, 1, 4, 0}};
    for (const Case& c : cases) {
        ClearEffectRecords();
        Crouch(MipJumpSatellites, 0, c.subPattern);
        for (int f = 0; f < 30 && !Boss().airborne; f++) RunFight(1);
        ASSERT_TRUE(Boss().airborne);
        EXPECT_EQ(EffectsOf(EffectMipShotEmitter, c.parameter), c.count) << c.subPattern;
        EXPECT_EQ(EffectsOf(EffectMipShotEmitter, 1 - c.parameter), 0) << c.subPattern;
        EXPECT_EQ(Boss().subPattern, c.next);
    }
}

// Kind 6, the flight of the widened rows, neither takes off nor falls.
TEST_F(BossMipJumpTest, FlyingKindHoldsItsHeight)
{
    Crouch(MipJumpFlying, 0, 0);
    Boss().airborne = 1;
    Boss().E_DY = 0.5f;
    RunFight(60);
    EXPECT_FLOAT_EQ(Boss().E_DY, 0.5f);
}

}  // namespace
