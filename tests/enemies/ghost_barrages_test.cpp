#include <vector>
#include "tests/enemies/ghost_fixture.h"
#include "tests/stage/map_fixture.h"

namespace {
const float Brake98 = 0.98f * 0.98f * 0.98f * 0.98f;
const float Brake97 = 0.97f * 0.97f * 0.97f * 0.97f;
const float Speed101 = 1.01f * 1.01f * 1.01f * 1.01f;

struct Volley {
    int32_t time;   // E_TIME when it left
    int shots;
};

struct GhostBarrageTest : GhostTest {
    // The volleys an awake spirit fires over the frames, and the E_TIMEs of its wind-up glows.
    static std::vector<Volley> Run(EnemyRecord& e, int frames, std::vector<int32_t>* windUps, bool slow = false)
    {
        std::vector<Volley> volleys;
        for (int frame = 0; frame < frames; frame++) {
            int32_t time = e.E_TIME;
            SlowMotion = slow ? 10 : 0;
            SlowMotionPhase = slow ? frame % 4 : 0;
            ClearEffectRecords();
            int before = LiveEnemyShots();
            Step(e);
            if (LiveEnemyShots() > before) volleys.push_back({time, LiveEnemyShots() - before});
            if (CountEffects(EffectEnemyAttackSign) && windUps) windUps->push_back(time);
            for (ShotRecord& s : ShotArray) s.active = 0;   // room for the next volleys
        }
        return volleys;
    }
    // A spirit's shot of action 6 spawned as its Act does, with the pattern.
    static ShotRecord& Fire(EnemyRecord& e, int pattern, uint8_t action = 6)
    {
        e.action = action;
        SpawnEnemyShot(e, pattern, 0);
        for (int i = ShotCapacity - 1; i >= EnemyShotFirst; i--)
            if (ShotArray[i].active) return ShotArray[i];
        return ShotArray[EnemyShotFirst];
    }
};
}   // namespace

// Aimed bursts: the wind-up at 104, then 14 bursts of three on 130, 133, ..., 169 of every 360
// ticks, the first 106 ticks after the ghost came out of its spawn wait (E_TIME 24); slow motion
// fires on ticks only, so the same volleys come.
TEST_F(GhostBarrageTest, WhiteGhostBursts)
{
    for (bool slow : {false, true}) {
        EnemyRecord& e = Ghost(EnemyTypeWhiteGhost, EnemyStateGround, 24, 0, 1);
        PlayerAt(300, 0);
        std::vector<int32_t> windUps;
        std::vector<Volley> volleys = Run(e, slow ? 4 * 720 : 720, &windUps, slow);
        ASSERT_EQ(volleys.size(), 28u) << slow;
        EXPECT_EQ(volleys[0].time, 130) << slow;
        EXPECT_EQ(volleys[13].time, 169);
        EXPECT_EQ(volleys[14].time, 490);
        for (const Volley& v : volleys) EXPECT_EQ(v.shots, 3) << v.time;
        EXPECT_EQ(windUps, (std::vector<int32_t>{104, 464}));
    }
}

// The ring: wind-up at 122 and 36 shots at 148 of every 300 ticks, one sound for all.
TEST_F(GhostBarrageTest, WhiteGhostRing)
{
    EnemyRecord& e = Ghost(EnemyTypeWhiteGhost, EnemyStateGround, 24, 1, 1);
    PlayerAt(300, 0);
    std::vector<int32_t> windUps;
    std::vector<Volley> volleys = Run(e, 600, &windUps);
    ASSERT_EQ(volleys.size(), 2u);
    EXPECT_EQ(volleys[0].time, 148);
    EXPECT_EQ(volleys[0].shots, 36);
    EXPECT_EQ(volleys[1].time, 448);
    EXPECT_EQ(windUps, (std::vector<int32_t>{122, 422}));
    EXPECT_EQ(SoundEffectPlayedFlags[SoundAct01], 1);
}

// The triple leaves at the aim - 60, the aim and the aim + 60, turned by a wobble that grows over
// the window; the ring's shots are 10 degrees apart with pattern 108 straight at the player. The
// aim is taken when the shot leaves; every shot flies at 3.0.
TEST_F(GhostBarrageTest, WhiteGhostAims)
{
    struct Case {
        const char* name;
        float dy;            // the player 300 px to the right, and this much lower
        int32_t time;
        int pattern;
        uint16_t angle;
        int16_t param;
    } cases[] = {
        {"first burst, left shot", 0, 130, 0, 660, 0},
        {"first burst, aimed shot", 0, 130, 1, 0, 0},
        {"first burst, right shot", 0, 130, 2, 60, 0},
        {"aimed above", -300, 130, 1, 90, 0},   // 45 degrees up
        // (145 - 130) / 3 = 5 times -sin 240 degrees (48 x 145 mod 720 = 480): 4.33, so 4
        {"wobble of the sixth burst", 0, 145, 1, 4, 0},
        // 13 times -sin 96 degrees (48 x 169 mod 720 = 192): -12.9, so -12
        {"wobble of the last burst", 0, 169, 0, 648, 0},
        {"ring, straight at the player", 0, 148, 108, 0, 1},
        {"ring, first shot", 0, 148, 100, 560, 1},
        {"ring, last shot", 0, 148, 135, 540, 1},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Ghost(EnemyTypeWhiteGhost, EnemyStateGround, c.time, 0, 1);
        PlayerAt(300, c.dy);
        ShotRecord& s = Fire(e, c.pattern);
        EXPECT_EQ(s.angle, c.angle) << c.name;
        EXPECT_EQ(s.param, c.param) << c.name;
        EXPECT_FLOAT_EQ(s.speed, 3.0f) << c.name;
        EXPECT_FLOAT_EQ(s.vx, 3.0f * CosTable[c.angle]) << c.name;
        EXPECT_FLOAT_EQ(s.vy, 3.0f * NegSinTable[c.angle]) << c.name;
        EXPECT_FLOAT_EQ(s.x, 1000) << c.name;
        EXPECT_EQ(s.width, 28) << c.name;
    }
}

// A burst brakes for 24 ticks and speeds off until 64; the ring brakes between 8 and 36 and
// speeds off between 64 and 96. The shot moves on the frame it ends too.
TEST_F(GhostBarrageTest, WhiteGhostShotFlight)
{
    struct Case {
        const char* name;
        int16_t param;
        int32_t age;
        bool slow;
        float factor;
        uint8_t activeAfter;
    } cases[] = {
        {"burst brakes", 0, 23, false, Brake98, 1},   {"burst speeds off", 0, 24, false, Speed101, 1},
        {"burst, slow motion", 0, 5, true, 0.98f, 1}, {"burst ends", 0, 64, false, Speed101, 0},
        {"ring holds at first", 1, 8, false, 1, 1},   {"ring brakes", 1, 9, false, Brake97, 1},
        {"ring brake ends", 1, 36, false, 1, 1},      {"ring waits", 1, 64, false, 1, 1},
        {"ring speeds off", 1, 65, false, Speed101, 1}, {"ring ends", 1, 96, false, 1, 0},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Ghost(EnemyTypeWhiteGhost, EnemyStateGround, 130, 0, 1);
        PlayerAt(300, 0);
        ShotRecord& s = Fire(e, c.param ? 108 : 1);
        s.age = c.age;
        SlowMotion = c.slow ? 10 : 0;
        WhiteGhostShotMove(s);
        EXPECT_FLOAT_EQ(s.vx, 3.0f * c.factor) << c.name;
        EXPECT_FLOAT_EQ(s.x, 1000 + (c.slow ? 1 : 4) * s.vx) << c.name;
        EXPECT_EQ(s.active, c.activeAfter) << c.name;
    }
}

// The spiral: a pair every fourth tick while awake; the first 180 ticks of every 240 unmarkable
// and silent, the last 60 marking with the sound; the wind-up at 160.
TEST_F(GhostBarrageTest, RedGhostSpiralSchedule)
{
    EnemyRecord& e = Ghost(EnemyTypeRedGhost, EnemyStateGround, 0, 0, 1);
    PlayerAt(300, 0);
    std::vector<int32_t> windUps;
    int unmarkable = 0, marking = 0;
    for (int frame = 0; frame < 240; frame++) {
        int32_t time = e.E_TIME;
        ClearSoundEffectFlags();
        ClearEffectRecords();
        int before = LiveEnemyShots();
        Step(e);
        int fired = LiveEnemyShots() - before;
        EXPECT_EQ(fired, time % 4 == 1 ? 2 : 0) << time;
        if (fired) {
            bool unmarked = EnemyShot(before).unmarkedGraze && EnemyShot(before + 1).unmarkedGraze;
            EXPECT_EQ(unmarked, time < 180) << time;
            EXPECT_EQ(SoundEffectPlayedFlags[SoundAct03], time >= 180) << time;
            (unmarked ? unmarkable : marking)++;
        }
        if (CountEffects(EffectEnemyAttackSign)) windUps.push_back(time);
    }
    EXPECT_EQ(unmarkable, 45);
    EXPECT_EQ(marking, 15);
    EXPECT_EQ(windUps, (std::vector<int32_t>{160}));
}

// The arms fly apart and turn with the ghost's clock, 8 half-degrees every 4 ticks, clockwise for
// an odd variant; the player plays no part. Each shot starts one normal frame out.
TEST_F(GhostBarrageTest, RedGhostSpiralAngles)
{
    struct Case {
        int32_t time;
        int16_t subPattern;
        int pattern;
        uint16_t angle;
        int16_t param;
    } cases[] = {
        {1, 0, 0, 2, 0},     {1, 0, 1, 362, 0},   {5, 0, 0, 10, 0},   {359, 0, 0, 718, 0},
        {1, 1, 0, 718, 0},   {1, 3, 1, 358, 0},   {5, 3, 0, 710, 0},  {181, 0, 100, 362, 1},
        {181, 1, 101, 718, 1},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Ghost(EnemyTypeRedGhost, EnemyStateGround, c.time, c.subPattern, 1);
        PlayerAt(-300, 200);
        ShotRecord& s = Fire(e, c.pattern);
        EXPECT_EQ(s.angle, c.angle) << c.time << " " << c.subPattern << " " << c.pattern;
        EXPECT_EQ(s.param, c.param);
        EXPECT_FLOAT_EQ(s.vx, 3.0f * CosTable[c.angle]);
        EXPECT_FLOAT_EQ(s.x, 1000 + 4 * s.vx);
        EXPECT_FLOAT_EQ(s.y, 500 + 4 * s.vy);
        EXPECT_EQ(s.xHistory[0], WholePixels(s.x)) << "the histories start where it was put";
    }
}

// A red ghost's shot flies 24 ticks and ends at the first terrain it touches.
TEST_F(GhostBarrageTest, RedGhostShotFlight)
{
    struct Case {
        uint8_t active;
        int32_t age;
        bool slow;
        uint8_t activeAfter;
    } cases[] = {{1, 23, false, 1}, {1, 24, false, 0}, {9, 3, false, 0}, {1, 10, true, 1}};
    for (const Case& c : cases) {
        EnemyRecord& e = Ghost(EnemyTypeRedGhost, EnemyStateGround, 1, 0, 1);
        ShotRecord& s = Fire(e, 0);
        float x = s.x;
        s.active = c.active;
        s.age = c.age;
        SlowMotion = c.slow ? 10 : 0;
        RedGhostShotMove(s);
        EXPECT_EQ(s.active, c.activeAfter) << (int)c.active << " " << c.age;
        EXPECT_FLOAT_EQ(s.x, x + (c.slow ? 1 : 4) * s.vx);
    }
}

// Volleys at 84, 384 and 684 of each 720-tick round: 300, 300 and 120 ticks apart, again and again,
// each of 16 shots aimed where the player is as it leaves (12 px above the player's centre).
TEST_F(GhostBarrageTest, EarthSpiritVolleys)
{
    EnemyRecord& e = Ghost(EnemyTypeEarthSpiritOne, EnemyStateGround, 24, 0, 1);
    PlayerAt(300, 12);
    std::vector<int> frames;
    std::vector<int16_t> aims;
    std::vector<int32_t> windUps;
    for (int frame = 0; frame < 1500; frame++) {
        // The player steps up between volleys; the spirit aims from where its bob has taken it.
        if (frame == 200) PlayerAt(300, -288);
        int aim = AngleToPoint(WholePixels(e.E_X), WholePixels(e.E_Y), WholePixels(Player.x), WholePixels(Player.y - 12));
        std::vector<Volley> v = Run(e, 1, &windUps);
        if (v.empty()) continue;
        EXPECT_EQ(v[0].shots, 16);
        EXPECT_EQ(e.angle, aim) << frame;
        frames.push_back(frame);
        aims.push_back(e.angle);
    }
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames[0], 84 - 24);
    const int gaps[] = {300, 300, 120, 300, 300};
    for (int k = 0; k < 5; k++) EXPECT_EQ(frames[k + 1] - frames[k], gaps[k]) << k;
    EXPECT_TRUE(aims[0] >= 710 || aims[0] <= 10) << aims[0];
    EXPECT_NEAR(aims[1], 90, 10) << "45 degrees up";
    EXPECT_EQ(windUps, (std::vector<int32_t>{60, 360, 660, 60, 360, 660, 60}));
}

// Two lines of eight beside the aim: even patterns at the aim + 60, odd ones at the aim - 60,
// spread along each line by their speeds.
TEST_F(GhostBarrageTest, EarthSpiritVolleyShots)
{
    struct Case {
        int pattern;
        int16_t aim;
        uint16_t angle;
        float speed;
    } cases[] = {{0, 0, 60, 0.4f}, {1, 0, 660, 0.4f}, {6, 100, 160, 1.0f}, {15, 30, 690, 1.8f}, {14, 700, 40, 1.8f}};
    for (const Case& c : cases) {
        EnemyRecord& e = Ghost(EnemyTypeEarthSpiritOne, EnemyStateGround, 84, 0, 1);
        e.angle = c.aim;
        ClearSoundEffectFlags();
        ShotRecord& s = Fire(e, c.pattern);
        EXPECT_EQ(s.angle, c.angle) << c.pattern;
        EXPECT_FLOAT_EQ(s.speed, c.speed) << c.pattern;
        EXPECT_FLOAT_EQ(s.vx, c.speed * CosTable[c.angle]) << c.pattern;
        EXPECT_EQ(s.active, 1);
        EXPECT_EQ(s.unmarkedGraze, 0);
        EXPECT_EQ(SoundEffectPlayedFlags[SoundAct01], 1);
    }
}

// The death burst of 16 (action 7): drawn in the order speed, angle, x, y; invisible, motionless
// and harmless for 24 ticks, then 36 ticks of flight and 8 of fading; a dash through it never
// marks the spirit.
TEST_F(GhostBarrageTest, EarthSpiritDeathBurst)
{
    EnemyRecord& e = Ghost(EnemyTypeEarthSpiritOne, EnemyStateDefeat, 0);
    e.angle = 100;
    SeedRandom(5);
    int draws[2][4];
    for (auto& d : draws) {
        d[0] = RandomInt(16);
        d[1] = RandomInt(19);
        d[2] = RandomInt(16);
        d[3] = RandomInt(16);
    }
    SeedRandom(5);
    for (int p = 0; p < 2; p++) {
        ShotRecord& s = Fire(e, p, 7);
        float speed = 0.8f + 0.08f * (float)draws[p][0];
        uint16_t angle = (uint16_t)((100 + 720 - 20 * p + draws[p][1]) % 720);
        EXPECT_FLOAT_EQ(s.speed, speed) << p;
        EXPECT_EQ(s.angle, angle) << p;
        EXPECT_FLOAT_EQ(s.vx, speed * CosTable[angle]) << p;
        EXPECT_FLOAT_EQ(s.x, 1000 + (float)(draws[p][2] - 8)) << p;
        EXPECT_FLOAT_EQ(s.y, 500 + (float)(draws[p][3] - 8)) << p;
        EXPECT_EQ(s.active, 3) << p;
        EXPECT_EQ(s.unmarkedGraze, 1) << p;
        EXPECT_EQ(s.width, 20) << p;
    }
    ShotRecord& last = Fire(e, 15, 7);
    EXPECT_GE(last.speed, 0.8f + 0.4f * 3);   // patterns 12..15 are the fastest

    // The player stands on a waiting shot, then dashes along with it once it flies.
    memset(ShotArray, 0, sizeof ShotArray);
    ShotRecord& s = Fire(e, 0, 7);
    float x = s.x, y = s.y;
    Player.x = x;
    Player.y = y + 6;
    int waiting = 0, flying = 0, fading = 0, frames = 0;
    while (s.active && frames < 200) {
        if (frames >= 24) {
            Player.state = PlayerStateDash;
            Player.x = s.x;
            Player.y = s.y;
        }
        UpdateShotRecords();
        frames++;
        waiting += s.active == 3;
        flying += s.active == 1;
        fading += s.active == 2;
        if (s.active == 3) { EXPECT_FLOAT_EQ(s.x, x) << "still while it waits"; }
    }
    EXPECT_EQ(waiting, 24);
    EXPECT_EQ(flying, 36);
    EXPECT_EQ(fading, 8);
    EXPECT_EQ(Player.LIFE, 1000) << "no hit";
    EXPECT_EQ(Player.markTime, 0) << "no mark";
    EXPECT_EQ(Player.escape, 0);
    EXPECT_NE(s.x, x) << "it flew";
}

// Against a wall: the white ghost's shots pass, the red ghost's end, the earth spirit's stop where
// they touched and fade out.
TEST_F(GhostBarrageTest, ShotsAgainstAWall)
{
    AddLine(AreaNumber, LineLeft, 1100, 0, 1100, 1000, 999, 999);
    SetCurrentAreaFigures();
    PlayerAt(-3000, 0);
    struct Case {
        uint8_t type;
        int16_t subPattern;
        int32_t time;
        int pattern;
        int16_t aim;
        bool passes;
        int framesToEnd;
    } cases[] = {
        {EnemyTypeWhiteGhost, 1, 148, 108, 0, true, 96 + 1},
        {EnemyTypeRedGhost, 0, 0, 0, 0, false, 0},
        {EnemyTypeEarthSpiritOne, 0, 84, 14, 660, false, 0},   // aim - 60 + 60: straight right
    };
    for (const Case& c : cases) {
        memset(ShotArray, 0, sizeof ShotArray);
        EnemyRecord& e = Ghost(c.type, EnemyStateGround, c.time, c.subPattern, 1);
        e.angle = c.aim;
        Player.x = 1000 + (c.type == EnemyTypeWhiteGhost ? 3000.0f : -3000.0f);   // the ring aims right
        ShotRecord& s = Fire(e, c.pattern);
        ASSERT_EQ(s.angle, 0) << (int)c.type;
        Player.x = -2000;
        int frames = 0;
        bool stopped = false;
        float stopX = 0;
        while (s.active && frames < 300) {
            UpdateShotRecords();
            frames++;
            if (s.active == 2 && !stopped) {
                stopped = true;
                stopX = s.x;
            }
            if (stopped) { EXPECT_FLOAT_EQ(s.x, stopX) << "a fading shot stays put"; }
        }
        EXPECT_EQ(s.x > 1100, c.passes) << (int)c.type << " at " << s.x;
        if (c.passes) { EXPECT_EQ(frames, c.framesToEnd); }
        if (c.type == EnemyTypeEarthSpiritOne) {
            EXPECT_TRUE(stopped);
            EXPECT_LT(frames, 64) << "it ended at the wall, not at the end of its flight";
        }
        if (c.type == EnemyTypeRedGhost) { EXPECT_LT(frames, 24); }
    }
}

// Shots from a scratch record or with a shooter index past the records set themselves up without
// a shooter: no wobble, the red ghost's clock at 0, the earth spirit's aim at 0.
TEST_F(GhostBarrageTest, ShotsWithoutAShooter)
{
    struct Case {
        uint8_t type, kind;
        int pattern;
        uint16_t angle;
    } cases[] = {
        {EnemyTypeWhiteGhost, 6, 2, 60},      {EnemyTypeRedGhost, 6, 1, 360},
        {EnemyTypeEarthSpiritOne, 6, 1, 660}, {EnemyTypeEarthSpiritOne, 7, 0, 0},
    };
    for (const Case& c : cases) {
        for (uint16_t shooter : {999, 64, 65535}) {
            PlayerAt(300, 0);
            ShotRecord s = {};
            s.shooterType = c.type;
            s.shooterIndex = shooter;
            s.kind = c.kind;
            s.active = 1;
            s.moves = 1;
            s.speed = 3.0f;
            s.x = 1000;
            s.y = 500;
            SeedRandom(9);
            InitEnemyShotByType(s, c.pattern);
            if (c.kind == 7) {
                EXPECT_LE(s.angle, 19) << "the burst's spread about 0";
            } else {
                EXPECT_EQ(s.angle, c.angle) << (int)c.type << " shooter " << shooter;
            }
        }
    }
}
