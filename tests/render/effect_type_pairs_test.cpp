// Types that share a look keep what sets each apart: the layer's margin, the colour, the size,
// the mirror, the frames in which it shows, and the boss's wind-up that pales only the front mote.
#include "tests/render/effect_layer_fixture.h"

namespace {

enum Layer { BackLayer, FrontLayer };
constexpr double AnyScale = -1;
constexpr int AnyMirror = -1;

struct PairCase {
    const char* what;
    int type;
    Layer layer;
    int life, param, angle;
    float x;
    void (*world)();
    size_t draws;   // 0: the type shows nothing at that point
    int sheet = 0, cell = 0;
    int blend = 0, alpha = 0;
    int red = 0, green = 0, blue = 0;
    double scale = AnyScale;   // AnyScale where the look is a square, whose scale the trace does not carry
    int mirror = AnyMirror;
};

void Calm() {}

// The boss winds up its ninth attack in its second phase group, its count at 135 of 120..150.
void NinthAttackWindUp()
{
    EnemyRecords[0].phaseGroup = 1;
    EnemyRecords[0].state = 6;
    EnemyRecords[0].attackNumber = 9;
    EnemyRecords[0].param = 135;
}

void LateStageWithoutSpecialState()
{
    StageNumber = 6;
}

TEST_F(EffectLayerTest, TypesSharingALookKeepTheirDifferences)
{
    for (int sheet : {Sheet_e_ef_52, Sheet_e_ef_103, Sheet_e_ef_61, Sheet_e_ef_39, Sheet_wheather_00, Sheet_p_ef_30})
        Load(sheet, 12);
    Load(Sheet_e_ef_62, 21);
    Load(Sheet_e_ef_18, 21);
    Load(Sheet_p_ef_11, 2);
    Load(Sheet_p_ef_18, 1);
    Load(Sheet_p_ef_56, 1);
    const PairCase cases[] = {
        // The shot emitter's flash waits for its last 16 frames; the attack's flash shows at once,
        // 255 x 20 / 16 held at 255.
        {"shot emitter before its last 16", EffectKavShotEmitter, FrontLayer, 20, 0, 0, 300, Calm, 0},
        {"attack flash at 20", EffectAttackFlashFront, FrontLayer, 20, 0, 0, 300, Calm, 1, Sheet_e_ef_52, 0,
         BlendAdd, 255, 255, 32, 4, AnyScale, AnyMirror},
        // 255 x 16 / 16; green 16 and blue 32 against the attack flash's 32 and 4.
        {"shot emitter at 16", EffectKavShotEmitter, FrontLayer, 16, 0, 0, 300, Calm, 1, Sheet_e_ef_52, 0, BlendAdd,
         255, 255, 16, 32, AnyScale, AnyMirror},
        // The spark mirrors by param, the small one by the angle's parity and scales by param / 60;
        // 255 x 8 / 8 against 28 x 8.
        {"spark", EffectZorSpark, BackLayer, 8, 0, 3, 300, Calm, 1, Sheet_e_ef_103, 0, BlendAdd, 255, 255, 255, 255,
         0.75, 0},
        {"small spark", EffectZorSparkSmall, BackLayer, 8, 60, 3, 300, Calm, 1, Sheet_e_ef_103, 0, BlendAdd, 224, 255,
         255, 255, 1.2, 1},
        // Blue in their last 6 frames: 0.75 + 0.04 x 2 and (1.2 + 0.06 x 2) x 60 / 60.
        {"spark at 4", EffectZorSpark, BackLayer, 4, 0, 3, 300, Calm, 1, Sheet_e_ef_103, 0, BlendAdd, 127, 0, 0, 255,
         0.83, 0},
        {"small spark at 4", EffectZorSparkSmall, BackLayer, 4, 60, 3, 300, Calm, 1, Sheet_e_ef_103, 0, BlendAdd, 112, 0,
         0, 255, 1.32, 1},
        // Cell (40 - 20) / 2 of each sheet; green 127 + trunc(3.2 x 20) against 192 + trunc(63 x 20 / 40).
        {"falling spark", EffectFallingSpark, FrontLayer, 20, 0, 0, 300, Calm, 1, Sheet_e_ef_62, 10, BlendAdd, 144,
         255, 191, 127, 1.2, 0},
        {"long falling spark", EffectFallingSparkLong, FrontLayer, 20, 0, 0, 300, Calm, 1, Sheet_e_ef_18, 10,
         BlendAdd, 56, 192, 223, 224, 1.2, 0},
        // 100 px left of the screen: inside the front layer's 120 px margin, outside the back's 64.
        {"enemy mark behind, off the screen", EffectEnemyMark, BackLayer, 20, 0, 0, -100, Calm, 0},
        {"enemy mark in front, off the screen", EffectEnemyMark, FrontLayer, 20, 0, 0, -100, Calm, 1, Sheet_e_ef_18,
         10, BlendAdd, 96, 255, 255, 255, 1.2, 0},
        // Red 24 x 42 / 24 and blue 24 x 48 / 24 behind; in front the wind-up's 0.5 pales them to
        // 24 x trunc(21) / 24 and 24 x trunc(24) / 24.
        {"mote behind in the wind-up", EffectGolMote, BackLayer, 24, 0, 0, 300, NinthAttackWindUp, 2, Sheet_p_ef_30, 0,
         BlendAlpha, 224, 42, 0, 48, 0.2, 0},
        {"mote in front in the wind-up", EffectGolMote, FrontLayer, 24, 0, 0, 300, NinthAttackWindUp, 2, Sheet_p_ef_30,
         0, BlendAlpha, 224, 21, 0, 24, 0.2, 0},
        // A flying spark grows to 4 / 32 as it dies; a skill's mote shrinks to (16 - 4) / 32 at full
        // flicker 128 (G_TIME 1 counts 128 + 48 x 0).
        {"flying spark", EffectFlyingSpark, BackLayer, 4, 0, 0, 300, Calm, 1, Sheet_p_ef_11, 0, BlendAdd, 64, 255, 255,
         255, 0.125, 0},
        {"skill mote", EffectSkillMote, BackLayer, 4, 0, 0, 300, Calm, 1, Sheet_p_ef_11, 0, BlendAdd, 128, 255, 255,
         255, 0.375, 0},
        // Blue 235 against 204; (0.5) x 24 / 24.
        {"rising spray", EffectRisingSpray, BackLayer, 24, 0, 0, 300, Calm, 1, Sheet_e_ef_39, 0, BlendAdd, 128, 245,
         204, 235, 0.5, 0},
        {"small ghost mote", EffectGhostMoteSmall, BackLayer, 24, 0, 0, 300, Calm, 1, Sheet_e_ef_39, 0, BlendAdd, 128,
         245, 204, 204, 0.5, 0},
        // From stage 6 the falling motes show without a special state, at 48; the weather does not.
        {"weather on stage 6", EffectSpecialMote, FrontLayer, 20, 0, 0, 300, LateStageWithoutSpecialState, 0},
        {"falling mote on stage 6", EffectFallingMote, FrontLayer, 20, 0, 0, 300, LateStageWithoutSpecialState, 1,
         Sheet_wheather_00, 0, BlendAdd, 48, 255, 255, 255, 2, 0},
        // The wide ring spread is a quarter as bright: 255 x 14 / 16 against 64 x 14 / 16.
        {"ring spread", EffectRingSpread, FrontLayer, 14, 0, 0, 300, Calm, 1, Sheet_p_ef_56, 0, BlendAdd, 223, 255, 42,
         0},
        {"wide ring spread", EffectRingSpreadWide, FrontLayer, 14, 0, 0, 300, Calm, 1, Sheet_p_ef_56, 0, BlendAdd, 56,
         255, 42, 0},
        // The boss's blink runs over 3 frames at scale L, its attack flash over 16 at L / 4.
        {"boss blink", EffectBossBlink, BackLayer, 2, 0, 0, 300, Calm, 2, Sheet_e_ef_61, 0, BlendAdd, 255, 192, 6, 0, 2,
         0},
        {"boss attack flash", EffectBossAttackFlash, BackLayer, 2, 0, 0, 300, Calm, 2, Sheet_e_ef_61, 0, BlendAdd, 255,
         192, 92, 90, 0.5, 0},
    };
    for (const PairCase& c : cases) {
        Clear();
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        StageNumber = 0;
        c.world();
        Put(c.layer == BackLayer ? 10 : 600, c.type, c.life, c.param, c.angle, c.x, 200);
        std::vector<DrawTraceEntry> draws = c.layer == BackLayer ? Back() : Front();
        ASSERT_EQ(draws.size(), c.draws) << c.what;
        if (c.draws == 0) continue;
        const DrawTraceEntry& d = draws[0];
        EXPECT_EQ(d.image, Handle(c.sheet, c.cell)) << c.what;
        EXPECT_EQ(d.blendMode, c.blend) << c.what;
        EXPECT_EQ(d.blendParameter, c.alpha) << c.what;
        EXPECT_EQ(d.tintRed, c.red) << c.what;
        EXPECT_EQ(d.tintGreen, c.green) << c.what;
        EXPECT_EQ(d.tintBlue, c.blue) << c.what;
        if (c.scale != AnyScale) {
            EXPECT_NEAR(d.scale, c.scale, 1e-6) << c.what;
        }
        if (c.mirror != AnyMirror) {
            EXPECT_EQ(d.mirror, c.mirror) << c.what;
        }
    }
}

}  // namespace
