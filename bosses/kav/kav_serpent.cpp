// The serpent the stage-4 boss's summons form: the head (param 0, record 16) swims along its
// heading and drags the other fifteen segments after it, each 96 px behind the one before. The
// boss's param picks the swim: a wave, a circle, a rise and dive, or both ends loose.
#include "bosses/kav/kav_summon.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

enum SerpentSwim : int16_t { SwimWave = 0, SwimCircle = 1, SwimRiseAndDive = 2, SwimTwoEnds = 3 };
constexpr int HeadRecord = 16, SegmentGap = 96;
constexpr int SplashTop = 500, SplashBottom = 640;

// A segment's heading as the swim reads it: the stored 16-bit angle taken unsigned. A negative
// circle angle therefore lands 16 half-degrees off a true turn (65536 mod 720), which the swim has
// always had.
static int Heading(const EnemyRecord& e, int turn)
{
    return ((int)(uint16_t)e.angle + turn) % HalfDegreeTurn;
}

static void Swim(EnemyRecord& e, float speed)
{
    int a = Heading(e, 0);
    float steps = EnemyMotionSteps();
    e.E_X += speed * CosTable[a] * steps;
    e.E_Y += speed * NegSinTable[a] * steps;
}

// The point one gap behind a segment, opposite its heading.
static void PlaceBehind(EnemyRecord& follower, const EnemyRecord& leader)
{
    int a = Heading(leader, 360);
    follower.E_X = leader.E_X + SegmentGap * CosTable[a];
    follower.E_Y = leader.E_Y + SegmentGap * NegSinTable[a];
}

static void PlaceChain()
{
    for (int k = HeadRecord - 1; k >= 1; k--) PlaceBehind(EnemyRecords[k], EnemyRecords[k + 1]);
}

static int PositiveMod(int value, int m)
{
    return ((value % m) + m) % m;
}

static void SwimWaveStep(EnemyRecord& e, const EnemyRecord& boss)
{
    int a = PositiveMod(12 * (boss.subPattern - e.subPattern), HalfDegreeTurn);
    int sway = (int)(80 * CosTable[a]);
    e.angle = (int16_t)(boss.facing == 0 ? 200 - sway : 160 + sway);
    if (e.param == 0) {
        Swim(e, 2.0f);
        PlaceChain();
    }
}

static void SwimCircleStep(EnemyRecord& e, const EnemyRecord& boss)
{
    if (boss.subPattern >= 310) return;
    int lag = boss.subPattern - e.subPattern;
    // C's remainder keeps the sign: a tail segment early in the circle stores a negative angle.
    int a = boss.facing == 1 ? (2 * lag + 300) % HalfDegreeTurn : (-2 * lag + 780) % HalfDegreeTurn;
    e.angle = (int16_t)a;
    if (e.param == 0) {
        Swim(e, 2.0f);
        PlaceChain();
    }
}

static void SwimRiseAndDiveStep(EnemyRecord& e, const EnemyRecord& boss)
{
    e.angle = (int16_t)(boss.subPattern < 150 ? 180 : 540);
    if (e.param == 0) {
        Swim(e, 4.0f);
        PlaceChain();
    }
}

// Both ends swim free: the head and the tail each drag one neighbour record along.
static void SwimTwoEndsStep(EnemyRecord& e, const EnemyRecord& boss)
{
    if (e.param != 0 && e.param != 15) return;
    bool head = e.param == 0;
    bool right = boss.facing == 0;
    e.angle = (int16_t)(head == right ? 140 : 220);
    Swim(e, boss.E_TIME >= 360 ? -2.5f : 2.5f);
    if (head) {
        PlaceBehind(EnemyRecords[2], e);
    } else {
        PlaceBehind(EnemyRecords[15], e);
        e.angle = (int16_t)Heading(e, 360);
    }
}

static void Splash(const EnemyRecord& e)
{
    if (!IsTick() || G_TIME % 8 != 1) return;
    if (e.E_Y < SplashTop || e.E_Y >= SplashBottom || e.E_X <= 0 || e.E_X >= MapWidth) return;
    RaiseScreenShake(12);
    int param = ((e.index + G_TIME) / 3) % 2;
    for (int k = 0; k < 2; k++) {
        int drawAngle = RandomInt(719);
        int heading = 230 - 180 * RandomInt(1) + RandomInt(80);
        float speed = 0.3f + 0.02f * (float)RandomInt(48);
        float x = k == 0 ? e.E_X - 40 + (float)RandomInt(40) : e.E_X + (float)RandomInt(40);
        SpawnMovingFrontEffect(heading, x, 544, speed, 15, 32, param, drawAngle);
    }
    if (G_TIME % 16 == 1) PlaySoundEffect(SoundAct25);
}

void RunKavSerpent(EnemyRecord& e)
{
    e.E_DX = e.E_DY = 0;
    const EnemyRecord& boss = SummonBoss();
    bool swims = boss.speedParam != 0 && boss.E_TIME >= 60 && boss.hitStop == 0 && EnemyRecords[HeadRecord].hitStop == 0;
    if (swims) {
        switch (boss.param) {
        case SwimWave: SwimWaveStep(e, boss); break;
        case SwimCircle: SwimCircleStep(e, boss); break;
        case SwimRiseAndDive: SwimRiseAndDiveStep(e, boss); break;
        case SwimTwoEnds: SwimTwoEndsStep(e, boss); break;
        default: break;
        }
    }
    Splash(e);
}
