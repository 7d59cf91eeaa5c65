#include <cmath>
#include <vector>
#include "platform/random.h"
#include "platform/testing.h"
#include "render/effects/effects.h"
#include "tests/player/attack_fixture.h"

namespace {

// The player of the attack fixture (standing at x 600, facing right) with a fresh shot array,
// effect pool and sound flags, its skill aimed from (650, 340), and the camera at y 100.
struct ObjectCreationTest : AttackTest {
    void SetUp() override
    {
        AttackTest::SetUp();
        memset(ShotArray, 0, sizeof ShotArray);
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        memset(ScreenEffects, 0, sizeof ScreenEffects);
        ClearEffectRecords();
        ClearSoundEffectFlags();
        ZoomBlurMode = ZoomBlurStrength = ZoomBlurDuration = 0;
        CameraY = 100;
        water = 300;
        StageNumber = 1;
        Player.aimX = 650;
        Player.aimY = 340;
        Player.KRAD = 0;
        Player.stanceTime = 0;
        Player.tmp2 = 0;
        SeedRandom(7);
    }
    // The globals set here belong to no other test.
    void TearDown() override
    {
        AttackTest::TearDown();
        water = 0;
        CameraY = 0;
        LockedEnemy = 999;
        memset(ShotArray, 0, sizeof ShotArray);
        memset(ScreenEffects, 0, sizeof ScreenEffects);
        ClearEffectRecords();
    }
    // An object of the kind spawned from the live player, as the moves and the skills spawn them.
    static ShotRecord& Create(int kind, int parameter)
    {
        int index = SpawnPlayerAttackObjectAs(Player, (uint8_t)kind, 0, 0, parameter);
        EXPECT_LT(index, PlayerShotCount) << "kind " << kind;
        return ShotArray[index < PlayerShotCount ? index : 0];
    }
    // Where the spawn puts the kind before its own creation moves it.
    static EffectPoint SpawnPoint(int kind)
    {
        const FrameRow& row = Player.PlayerFrameTable[kind][0];
        float s = Player.facing == 0 ? 1.0f : -1.0f;
        return {Player.x + s * (float)row.shotOffsetX, Player.y + (float)row.shotOffsetY};
    }
    static std::vector<int> PlayedSounds()
    {
        std::vector<int> played;
        for (int i = 0; i < SoundEffectSlots; i++)
            if (SoundEffectPlayedFlags[i]) played.push_back(i);
        return played;
    }
    static int LiveEffects()
    {
        int n = 0;
        for (const EffectRecord& e : Effects) n += e.active != 0;
        return n;
    }
    // The n-th live record of a type in the pool's order.
    static const EffectRecord* NthEffect(int type, int n)
    {
        for (const EffectRecord& e : Effects)
            if (e.active && e.type == type && n-- == 0) return &e;
        return nullptr;
    }
    static void LockOn(int index, float x, float y)
    {
        Enemy(index, x, y);
        LockedEnemy = (uint16_t)index;
    }
};

// A point of the ellipse (rx, ry) shifted cx along its axis, at half-degree e, turned by turn
// (counter-clockwise on the screen) about (ox, oy); worked out in double precision apart from the
// game's tables.
struct Point {
    double x, y;
};
Point TurnedEllipsePoint(int e, double rx, double ry, double cx, int turn, double ox, double oy)
{
    double a = e * M_PI / 360, t = turn * M_PI / 360;
    double px = cos(a) * rx + cx, py = -sin(a) * ry;
    return {px * cos(t) + py * sin(t) + ox, -px * sin(t) + py * cos(t) + oy};
}

}   // namespace

// Each kind's creation draws a fixed count of random numbers, starts its effects and plays its
// sounds (none for a case that ends the creation early); the rows cover every row of the sound
// table.
TEST_F(ObjectCreationTest, EachKindDrawsItsNumbersAndPlaysItsSounds)
{
    struct Case {
        int kind, parameter, stanceTime;
        int draws, effects;    // effects -1: not counted (a chained effect)
        std::vector<int> sounds;
    } cases[] = {
        {8, 0, 0, 0, 0, {SoundAct00}},                          // A1: no case, the common sound
        {10, 0, 0, 0, 0, {SoundAct02}},
        {12, 0, 0, 0, 0, {SoundAct01}},
        {11, 0, 0, 100, 34, {SoundShot04}},                     // 32 chips of 3 numbers, 2 flashes of 2
        {15, 0, 0, 0, 0, {SoundAct00}},
        {19, 0, 0, 0, 0, {SoundAct01}},
        {21, 100, 0, 0, 0, {SoundAct00}},
        {23, 0, 0, 100, 34, {SoundShot04}},
        {29, 0, 0, 0, 0, {SoundAct00, SoundAct03}},
        {33, 1, 0, 0, 0, {SoundShot04}},
        {37, 100, 0, 0, 0, {}},                                 // the thrown charge returns
        {37, 4, 0, 0, 0, {SoundShot04}},
        {38, 0, 0, 2, 0, {SoundAct00}},
        {39, 0, 0, 0, 0, {}},
        {43, 0, 0, 0, 0, {SoundAct00, SoundShot02, SoundShot07}},
        {44, 0, 0, 0, 0, {SoundAct00, SoundAct03}},
        {46, 3, 0, 0, 0, {SoundAct09}},
        {48, 3, 0, 0, 0, {SoundAct00, SoundAct03}},
        {54, 0, 0, 0, 0, {SoundAct01}},
        {56, 0, 0, 100, 34, {SoundShot04}},
        {57, 105, 0, 2, 1, {SoundShot11}},                      // a shard: speed, heading
        {57, 0, 0, 0, 1, {SoundShot06, SoundShot07}},
        {57, 3, 0, 2, 1, {SoundShot06, SoundShot07}},           // a cut: its two offsets
        {58, 2, 0, 0, 0, {SoundAct00, SoundAct03}},
        {59, 0, 0, 0, 1, {SoundAct03}},                         // the muzzle flash
        {62, 1, 0, 0, 1, {SoundAct03}},
        {64, 1, 0, 0, -1, {SoundShot00}},
        {66, 0, 0, 4, 3, {SoundAct03}},                         // two side sparks, angle and speed
        {67, 0, 65, 6, 4, {}},                                  // and the shard of step 65
        {67, 0, 66, 4, 3, {}},
        {69, 3, 0, 0, 0, {SoundAct03}},                         // no muzzle flash
        {70, 1, 0, 2, 1, {SoundShot00}},
        {73, 0, 0, 0, 2, {SoundShot21}},
        {75, 0, 0, 0, 1, {SoundAct03}},
        {76, 0, 0, 0, 1, {SoundAct03}},
        {76, 2, 0, 1, 3, {SoundAct03, SoundShot07}},            // a fragment: its spark's angle
        {81, 5, 0, 0, 0, {}},
        {83, 300, 0, 0, 0, {}},
        {84, 5, 0, 0, 0, {}},
        {85, 0, 0, 40, 8, {SoundShot03}},                       // 8 flares of 5 numbers
        {85, 9, 0, 0, 2, {}},
        {86, 0, 0, 0, 0, {SoundAct03, SoundShot03, SoundShot07}},
        {87, 0, 0, 0, 0, {}},
        {88, 0, 0, 0, 0, {SoundShot04}},
    };
    for (const Case& c : cases) {
        SetUp();
        LockOn(5, 700, 250);
        Player.stanceTime = c.stanceTime;
        int64_t before = TestCountRandomDraws();
        Create(c.kind, c.parameter);
        EXPECT_EQ(TestCountRandomDraws() - before, c.draws) << "kind " << c.kind << " parameter " << c.parameter;
        if (c.effects >= 0) {
            EXPECT_EQ(LiveEffects(), c.effects) << "kind " << c.kind << " parameter " << c.parameter;
        }
        EXPECT_EQ(PlayedSounds(), c.sounds) << "kind " << c.kind << " parameter " << c.parameter;
        TearDown();
    }
}

// The air moves' blows take the player's momentum: JA1 and JA2 a fifth, the heavy ones half.
TEST_F(ObjectCreationTest, AirBlowsDampThePlayersMomentum)
{
    struct Case {
        int kind;
        float factor;
    } cases[] = {{15, 0.8f}, {16, 0.8f}, {17, 0.5f}, {18, 0.5f}, {19, 0.5f}, {27, 0.5f}, {8, 1}, {20, 1}, {28, 1}};
    for (const Case& c : cases) {
        SetUp();
        Player.dx = 2;
        Player.dy = -1.5f;
        Create(c.kind, 0);
        EXPECT_EQ(Player.dx, 2 * c.factor) << "kind " << c.kind;
        EXPECT_EQ(Player.dy, -1.5f * c.factor) << "kind " << c.kind;
        TearDown();
    }
}

// The sweeps start 64 px from the player: of A4's pair one below and one above (swapped by
// facing), AD2 behind and above with its y 10 lower, AD2C the same at one and a half times size.
TEST_F(ObjectCreationTest, SweepsStartOnTheirSideOfThePlayer)
{
    struct Case {
        int parameter, facing, angle;
        float dy;
        bool larger;
    } cases[] = {
        {0, 1, 540, -10, false}, {1, 1, 180, -10, false}, {0, 0, 180, -10, false}, {1, 0, 540, -10, false},
        {3, 0, 180, -10, false}, {4, 1, 180, -10, false},     // A4C and JA3C as A4
        {2, 0, 240, 10, false},  {2, 1, 120, 10, false},       // (2 - f) x 120: behind, above
        {5, 0, 240, 10, true},   {5, 1, 120, 10, true},
    };
    for (const Case& c : cases) {
        SetUp();
        Player.facing = (uint8_t)c.facing;
        const FrameRow& row = Player.PlayerFrameTable[54][0];
        const ShotRecord& o = Create(54, c.parameter);
        float s = c.facing ? -1.0f : 1.0f;
        EXPECT_EQ(o.angle, c.angle) << c.parameter << " facing " << c.facing;
        EXPECT_EQ(o.param, c.parameter);
        EXPECT_EQ(o.speed, 64);
        EXPECT_EQ(o.vx, 0);
        EXPECT_EQ(o.vy, 0);
        EXPECT_FLOAT_EQ(o.x, Player.x + CosTable[c.angle] * 64 - 24 * s);
        EXPECT_FLOAT_EQ(o.y, Player.y + NegSinTable[c.angle] * 64 + c.dy);
        EXPECT_EQ(o.width, c.larger ? (int)(row.shotWidth * 1.5f) : row.shotWidth);
        EXPECT_EQ(o.height, c.larger ? (int)(row.shotHeight * 1.5f) : row.shotHeight);
        TearDown();
    }
}

// A3's blades and A3C's orbiters sit on tall ellipses before the player, each spawn turned
// further; the orbiters keep their carrier's record from the player's flightAngle.
TEST_F(ObjectCreationTest, BladesAndOrbitersStartOnTurnedEllipses)
{
    struct Case {
        int kind, parameter, facing;
        int e, turn;           // the ellipse angle (param or angle) and its turn (work)
        double rx;
    } cases[] = {
        {10, 0, 0, 270, 120, 36},      // 24 x 5
        {10, 4, 1, 90, 504, 36},       // -24 x 9 + 720
        {21, 2, 0, 270, 128, 56},      // 4 x 32
        {21, 2, 1, 90, 592, 56},       // -4 x 32 + 720
    };
    for (const Case& c : cases) {
        SetUp();
        Player.facing = (uint8_t)c.facing;
        Player.flightAngle = 17;
        const ShotRecord& o = Create(c.kind, c.parameter);
        double s = c.facing ? -1 : 1;
        Point p = TurnedEllipsePoint(c.e, c.rx, 108, 0, c.turn, Player.x + 24 * s, Player.y - 12);
        EXPECT_EQ(c.kind == 10 ? o.param : o.angle, c.e) << c.kind << " facing " << c.facing;
        EXPECT_EQ(o.work, c.turn);
        if (c.kind == 21) {
            EXPECT_EQ(o.param, 17);
        }
        EXPECT_NEAR(o.x, p.x, 0.01);
        EXPECT_NEAR(o.y, p.y, 0.01);
        EXPECT_EQ(o.vx, 0);
        EXPECT_EQ(o.vy, 0);
        TearDown();
    }
}

// A3C's carrier drifts ahead from just behind the player and never hits itself.
TEST_F(ObjectCreationTest, TheOrbitersCarrierDriftsAhead)
{
    for (int facing : {0, 1}) {
        SetUp();
        Player.facing = (uint8_t)facing;
        const ShotRecord& o = Create(21, 100);
        float s = facing ? -1.0f : 1.0f;
        EXPECT_EQ(o.active, 2);
        EXPECT_EQ(o.vx, 4 * s);
        EXPECT_EQ(o.vy, 0);
        EXPECT_EQ(o.x, Player.x - 8 * s);
        TearDown();
    }
}

// The impacts land ahead of the player at the radius the sweep reached; AD2's and AD2C's lower,
// AD2C's larger and harder.
TEST_F(ObjectCreationTest, ImpactsLandAtTheSweepsRadius)
{
    struct Case {
        int kind, facing;
        float dx, dy;
        int width, shake;
    } cases[] = {
        {11, 0, 60, -10, 0, 18},   // 100 - 40
        {17, 1, -60, -10, 0, 18},
        {14, 0, 60, 10, 0, 18},
        {25, 1, -60, 10, 200, 24},
    };
    for (const Case& c : cases) {
        SetUp();
        Player.facing = (uint8_t)c.facing;
        Player.orbitRadius = 100;
        const ShotRecord& o = Create(c.kind, 0);
        EXPECT_EQ(o.angle, 360 * c.facing) << "kind " << c.kind;
        EXPECT_NEAR(o.x, Player.x + c.dx, 1e-3);
        EXPECT_NEAR(o.y, Player.y + c.dy, 1e-3);
        if (c.width) {
            EXPECT_EQ(o.width, c.width);
            EXPECT_EQ(o.height, 120);
        }
        EXPECT_EQ(ScreenShakeCounter, c.shake);
        TearDown();
    }
}

// The impact burst draws per chip its drawing angle, its angle and its speed, then the two
// flashes each their angle before their parameter; JAD2C's landing shows the flashes first and
// throws the second half of its chips half a pixel faster.
TEST_F(ObjectCreationTest, TheImpactBurstDrawsInItsOrder)
{
    struct Numbers {
        int drawAngle[32], angle[32], speed[32];
        int flashAngle[2], flashParameter[2];
    };
    Numbers n;
    SeedRandom(21);
    for (int i = 0; i < 32; i++) {
        n.drawAngle[i] = RandomInt(719);
        n.angle[i] = RandomInt(179);
        n.speed[i] = RandomInt(48);
    }
    for (int j = 0; j < 2; j++) {
        n.flashAngle[j] = RandomInt(719);
        n.flashParameter[j] = RandomInt(20);
    }
    SeedRandom(21);
    Player.orbitRadius = 64;
    const ShotRecord& o = Create(11, 0);
    float bx = o.x + 16;
    for (int i = 0; i < 32; i++) {
        const EffectRecord& e = Effects[i];
        int a = (180 * i + n.angle[i]) % 720;
        float speed = 1 + 0.02f * (float)n.speed[i];
        EXPECT_EQ(e.type, EffectArcChip);
        EXPECT_EQ(e.angle, n.drawAngle[i]) << i;
        EXPECT_EQ(e.vx, speed * CosTable[a]) << i;
        EXPECT_EQ(e.vy, speed * NegSinTable[a]) << i;
        EXPECT_EQ(e.param, i / 16);
        EXPECT_EQ(e.life, 32);
        EXPECT_EQ(e.x, bx + e.vx);   // placed one step along
    }
    for (int j = 0; j < 2; j++) {
        const EffectRecord& e = Effects[32 + j];
        EXPECT_EQ(e.type, EffectMoveFlashBoth);
        EXPECT_EQ(e.angle, n.flashAngle[j]);
        EXPECT_EQ(e.param, (j ? 230 : 110) + n.flashParameter[j]);
        EXPECT_EQ(e.life, 12);
    }

    SetUp();
    SeedRandom(21);
    int flashAngle[2], flashParameter[2];
    for (int j = 0; j < 2; j++) {
        flashAngle[j] = RandomInt(719);
        flashParameter[j] = RandomInt(20);
    }
    int angle[32], speed[32];
    for (int i = 0; i < 32; i++) {
        RandomInt(719);
        angle[i] = (180 * i + RandomInt(179)) % 720;
        speed[i] = RandomInt(48);
    }
    SeedRandom(21);
    Create(56, 0);
    for (int j = 0; j < 2; j++) {
        EXPECT_EQ(Effects[j].type, EffectMoveFlashBoth);
        EXPECT_EQ(Effects[j].angle, flashAngle[j]);
        EXPECT_EQ(Effects[j].param, (j ? 230 : 110) + flashParameter[j]);
    }
    for (int i : {0, 15, 16, 31}) {
        const EffectRecord& chip = Effects[2 + i];
        EXPECT_EQ(chip.speed, (i < 16 ? 1.0f : 1.5f) + 0.02f * (float)speed[i]) << i;
        EXPECT_EQ(chip.vx, chip.speed * CosTable[angle[i]]) << i;
    }
    EXPECT_EQ(ZoomBlurMode, 4);
    EXPECT_EQ(ZoomBlurStrength, 12);
    EXPECT_EQ(ScreenShakeCounter, 24);
}

// The charged sweeps' blast is wide, tested by radius, and bursts the screen (kind 10 for 25).
TEST_F(ObjectCreationTest, TheChargedBlastBurstsTheScreen)
{
    for (int kind : {23, 26}) {
        for (int facing : {0, 1}) {
            SetUp();
            Player.facing = (uint8_t)facing;
            const ShotRecord& o = Create(kind, 0);
            float s = facing ? -1.0f : 1.0f;
            EXPECT_EQ(o.width, 256);
            EXPECT_EQ(o.pointHit, 1);
            EXPECT_EQ(o.angle, 360 * facing);
            EXPECT_EQ(o.x, Player.x + 80 * s);
            EXPECT_EQ(o.y, Player.y - 10);
            EXPECT_EQ(ScreenShakeCounter, 24);
            EXPECT_EQ(ScreenEffects[0].active, 1);
            EXPECT_EQ(ScreenEffects[0].kind, ScreenEffectBurst);
            EXPECT_EQ(ScreenEffects[0].timer, 25);
            EXPECT_EQ(ScreenEffects[0].x, o.x);
            EXPECT_EQ(ScreenEffects[0].y, o.y);
            EXPECT_EQ(ScreenEffects[1].active, 0);
            TearDown();
        }
    }
}

// JAD2's swing starts straight above, 64 out, carrying the player's facing; BD1's slams stand
// 58 px to either side.
TEST_F(ObjectCreationTest, SwingsAndSlamsStartAroundThePlayer)
{
    for (int facing : {0, 1}) {
        SetUp();
        Player.facing = (uint8_t)facing;
        const ShotRecord& o = Create(19, 0);
        float s = facing ? -1.0f : 1.0f;
        EXPECT_EQ(o.param, facing);
        EXPECT_EQ(o.speed, 64);
        EXPECT_EQ(o.angle, 180);
        EXPECT_NEAR(o.x, Player.x - 24 * s, 1e-3);
        EXPECT_NEAR(o.y, Player.y - 74, 1e-3);
        TearDown();
    }
    for (int side : {0, 1}) {
        SetUp();
        const ShotRecord& o = Create(33, side);
        EXPECT_EQ(o.param, side);
        EXPECT_EQ(o.angle, 360 * side);
        EXPECT_EQ(o.x, Player.x + (side ? -58 : 58));
        EXPECT_EQ(o.y, Player.y - 16);
        TearDown();
    }
}

// S1's bursts rise 13 px and grow by 0.15 per burst, the sizes truncated after the
// single-precision product (1.05 x 160 rounds to 168 in single precision); the thrown charge
// starts at the player's side and hits nothing.
TEST_F(ObjectCreationTest, S1BurstsGrowAndRise)
{
    struct Case {
        int parameter, width, height, rise, angle;
    } cases[] = {
        {0, 120, 144, 0, 0}, {1, 120, 144, 0, 360}, {3, 144, 172, 13, 360}, {4, 168, 201, 26, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        EffectPoint at = SpawnPoint(37);
        const ShotRecord& o = Create(37, c.parameter);
        EXPECT_EQ(o.width, c.width) << c.parameter;
        EXPECT_EQ(o.height, c.height) << c.parameter;
        EXPECT_EQ(o.y, at.y - (float)c.rise);
        EXPECT_EQ(o.angle, c.angle);
        EXPECT_EQ(o.param, c.parameter);
        EXPECT_EQ(o.noTerrain, 1);
        EXPECT_EQ(o.guardPiercing, 1);
        TearDown();
    }
    SetUp();
    const ShotRecord& o = Create(37, 101);
    EXPECT_EQ(o.active, 2);
    EXPECT_EQ(o.param, 1);
    EXPECT_EQ(o.angle, 360);
    EXPECT_EQ(o.vx, -1);
    EXPECT_EQ(o.x, Player.x - 8);
    EXPECT_EQ(o.y, Player.y);
}

// S2's blades fan within 64 half-degrees of ahead, up for 0 and down for 1 (drawn after the
// look); the one of the move's time 71 is the finisher.
TEST_F(ObjectCreationTest, S2BladesFanAhead)
{
    struct Case {
        int parameter, facing, time;
    } cases[] = {{0, 0, 70}, {1, 0, 71}, {0, 1, 71}, {1, 1, 3}};
    for (const Case& c : cases) {
        SetUp();
        Player.facing = (uint8_t)c.facing;
        Player.time = c.time;
        SeedRandom(5);
        int look = RandomInt(8);
        int spread = RandomInt(64);
        SeedRandom(5);
        const ShotRecord& o = Create(38, c.parameter);
        int heading = (spread * (1 - 2 * c.parameter) + 360 * (2 - c.facing)) % 720;
        EXPECT_EQ(o.param, look);
        EXPECT_EQ(o.work, c.time == 71 ? 1 : 0);
        EXPECT_EQ(o.angle, heading);
        EXPECT_EQ(o.vx, o.speed * CosTable[heading]);
        TearDown();
    }
}

// S10's blows trace their rows over the player's head, mirrored by facing.
TEST_F(ObjectCreationTest, S10BlowsFollowTheirRows)
{
    struct Case {
        int parameter, facing;
        float dx, dy;
        int width;
    } cases[] = {
        {0, 0, -10, -220, 56}, {0, 1, 10, -220, 56}, {5, 1, -153, -120, 90}, {9, 0, 67, -30, 160},
    };
    for (const Case& c : cases) {
        SetUp();
        Player.facing = (uint8_t)c.facing;
        const ShotRecord& o = Create(46, c.parameter);
        EXPECT_EQ(o.x, Player.x + c.dx) << c.parameter;
        EXPECT_EQ(o.y, Player.y + c.dy);
        EXPECT_EQ(o.width, c.width);
        EXPECT_EQ(o.param, c.parameter);
        EXPECT_EQ(o.pointHit, 1);
        TearDown();
    }
}

// S4's shards start on a ring about the locked enemy (shard 15 at 930 mod 720 = 210, the place
// of shard 3) with a fresh heading; the blow lands on the enemy, blurs the screen and leaves its
// record for the cuts, which scatter about it.
TEST_F(ObjectCreationTest, S4ShardsRingTheLockedEnemyAndCutsScatterAboutTheBlow)
{
    LockOn(5, 700, 250);
    const ShotRecord& last = Create(57, 115);
    const ShotRecord& third = Create(57, 103);
    EXPECT_EQ(last.active, 2);
    EXPECT_EQ(last.param, 15);
    EXPECT_EQ(last.x, 700 + 350 * CosTable[210]);
    EXPECT_EQ(last.y, 250 + 200 * NegSinTable[210]);
    EXPECT_EQ(third.x, last.x);
    EXPECT_EQ(third.y, last.y);
    EXPECT_GE(last.angle, 470);   // R(200) + 470
    EXPECT_LE(last.angle, 669);
    EXPECT_GE(last.speed, 20);
    EXPECT_LE(last.speed, 24);
    const EffectRecord* blink = NthEffect(EffectAttackBlink, 0);
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->param, 15);
    EXPECT_EQ(blink->angle, last.angle);

    SetUp();
    LockOn(5, 700, 250);
    const ShotRecord& blow = Create(57, 0);
    EXPECT_EQ(blow.x, 700);
    EXPECT_EQ(blow.y, 250);
    EXPECT_EQ(Player.tmp2, blow.recordIndex);
    EXPECT_EQ(blow.guardPiercing, 1);
    EXPECT_EQ(blow.pointHit, 1);
    EXPECT_EQ(ZoomBlurMode, 5);
    EXPECT_EQ(ZoomBlurStrength, 48);
    EXPECT_EQ(ZoomBlurDuration, 24);
    ASSERT_NE(NthEffect(EffectAttackFlare, 0), nullptr);
    EXPECT_EQ(NthEffect(EffectAttackFlare, 0)->param, 100);

    struct Case {
        int q;
        float xSign, ySign;
        int ring;
    } cases[] = {{1, -1, 1, 0}, {2, 1, -1, 0}, {3, -1, -1, 1}, {8, 1, 1, 3}};
    int flares = 1;
    for (const Case& c : cases) {
        SeedRandom(11);
        int dx = RandomInt(24) + 28 * c.q;
        int dy = (RandomInt(48) + 32) * (4 - c.ring) / 4 + 2;
        SeedRandom(11);
        const ShotRecord& cut = Create(57, c.q);
        EXPECT_EQ(cut.x, blow.x + c.xSign * (float)dx) << c.q;
        EXPECT_EQ(cut.y, blow.y + c.ySign * (float)dy) << c.q;
        EXPECT_EQ(cut.width, 24 * (8 - c.ring));
        const EffectRecord* flare = NthEffect(EffectAttackFlare, flares++);
        ASSERT_NE(flare, nullptr) << c.q;
        EXPECT_EQ(flare->param, 5 * (10 - c.ring));
    }
}

// Without a lock (it can end between the hit and the spawn) the blow, the shards and S8's strike
// stay at their spawn point; a cut whose blow record is not a player record ends unheard.
TEST_F(ObjectCreationTest, WithoutALockObjectsStayAtTheirSpawnPoint)
{
    for (int c : {0, 1, 2}) {
        SetUp();
        LockedEnemy = 999;
        int kind = c == 2 ? 86 : 57;
        int parameter = c == 1 ? 100 : 0;
        EffectPoint at = SpawnPoint(kind);
        const ShotRecord& o = Create(kind, parameter);
        EXPECT_EQ(o.x, at.x) << kind << " " << parameter;
        EXPECT_EQ(o.y, at.y) << kind << " " << parameter;
        TearDown();
    }
    for (int parent : {-1, 256, 999}) {
        SetUp();
        Player.tmp2 = parent;
        int64_t before = TestCountRandomDraws();
        const ShotRecord& o = Create(57, 2);
        EXPECT_EQ(o.active, 0) << parent;
        EXPECT_EQ(TestCountRandomDraws(), before);
        EXPECT_EQ(LiveEffects(), 0);
        EXPECT_TRUE(PlayedSounds().empty());
        TearDown();
    }
}

// The pillars: warning columns from the screen's bottom, 8 flares each, the outer ones 300 and
// 150 px to either side; parameter 9 is a wave 2400 wide along the water surface.
TEST_F(ObjectCreationTest, PillarsRiseAsWarningColumnsAndTheWaveRunsAlongTheWater)
{
    struct Case {
        int parameter;
        float dx;              // from the player; parameter 0 stays at its spawn point
    } cases[] = {{0, 0}, {1, 300}, {2, -300}, {3, 150}, {4, -150}};
    for (const Case& c : cases) {
        SetUp();
        float x0 = SpawnPoint(85).x;
        const ShotRecord& o = Create(85, c.parameter);
        EXPECT_EQ(o.x, c.parameter ? Player.x + c.dx : x0) << c.parameter;
        EXPECT_EQ(o.y, 380);   // CameraY + 280
        EXPECT_EQ(o.active, 2);
        EXPECT_EQ(o.guardPiercing, 1);
        for (int j = 0; j < 8; j++) {
            const EffectRecord* e = NthEffect(EffectSpreadBurstAttack, j);
            ASSERT_NE(e, nullptr) << j;
            EXPECT_GE(e->y, 380 - 160 + 50 * j);
            EXPECT_LE(e->y, 380 - 160 + 50 * j + 8);
            EXPECT_GE(e->x, o.x - 32);
            EXPECT_LE(e->x, o.x + 32);
            EXPECT_GE(e->angle, 180);
            EXPECT_LE(e->angle, 200);
        }
        EXPECT_EQ(NthEffect(EffectSpreadBurstAttack, 8), nullptr);
        EXPECT_EQ(ZoomBlurMode, 4);
        TearDown();
    }
    SetUp();
    const ShotRecord& wave = Create(85, 9);
    EXPECT_EQ(wave.y, 316);   // water + 16
    EXPECT_EQ(wave.width, 2400);
    EXPECT_EQ(wave.height, 108);
    EXPECT_EQ(wave.active, 1);
    const EffectRecord* right = NthEffect(EffectMessageTrigger, 0);
    const EffectRecord* left = NthEffect(EffectMessageTrigger, 1);
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(right->vx, 16);
    EXPECT_EQ(left->vx, -16);
    EXPECT_EQ(left->angle, 360);
}

// S11's drops start 500 px above the player; the second one falls at 5 and strikes nothing.
TEST_F(ObjectCreationTest, DropsStartHighAboveThePlayer)
{
    const ShotRecord& first = Create(87, 0);
    EXPECT_EQ(first.x, Player.x);
    EXPECT_EQ(first.y, Player.y - 500);
    EXPECT_EQ(first.active, 1);
    EXPECT_EQ(first.guardPiercing, 1);
    const ShotRecord& second = Create(87, 1);
    EXPECT_EQ(second.y, Player.y - 500);
    EXPECT_EQ(second.active, 3);
    EXPECT_EQ(second.vy, 5);
}

// Skill headings: spreads and sways bend the aim by whole half-degrees; skill 54 aimed level on
// the ground is tilted 60 up (but not aimed straight down: 540 mod 360 is 180).
TEST_F(ObjectCreationTest, SkillShotsHeadAlongTheirBentAim)
{
    struct Case {
        int kind, q, n, aim, jumpf, facing, heading;
        bool atTip;
    } cases[] = {
        {59, 0, 0, 100, 0, 0, 100, false},
        {62, 0, 135, 540, 0, 0, 540, true},   // param 0: no fan
        {62, 0, 135, 0, 0, 0, 60, true},
        {62, 0, 135, 360, 0, 1, 300, true},
        {62, 0, 135, 0, 1, 0, 0, true},       // in the air
        {62, 0, 0, 180, 1, 0, 260, true},     // param 180: fanned by 80
        {63, 0, 5, 0, 0, 0, 709, false},      // param 80: trunc(0.643 x 18) = 11
        {64, 0, 0, 0, 0, 0, 680, true},       // K + 8 x 85
        {64, 1, 0, 0, 0, 0, 0, true},
        {64, 2, 0, 0, 0, 0, 40, true},
        {66, 0, 15, 0, 0, 0, 712, true},      // 12 x 15 = 180: bent 8 down
        {66, 0, 45, 0, 0, 0, 8, true},
        {68, 0, 0, 0, 0, 0, 60, false},       // param 180
        {68, 1, 0, 0, 0, 0, 660, false},      // param 540
        {69, 4, 10, 0, 0, 0, 200, false},     // 45 x 4 + 2 x 10
        {71, 0, 0, 250, 0, 0, 250, true},
    };
    for (const Case& c : cases) {
        SetUp();
        Player.KRAD = (uint16_t)c.aim;
        Player.stanceTime = c.n;
        Player.jumpf = (uint8_t)c.jumpf;
        Player.facing = (uint8_t)c.facing;
        const ShotRecord& o = Create(c.kind, c.q);
        EXPECT_EQ(o.angle, c.heading) << "kind " << c.kind << " q " << c.q << " n " << c.n;
        EXPECT_EQ(o.vx, o.speed * CosTable[c.heading]);
        EXPECT_EQ(o.vy, o.speed * NegSinTable[c.heading]);
        if (c.atTip) {
            EXPECT_EQ(o.x, 650 + 20 * CosTable[c.aim]);
            EXPECT_EQ(o.y, 340 + 20 * NegSinTable[c.aim]);
        }
        TearDown();
    }
}

// The weaving shots start on their small ellipse about the aim point, turned by their heading;
// the ellipse angle runs with the stance time and q.
TEST_F(ObjectCreationTest, WeavingSkillShotsStartOnTheirEllipse)
{
    struct Case {
        int kind, q, n, aim;
        int e, turn;
        double rx, ry, cx;
    } cases[] = {
        {59, 1, 3, 180, 368, 180, 6, 20, 10},    // 16 x (3 + 20)
        {60, 2, 1, 90, 496, 90, 6, 28, 10},      // 16 x 31
        {65, 1, 2, 0, 252, 0, 6, 18, 10},        // 32 + 220
        {63, 0, 5, 0, 80, 0, 6, 25, 6},
        {68, 0, 0, 100, 180, 160, 6, 20, 10},    // turned by its heading
    };
    for (const Case& c : cases) {
        SetUp();
        Player.KRAD = (uint16_t)c.aim;
        Player.stanceTime = c.n;
        const ShotRecord& o = Create(c.kind, c.q);
        Point p = TurnedEllipsePoint(c.e, c.rx, c.ry, c.cx, c.turn, 650, 340);
        EXPECT_EQ(o.param, c.e) << "kind " << c.kind;
        EXPECT_NEAR(o.x, p.x, 0.01) << "kind " << c.kind;
        EXPECT_NEAR(o.y, p.y, 0.01) << "kind " << c.kind;
        TearDown();
    }
}

// Skill 53 turns toward the final boss while its mark is held, else it follows the aim.
TEST_F(ObjectCreationTest, Skill53AimsAtTheFinalBossWhileMarked)
{
    struct Case {
        int stage, mark, heading;
    } cases[] = {{6, 1, 180}, {6, 0, 0}, {5, 1, 0}};
    for (const Case& c : cases) {
        SetUp();
        StageNumber = c.stage;
        Player.markTime = (int16_t)c.mark;
        Enemy(0, 650, 200);   // straight above the aim point
        const ShotRecord& o = Create(61, 0);
        EXPECT_EQ(o.angle, c.heading) << c.stage << " " << c.mark;
        TearDown();
    }
}

// Skill 59's beam is thick while held and thins over its last 36 steps to nothing.
TEST_F(ObjectCreationTest, Skill59BeamThinsAtItsEnd)
{
    struct Case {
        int n, thickness;
    } cases[] = {{65, 18}, {66, 22}, {87, 22}, {88, 20}, {106, 2}, {124, 0}};
    for (const Case& c : cases) {
        SetUp();
        Player.stanceTime = c.n;
        EXPECT_EQ(Create(67, 0).param, c.thickness) << c.n;
        TearDown();
    }
}

// Skill 61 rings the player 64 px out, lower while it crouches or hovers.
TEST_F(ObjectCreationTest, Skill61RingsThePlayer)
{
    for (int low : {0, 1}) {
        SetUp();
        Player.crouching = (uint8_t)low;
        const ShotRecord& o = Create(69, 0);
        EXPECT_EQ(o.x, Player.x + 64);
        EXPECT_EQ(o.y, Player.y + (low ? 6 : -12));
        TearDown();
    }
}

// Skill 65's blast pushes the player back on the ground only, and opens the next burst.
TEST_F(ObjectCreationTest, Skill65RecoilsOnTheGround)
{
    struct Case {
        int facing, jumpf;
        float dx;
    } cases[] = {{0, 0, -2}, {1, 0, 2}, {0, 1, 0.5f}};
    for (const Case& c : cases) {
        SetUp();
        Player.facing = (uint8_t)c.facing;
        Player.jumpf = (uint8_t)c.jumpf;
        Player.dx = 0.5f;
        Player.hitBurstDone = 1;
        Player.KRAD = (uint16_t)(100 + 260 * c.facing);
        const ShotRecord& o = Create(73, 0);
        EXPECT_EQ(Player.dx, c.dx);
        EXPECT_EQ(Player.hitBurstDone, 0);
        EXPECT_EQ(o.guardPiercing, 1);
        EXPECT_EQ(ScreenShakeCounter, 24);
        const EffectRecord* glow = NthEffect(EffectAttackGlow, 0);
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->param, 720 - o.angle);
        TearDown();
    }
}

// Skill 68's grenade is lobbed up and ahead; its fragments are explosions from the start.
TEST_F(ObjectCreationTest, Skill68LobsAGrenadeAndFragmentsExplode)
{
    for (int facing : {0, 1}) {
        SetUp();
        Player.facing = (uint8_t)facing;
        Player.KRAD = (uint16_t)(360 * facing);
        const ShotRecord& o = Create(76, 0);
        float s = facing ? -1.0f : 1.0f;
        EXPECT_EQ(o.angle, 360 * facing);
        EXPECT_EQ(o.vx, o.speed * CosTable[360 * facing] + 0.35f * s);
        EXPECT_EQ(o.vy, o.speed * NegSinTable[360 * facing] - 3.5f);
        TearDown();
    }
    SetUp();
    const ShotRecord& fragment = Create(76, 3);
    EXPECT_EQ(fragment.param, 1);
    EXPECT_EQ(fragment.work, 1);
    EXPECT_EQ(fragment.width, 72);
    EXPECT_EQ(fragment.vx, 0);
    EXPECT_EQ(fragment.vy, 0);
    EXPECT_EQ(fragment.noTerrain, 1);
    EXPECT_EQ(fragment.pointHit, 1);
    EXPECT_EQ(ScreenShakeCounter, 16);
    ASSERT_NE(NthEffect(EffectAttackFlare, 0), nullptr);
    EXPECT_EQ(NthEffect(EffectAttackFlare, 0)->param, 25);
    EXPECT_NE(NthEffect(EffectAttackRing, 0), nullptr);
}

// With every player record live nothing is created: no draw, no effect, no sound, no damping.
TEST_F(ObjectCreationTest, AFullRangeCreatesNothing)
{
    for (int i = 0; i < PlayerShotCount; i++) ShotArray[i].active = 1;
    Player.dx = 2;
    int64_t before = TestCountRandomDraws();
    EXPECT_EQ(SpawnPlayerAttackObjectAs(Player, 17, 0, 0, 0), PlayerShotCount);
    EXPECT_EQ(SpawnPlayerAttackObjectAs(Player, 23, 0, 0, 0), PlayerShotCount);
    EXPECT_EQ(TestCountRandomDraws(), before);
    EXPECT_EQ(LiveEffects(), 0);
    EXPECT_EQ(ScreenEffects[0].active, 0);
    EXPECT_TRUE(PlayedSounds().empty());
    EXPECT_EQ(Player.dx, 2);
    EXPECT_EQ(ScreenShakeCounter, 0);
}
