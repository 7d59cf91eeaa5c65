#include <cmath>
#include <string>
#include <vector>
#include "platform/random.h"
#include "tests/enemies/ufo_fixture.h"

using Fired = std::vector<std::pair<int, int>>;

// Four quarter steps of braking by 0.95.
constexpr float Braked = 0.95f * 0.95f * 0.95f * 0.95f;

// The shot rows 6..8: hit figures, flight, the ground stopping only the bombs, the box and its
// offset under the saucer, one 36-step frame; the builders fill whichever slot they are given.
TEST_F(UfoTest, ShotRowsInTheSlotGiven)
{
    struct Case {
        uint8_t action;
        uint16_t damage, hitStun, hitStopTime, hitGain, reactParam;
        uint8_t terrain;
        uint16_t width, height;
        int16_t offsetY;
    } cases[] = {
        {6, 80, 12, 12, 40, 2, 0, 20, 20, 20},
        {7, 120, 64, 20, 80, 1, 0, 18, 18, 20},
        {8, 10, 12, 4, 5, 1, 1, 16, 24, 32},
    };
    for (int slot : {UfoSlot, 4}) {
        memset(ActionTable[slot], 0xff, sizeof ActionTable[slot]);   // leftovers of another stage
        memset(FrameTable[slot], 0xff, sizeof FrameTable[slot]);
        UfoDefineActions(slot);
        UfoDefineFrames(slot);
        for (const Case& c : cases) {
            const ActionRow& a = ActionTable[slot][c.action];
            const FrameRow& f = FrameTable[slot][c.action][0];
            std::string name = "slot " + std::to_string(slot) + " action " + std::to_string(c.action);
            EXPECT_EQ(a.damage, c.damage) << name;
            EXPECT_EQ(a.hitStun, c.hitStun) << name;
            EXPECT_EQ(a.hitStopTime, c.hitStopTime) << name;
            EXPECT_EQ(a.hitGain, c.hitGain) << name;
            EXPECT_EQ(a.reactParam, c.reactParam) << name;
            EXPECT_EQ(a.hitReaction, 0) << name;
            EXPECT_EQ(a.shotMoves, 1) << name;
            EXPECT_EQ(a.shotHitsTerrain, c.terrain) << name;
            EXPECT_EQ(a.shotAngle, 0) << name;
            EXPECT_FLOAT_EQ(a.shotSpeed, 0) << name;
            EXPECT_EQ(f.duration, 36) << name;
            EXPECT_EQ(f.cellWidth, 80) << name;
            EXPECT_EQ(f.pivotX, 40) << name;
            EXPECT_EQ(f.pivotY, 40) << name;
            EXPECT_EQ(f.shotOffsetX, 0) << name;
            EXPECT_EQ(f.shotOffsetY, c.offsetY) << name;
            EXPECT_EQ(f.shotWidth, c.width) << name;
            EXPECT_EQ(f.shotHeight, c.height) << name;
            EXPECT_EQ(f.shotFlag, 0) << name << ": the act fires its shots itself";
            EXPECT_EQ(FrameTable[slot][c.action][1].duration, 0) << name;
        }
        EXPECT_EQ(ActionTable[slot][0].imageCount, 6);
        EXPECT_EQ(ActionTable[slot][3].imageCount, 1);
        EXPECT_EQ(ActionTable[slot][0].damage, 4);
        EXPECT_EQ(FrameTable[slot][2][5].cellWidth, 48);
        EXPECT_EQ(FrameTable[slot][2][5].pivotY, 24);
        EXPECT_EQ(ActionTable[slot][9].imageCount, 0) << "rows past the shots are empty";
        EXPECT_EQ(FrameTable[slot][0][6].duration, 0);
    }
    // Outside the slots nothing is written (and, under the sanitizers, nothing read).
    static ActionRow actionsBefore[TypeSlotCount][EnemyActionCount];
    static FrameRow framesBefore[TypeSlotCount][EnemyActionCount][ActionFrameCount];
    memcpy(actionsBefore, ActionTable, sizeof actionsBefore);
    memcpy(framesBefore, FrameTable, sizeof framesBefore);
    for (int slot : {16, -1, 255}) {
        UfoDefineActions(slot);
        UfoDefineFrames(slot);
        EXPECT_EQ(memcmp(actionsBefore, ActionTable, sizeof actionsBefore), 0) << slot;
        EXPECT_EQ(memcmp(framesBefore, FrameTable, sizeof framesBefore), 0) << slot;
    }
}

// The Ufo's table row, and its life raised by 1.3 on hard.
TEST_F(UfoTest, TypeRowAndHardLife)
{
    const EnemyTypeRow& row = EnemyTypeTable[EnemyTypeUfo];
    EXPECT_EQ(row.life, 100);
    EXPECT_EQ(row.score, 50);
    EXPECT_EQ(row.specialKind, 15);
    EXPECT_EQ(row.halfWidth, 14);
    EXPECT_EQ(row.halfHeight, 16);
    for (uint8_t difficulty : {0, 1}) {
        Difficulty = difficulty;
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        int i = SpawnEnemy(EnemyTypeUfo, 1, 900, 300, 0, 2, 1, 0);
        ASSERT_GE(i, 0);
        EXPECT_EQ(Record(i).E_LIFE, difficulty ? 130 : 100);
    }
}

// While spawned it passes through terrain and takes its pattern from param; after 8 ticks it
// settles on the ground state with param cleared. Only a settle in a boss battle makes a struck
// saucer start the boss fight's special state.
TEST_F(UfoTest, SettlesAfterEightTicks)
{
    struct Case {
        const char* name;
        int32_t time;
        int phase;
        int32_t battle;
        uint8_t state;
        int32_t kind;
    } cases[] = {
        {"still arriving", 7, 0, 0, EnemyStateSpawned, 15},
        {"settles", 8, 0, 0, EnemyStateGround, 15},
        {"between ticks of slow motion", 8, 2, 0, EnemyStateSpawned, 15},
        {"settles in a boss battle", 8, 0, 5, EnemyStateGround, 18},
        {"arriving in a boss battle", 3, 0, 5, EnemyStateSpawned, 15},
    };
    for (const Case& c : cases) {
        Fresh();
        SlowMotion = c.phase ? 1 : 0;
        SlowMotionPhase = c.phase;
        if (c.battle) Boss(EnemyStateGround).E_LIFE = 800;
        BOSS_BATTLETIME = c.battle;
        EnemyRecord& e = Saucer(0, EnemyStateSpawned, c.time);
        e.param = 3;
        e.action = 5;
        UfoAct(e);
        EXPECT_EQ(e.state, c.state) << c.name;
        EXPECT_EQ(e.subPattern, 3) << c.name;
        EXPECT_EQ(e.noTerrainTimer, 60) << c.name;
        EXPECT_EQ(e.guardFlash, -2) << c.name;
        EXPECT_EQ(e.airborne, 1) << c.name;
        EXPECT_EQ(EnemyTypeTable[EnemyTypeUfo].specialKind, c.kind) << c.name;
        if (c.state == EnemyStateGround) {
            EXPECT_EQ(e.param, 1) << c.name << ": the bomber of pattern 3 went on to its run";
            EXPECT_EQ(e.E_TIME, 0) << c.name;
        }
    }
}

// In a boss battle the boss's knock-back or defeat takes the saucer away with an explosion and
// drops the lock on it; outside a battle record 0 means nothing to it.
TEST_F(UfoTest, GoesWithTheBoss)
{
    struct Case {
        const char* name;
        int32_t battle;
        uint8_t bossState;
        uint16_t locked;
        bool removed;
        uint16_t lockedAfter;
    } cases[] = {
        {"boss fighting", 1, EnemyStateAttack, 1, false, 1},
        {"boss knocked back", 1, EnemyStateKnockback, 1, true, 999},
        {"boss defeated", 1, EnemyStateDefeat, 5, true, 5},
        {"boss inert", 1, EnemyStateInert, 1, true, 999},
        {"no battle", 0, EnemyStateDefeat, 1, false, 1},
    };
    for (const Case& c : cases) {
        Fresh();
        Boss(c.bossState);
        BOSS_BATTLETIME = c.battle;
        LockedEnemy = c.locked;
        EnemyRecord& e = Saucer(9, EnemyStateGround, 10);   // a pattern that only moves
        e.E_DX = 1;
        UfoAct(e);
        int effects = 0;
        for (const EffectRecord& fx : Effects) effects += fx.active != 0;
        EXPECT_EQ(e.state == EnemyStateFree, c.removed) << c.name;
        EXPECT_EQ(effects > 0, c.removed) << c.name;
        EXPECT_EQ(LockedEnemy, c.lockedAfter) << c.name;
        EXPECT_FLOAT_EQ(e.E_X, c.removed ? 1000 : 1004) << c.name << ": a removed saucer does not move";
    }
}

// Velocity is applied four times a frame, once in slow motion, at half in the special states
// that slow the enemies; a pattern outside 0..3 (a bad trait) runs no step, so only this motion
// is left and nothing is fired.
TEST_F(UfoTest, MotionAndUnknownPatterns)
{
    struct Case {
        const char* name;
        int16_t pattern;
        int slowPhase;
        int special;
        float x;
    } cases[] = {
        {"normal speed", 7, 0, -1, 1008},
        {"slow motion", 7, 1, -1, 1002},
        {"blue fairy's state", -1, 0, SpecialKindBlueFairy, 1004},
        {"earth spirit's state", 4, 0, SpecialKindEarthSpiritOne, 1004},
        {"another state", 100, 0, SpecialKindRedGhost, 1008},
    };
    for (const Case& c : cases) {
        Fresh();
        SlowMotion = c.slowPhase ? 1 : 0;
        SlowMotionPhase = c.slowPhase;
        SpecialState.active = c.special >= 0;
        SpecialState.type = (uint8_t)(c.special >= 0 ? c.special : 0);
        EnemyRecord& e = Saucer(c.pattern);
        e.E_DX = 2;
        e.E_DY = -1;
        for (int32_t t : {1, 60, 61}) {
            e.E_X = 1000;
            e.E_Y = 300;
            e.E_TIME = t;
            UfoAct(e);
            EXPECT_FLOAT_EQ(e.E_X, c.x) << c.name;
            EXPECT_FLOAT_EQ(e.E_Y - 300, -(c.x - 1000) / 2) << c.name;
            EXPECT_FLOAT_EQ(e.E_DX, 2) << c.name;
        }
        EXPECT_EQ(e.param, 0) << c.name;
        EXPECT_EQ(CountShots(6) + CountShots(7) + CountShots(8), 0) << c.name;
    }
}

// The hunter's heading aims at a point 160 px above the player (never above y 60), 96 px ahead
// of it outside boss battles, lifted by up to 225 px during its first 90 ticks, with a random
// turn of -10..+9.
TEST_F(UfoTest, HunterHeadsForItsPost)
{
    struct Case {
        const char* name;
        float x, y, playerY;
        int32_t time, battle;
        int aim;
        int16_t noTerrain;
    } cases[] = {
        {"below the post", 1096, 600, 500, 100, 0, 180, 0},
        {"left of the post", 896, 340, 500, 100, 0, 0, 0},
        {"rising at first", 871, 340, 500, 0, 0, 90, 2},
        {"still rising", 996, 340, 500, 50, 0, 90, 2},
        {"post held at y 60", 1096, 30, 100, 100, 0, 540, 0},
        {"boss battle: right over the player", 1100, 340, 500, 100, 1, 360, 0},
    };
    for (const Case& c : cases) {
        for (int seed = 0; seed < 6; seed++) {
            Fresh();
            SeedRandom(seed);
            if (c.battle) Boss(EnemyStateGround);
            Player.x = 1000;
            Player.y = c.playerY;
            EnemyRecord& e = Saucer(UfoHunter, EnemyStateGround, c.time);
            e.E_X = c.x;
            e.E_Y = c.y;
            UfoAct(e);
            int turn = ((e.angle - c.aim) % 720 + 720 + 10) % 720 - 10;
            EXPECT_GE(turn, -10) << c.name;
            EXPECT_LE(turn, 9) << c.name;
            EXPECT_EQ(e.noTerrainTimer, c.noTerrain) << c.name;
            EXPECT_EQ(e.action, UfoOrb) << c.name;
        }
    }
}

// It eases toward 0.75 px per quarter step, or 4.0 when left more than 200 px behind the player
// outside boss battles.
TEST_F(UfoTest, HunterCatchesUp)
{
    struct Case {
        const char* name;
        float x;
        int32_t battle;
        float speed;
    } cases[] = {
        {"near", 900, 0, 0.75f},
        {"far behind", 799, 0, 4.0f},
        {"far ahead", 1300, 0, 0.75f},
        {"far behind in a boss battle", 700, 1, 0.75f},
    };
    for (const Case& c : cases) {
        Fresh();
        if (c.battle) Boss(EnemyStateGround);
        EnemyRecord& e = Saucer(UfoHunter, EnemyStateGround, 100);
        e.E_X = c.x;
        UfoAct(e);
        EXPECT_FLOAT_EQ(e.E_DX, ApproachValue(0, c.speed * CosTable[e.angle], 24)) << c.name;
        EXPECT_FLOAT_EQ(e.E_DY, ApproachValue(0, c.speed * NegSinTable[e.angle], 24)) << c.name;
    }
}

// Approaching, it fires one orb a 120-tick cycle, four 3 ticks apart on hard, and none between
// the ticks of slow motion.
TEST_F(UfoTest, HunterFiresOrbsWhileApproaching)
{
    EnemyRecord& e = Saucer(UfoHunter);
    EXPECT_EQ(FiringTicks(e, UfoOrb, 0, 250), (Fired{{60, 1}, {180, 1}}));
    EXPECT_EQ(e.action, UfoOrb) << "back to the orb on the next step";
    Difficulty = 1;
    EXPECT_EQ(FiringTicks(e, UfoOrb, 0, 130), (Fired{{60, 1}, {63, 1}, {66, 1}, {69, 1}}));
    SlowMotion = 1;
    SlowMotionPhase = 3;
    EXPECT_TRUE(FiringTicks(e, UfoOrb, 55, 70).empty());
}

// From E_TIME 120 on it starts hovering once within 40 px across and 130 px up or down of its post.
TEST_F(UfoTest, HunterStartsHovering)
{
    struct Case {
        const char* name;
        float x, y;
        int32_t time;
        bool hovers;
    } cases[] = {
        {"over the post", 1096, 340, 120, true},
        {"39 px off", 1057, 469, 200, true},
        {"40 px across", 1056, 340, 200, false},
        {"130 px below", 1096, 470, 200, false},
        {"too early", 1096, 340, 119, false},
    };
    for (const Case& c : cases) {
        Fresh();
        EnemyRecord& e = Saucer(UfoHunter, EnemyStateGround, c.time);
        e.E_X = c.x;
        e.E_Y = c.y;
        UfoAct(e);
        EXPECT_EQ(e.param, c.hovers ? 1 : 0) << c.name;
        EXPECT_EQ(e.E_TIME, c.hovers ? 0 : c.time) << c.name;
    }
}

// Hovering, it brakes across, bobs on a 90-tick wave, sprays fans of two orbs (four on hard)
// and approaches again after 180 ticks.
TEST_F(UfoTest, HunterHovers)
{
    EnemyRecord& e = Saucer(UfoHunter);
    e.param = 1;
    e.E_TIME = 20;
    e.E_DX = 1;
    UfoAct(e);
    EXPECT_FLOAT_EQ(e.E_DX, Braked);
    EXPECT_FLOAT_EQ(e.E_DY, 0.07f * NegSinTable[700]);
    EXPECT_EQ(FiringTicks(e, UfoOrb, 0, 180), (Fired{{31, 2}, {37, 2}, {43, 2}, {49, 2}}));
    Difficulty = 1;
    Fired hard = FiringTicks(e, UfoOrb, 0, 100);
    ASSERT_EQ(hard.size(), 17u);
    EXPECT_EQ(hard.front(), (std::pair<int, int>{31, 4}));
    EXPECT_EQ(hard.back(), (std::pair<int, int>{79, 4}));
    e.E_TIME = 180;
    UfoAct(e);
    EXPECT_EQ(e.param, 1);
    e.E_TIME = 181;
    UfoAct(e);
    EXPECT_EQ(e.param, 0);
    EXPECT_EQ(e.E_TIME, 0);
}

// Every 120 ticks the dasher lunges at 7.0..8.6 roughly at the player, or sideways past a player
// within 192 px (its heading taken back into 0..719); it slows by 0.95 a quarter step.
TEST_F(UfoTest, DasherLunges)
{
    struct Case {
        const char* name;
        float playerX, playerY;
        int32_t time;
        bool lunges, dodges;
    } cases[] = {
        {"far to the right", 1400, 300, 1, true, false},
        {"far below", 1000, 700, 121, true, false},
        {"close", 1100, 400, 241, true, true},
        {"191 px away", 1191, 300, 1, true, true},
        {"192 px away", 1192, 300, 1, true, false},
        {"between lunges", 1400, 300, 2, false, false},
    };
    for (const Case& c : cases) {
        for (int seed = 0; seed < 8; seed++) {
            Fresh();
            SeedRandom(seed);
            Player.x = c.playerX;
            Player.y = c.playerY;
            EnemyRecord& e = Saucer(UfoDasher, EnemyStateGround, c.time);
            e.E_DX = 0.5f;
            UfoAct(e);
            EXPECT_EQ(e.param, c.dodges ? 1 : 0) << c.name;
            if (!c.lunges) {
                EXPECT_FLOAT_EQ(e.E_DX, 0.5f * Braked) << c.name;
                continue;
            }
            float speed = std::sqrt(e.E_DX * e.E_DX + e.E_DY * e.E_DY) / Braked;
            EXPECT_GE(e.speedParam, 7.0f) << c.name;
            EXPECT_LE(e.speedParam, 8.6f + 1e-4f) << c.name;
            EXPECT_NEAR(speed, e.speedParam, 1e-3) << c.name;
            // The cosine between the lunge and the way to the player: within 30 degrees of it, or
            // of a quarter turn to either side after a dodge.
            float tx = c.playerX - 1000, ty = c.playerY - 300;
            float along = (e.E_DX * tx + e.E_DY * ty) / (std::sqrt(tx * tx + ty * ty) * speed * Braked);
            if (c.dodges) EXPECT_LE(std::fabs(along), 0.51f) << c.name;
            else EXPECT_GE(along, 0.86f) << c.name;
        }
    }
}

// On tick 60 of a cycle after the first, it throws a lance (five on hard) after a dodge or at a
// player within 360 px, then counts again from 2; otherwise it keeps counting.
TEST_F(UfoTest, DasherThrowsLances)
{
    struct Case {
        const char* name;
        int16_t phase;
        float playerX;
        int32_t time;
        uint8_t difficulty;
        int lances;
    } cases[] = {
        {"within 360 px", 0, 1200, 180, 0, 1},
        {"359 px away", 0, 1359, 180, 0, 1},
        {"360 px away", 0, 1360, 180, 0, 0},
        {"far, after a dodge", 1, 1800, 300, 0, 1},
        {"on hard", 0, 1200, 180, 1, 5},
        {"first cycle", 1, 1200, 60, 0, 0},
        {"off the tick", 1, 1200, 181, 0, 0},
    };
    for (const Case& c : cases) {
        Fresh();
        Difficulty = c.difficulty;
        Player.x = c.playerX;
        Player.y = 300;
        EnemyRecord& e = Saucer(UfoDasher, EnemyStateGround, c.time);
        e.param = c.phase;
        UfoAct(e);
        EXPECT_EQ(CountShots(UfoLance), c.lances) << c.name;
        EXPECT_EQ(e.E_TIME, c.lances ? 2 : c.time) << c.name;
        EXPECT_EQ(e.param, c.lances ? 0 : c.phase) << c.name;
        EXPECT_EQ(e.action, c.lances ? 0 : UfoLance) << c.name;
    }
}

// Pattern 2 turns toward the player on its first tick and drifts at 0.5 (on and on if it never
// gets there), starting its run within 40 px; pattern 3 starts at once.
TEST_F(UfoTest, BombersCloseIn)
{
    struct Case {
        const char* name;
        int16_t pattern;
        float playerX;
        int32_t time;
        float dx;
        int16_t phase;
    } cases[] = {
        {"turns right", UfoTurningBomber, 1300, 1, 0.5f, 0},
        {"turns left", UfoTurningBomber, 700, 1, -0.5f, 0},
        {"player level with it: left, and over it", UfoTurningBomber, 1000, 1, -0.5f * Braked, 1},
        {"keeps drifting", UfoTurningBomber, 1300, 200, 0.2f, 0},
        {"within 40 px", UfoTurningBomber, 1039, 50, 0.2f * Braked, 1},
        {"40 px off", UfoTurningBomber, 960, 50, 0.2f, 0},
        {"pattern 3", UfoBomber, 3000, 50, 0.2f * Braked, 1},
    };
    for (const Case& c : cases) {
        Fresh();
        Player.x = c.playerX;
        EnemyRecord& e = Saucer(c.pattern, EnemyStateGround, c.time);
        e.E_DX = 0.2f;
        e.E_DY = 0.1f;
        UfoAct(e);
        EXPECT_FLOAT_EQ(e.E_DX, c.dx) << c.name;
        EXPECT_EQ(e.param, c.phase) << c.name;
        if (c.phase == 1) {
            EXPECT_EQ(e.E_TIME, 0) << c.name;
        }
        if (c.time == 1) {
            EXPECT_EQ(e.facing, c.dx < 0 ? 1 : 0) << c.name;
            EXPECT_FLOAT_EQ(e.E_DY, 0) << c.name;
        }
    }
}

// A run: the carrier at tick 1, the flashes under the saucer on odd ticks 53..239, a bomb with
// its sound on odd ticks 61..231, then back to phase 0 after 330 ticks.
TEST_F(UfoTest, BomberRun)
{
    EnemyRecord& e = Saucer(UfoBomber);
    e.param = 1;
    std::vector<int> carriers, bombs;
    int flashes = 0, firstFlash = 0, lastFlash = 0, sounds = 0;
    for (int t = 0; t <= 330; t++) {
        e.E_TIME = t;
        ClearEffectRecords();
        ClearSoundEffectFlags();
        UfoAct(e);
        if (CountShots(UfoBomb, UfoCarrier)) carriers.push_back(t);
        if (CountShots(UfoBomb, 0)) bombs.push_back(t);
        sounds += SoundEffectPlayedFlags[SoundAct03] != 0;
        if (CountEffects(EffectUfoFlash)) {
            flashes++;
            if (!firstFlash) firstFlash = t;
            lastFlash = t;
            for (const EffectRecord& fx : Effects) {
                if (fx.active && fx.type == EffectUfoFlash) {
                    EXPECT_FLOAT_EQ(fx.y, e.E_Y + 32);
                }
            }
        }
        ClearShots();
    }
    EXPECT_EQ(carriers, std::vector<int>{1});
    ASSERT_EQ(bombs.size(), 86u);
    EXPECT_EQ(bombs.front(), 61);
    EXPECT_EQ(bombs.back(), 231);
    EXPECT_EQ(sounds, 86);
    EXPECT_EQ(flashes, 94);
    EXPECT_EQ(firstFlash, 53);
    EXPECT_EQ(lastFlash, 239);
    EXPECT_EQ(e.param, 1);
    e.E_TIME = 331;
    UfoAct(e);
    EXPECT_EQ(e.param, 0);
    EXPECT_EQ(e.E_TIME, 0);
}

// In its run the bomber brakes, except on hard between ticks 100 and 229, when it turns toward
// the player at tick 120 and follows it at 0.4.
TEST_F(UfoTest, HardBomberFollows)
{
    struct Case {
        const char* name;
        uint8_t difficulty;
        int32_t time;
        float dx;
    } cases[] = {
        {"normal", 0, 120, -0.3f * Braked},
        {"hard, turning", 1, 120, 0.4f},
        {"hard, following", 1, 150, -0.3f},
        {"hard, before", 1, 99, -0.3f * Braked},
        {"hard, after", 1, 230, -0.3f * Braked},
    };
    for (const Case& c : cases) {
        Fresh();
        Difficulty = c.difficulty;
        Player.x = 1300;
        EnemyRecord& e = Saucer(UfoTurningBomber, EnemyStateGround, c.time);
        e.param = 1;
        e.E_DX = -0.3f;
        e.facing = 1;
        UfoAct(e);
        EXPECT_FLOAT_EQ(e.E_DX, c.dx) << c.name;
    }
}
