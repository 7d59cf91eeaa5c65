#include <cmath>
#include "player/update_steps.h"
#include "tests/player/player_fixture.h"

namespace {
struct PlayerUpdateTest : PlayerTest {};
}   // namespace

// A normal frame covers four quarter steps, a slowed frame one; a flying player's trail sinks.
TEST_F(PlayerUpdateTest, HistoriesShiftByFourOrByOneAndSinkWhileFlying)
{
    struct Case {
        bool slowed, flying;
        int shift;      // entries that move back per frame
        float sink;     // added to every py entry per frame
    } cases[] = {{false, false, 4, 0}, {true, false, 1, 0}, {false, true, 4, 8}, {true, true, 1, 2}};
    for (const Case& c : cases) {
        memset(&Player, 0, sizeof Player);
        for (int i = 0; i < PlayerHistoryLength; i++) Player.px[i] = Player.py[i] = (float)i;
        for (int i = 0; i < PlayerHistoryLength; i++) Player.actionHistory[i] = (uint8_t)i;
        Player.x = Player.y = 100;
        Player.action = 77;
        Player.flying = c.flying;
        SlowMotion = c.slowed ? 8 : 0;
        ShiftPlayerHistories(Player);
        for (int i = 0; i < c.shift; i++) {
            EXPECT_EQ(Player.px[i], 100) << i;
            EXPECT_EQ(Player.py[i], 100 + c.sink) << i;
            EXPECT_EQ(Player.actionHistory[i], 77) << i;
        }
        // At normal speed each older group of four repeats the last entry of the group before it.
        for (int i = c.shift; i < PlayerHistoryLength; i++) {
            float older = c.slowed ? (float)(i - 1) : (float)(i / 4 * 4 - 1);
            EXPECT_EQ(Player.px[i], older) << i;
            EXPECT_EQ(Player.py[i], older + c.sink) << i;
        }
    }
}

// Each rule of the motion scales the walking and falling speed; a frame moves 4h at normal
// speed and h in slow motion.
TEST_F(PlayerUpdateTest, MotionFactorsBySlopeSpecialStateWaterAndHurt)
{
    int up = Line(LineUp, 0, 400, 200, 300);
    int down = Line(LineDown, 300, 300, 500, 400);
    float slopeCos = CosTable[AngleToPoint(0, 400, 200, 300)];
    float downCos = CosTable[AngleToPoint(300, 300, 500, 400)];
    struct Case {
        const char* name;
        float dx, dy;
        int line;           // stood on, -1 none
        int special;        // special state kind, 0 none
        int jumpf;
        int waterDepth;     // y + 36 - water, 0 no water
        int hurtTime;       // knockKind 1 hurt with this time, -1 not hurt
        float h, v;         // expected factors
    } cases[] = {
        {"flat", 1, 1, -1, 0, 0, 0, -1, 1, 1},
        {"walking up a rising slope", 1, 0, up, 0, 0, 0, -1, slopeCos, 1},
        {"walking down a rising slope", -1, 0, up, 0, 0, 0, -1, 1, 1},
        {"walking up a falling slope", -1, 0, down, 0, 0, 0, -1, downCos, 1},
        {"special state 5 in the air", 1, 1, -1, 5, 1, 0, -1, 1.5f, 1},
        {"special state 8 in the air", 1, 1, -1, 8, 1, 0, -1, 1.5f, 1},
        {"special state 5 on the ground", 1, 1, -1, 5, 0, 0, -1, 1, 1},
        {"wading 20 deep", 1, 1, -1, 0, 0, 20, -1, 1, 0.75f},
        {"wading 30 deep", 1, 1, -1, 0, 0, 30, -1, 0.75f, 0.75f},
        {"swimming 50 deep", 1, 1, -1, 0, 0, 50, -1, 0.5f, 0.75f},
        {"sinking 100 deep", 1, 1, -1, 0, 0, 100, -1, 0.5f, 0.5f},
        {"short stop of a light hit", 1, 1, -1, 0, 0, 0, 7, 0, 0},
        {"after the short stop", 1, 1, -1, 0, 0, 0, 8, 1, 1},
    };
    for (bool slowed : {false, true}) {
        for (const Case& c : cases) {
            memset(&Player, 0, sizeof Player);
            Player.x = 1000;
            Player.y = 300;
            Player.dx = c.dx;
            Player.dy = c.dy;
            Player.slopef = c.line >= 0;
            Player.slopenum = (uint16_t)(c.line >= 0 ? c.line : 255);
            Player.jumpf = (uint8_t)c.jumpf;
            SpecialState.active = c.special != 0;
            SpecialState.type = (uint8_t)c.special;
            Player.inWater = c.waterDepth != 0;
            water = c.waterDepth ? (int)(300 + 36 - c.waterDepth) : 0;
            if (c.hurtTime >= 0) {
                Player.state = PlayerStateHurt;
                Player.knockKind = 1;
                Player.time = c.hurtTime;
            }
            SlowMotion = slowed ? 8 : 0;
            MovePlayer(Player);
            float steps = slowed ? 1 : 4;
            EXPECT_EQ(Player.x, 1000.0f + steps * (c.dx * c.h)) << c.name << (slowed ? " slowed" : "");
            EXPECT_EQ(Player.y, 300.0f + steps * (c.dy * c.v)) << c.name << (slowed ? " slowed" : "");
        }
    }
}

// A stale line index (a map whose lines changed under the player) reads no line.
TEST_F(PlayerUpdateTest, MotionReadsNoLineBeyondTheArea)
{
    Player.slopef = 1;
    Player.slopenum = 40;
    Player.dx = 1;
    Player.x = 500;
    MovePlayer(Player);
    EXPECT_FLOAT_EQ(Player.x, 504);
}

// The refill speed follows the hundred of the last spend.
TEST_F(PlayerUpdateTest, MeterRefillsFastPastTheSpentHundredAndSlowlyInsideIt)
{
    struct Case {
        const char* name;
        int meter, mark;
        bool slowed;
        int special, hex;
        int state;
        int frames;
        int expected;
    } cases[] = {
        {"a dash start's mark lies inside no hundred: fast to full", 250, 250, false, 0, 0, 0, 38, 400},
        {"fast: 4 a frame", 250, 250, false, 0, 0, 0, 10, 290},
        {"slow inside the hundred of the spend, then fast", 200, 200, false, 0, 0, 0, 110, 340},
        {"fast in slow motion is 1 a frame", 250, 250, true, 0, 0, 0, 10, 260},
        {"the slow rate needs a tick", 200, 200, true, 0, 0, 0, 10, 200},
        {"special state 15: odd frames only", 200, 200, false, 15, 0, 0, 10, 205},
        {"hex without a special state: odd frames only", 200, 200, false, 0, 50, 0, 10, 205},
        {"hex under another special state: every frame", 200, 200, false, 3, 50, 0, 10, 210},
        {"never while dashing", 200, 250, false, 0, 0, PlayerStateDash, 10, 200},
        {"never above full", 398, 250, false, 0, 0, 0, 1, 400},
    };
    for (const Case& c : cases) {
        PlayerMeter = (uint16_t)c.meter;
        MeterSpendMark = (uint16_t)c.mark;
        SlowMotion = c.slowed ? 100 : 0;
        SlowMotionPhase = c.slowed ? 1 : 0;
        SpecialState.active = c.special != 0;
        SpecialState.type = (uint8_t)c.special;
        Player.hexTime = (int16_t)c.hex;
        Player.state = (uint8_t)c.state;
        G_TIME = 1000;
        for (int i = 0; i < c.frames; i++, G_TIME++) RefillPlayerMeter(Player);
        EXPECT_EQ(PlayerMeter, c.expected) << c.name;
    }
}

// After a hit the life waits 119 frames, refills 1 every sixth tick, and from 599 frames 4 a frame.
TEST_F(PlayerUpdateTest, LifeRefillWaitsThenRefillsSlowlyThenFast)
{
    Player.LIFE = 200;
    Player.regenTime = 1;
    G_TIME = 0;
    for (int i = 0; i < 118; i++, G_TIME++) RefillPlayerLife(Player);
    EXPECT_EQ(Player.LIFE, 200);
    EXPECT_EQ(Player.regenTime, 119);
    // Frames 119..598 give one point on every G_TIME of 1 mod 6.
    int slowGain = 0;
    for (int i = 119; i < 599; i++, G_TIME++) {
        if (G_TIME % 6 == 1) slowGain++;
        RefillPlayerLife(Player);
    }
    EXPECT_EQ(Player.LIFE, 200 + slowGain);
    RefillPlayerLife(Player);
    EXPECT_EQ(Player.LIFE, 200 + slowGain + 4);
    for (int i = 0; i < 200; i++) RefillPlayerLife(Player);
    EXPECT_EQ(Player.LIFE, 500);
}

TEST_F(PlayerUpdateTest, LifeRefillStopsUnderTheHexTheEndSequencesTheTalkAndTheHurtStates)
{
    struct Case {
        const char* name;
        void (*set)();
    } cases[] = {
        {"hex", [] { Player.hexTime = 5; }},
        {"stage clear", [] { StageClearTimer = 1; }},
        {"boss defeat", [] { BossDefeatTimer = 1; }},
        {"talk", [] { InputRoutingMode = RoutingTalk; }},
        {"hurt", [] { Player.state = PlayerStateHurt; }},
        {"knocked down", [] { Player.state = PlayerStateKnockedDown; }},
        {"blown away", [] { Player.state = PlayerStateBlownAway; }},
    };
    for (const Case& c : cases) {
        SetUp();
        Player.LIFE = 200;
        Player.regenTime = 700;
        c.set();
        RefillPlayerLife(Player);
        EXPECT_EQ(Player.LIFE, 200) << c.name;
    }
    SetUp();
    Player.LIFE = 200;
    Player.regenTime = 700;
    Player.state = PlayerStateDash;
    RefillPlayerLife(Player);
    EXPECT_EQ(Player.LIFE, 204) << "a dash refills";
}

// Life that fell below 100 comes back at 100 when its 600 ticks have run, then refills slowly.
TEST_F(PlayerUpdateTest, LowLifeRevivesToAHundred)
{
    Player.LIFE = 1;
    Player.lowLife = 1;
    Player.reviveTime = 600;
    Player.regenTime = 1;
    for (int i = 0; i < 600; i++) RefillPlayerLife(Player);
    EXPECT_EQ(Player.LIFE, 1);
    RefillPlayerLife(Player);
    EXPECT_EQ(Player.LIFE, 100);
    EXPECT_EQ(Player.lowLife, 0);
    EXPECT_EQ(Player.regenTime, 120);
}

// A splash is three drops of five, four and five random numbers; special states 10 and 11 throw none.
TEST_F(PlayerUpdateTest, WaterEntryWadingLeavingAndDrowning)
{
    water = 400;
    Player.x = 300;
    Player.y = 370;   // water line 406, 6 below the surface
    EXPECT_EQ(DrawsOf(UpdatePlayerWater), 14);
    EXPECT_EQ(Player.inWater, 1);
    EXPECT_EQ(Player.splashX, 300);
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundAct06]);
    ClearSoundEffectFlags();
    // Wading: a splash each 40 px, the sound (with a splash of its own) each 80 px.
    Player.x = 340;
    EXPECT_EQ(DrawsOf(UpdatePlayerWater), 0);
    Player.x = 341;   // 41 past the splash, 41 past the sound
    EXPECT_EQ(DrawsOf(UpdatePlayerWater), 14);
    EXPECT_FALSE(SoundEffectPlayedFlags[SoundWater]);
    Player.x = 381;   // 40 past the splash, 81 past the sound
    EXPECT_EQ(DrawsOf(UpdatePlayerWater), 14);
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundWater]);
    Player.x = 462;   // both at once
    EXPECT_EQ(DrawsOf(UpdatePlayerWater), 28);
    // Sinking: 90 below the water line is still alive, 91 drowns.
    Player.y = 400 - 36 + 90;
    UpdatePlayerWater(Player);
    EXPECT_EQ(Player.LIFE, 500);
    Player.y += 1;
    Player.time = 40;
    UpdatePlayerWater(Player);
    EXPECT_EQ(Player.LIFE, 0);
    EXPECT_EQ(Player.defeatCause, 1);
    EXPECT_EQ(SlowMotion, 64);
    EXPECT_EQ(PlayerDefeatTimer, 1);
    EXPECT_EQ(Player.state, PlayerStateBlownAway);
    EXPECT_EQ(Player.action, PlayerActionPDWN);
    EXPECT_EQ(Player.time, 0);
    // Leaving splashes too; while every enemy is frozen nothing is thrown.
    ClearSoundEffectFlags();
    Player.y = 300;
    SpecialState.active = 1;
    SpecialState.type = SpecialKindVeteranFairyTwo;
    EXPECT_EQ(DrawsOf(UpdatePlayerWater), 0);
    EXPECT_EQ(Player.inWater, 0);
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundAct06]);
}

// A player still marked in water in an area without any is simply out of it, not drowned.
TEST_F(PlayerUpdateTest, NoWaterIsNeverDrowning)
{
    Player.inWater = 1;
    Player.y = 400;
    water = 0;
    UpdatePlayerWater(Player);
    EXPECT_EQ(Player.inWater, 0);
    EXPECT_EQ(Player.LIFE, 500);
}

TEST_F(PlayerUpdateTest, FallingBelowTheMap)
{
    struct Case {
        const char* name;
        int stage, area, extraMode, state;
        bool noTerrain, clearing;
        float dy;
        float expectedDy;
        int expectedLife, expectedState;
    } cases[] = {
        {"defeat", 1, 0, 0, PlayerStateAir, false, false, 2, 0, 0, PlayerStateBlownAway},
        {"final stage bounces", 6, 6, 0, PlayerStateAir, false, false, 2, -12, 500, PlayerStateAir},
        {"final stage: a dash becomes a jump", 6, 6, 0, PlayerStateDash, false, false, 2, -12, 500, PlayerStateAir},
        {"final stage: a hurt fall reverses", 6, 6, 0, PlayerStateHurt, false, false, 3, -3, 500, PlayerStateHurt},
        {"final stage: rising is left alone", 6, 6, 0, PlayerStateAir, false, false, -1, -1, 500, PlayerStateAir},
        {"boss practice bounces lower", 2, 6, 1, PlayerStateAir, false, false, 2, -6, 500, PlayerStateAir},
        {"stage 3 outside area 2", 3, 1, 0, PlayerStateAir, false, false, 2, 2, 500, PlayerStateAir},
        {"stage 3 area 2", 3, 2, 0, PlayerStateAir, false, false, 2, 0, 0, PlayerStateBlownAway},
        {"no terrain", 1, 0, 0, PlayerStateAir, true, false, 2, 2, 500, PlayerStateAir},
        {"stage clear", 1, 0, 0, PlayerStateAir, false, true, 2, 2, 500, PlayerStateAir},
    };
    for (const Case& c : cases) {
        SetUp();
        StageNumber = c.stage;
        AreaNumber = c.area;
        ExtraMode = (uint8_t)c.extraMode;
        Player.state = (uint8_t)c.state;
        Player.noTerrain = c.noTerrain;
        StageClearTimer = c.clearing ? 5 : 0;
        Player.y = 480 + 33;
        Player.dy = c.dy;
        Player.dx = 1;
        CatchPlayerBelowMap(Player);
        EXPECT_FLOAT_EQ(Player.dy, c.expectedDy) << c.name;
        EXPECT_EQ(Player.LIFE, c.expectedLife) << c.name;
        EXPECT_EQ(Player.state, c.expectedState) << c.name;
        if (c.expectedLife == 0) {
            EXPECT_EQ(Player.defeatCause, 0) << c.name;
            EXPECT_EQ(Player.dx, 0) << c.name;
        }
    }
    // The third fall in the boss practice has the heroine say something.
    SetUp();
    ExtraMode = ExtraModeBossPractice;
    for (int fall = 1; fall <= 3; fall++) {
        Player.y = 480 + 33;
        Player.dy = 2;
        CatchPlayerBelowMap(Player);
        EXPECT_EQ(ExtraRunStats.PARAM1, fall);
        EXPECT_EQ(ScenarioPart, fall == 3 ? 5 : 0) << fall;
    }
}
