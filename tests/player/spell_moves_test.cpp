#include <vector>
#include "player/player_clock.h"
#include "tests/player/attack_fixture.h"

namespace {
// One spawn moment of a spell: the behaviour's frame and time, the kind and how many.
struct Spawn {
    int frame, t, kind, count;
    bool operator==(const Spawn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Spawn& s)
{
    return out << "{frame " << s.frame << ", t " << s.t << ", kind " << s.kind << " x" << s.count << "}";
}

// count objects of kind on every step-th t of frame 0 from first to last.
std::vector<Spawn> Every(int first, int last, int step, int kind, int count = 1)
{
    std::vector<Spawn> spawns;
    for (int t = first; t <= last; t += step) spawns.push_back({0, t, kind, count});
    return spawns;
}

std::vector<Spawn> Join(std::vector<Spawn> a, const std::vector<Spawn>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool Attacking()
{
    return Player.state == PlayerStateAttack || Player.state == PlayerStateAirAttack;
}
}   // namespace

struct SpellTest : AttackTest {
    // The objects spawned by the steps of the move, by the frame and time at which the step
    // began, and the time at which the move ended. Nothing frees an object meanwhile.
    struct Timeline {
        std::vector<Spawn> spawns;
        int endFrame = -1, endTime = -1, steps = 0;
    };
    static Timeline Run(uint8_t move, void (*before)(int frame, int t) = nullptr, int limit = 400)
    {
        Timeline line;
        Begin(move);
        for (int i = 0; i < limit && Attacking() && Player.move == move; i++) {
            int frame = Player.frame, t = Player.time;
            if (before) before(frame, t);
            std::vector<int> counts(PlayerActionCount, 0);
            for (int k = 0; k < PlayerShotCount; k++)
                if (ShotArray[k].active) counts[ShotArray[k].kind]--;
            StepPlayerAttackState(Player);
            for (int k = 0; k < PlayerShotCount; k++)
                if (ShotArray[k].active) counts[ShotArray[k].kind]++;
            for (int kind = 0; kind < PlayerActionCount; kind++)
                if (counts[kind] > 0) line.spawns.push_back({frame, t, kind, counts[kind]});
            line.steps++;
            line.endFrame = frame;
            line.endTime = t;
        }
        return line;
    }
};

// Every spell spawns its objects at its times and ends after its frame's duration (S4 without a
// strike at t 44); the dive of S5 cast on the ground lands at once and spawns no dive object.
TEST_F(SpellTest, SpellTimelinesSpawnTheirObjectsAndEnd)
{
    struct Case {
        const char* name;
        uint8_t move;
        std::vector<Spawn> spawns;
        int endFrame, endTime;
    } cases[] = {
        {"S1", PlayerMoveS1, {{0, 12, 37, 2}}, 0, 96},
        {"S2", PlayerMoveS2, Every(25, 71, 2, 38, 2), 0, 120},
        {"S3", PlayerMoveS3, {{0, 24, 39, 1}}, 0, 120},
        {"S4 without a strike", PlayerMoveS4, {{0, 11, 40, 1}}, 0, 44},
        {"S5 on the ground", PlayerMoveS5, Every(113, 209, 4, 58), 0, 240},
        {"S6", PlayerMoveS6,
         Join({{0, 16, 42, 1}, {0, 17, 42, 2}}, Every(18, 24, 1, 42)), 0, 56},
        {"S7", PlayerMoveS7, {{0, 30, 43, 1}}, 0, 96},
        {"S8 without a grab", PlayerMoveS8, {{3, 3, 44, 1}}, 14, 6},
        {"S9", PlayerMoveS9, {}, 0, 120},
        {"S10", PlayerMoveS10, {{5, 1, 46, 10}}, 9, 6},
        {"S11", PlayerMoveS11, {{0, 20, 47, 1}, {0, 128, 87, 1}}, 0, 224},
        {"S12", PlayerMoveS12, Every(57, 233, 4, 48), 0, 260},
    };
    for (const Case& c : cases) {
        SetUp();
        Timeline line = Run(c.move);
        EXPECT_EQ(line.spawns, c.spawns) << c.name;
        EXPECT_EQ(line.endFrame, c.endFrame) << c.name;
        EXPECT_EQ(line.endTime, c.endTime) << c.name;
        EXPECT_FALSE(Attacking()) << c.name;
        TearDown();
    }
}

// S4 goes on when its first object has struck by t 36 (t jumps to 44 and on to 45); a strike
// after t 36 does not save it. The going spell spawns sixteen objects, one and eight more.
TEST_F(SpellTest, S4GoesOnOnlyWhenItsFirstObjectStruckByT36)
{
    struct Case {
        int strikeBefore;
        int endTime;
        size_t spawnMoments;
    } cases[] = {{36, 150, 1 + 1 + 1 + 8}, {37, 44, 1}};
    for (const Case& c : cases) {
        SetUp();
        static int strikeBefore;
        strikeBefore = c.strikeBefore;
        Timeline line = Run(PlayerMoveS4, [](int, int t) {
            if (t == strikeBefore) Player.tmp1 = 3;
        });
        EXPECT_EQ(line.endTime, c.endTime) << c.strikeBefore;
        ASSERT_EQ(line.spawns.size(), c.spawnMoments) << c.strikeBefore;
        if (c.endTime == 150) {
            EXPECT_EQ(line.spawns[1], (Spawn{0, 65, 57, 16}));
            EXPECT_EQ(line.spawns[2], (Spawn{0, 94, 57, 1}));
            EXPECT_EQ(line.spawns[3], (Spawn{0, 96, 57, 1}));
            EXPECT_EQ(line.spawns[10], (Spawn{0, 110, 57, 1}));
        }
        TearDown();
    }
}

// S4 and S8 zoom on the locked enemy and light it; without a lock on an enemy record they zoom
// on the player and light the player's place, reading no enemy record.
TEST_F(SpellTest, S4AndS8FallBackToThePlayerWithoutALock)
{
    struct Case {
        uint16_t lock;
        int focusMode;
        float centreX;
    } cases[] = {{5, 1, 1000}, {999, 0, 600}, {64, 0, 600}};
    for (const Case& c : cases) {
        SetUp();
        Enemy(5, 1000, 200);
        LockedEnemy = c.lock;
        BehaveAt(PlayerMoveS4, 0, 64);
        EXPECT_EQ(ZoomPulseCounter, 154) << c.lock;
        EXPECT_EQ(ZoomFocusMode, c.focusMode) << c.lock;
        if (c.focusMode == 1) {
            EXPECT_EQ(ZoomFocusEnemy, 5);
        }
        EXPECT_EQ(SlowMotion, 128);
        SlowMotion = 0;
        BehaveAt(PlayerMoveS4, 0, 80);
        ASSERT_EQ(CountEffects(EffectMoveBlink), 4) << c.lock;
        for (const EffectRecord& e : Effects)
            if (e.active && e.type == EffectMoveBlink) {
                EXPECT_GE(e.x, c.centreX - 129) << c.lock;
                EXPECT_LE(e.x, c.centreX - 129 + 210 + 48) << c.lock;
            }
        // S8's grab at its count of 96, on frame 12.
        ZoomFocusMode = 7;
        Player.tmp2 = 1;
        BehaveAt(PlayerMoveS8, 12, 1);
        EXPECT_EQ(ZoomFocusMode, c.focusMode) << c.lock;
        EXPECT_EQ(SlowMotion, 4) << "the grab runs in slow motion";
        SlowMotion = 0;
        Player.tmp2 = 95;
        BehaveAt(PlayerMoveS8, 12, 20);
        EXPECT_EQ(LivePlayerShots(86), 1) << c.lock;
        EXPECT_EQ(ScreenShakeCounter, 42);
        for (const EffectRecord& e : Effects)
            if (e.active && e.type == EffectMoveZoom) {
                EXPECT_EQ(e.x, c.centreX) << c.lock;
            }
        SlowMotion = 0;
        TearDown();
    }
}

// S5 dives from t 24 while airborne; a landing moves its clock to 100 and the impact follows on
// the same tick; still airborne at t 100 it stops diving and strikes in the air.
TEST_F(SpellTest, S5DivesAndStrikesOnLandingOrAtT100)
{
    Airborne(100);
    BehaveAt(PlayerMoveS5, 0, 30);
    EXPECT_EQ(Player.dx, 0);
    EXPECT_EQ(Player.dy, 8);
    EXPECT_EQ(CountEffects(EffectMoveAura), 0);

    Player.jumpf = 0;
    BehaveAt(PlayerMoveS5, 0, 30);
    EXPECT_EQ(Player.time, 100);
    EXPECT_EQ(CountEffects(EffectMoveAura), 1) << "the impact on the landing's tick";
    EXPECT_EQ(CountEffects(EffectPuff), 6);
    EXPECT_EQ(SlowMotion, 48);
    EXPECT_EQ(ScreenShakeCounter, 24);
    SlowMotion = 0;

    SetUp();
    Airborne(100);
    Player.dy = 8;
    BehaveAt(PlayerMoveS5, 0, 100);
    EXPECT_EQ(Player.dy, 8) << "no more dive";
    EXPECT_EQ(CountEffects(EffectMoveAura), 1) << "the impact in the air";
    SlowMotion = 0;
}

// S8 leaps back at frame 4 and falls by itself; its landing skips to frame 10 on a tick. The
// count of a grab runs on every frame and ends at 176 with a flash.
TEST_F(SpellTest, S8LeapsLandsAtFrame10AndCountsItsGrab)
{
    BehaveAt(PlayerMoveS8, 4, 1);
    EXPECT_EQ(Player.jumpf, 1);
    EXPECT_EQ(Player.state, PlayerStateAirAttack);
    EXPECT_FLOAT_EQ(Player.dy, -1.2f + 0.08f);
    EXPECT_EQ(Player.dx, -0.5f);
    EXPECT_EQ(CountEffects(EffectPuff), 6);

    Player.jumpf = 0;
    SlowMotion = 8;
    SlowMotionPhase = 2;
    BehaveAt(PlayerMoveS8, 6, 1);
    EXPECT_EQ(Player.frame, 6) << "the landing waits for the tick";
    SlowMotionPhase = 0;
    BehaveAt(PlayerMoveS8, 6, 1);
    EXPECT_EQ(Player.frame, 10);
    EXPECT_EQ(Player.time, 0);
    EXPECT_EQ(Player.dx, 0);

    // Between ticks the count still runs.
    SlowMotionPhase = 3;
    Player.tmp2 = 175;
    BehaveAt(PlayerMoveS8, 12, 30);
    EXPECT_EQ(Player.tmp2, 0);
    EXPECT_EQ(ScreenFlashFrames, 24);
    EXPECT_EQ(ScreenFlashLength, 24);
    SlowMotion = 0;
    SlowMotionPhase = 0;
}

// S9 grants the guard aura at t 72 with a hit-stop and a shake; in boss practice its
// declaration marks the move, which never strikes; in the story it marks nothing.
TEST_F(SpellTest, S9GrantsTheAuraAndMarksPractice)
{
    for (uint8_t mode : {ExtraModeNone, ExtraModeBossPractice}) {
        SetUp();
        ExtraMode = mode;
        ExtraModes.practiceMoveHits[PlayerMoveS9] = 0;
        BehaveAt(PlayerMoveS9, 0, 40);
        EXPECT_EQ(ExtraModes.practiceMoveHits[PlayerMoveS9], mode == ExtraModeBossPractice ? 1 : 0) << (int)mode;
        BehaveAt(PlayerMoveS9, 0, 71);
        EXPECT_EQ(CountEffects(EffectSpreadBurstFlash), 6);
        BehaveAt(PlayerMoveS9, 0, 72);
        EXPECT_EQ(Player.guardAuraTime, 1440);
        EXPECT_EQ(GlobalHitStop, 16);
        EXPECT_EQ(ScreenShakeCounter, 42);
        BehaveAt(PlayerMoveS9, 0, 73);
        EXPECT_EQ(SlowMotion, 36);
        SlowMotion = 0;
        GlobalHitStop = 0;
        ExtraMode = ExtraModeNone;
        ExtraModes.practiceMoveHits[PlayerMoveS9] = 0;
        TearDown();
    }
}

// S11 hides the player from t 20 to t 192; S7 cuts a running special state short.
TEST_F(SpellTest, S11HidesThePlayerAndS7CutsTheSpecialStateShort)
{
    struct Case {
        int t;
        int hidden;
    } cases[] = {{19, 0}, {20, 1}, {191, 1}, {192, 0}};
    int hidden[400] = {};
    static int* seen;
    seen = hidden;
    Run(PlayerMoveS11, [](int, int t) { seen[t] = Player.hidden; });
    for (const Case& c : cases) EXPECT_EQ(hidden[c.t + 1], c.hidden) << "after t " << c.t;

    SpecialState.active = 1;
    SpecialState.duration = 600;
    SpecialState.time = 12;
    BehaveAt(PlayerMoveS7, 0, 95);
    EXPECT_EQ(SpecialState.time, 584);
    SpecialState.duration = 10;
    BehaveAt(PlayerMoveS7, 0, 95);
    EXPECT_EQ(SpecialState.time, 0) << "a state shorter than 16 ticks is not wrapped past its end";
    SpecialState = {};
}

// S3 and S12 turn a ground cast into an air attack; S12 cast in the air keeps little momentum.
TEST_F(SpellTest, S3AndS12HopIntoTheAir)
{
    BehaveAt(PlayerMoveS3, 0, 40);
    EXPECT_EQ(Player.state, PlayerStateAirAttack);
    EXPECT_EQ(Player.jumpf, 1);
    EXPECT_EQ(Player.dx, 0.5f);
    EXPECT_EQ(CountEffects(EffectPuff), 3);

    SetUp();
    Player.facing = 1;
    BehaveAt(PlayerMoveS12, 0, 1);
    EXPECT_EQ(Player.state, PlayerStateAirAttack);
    EXPECT_FLOAT_EQ(Player.dx, Damped(1.0f, 0.98f)) << "backward while facing left";
    EXPECT_FLOAT_EQ(Player.dy, Damped(-1.25f, 0.96f));

    SetUp();
    Airborne(100);
    Player.dx = 2;
    BehaveAt(PlayerMoveS12, 0, 1);
    EXPECT_FLOAT_EQ(Player.dx, Damped(0.8f, 0.98f));
    EXPECT_EQ(CountEffects(EffectPuff), 0);
}

// In slow motion the events of a spell wait for the tick while its dampings act on every frame;
// S12's muzzle flash is lit on every frame of the beam, its objects on ticks only.
TEST_F(SpellTest, SlowMotionKeepsSpellEventsToTicksAndDampsEveryFrame)
{
    SlowMotion = 40;
    Player.dx = 1;
    for (int phase : {1, 2, 3}) {
        SlowMotionPhase = phase;
        BehaveAt(PlayerMoveS2, 0, 25);
    }
    EXPECT_EQ(LivePlayerShots(), 0);
    EXPECT_FLOAT_EQ(Player.dx, 0.97f * 0.97f * 0.97f);
    SlowMotionPhase = 0;
    BehaveAt(PlayerMoveS2, 0, 25);
    EXPECT_EQ(LivePlayerShots(38), 2);

    EXPECT_EQ(CountEffects(EffectSmallFlash), 1);
    for (int phase : {1, 2, 3}) {
        SlowMotionPhase = phase;
        BehaveAt(PlayerMoveS12, 0, 57);
    }
    EXPECT_EQ(LivePlayerShots(48), 0);
    EXPECT_EQ(CountEffects(EffectSmallFlash), 1 + 3);
    EXPECT_EQ(CountEffects(EffectFinalMote), 0);
    SlowMotionPhase = 0;
    BehaveAt(PlayerMoveS12, 0, 57);
    EXPECT_EQ(LivePlayerShots(48), 1);
    EXPECT_EQ(CountEffects(EffectFinalMote), 1);
    SlowMotion = 0;
}

// Cast in the air through the whole player frame, S5 dives from t 24 with its dive object, lands
// on the floor and moves its clock to 100 with the impact on that tick; the eruption follows.
TEST_F(SpellTest, S5CastInTheAirDivesOntoTheFloor)
{
    Airborne(250);
    Begin(PlayerMoveS5);
    ASSERT_EQ(Player.state, PlayerStateAirAttack);
    int landedAt = -1;
    for (int i = 0; i < 300 && Player.move == PlayerMoveS5 && Attacking(); i++) {
        int t = Player.time;
        Frames(1);
        if (landedAt < 0 && Player.time == 101) landedAt = t;
    }
    EXPECT_GT(landedAt, 24);
    EXPECT_LT(landedAt, 40);
    EXPECT_EQ(Player.jumpf, 0);
    EXPECT_EQ(Player.y + PlayerFeetOffset, 400) << "on the floor";
    EXPECT_EQ(LivePlayerShots(41), 1);
    EXPECT_EQ(LivePlayerShots(58), 25);
    EXPECT_FALSE(Attacking()) << "ended at t 240";
    SlowMotion = 0;
}

// The effects a spell lights at its moments, by type and number, with S10's blur and S6's flash.
TEST_F(SpellTest, SpellsLightTheirEffectsAtTheirMoments)
{
    struct Case {
        const char* name;
        uint8_t move;
        int frame, t;
        int type, count;
    } cases[] = {
        {"S2 muzzle", PlayerMoveS2, 0, 25, EffectSmallFlash, 1},
        {"S3 slow flash", PlayerMoveS3, 0, 50, EffectMoveFlash, 1},
        {"S3 kick spark", PlayerMoveS3, 0, 66, EffectHitSpark, 1},
        {"S5 eruption flash", PlayerMoveS5, 0, 113, EffectMoveFlashBoth, 1},
        {"S5 eruption shard", PlayerMoveS5, 0, 113, EffectShard, 1},
        {"S5 eruption motes", PlayerMoveS5, 0, 113, EffectMoveMoteFront, 1},
        {"S5 off-beat motes", PlayerMoveS5, 0, 114, EffectMoveMoteFront, 1},
        {"S6 swirl", PlayerMoveS6, 0, 0, EffectImpactGlow, 2},
        {"S7 flashes", PlayerMoveS7, 0, 28, EffectMoveFlashBoth, 2},
        {"S8 mote ahead", PlayerMoveS8, 3, 1, EffectMoveMoteShort, 1},
        {"S9 glow", PlayerMoveS9, 0, 48, EffectMoveGlowLong, 1},
        {"S10 glow", PlayerMoveS10, 4, 2, EffectMoveGlowFront, 1},
        {"S10 ring", PlayerMoveS10, 5, 1, EffectArcChip, 32},
        {"S11 puffs", PlayerMoveS11, 0, 20, EffectPuff, 6},
        {"S12 gathering", PlayerMoveS12, 0, 0, EffectMoveGlowBack, 1},
        {"S12 flash", PlayerMoveS12, 0, 32, EffectKavFlash, 1},
        {"S12 beam", PlayerMoveS12, 0, 58, EffectFinalMote, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        Airborne(100);
        BehaveAt(c.move, c.frame, c.t);
        EXPECT_EQ(CountEffects(c.type), c.count) << c.name;
        SlowMotion = 0;
        TearDown();
    }
    // S10's blur is kept up on every call of its frame 5, between ticks too.
    ZoomBlurStrength = 0;
    SlowMotion = 8;
    SlowMotionPhase = 2;
    BehaveAt(PlayerMoveS10, 5, 3);
    EXPECT_GT(ZoomBlurStrength, 0);
    // S6 flashes at t 28 only when an object struck; between ticks its mark is cleared.
    SlowMotionPhase = 0;
    SlowMotion = 0;
    for (int struck : {0, 1}) {
        ScreenFlashFrames = 0;
        Player.tmp1 = struck;
        BehaveAt(PlayerMoveS6, 0, 28);
        EXPECT_EQ(ScreenFlashFrames, struck ? 16 : 0) << struck;
        EXPECT_EQ(Player.tmp1, 0) << struck;
    }
    SlowMotion = 8;
    SlowMotionPhase = 1;
    Player.tmp1 = 1;
    BehaveAt(PlayerMoveS6, 0, 20);
    EXPECT_EQ(Player.tmp1, 0);
    SlowMotion = 0;
    SlowMotionPhase = 0;
}
