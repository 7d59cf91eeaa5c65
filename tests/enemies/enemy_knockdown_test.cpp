#include <cmath>
#include <cstring>
#include "platform/random.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/stage/map_fixture.h"

namespace {
// A floor at y 448 across the map, so a body standing on it has its centre at 415.
constexpr float FloorY = 448, StandY = FloorY - 33;

struct KnockdownTest : EnemyLogicTest {
    void SetUp() override
    {
        EnemyLogicTest::SetUp();
        memset(&AreaTable[AreaNumber], 0, sizeof(AreaRecord));
        Config.seVolume = 100;
        ClearSoundEffectFlags();
        StageClearTimer = BossDefeatTimer = 0;
        GuardBreakWindow = 0;
        PointTotal = 0;
        Player.flying = 0;
        Player.LIFE = 300;
        ScreenFlashFrames = ScreenFlashLength = 0;
    }
    static void Floor()
    {
        AreaTable[AreaNumber].SizeX = 200;   // 6400 x 3200
        AreaTable[AreaNumber].SizeY = 100;
        AddLine(AreaNumber, LineTop, 0, (int)FloorY, 6400, (int)FloorY, 999, 999);
        SetCurrentAreaFigures();
    }
    // A white fuzzball struck into the state, at (1000, y) with the velocity.
    static EnemyRecord& Struck(uint8_t state, uint8_t kind, float y, float dx, float dy, bool airborne)
    {
        EnemyRecord& e = Record(3);
        e = {};
        e.typeId = EnemyTypeWhiteFuzzball;
        e.index = 3;
        e.state = state;
        e.knockbackKind = kind;
        e.E_X = 1000;
        e.E_Y = y;
        e.E_DX = dx;
        e.E_DY = dy;
        e.airborne = airborne;
        e.E_LIFE = 20;
        e.stunTime = 30;
        return e;
    }
    // One frame as the enemy update runs it: the step, then the tick's count.
    static void Frame(EnemyRecord& e)
    {
        if (e.state == EnemyStateKnockback) RunEnemyKnockback(e);
        else RunEnemyDefeat(e, 0);
        if (SlowMotionPhase == 0) {
            if (e.hitStop) e.hitStop--;
            else e.E_TIME++;
        }
    }
};
}   // namespace

// A kind-1 hit hangs the enemy 8 ticks (moving on sideways, not falling) before gravity takes it;
// gravity 0.14 a frame, 0.035 in slow motion, capped at 1.75, with x damped by 96/97 a quarter step.
TEST_F(KnockdownTest, KnockbackHangsThenFalls)
{
    EnemyRecord& e = Struck(EnemyStateKnockback, 1, 500, 0.5f, 0.2f, true);
    for (int t = 0; t < 8; t++) Frame(e);
    EXPECT_FLOAT_EQ(e.E_Y, 500) << "hanging";
    EXPECT_FLOAT_EQ(e.E_DX, 0.5f) << "no damping while hanging";
    EXPECT_FLOAT_EQ(e.E_X, 1000 + 8 * 4 * 0.5f);
    EXPECT_EQ(e.action, 3);
    Frame(e);
    EXPECT_FLOAT_EQ(e.E_DY, 0.2f + 0.14f);
    EXPECT_FLOAT_EQ(e.E_DX, 0.5f * powf(96.0f / 97.0f, 4));
    e.E_DY = 1.7f;
    Frame(e);
    EXPECT_FLOAT_EQ(e.E_DY, 1.75f) << "capped";
    SlowMotion = 8;
    e.E_DY = 0;
    Frame(e);
    EXPECT_FLOAT_EQ(e.E_DY, 0.035f) << "a slowed frame takes a quarter";
}

// The flinch ends at stunTime for an ordinary enemy, facing the player; a boss record ends only
// once the guard break is over, with the loop clock reset and its two spin effects.
TEST_F(KnockdownTest, KnockbackEnds)
{
    Player.x = 500;
    EnemyRecord& e = Struck(EnemyStateKnockback, 0, 500, 0, 0, true);
    e.E_TIME = 29;
    RunEnemyKnockback(e);
    EXPECT_EQ(e.state, EnemyStateKnockback);
    e.E_TIME = 30;
    RunEnemyKnockback(e);
    EXPECT_EQ(e.state, EnemyStateAir);
    EXPECT_EQ(e.action, 2);
    EXPECT_EQ(e.E_TIME, 0);
    EXPECT_EQ(e.facing, 1) << "turned to the player on its left";

    EnemyRecord& boss = Record(0);
    boss = Struck(EnemyStateKnockback, 0, 500, 0, 0, true);
    boss.index = 0;
    boss.phaseActive = 1;
    boss.E_TIME = 999;
    GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME = 77;
    GuardBreakWindow = 5;
    RunEnemyKnockback(boss);
    EXPECT_EQ(boss.state, EnemyStateKnockback) << "the guard break holds it whatever its stun";
    GuardBreakWindow = 0;
    boss.E_TIME = 0;
    RunEnemyKnockback(boss);
    EXPECT_EQ(boss.state, EnemyStateAir);
    EXPECT_EQ(GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME, 0);
    EXPECT_EQ(CountEffects(EffectKnockdownSpin), 2);
}

// The fall of a knocked-down enemy by knockbackKind at normal speed and in slow motion.
TEST_F(KnockdownTest, DefeatFallByKind)
{
    struct Case {
        uint8_t kind;
        float dy;        // before the step
        uint8_t bounced;
        float normal;    // E_DY after a normal frame
        float slowed;    // after a slowed frame
    } cases[] = {
        {0, 0, 0, 0.14f, 0.035f},
        {2, 1.7f, 0, 1.75f, 1.735f},          // cap 1.75
        {3, 2.95f, 0, 3.0f, 2.98f},           // before its bounce: 0.12, cap 3
        {3, 1.95f, 1, 2.0f, 1.985f},          // after: 0.14, cap 2
        {4, -1, 0, -0.92f, -0.98f},           // rising fast: 0.08
        {5, 1.95f, 0, 2.0f, 1.985f},
        {6, 0.5f, 0, 0.5f, 0.5f},             // no gravity
        {7, 2.45f, 0, 2.5f, 2.485f},          // cap 2.5
        {9, 0, 0, 0.08f, 0.02f},
        {11, 0, 0, 0.14f, 0.035f},
        {14, -1, 0, -0.912f, -0.978f},        // 0.088 while rising fast
        {14, 0, 0, 0.008f, 0.002f},           // a drift in the middle
        {14, 0.5f, 0, 0.5f, 0.5f},            // none from 0.1 on
    };
    GaugeSlots[GaugeSlotSpell].active = 1;   // kind 14 floats while a spell is declared
    for (const Case& c : cases) {
        for (bool slow : {false, true}) {
            SlowMotion = slow ? 8 : 0;
            EnemyRecord& e = Struck(EnemyStateDefeat, c.kind, 500, 0.5f, c.dy, true);
            e.bounced = c.bounced;
            e.E_TIME = 30;   // no trail effects
            RunEnemyDefeat(e, 0);
            EXPECT_NEAR(e.E_DY, slow ? c.slowed : c.normal, 1e-5) << (int)c.kind << (slow ? " slowed" : "");
            EXPECT_EQ(e.action, 4);
        }
    }
}

// Kinds that change themselves in the air: the glide turns into a launch after 8 ticks, a frozen
// enemy waits for its special state to end, the float ends with the spell.
TEST_F(KnockdownTest, DefeatKindsThatChange)
{
    EnemyRecord& glide = Struck(EnemyStateDefeat, 8, 500, 1, 1, true);
    glide.E_TIME = 9;
    RunEnemyDefeat(glide, 0);
    EXPECT_EQ(glide.knockbackKind, 5);
    EXPECT_EQ(glide.E_TIME, 0);
    EXPECT_FLOAT_EQ(glide.E_DY, -0.15f);

    SpecialState.active = 1;
    SpecialState.type = SpecialKindVeteranFairyTwo;
    EnemyRecord& frozen = Struck(EnemyStateDefeat, 10, 500, 1, 1, true);
    frozen.E_TIME = 40;
    RunEnemyDefeat(frozen, 0);
    EXPECT_FLOAT_EQ(frozen.E_X, 1000);
    EXPECT_EQ(frozen.E_TIME, 0);
    EXPECT_EQ(frozen.knockbackKind, 10);
    SpecialState.active = 0;
    RunEnemyDefeat(frozen, 0);
    EXPECT_EQ(frozen.knockbackKind, 5);

    EnemyRecord& floating = Struck(EnemyStateDefeat, 14, 500, 0, 0, true);
    RunEnemyDefeat(floating, 0);
    EXPECT_EQ(floating.knockbackKind, 5) << "no spell declared";
}

// A corpse on the ground explodes on its next step with shake, sound, score and the lock
// released; one dying in the air waits until one step after it lands.
TEST_F(KnockdownTest, DeathOnTheGroundAndInTheAir)
{
    Floor();
    EnemyRecord& e = Struck(EnemyStateDefeat, 0, StandY, 0, 0, false);
    e.E_LIFE = 0;
    LockedEnemy = 3;
    RunEnemyDefeat(e, 0);
    EXPECT_EQ(e.state, EnemyStateFree);
    EXPECT_EQ(ScreenShakeCounter, 16);
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundEnemyDead]);
    EXPECT_EQ(PointTotal, EnemyTypeTable[EnemyTypeWhiteFuzzball].score);
    EXPECT_EQ(LockedEnemy, 999);

    PointTotal = 0;
    EnemyRecord& f = Struck(EnemyStateDefeat, 0, StandY - 2, 0, 1.75f, true);
    f.E_LIFE = 0;
    f.E_TIME = 20;
    Frame(f);
    EXPECT_EQ(f.airborne, 0) << "landed";
    EXPECT_EQ(f.E_TIME, 1) << "the landing restarts the count";
    EXPECT_EQ(f.state, EnemyStateDefeat);
    Frame(f);
    EXPECT_EQ(f.state, EnemyStateFree) << "lying lifts the count past 48";
    EXPECT_EQ(PointTotal, 10);

    // A corpse that keeps falling dies after 48 ticks; a floating one waits.
    for (uint8_t kind : {0, 14}) {
        GaugeSlots[GaugeSlotSpell].active = 1;
        EnemyRecord& g = Struck(EnemyStateDefeat, kind, 200, 0, 0, true);
        g.E_LIFE = 0;
        g.E_TIME = 48;
        g.noTerrainTimer = 5;
        RunEnemyDefeat(g, 0);
        EXPECT_EQ(g.state, kind == 14 ? EnemyStateDefeat : EnemyStateFree) << (int)kind;
    }
}

// An enemy with life gets up at 556 (lying starts the count at 500); one kept in the air 300
// ticks dies.
TEST_F(KnockdownTest, GetUpOrDieInTheAir)
{
    Floor();
    Player.x = 2000;
    EnemyRecord& e = Struck(EnemyStateDefeat, 0, StandY, 0.01f, 0, false);
    RunEnemyDefeat(e, 0);
    EXPECT_EQ(e.E_TIME, 500);
    EXPECT_EQ(e.state, EnemyStateDefeat);
    e.E_TIME = 556;
    e.facing = 1;
    RunEnemyDefeat(e, 0);
    EXPECT_EQ(e.state, EnemyStateGround);
    EXPECT_EQ(e.action, 0);
    EXPECT_EQ(e.E_TIME, 0);
    EXPECT_EQ(e.facing, 0) << "turned to the player";

    EnemyRecord& air = Struck(EnemyStateDefeat, 6, 200, 0, 0, true);
    air.noTerrainTimer = 1;
    air.E_TIME = 299;
    RunEnemyDefeat(air, 0);
    EXPECT_EQ(air.E_LIFE, 20);
    air.E_TIME = 300;
    RunEnemyDefeat(air, 0);
    EXPECT_EQ(air.E_LIFE, 0);
}

// A wall slam bounces once off a wall (hit-stop 4), a floor slam once off the floor (hit-stop 8,
// the kind then 0); both shake 24 and thud.
TEST_F(KnockdownTest, SlamsHappenOnce)
{
    Floor();
    AddLine(AreaNumber, LineLeft, 1015, 0, 1015, 440, 999, 999);
    SetCurrentAreaFigures();
    EnemyRecord& wall = Struck(EnemyStateDefeat, 0, 300, 2, 0, true);
    wall.E_TIME = 5;
    wall.facing = 1;
    RunEnemyDefeat(wall, 0);
    ASSERT_FLOAT_EQ(wall.E_X, 1003) << "flush against the wall";
    wall.knockbackKind = 3;
    wall.E_DX = 2;
    RunEnemyDefeat(wall, 0);
    ASSERT_EQ(wall.bounced, 1) << "the wall stopped it where it stood";
    EXPECT_EQ(wall.hitStop, 4);
    EXPECT_EQ(wall.facing, 0);
    EXPECT_FLOAT_EQ(wall.E_DX, -0.25f);
    EXPECT_FLOAT_EQ(wall.E_DY, -2.25f);
    EXPECT_EQ(ScreenShakeCounter, 24);
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundDown]);
    wall.hitStop = 0;
    wall.E_DX = 2;
    ScreenShakeCounter = 0;
    RunEnemyDefeat(wall, 0);
    EXPECT_EQ(ScreenShakeCounter, 0) << "no second slam before it lands";

    EnemyRecord& floor = Struck(EnemyStateDefeat, 6, StandY, 0.4f, 3, false);
    floor.onGroundLine = 0;
    ScreenShakeCounter = 0;
    RunEnemyDefeat(floor, 0);
    EXPECT_EQ(floor.bounced, 1);
    EXPECT_EQ(floor.knockbackKind, 0);
    EXPECT_EQ(floor.hitStop, 8);
    EXPECT_EQ(floor.airborne, 1);
    EXPECT_FLOAT_EQ(floor.E_DY, -2.5f);
    EXPECT_EQ(ScreenShakeCounter, 24);
}

// The boss's final defeat keeps the game slowed while either boss record still lies, then
// explodes record 0 and starts the boss-defeat sequence (none while the stage clear runs).
TEST_F(KnockdownTest, FinalBossDefeatWaitsForRecordOne)
{
    Floor();
    for (int clear : {0, 1}) {
        StageClearTimer = clear;
        BossDefeatTimer = 0;
        EnemyRecord& boss = Struck(EnemyStateDefeat, 0, StandY, 0, 0, false);
        boss = Record(3);
        boss.index = 0;
        boss.typeId = EnemyTypeBossMip;
        boss.phaseActive = 1;
        boss.E_LIFE = 0;
        Record(0) = boss;
        Record(1) = boss;
        Record(1).index = 1;
        Record(1).E_TIME = 100;
        RunEnemyDefeat(Record(0), 0);
        EXPECT_EQ(Record(0).state, EnemyStateDefeat);
        EXPECT_EQ(SlowMotion, 2);
        Record(0).E_TIME = 540;
        RunEnemyDefeat(Record(0), 0);
        EXPECT_EQ(Record(0).state, EnemyStateDefeat) << "record 1 still lies";
        Record(1).state = EnemyStateGround;
        SlowMotion = 0;
        RunEnemyDefeat(Record(0), 0);
        EXPECT_EQ(Record(0).state, EnemyStateFree);
        EXPECT_EQ(ScreenFlashFrames, 16);
        EXPECT_EQ(BossDefeatTimer, clear ? 0 : 1);
        EXPECT_EQ(SlowMotion, clear ? 2 : 48);
    }
}

// A boss that falls for good takes its shots with it: some of them never end by themselves and
// would go on firing through the boss-defeat sequence. Shots of other owners stay.
TEST_F(KnockdownTest, TheBossFallingForGoodEndsItsShots)
{
    Floor();
    memset(ShotArray, 0, sizeof ShotArray);
    EnemyRecord boss = Struck(EnemyStateDefeat, 0, StandY, 0, 0, false);
    boss.index = 0;
    boss.typeId = EnemyTypeBossBep;
    boss.phaseActive = 1;
    boss.E_LIFE = 0;
    boss.E_TIME = 540;
    Record(0) = boss;
    Record(3) = {};
    struct Shot {
        int index;
        uint8_t owner, shooterType, active;
        bool ends;
    } shots[] = {
        {EnemyShotFirst, ShotOwnerEnemy, EnemyTypeBossBep, 1, true},
        {EnemyShotFirst + 7, ShotOwnerEnemy, EnemyTypeBossBep, 2, true},         // live without hits
        {EnemyShotFirst + 8, ShotOwnerEnemy, EnemyTypeWhiteFuzzball, 1, false},
        {5, ShotOwnerPlayer, EnemyTypeBossBep, 1, false},   // the player's byte may match the type
    };
    for (const Shot& s : shots) {
        ShotArray[s.index].owner = s.owner;
        ShotArray[s.index].shooterType = s.shooterType;
        ShotArray[s.index].active = s.active;
    }
    RunEnemyDefeat(Record(0), 0);
    ASSERT_EQ(Record(0).state, EnemyStateFree);
    for (const Shot& s : shots) EXPECT_EQ(ShotArray[s.index].active == 0, s.ends) << "shot " << s.index;
    memset(ShotArray, 0, sizeof ShotArray);
}

// The super jump steps a copy of its target: nothing outside the copy changes and no random
// number is drawn, though the copy itself moves, lands and dies as the real record would.
TEST_F(KnockdownTest, PredictionTouchesOnlyTheCopy)
{
    Floor();
    EnemyRecord copy = Struck(EnemyStateDefeat, 2, StandY - 20, 1, 2, true);
    copy.E_LIFE = 0;
    copy.E_TIME = 1;
    LockedEnemy = 3;
    int64_t draws = TestCountRandomDraws();
    for (int i = 0; i < 11; i++) RunEnemyDefeat(copy, 1);
    EXPECT_EQ(copy.state, EnemyStateFree) << "it landed and exploded, on paper";
    EXPECT_EQ(TestCountRandomDraws(), draws);
    EXPECT_EQ(ScreenShakeCounter, 0);
    EXPECT_EQ(PointTotal, 0);
    EXPECT_EQ(LockedEnemy, 3);
    EXPECT_EQ(CountEffects(EffectSpreadBurst) + CountEffects(EffectDownFlash), 0);
    EXPECT_FALSE(SoundEffectPlayedFlags[SoundDown]);
    EXPECT_FALSE(SoundEffectPlayedFlags[SoundEnemyDead]);
}

// The terrain pass: a landing ends the air state with the landing recovery; walls stop the
// record; the arena keeps it inside the map or the locked screen; below the map it is gone.
TEST_F(KnockdownTest, TerrainLandingAndWalls)
{
    Floor();
    EnemyRecord& e = Struck(EnemyStateAir, 0, StandY + 4, 0, 1, true);
    e.action = 2;
    e.trailX[0] = 1000;
    e.trailY[0] = StandY - 4;
    CollideEnemyWithTerrain(e);
    EXPECT_EQ(e.state, EnemyStateGround);
    EXPECT_EQ(e.action, 0);
    EXPECT_EQ(e.landingTimer, 12);
    EXPECT_EQ(e.airborne, 0);
    EXPECT_FLOAT_EQ(e.E_DY, 0);
    EXPECT_LT(e.E_Y, FloorY - 32);

    AddLine(AreaNumber, LineLeft, 1015, 0, 1015, 440, 999, 999);
    SetCurrentAreaFigures();
    EnemyRecord& w = Struck(EnemyStateMove, 0, 300, 1, 0, true);
    w.E_X = 1010;
    w.trailX[0] = 1000;
    w.trailY[0] = 300;
    CollideEnemyWithTerrain(w);
    EXPECT_FLOAT_EQ(w.E_DX, 0);
    EXPECT_FLOAT_EQ(w.E_X, 1003);

    // skipGroundOnce drops through once and is cleared.
    EnemyRecord& d = Struck(EnemyStateAir, 0, StandY + 4, 0, 1, true);
    d.trailX[0] = 1000;
    d.trailY[0] = StandY - 4;
    d.skipGroundOnce = 1;
    CollideEnemyWithTerrain(d);
    EXPECT_EQ(d.state, EnemyStateAir);
    EXPECT_EQ(d.skipGroundOnce, 0);
}

TEST_F(KnockdownTest, ArenaLimits)
{
    struct Case {
        const char* name;
        int stage, event, eventTime, battle, life;
        float x, y;
        float wantX;
        uint8_t wantState;
    } cases[] = {
        {"left map edge", 0, 0, 0, 0, 10, 20, 300, 26, EnemyStateAir},
        {"right map edge", 0, 0, 0, 0, 10, 6380, 300, 6400 - 27, EnemyStateAir},
        {"stage 1 boss battle, left", 1, 0, 0, 1, 10, 140, 300, 146, EnemyStateAir},
        {"stage 1 boss battle, right", 1, 0, 0, 1, 10, 6260, 300, 6400 - 147, EnemyStateAir},
        {"locked event, left", 0, 2, 5, 0, 10, 1010, 300, 1026, EnemyStateAir},
        {"locked event, right", 0, 2, 5, 0, 10, 1775, 300, 1773, EnemyStateAir},
        {"locked event on its first frame: no limit", 0, 2, 0, 0, 10, 1010, 300, 1010, EnemyStateAir},
        {"locked event, no life: no limit", 0, 79, 5, 0, 0, 1010, 300, 1010, EnemyStateAir},
        {"other event: left edge only", 0, 5, 5, 0, 10, 6390, 300, 6390, EnemyStateAir},
        {"other event, left", 0, 200, 5, 0, 10, 10, 300, 26, EnemyStateAir},
        {"below the map", 0, 0, 0, 0, 10, 500, 3233, 500, EnemyStateFree},
        {"below the map in a boss battle", 0, 0, 0, 1, 10, 500, 3233, 500, EnemyStateAir},
        {"below the map in a locked event", 0, 3, 5, 0, 10, 1500, 3233, 1500, EnemyStateFree},
    };
    CameraTargetX = 1000;
    for (const Case& c : cases) {
        StageNumber = c.stage;
        StageEventId = c.event;
        EVENT_TIME = c.eventTime;
        BOSS_BATTLETIME = c.battle;
        EnemyRecord& e = Struck(EnemyStateAir, 0, c.y, 0, 0, true);
        e.E_X = c.x;
        e.E_LIFE = (int16_t)c.life;
        e.trailX[0] = c.x;
        e.trailY[0] = c.y;
        CollideEnemyWithTerrain(e);
        EXPECT_FLOAT_EQ(e.E_X, c.wantX) << c.name;
        EXPECT_EQ(e.state, c.wantState) << c.name;
    }
    StageEventId = 0;
    EnemyRecord& high = Struck(EnemyStateAir, 0, 10, 0, -2, true);
    high.trailY[0] = 10;
    high.trailX[0] = 1000;
    CollideEnemyWithTerrain(high);
    EXPECT_FLOAT_EQ(high.E_Y, 32);
    EXPECT_FLOAT_EQ(high.E_DY, -1.8f);
}

namespace {
// A boss record lying in its defeat state with the phase machinery of a running battle: on the
// ground of the floor, or high in the air out of the terrain's reach.
EnemyRecord& LyingBoss(int index, bool airborne, int16_t life, int32_t time)
{
    EnemyRecord& b = EnemyRecords[index];
    b = {};
    b.typeId = EnemyTypeBossMip;
    b.index = (int16_t)index;
    b.state = EnemyStateDefeat;
    b.phaseActive = 1;
    b.phaseGroup = 2;
    b.E_LIFE = life;
    b.E_TIME = time;
    b.E_X = 1000;
    b.E_Y = airborne ? 300 : StandY;
    b.airborne = airborne;
    b.noTerrainTimer = airborne ? 5 : 0;
    return b;
}

int CountRecords(int type, EffectRange range)
{
    int n = 0;
    for (int i = range.first; i <= range.last; i++) n += Effects[i].active && Effects[i].type == type;
    return n;
}

const EffectRecord* FirstEffect(int type)
{
    for (const EffectRecord& e : Effects)
        if (e.active && e.type == type) return &e;
    return nullptr;
}
}   // namespace

// A boss with life or a phase group left: it stays down while the guard break runs; then, with
// life, it gets up on that step whatever its count, with the two sparks at record 0's hit centre
// (five draws: a, then angle and parameter of each); a lost phase lies out its count to 556 and
// gets up without sparks.
TEST_F(KnockdownTest, BossGetsUpAfterItsGuardBreakWithItsSparks)
{
    struct Case {
        const char* name;
        int16_t life;
        int32_t time;
        int window;
        uint8_t state;       // after the step
        int guardFlash;
        int sparks;
        int64_t draws;
    } cases[] = {
        {"lying through the guard break", 100, 530, 5, EnemyStateDefeat, 0, 0, 0},
        {"up at once after a long guard break", 100, 700, 0, EnemyStateGround, 64, 2, 5},
        {"up at once after a short one", 100, 10, 0, EnemyStateGround, 64, 2, 5},
        {"a lost phase lies on", 0, 520, 0, EnemyStateDefeat, 64, 0, 0},
        {"a lost phase gets up at 556", 0, 556, 0, EnemyStateGround, 64, 0, 0},
    };
    for (const Case& c : cases) {
        ResetEnemyWorld();
        Floor();
        GuardBreakWindow = c.window;
        Player.x = 500;
        GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME = 77;
        EnemyRecord& boss = LyingBoss(0, false, c.life, c.time);
        boss.facing = 0;
        int64_t draws = TestCountRandomDraws();
        RunEnemyDefeat(boss, 0);
        EXPECT_EQ(boss.state, c.state) << c.name;
        EXPECT_EQ(boss.guardFlash, c.guardFlash) << c.name;
        EXPECT_EQ(CountRecords(EffectKnockdownSpin, BackLayerRange), c.sparks) << c.name;
        EXPECT_EQ(TestCountRandomDraws() - draws, c.draws) << c.name;
        if (c.state != EnemyStateGround) continue;
        EXPECT_EQ(boss.action, 0) << c.name;
        EXPECT_EQ(boss.E_TIME, 0) << c.name;
        EXPECT_FLOAT_EQ(boss.E_DX, 0) << c.name;
        EXPECT_EQ(boss.facing, 1) << c.name << ": turned to the player on its left";
        EXPECT_EQ(GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME, 0) << c.name;
        if (c.sparks == 0) continue;
        const EffectRecord* spark = FirstEffect(EffectKnockdownSpin);
        ASSERT_NE(spark, nullptr) << c.name;
        EXPECT_FLOAT_EQ(spark->x, 1000) << c.name;
        EXPECT_FLOAT_EQ(spark->y, boss.E_Y - 4) << c.name << ": the hit offset of type 31's row";
        EXPECT_EQ(spark->life, 24) << c.name;
    }
}

// Getting up in the air: thrown clear away from its facing (±1.5, -2.0) with param 2 (0 for the
// bosses that use it on the ground) and the jump sound; enemy record 1 restarts its running phase
// count instead of the loop clock.
TEST_F(KnockdownTest, BossGetsUpInTheAir)
{
    struct Case {
        const char* name;
        int index;
        uint8_t type, facing;
        float dx;
        int16_t param;
        int phaseFrames, phaseFramesAfter, loopAfter;
    } cases[] = {
        {"facing right", 0, EnemyTypeBossMip, 0, -1.5f, 2, 40, 40, 0},
        {"facing left", 0, EnemyTypeBossMip, 1, 1.5f, 2, 40, 40, 0},
        {"BossGol", 0, EnemyTypeBossGol, 1, 1.5f, 0, 40, 40, 0},
        {"BossZor", 0, EnemyTypeBossZor, 0, -1.5f, 0, 40, 40, 0},
        {"record 1 with a phase count", 1, EnemyTypeBossMip, 0, -1.5f, 2, 40, 0, 77},
    };
    for (const Case& c : cases) {
        ResetEnemyWorld();
        ClearSoundEffectFlags();
        GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME = 77;
        GaugeSlots[GaugeSlotBossPhase].phaseFrames = c.phaseFrames;
        LyingBoss(0, false, 100, 0).state = EnemyStateGround;   // record 0 stands for the battle
        EnemyRecord& boss = LyingBoss(c.index, true, 100, 30);
        boss.typeId = c.type;
        boss.facing = c.facing;
        boss.param = 7;
        RunEnemyDefeat(boss, 0);
        EXPECT_EQ(boss.state, EnemyStateAir) << c.name;
        EXPECT_EQ(boss.action, 2) << c.name;
        EXPECT_FLOAT_EQ(boss.E_DX, c.dx) << c.name;
        EXPECT_FLOAT_EQ(boss.E_DY, -2.0f) << c.name;
        EXPECT_EQ(boss.param, c.param) << c.name;
        EXPECT_EQ(boss.E_TIME, 0) << c.name;
        EXPECT_TRUE(SoundEffectPlayedFlags[SoundJump]) << c.name;
        EXPECT_EQ(GaugeSlots[GaugeSlotBossPhase].phaseFrames, c.phaseFramesAfter) << c.name;
        EXPECT_EQ(GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME, c.loopAfter) << c.name;
    }
}

// The final battle is fought in flight: a struck record drifts (braking by 0.985 a quarter step
// from E_TIME 33), recovers after 60 with life or a phase group left, or else record 0 falls for
// good at once, scoring even in an extra mode.
TEST_F(KnockdownTest, FlyingDefeatOfTheFinalBattle)
{
    Player.flying = 1;
    Player.x = 2000;
    struct Case {
        const char* name;
        int16_t life;
        uint8_t group;
        int32_t time;
        float dx;         // after the step
        uint8_t state;
    } cases[] = {
        {"drifting", 100, 0, 32, 1, EnemyStateDefeat},
        {"braking", 100, 0, 33, powf(0.985f, 4), EnemyStateDefeat},
        {"recovers with life", 100, 0, 61, 0, EnemyStateGround},
        {"recovers with a phase group", 0, 1, 61, 0, EnemyStateGround},
        {"falls for good", 0, 0, 61, powf(0.985f, 4), EnemyStateFree},
    };
    for (const Case& c : cases) {
        ExtraMode = ExtraModeScoreAttack;
        PointTotal = 0;
        SlowMotion = 0;
        BossDefeatTimer = 0;
        GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME = 77;
        EnemyRecord& boss = LyingBoss(0, true, c.life, c.time);
        boss.typeId = EnemyTypeBossFinal;
        boss.phaseGroup = c.group;
        boss.noTerrainTimer = 0;   // no terrain in flight either way
        boss.E_DX = 1;
        boss.E_DY = -1;
        boss.facing = 1;
        boss.E_Y = 3300;           // below the map: a terrain pass would free it
        RunEnemyDefeat(boss, 0);
        EXPECT_EQ(boss.state, c.state) << c.name;
        EXPECT_NEAR(boss.E_DX, c.dx, 1e-6) << c.name;
        if (c.state == EnemyStateDefeat) {
            EXPECT_FLOAT_EQ(boss.E_X, 1000 + 4 * c.dx) << c.name << ": no gravity, no terrain";
            EXPECT_FLOAT_EQ(boss.E_Y, 3300 - 4 * c.dx) << c.name;
        } else if (c.state == EnemyStateGround) {
            EXPECT_EQ(boss.action, 0) << c.name;
            EXPECT_EQ(boss.E_TIME, 0) << c.name;
            EXPECT_EQ(boss.facing, 0) << c.name << ": turned to the player";
            EXPECT_EQ(GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME, 0) << c.name;
        } else {
            EXPECT_EQ(PointTotal, 2000) << c.name << ": the score of type 36's row";
            EXPECT_EQ(BossDefeatTimer, 1) << c.name;
            EXPECT_EQ(SlowMotion, 48) << c.name;
            EXPECT_EQ(ScreenFlashFrames, 16) << c.name;
        }
    }
    ExtraMode = ExtraModeNone;
}

// The marks of a knocked-down enemy in the air, every third tick (E_TIME mod 3 = 1): a bounced
// one leaves a flash (66), a kind-7 launch puffs (67) for its first 16, a kind-2 hit sprays a
// front burst (75) for its first 24, whose draws run a, b, the parameter's, then y's before x's.
TEST_F(KnockdownTest, TrailEffectsOfTheFlight)
{
    struct Case {
        const char* name;
        uint8_t kind, bounced;
        int32_t time;
        int hitStop, slowPhase;
        int type;          // the effect left, or -1
        EffectRange range;
    } cases[] = {
        {"bounced", 0, 1, 4, 0, 0, EffectDownFlash, BackLayerRange},
        {"bounced beats the launch", 7, 1, 4, 0, 0, EffectDownFlash, BackLayerRange},
        {"launch", 7, 0, 13, 0, 0, EffectDownPuff, BackLayerRange},
        {"launch after 16", 7, 0, 16, 0, 0, -1, BackLayerRange},
        {"spark hit", 2, 0, 22, 0, 0, EffectSpreadBurst, FrontLayerRange},
        {"spark hit after 24", 2, 0, 25, 0, 0, -1, FrontLayerRange},
        {"off the third tick", 2, 0, 21, 0, 0, -1, FrontLayerRange},
        {"in hit-stop", 2, 0, 22, 3, 0, -1, FrontLayerRange},
        {"between ticks of slow motion", 2, 0, 22, 0, 2, -1, FrontLayerRange},
        {"plain fall", 0, 0, 4, 0, 0, -1, BackLayerRange},
    };
    for (const Case& c : cases) {
        ClearEffectRecords();
        SlowMotion = c.slowPhase ? 4 : 0;
        SlowMotionPhase = c.slowPhase;
        SeedRandom(12);
        int a = RandomInt(719), b = RandomInt(4), p = RandomInt(32), ry = RandomInt(16), rx = RandomInt(16);
        ASSERT_NE(ry, rx) << "a seed whose draws tell y's from x's";
        SeedRandom(12);
        EnemyRecord& e = Struck(EnemyStateDefeat, c.kind, 500, 0, 0, true);
        e.noTerrainTimer = 1;
        e.bounced = c.bounced;
        e.E_TIME = c.time;
        e.hitStop = (uint8_t)c.hitStop;
        e.facing = 1;
        RunEnemyDefeat(e, 0);
        int live = 0;
        for (const EffectRecord& r : Effects) live += r.active;
        if (c.type < 0) {
            EXPECT_EQ(live, 0) << c.name;
            continue;
        }
        ASSERT_EQ(live, 1) << c.name;
        ASSERT_EQ(CountRecords(c.type, c.range), 1) << c.name;
        const EffectRecord& r = *FirstEffect(c.type);
        if (c.type == EffectSpreadBurst) {
            EXPECT_EQ(r.angle, a) << c.name;
            EXPECT_EQ(r.param, 6120 + 1000 * b + p) << c.name;
            EXPECT_FLOAT_EQ(r.y, 500 - (float)(36 + ry) * NegSinTable[a] - 12) << c.name;
            EXPECT_FLOAT_EQ(r.x, 1000 - (float)(24 + rx) * CosTable[a]) << c.name;
            EXPECT_EQ(r.life, 16) << c.name;
        } else {
            EXPECT_EQ(r.param, a) << c.name << ": the one draw";
            EXPECT_EQ(r.angle, c.type == EffectDownPuff ? 1 : 0) << c.name << ": the puff takes the facing";
            EXPECT_FLOAT_EQ(r.x, 1000) << c.name;
            EXPECT_EQ(r.life, 12) << c.name;
        }
    }
}
