#include <cmath>
#include "render/effects/effects.h"
#include "stage/story/story.h"
#include "tests/enemies/brawler_fixture.h"

namespace {
constexpr int ActorSlot = 7;

struct StoryActorTest : BrawlerTest {
    void SetUp() override
    {
        BrawlerTest::SetUp();
        UseType(EnemyTypeActorPlo, ActorSlot);
        memset(AutoMove_R, 0, sizeof AutoMove_R);
        memset(AmbientEffects, 0, sizeof AmbientEffects);
    }
    void TearDown() override
    {
        memset(AutoMove_R, 0, sizeof AutoMove_R);
        BrawlerTest::TearDown();
    }
    // Another actor type in the same slot, its record in a state at a time.
    EnemyRecord& Actor(uint8_t actorType, uint8_t state, int32_t time)
    {
        UseType(actorType, ActorSlot);
        return Brawler(state, time);
    }
    static int LiveAmbient(int kind)
    {
        int n = 0;
        for (const EffectRecord& e : AmbientEffects) n += e.active && e.type == AmbientTypeBase + kind;
        return n;
    }
};

using ActFn = void (*)(EnemyRecord&);
using PoseFn = uint8_t (*)(EnemyRecord&);

struct ActorType {
    uint8_t type;
    ActFn act;
    void (*attack)(EnemyRecord&);
    PoseFn pose;
};
const ActorType Actors[] = {
    {EnemyTypeActorPlo, ActorPloAct, ActorPloAttack, ActorPloPose},
    {EnemyTypeActorDax, ActorDaxAct, ActorDaxAttack, ActorDaxPose},
    {EnemyTypeActorGol, ActorGolAct, ActorGolAttack, ActorGolPose},
    {EnemyTypeActorKav, ActorKavAct, ActorPloAttack, ActorKavPose},
};
}   // namespace

// The strips the pictures are cut by: their folders, cell counts and pivots; the gesture frames
// hold for 9999 ticks, so only the type's Attack ends a gesture; no row fires a shot.
TEST_F(StoryActorTest, TablesCutEachActorsStripsAndHoldTheGesture)
{
    struct Strip {
        uint8_t type;
        int action, archive, cells, columns, rows, width, height, pivotX, pivotY;
    } strips[] = {
        {EnemyTypeActorPlo, 0, 0, 8, 8, 1, 80, 80, 40, 48},    {EnemyTypeActorPlo, 2, 0, 11, 11, 1, 64, 112, 32, 80},
        {EnemyTypeActorPlo, 6, 0, 16, 8, 2, 80, 96, 40, 64},   {EnemyTypeActorDax, 0, 1, 4, 4, 1, 96, 96, 48, 64},
        {EnemyTypeActorDax, 3, 0, 1, 1, 1, 80, 80, 40, 64},    {EnemyTypeActorDax, 6, 3, 2, 2, 1, 96, 96, 48, 64},
        {EnemyTypeActorGol, 0, 0, 8, 4, 2, 128, 128, 76, 85},  {EnemyTypeActorGol, 4, 0, 11, 4, 3, 112, 96, 64, 62},
        {EnemyTypeActorGol, 6, 3, 7, 4, 2, 128, 128, 76, 85},  {EnemyTypeActorKav, 0, 3, 6, 6, 1, 96, 96, 48, 59},
        {EnemyTypeActorKav, 2, 1, 18, 10, 2, 96, 96, 48, 59},  {EnemyTypeActorKav, 6, 1, 16, 8, 2, 80, 96, 40, 64},
    };
    for (const Strip& s : strips) {
        UseType(s.type, ActorSlot);
        const ActionRow& row = ActionTable[ActorSlot][s.action];
        const FrameRow& first = FrameTable[ActorSlot][s.action][0];
        const FrameRow& last = FrameTable[ActorSlot][s.action][s.cells - 1];
        EXPECT_EQ(row.archive, s.archive) << +s.type << " " << s.action;
        EXPECT_EQ(row.imageCount, s.cells) << +s.type << " " << s.action;
        EXPECT_EQ(row.columns, s.columns) << +s.type << " " << s.action;
        EXPECT_EQ(row.rows, s.rows) << +s.type << " " << s.action;
        EXPECT_EQ(first.cellWidth, s.width) << +s.type << " " << s.action;
        EXPECT_EQ(first.cellHeight, s.height) << +s.type << " " << s.action;
        EXPECT_EQ(first.pivotX, s.pivotX) << +s.type << " " << s.action;
        EXPECT_EQ(first.pivotY, s.pivotY) << +s.type << " " << s.action;
        EXPECT_EQ(last.duration, s.action == 6 ? 9999 : 1) << +s.type << " " << s.action;
        EXPECT_EQ(last.shotFlag, 0) << +s.type << " " << s.action;
        EXPECT_EQ(last.shotOffsetX, 32) << +s.type << " " << s.action;
        EXPECT_EQ(last.shotWidth, 32) << +s.type << " " << s.action;
        EXPECT_EQ(FrameTable[ActorSlot][s.action][s.cells].cellWidth, 0) << +s.type << " " << s.action;
    }
    UseType(EnemyTypeActorPlo, ActorSlot);
    EXPECT_EQ(FrameTable[ActorSlot][2][1].pivotY, 80);
    EXPECT_EQ(FrameTable[ActorSlot][2][2].pivotY, 72);
    const ActionRow& gesture = ActionTable[ActorSlot][6];
    EXPECT_EQ(gesture.damage, 150);
    EXPECT_EQ(gesture.hitReaction, 6);
    EXPECT_EQ(ActionTable[ActorSlot][0].hitStun, 24);
    EXPECT_EQ(ActionTable[ActorSlot][7].imageCount, 0) << "one gesture strip, no other attack";

    // Kav's builder honours the slot it is passed; a slot out of range writes nothing.
    ActorKavDefineActions(5);
    EXPECT_EQ(ActionTable[5][2].imageCount, 18);
    ActorKavDefineActions(TypeSlotCount);
    ActorKavDefineFrames(-1);
}

// Every step refreshes guardFlash, so the player's attack objects, which skip a flashing enemy,
// never reach an actor.
TEST_F(StoryActorTest, EveryStepKeepsTheActorOutOfReach)
{
    for (const ActorType& a : Actors) {
        for (uint8_t state : {EnemyStateSpawned, EnemyStateGround, EnemyStateMove, EnemyStateAir}) {
            EnemyRecord& e = Actor(a.type, state, 3);
            e.guardFlash = 0;
            a.act(e);
            EXPECT_EQ(e.guardFlash, 2) << +a.type << " state " << +state;
        }
        EnemyRecord& e = Actor(a.type, EnemyStateAttack, 3);
        e.param = 7;
        a.attack(e);
        EXPECT_EQ(e.guardFlash, 2) << +a.type << " gesture";
    }
}

// A placed actor with param 1 hops in toward its facing; Dax fades in with her appear gesture
// instead. Either way the record stands from the step that sees E_TIME 12.
TEST_F(StoryActorTest, SpawnHopsInOrStartsDaxsAppearGesture)
{
    for (uint8_t facing : {0, 1}) {
        EnemyRecord& e = Actor(EnemyTypeActorPlo, EnemyStateSpawned, 0);
        e.facing = facing;
        e.param = 1;
        ActorPloAct(e);
        EXPECT_EQ(e.state, EnemyStateAir);
        EXPECT_EQ(e.param, 0);
        EXPECT_EQ(e.airborne, 1);
        EXPECT_FLOAT_EQ(e.E_DX, facing == 0 ? 1.25f : -1.25f);
        EXPECT_FLOAT_EQ(e.E_DY, -1.8f + 0.14f) << "the hop's first frame already falls";
    }

    EnemyRecord& dax = Actor(EnemyTypeActorDax, EnemyStateSpawned, 0);
    dax.param = 1;
    dax.E_DX = 2;
    ActorDaxAct(dax);
    EXPECT_EQ(dax.state, EnemyStateAttack);
    EXPECT_EQ(dax.action, 6);
    EXPECT_EQ(dax.param, 0) << "gesture 0, the appear";
    EXPECT_FLOAT_EQ(dax.E_DX, 0);

    for (int32_t time : {11, 12}) {
        EnemyRecord& still = Actor(EnemyTypeActorGol, EnemyStateSpawned, time);
        ActorGolAct(still);
        EXPECT_EQ(still.state, time == 12 ? EnemyStateGround : EnemyStateSpawned) << time;
        EXPECT_EQ(still.E_TIME, time == 12 ? 0 : time) << time;
    }
}

// The walk counters are the story's and global: every standing actor walks with them, right
// first, and stops when both run out; one in the air or in a gesture waits until it stands.
TEST_F(StoryActorTest, ActorsWalkTogetherOnTheStoryCounters)
{
    EnemyRecord& plo = Actor(EnemyTypeActorPlo, EnemyStateGround, 5);
    EnemyRecord& gol = Record(4);
    gol = plo;
    gol.index = 4;
    gol.typeId = EnemyTypeActorGol;
    EnemyRecord& flying = Record(5);
    flying = plo;
    flying.index = 5;
    flying.state = EnemyStateAttack;
    flying.action = 6;
    flying.param = 3;
    TypeSlotMap[EnemyTypeActorGol] = ActorSlot;
    AutoMove_R[2] = AutoMove_R[6] = 5;
    Frames(2);
    for (EnemyRecord* e : {&plo, &gol}) {
        EXPECT_EQ(e->state, EnemyStateMove) << +e->typeId;
        EXPECT_EQ(e->facing, 0) << "right is tested first";
        EXPECT_EQ(e->action, 1);
        EXPECT_FLOAT_EQ(e->E_DX, 0.75f);
    }
    EXPECT_EQ(flying.state, EnemyStateAttack) << "a gesture is not interrupted by a walk";
    float x = plo.E_X;
    AutoMove_R[2] = 0;
    Frames(1);
    EXPECT_EQ(plo.facing, 0) << "the move state walks on its facing while any counter runs";
    EXPECT_FLOAT_EQ(plo.E_X, x + 3.0f);
    AutoMove_R[6] = 0;
    Frames(1);
    EXPECT_EQ(plo.state, EnemyStateGround);
    AutoMove_R[6] = 1;
    Frames(1);
    EXPECT_EQ(plo.state, EnemyStateMove);
    EXPECT_EQ(plo.facing, 1);
}

// Gravity and damping per type: Plo and Dax fall by 0.14 a frame to 2.0, Kav twice as fast, Gol
// not at all (her drift dies by 0.95 per quarter step); slow motion applies a quarter per call.
TEST_F(StoryActorTest, EachActorFallsOrHangsByItsOwnRule)
{
    struct Case {
        uint8_t type;
        ActFn act;
        int slowMotion;
        float dx, dy;
        float wantDx, wantDy;
    } cases[] = {
        {EnemyTypeActorPlo, ActorPloAct, 0, 0.5f, -1.0f, 0.5f, -0.86f},
        {EnemyTypeActorPlo, ActorPloAct, 0, 0.0f, 1.95f, 0.0f, 2.0f},
        {EnemyTypeActorPlo, ActorPloAct, 4, 0.0f, -1.0f, 0.0f, -0.965f},
        {EnemyTypeActorKav, ActorKavAct, 0, 0.0f, -1.0f, 0.0f, -0.72f},
        {EnemyTypeActorKav, ActorKavAct, 4, 0.0f, -1.0f, 0.0f, -0.93f},
        {EnemyTypeActorGol, ActorGolAct, 0, 1.0f, -1.0f, powf(0.95f, 4), -powf(0.95f, 4)},
        {EnemyTypeActorGol, ActorGolAct, 4, 1.0f, -1.0f, 0.95f, -0.95f},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Actor(c.type, EnemyStateAir, 20);
        e.airborne = 1;
        e.E_DX = c.dx;
        e.E_DY = c.dy;
        SlowMotion = c.slowMotion;
        SlowMotionPhase = c.slowMotion ? 1 : 0;
        float x = e.E_X;
        c.act(e);
        EXPECT_NEAR(e.E_DX, c.wantDx, 1e-5f) << +c.type << " slow " << c.slowMotion;
        EXPECT_NEAR(e.E_DY, c.wantDy, 1e-5f) << +c.type << " slow " << c.slowMotion;
        EXPECT_NEAR(e.E_X, x + e.E_DX * (c.slowMotion ? 1 : 4), 1e-3f) << +c.type;
    }
    SlowMotion = SlowMotionPhase = 0;

    // Standing: Kav brakes hard, the others gently.
    for (const ActorType& a : Actors) {
        EnemyRecord& e = Actor(a.type, EnemyStateGround, 20);
        e.E_DX = 1;
        a.act(e);
        float keep = a.type == EnemyTypeActorKav ? 0.5f : 0.95f;
        EXPECT_NEAR(e.E_DX, powf(keep, 4), 1e-6f) << +a.type;
    }
}

// Scenario command 45 drops an actor in from above: it falls with the capped air pose and lands
// on the floor into the ground state, with the landing recovery running.
TEST_F(StoryActorTest, DroppedInActorFallsAndLandsStanding)
{
    EnemyRecord& e = Actor(EnemyTypeActorPlo, EnemyStateAir, 0);
    FloorTo(3000);
    e.E_Y = 383 - 120;
    e.param = 9;
    e.E_DX = 1.5f;
    e.airborne = 1;
    e.onGroundLine = 0;
    int frames = 0;
    uint8_t highestPose = 0;
    while (e.state == EnemyStateAir && frames < 200) {
        Frames(1);
        uint8_t pose = ActorPloPose(e);
        if (e.state == EnemyStateAir && pose > highestPose) highestPose = pose;
        frames++;
    }
    EXPECT_EQ(e.state, EnemyStateGround);
    EXPECT_EQ(e.action, 0);
    EXPECT_GT(e.landingTimer, 0);
    EXPECT_NEAR(e.E_Y, 383, 1.0f);
    EXPECT_LE(highestPose, 10) << "param 9 keeps the fall on the strip";
}

// Gestures: Plo's and Kav's hold at E_TIME 64 for the story to end; Gol flies up for 64 ticks and
// comes down for 96, both ending to the ground with the velocity still set.
TEST_F(StoryActorTest, GesturesHoldOrFlyForTheirLength)
{
    EnemyRecord& plo = Actor(EnemyTypeActorPlo, EnemyStateAttack, 70);
    plo.param = 1;
    plo.E_DX = 1;
    ActorPloAttack(plo);
    EXPECT_EQ(plo.E_TIME, 64);
    EXPECT_NEAR(plo.E_DX, powf(0.95f, 4), 1e-6f);
    EXPECT_EQ(plo.state, EnemyStateAttack);

    struct Flight {
        int16_t gesture;
        int32_t lastTime;
        float dx, dy;
    } flights[] = {{10, 63, -0.1f, -1.0f}, {11, 95, 0.1f, 0.08f}};
    for (const Flight& f : flights) {
        EnemyRecord& gol = Actor(EnemyTypeActorGol, EnemyStateAttack, f.lastTime);
        gol.param = f.gesture;
        ActorGolAttack(gol);
        EXPECT_EQ(gol.state, EnemyStateAttack) << f.gesture;
        EXPECT_FLOAT_EQ(gol.E_DX, f.dx) << f.gesture;
        EXPECT_FLOAT_EQ(gol.E_DY, f.dy) << f.gesture;
        gol.E_TIME = f.lastTime + 1;
        ActorGolAttack(gol);
        EXPECT_EQ(gol.state, EnemyStateGround) << f.gesture;
        EXPECT_EQ(gol.E_TIME, 0) << f.gesture;
        EXPECT_FLOAT_EQ(gol.E_DX, f.dx) << "the velocity is left to the ground damping";
    }
    // Coming down accelerates to 1.5 at most.
    EnemyRecord& gol = Actor(EnemyTypeActorGol, EnemyStateAttack, 40);
    gol.param = 11;
    gol.E_DY = 1.45f;
    ActorGolAttack(gol);
    EXPECT_FLOAT_EQ(gol.E_DY, 1.5f);
    gol.param = 5;
    gol.E_TIME = 90;
    ActorGolAttack(gol);
    EXPECT_EQ(gol.E_TIME, 64) << "any other gesture is held";
}

// Dax's gestures: the appear mark at E_TIME 1 and standing at 64 (on ticks only), the glows held
// on the boss and on the player at once, the short pose, the endless one and the held others.
TEST_F(StoryActorTest, DaxGesturesMarkAndEnd)
{
    Config.seVolume = 10;
    struct Case {
        int16_t gesture;
        int32_t time;
        int slowPhase;
        int marks, holds;
        uint8_t state;
        int32_t timeAfter;
        bool sound;
    } cases[] = {
        {0, 1, 0, 1, 0, EnemyStateAttack, 1, true},
        {0, 1, 2, 0, 0, EnemyStateAttack, 1, false},
        {0, 63, 0, 0, 0, EnemyStateAttack, 63, false},
        {0, 64, 0, 0, 0, EnemyStateGround, 0, false},
        {1, 5, 0, 0, 1, EnemyStateGround, 0, true},
        {2, 5, 0, 0, 1, EnemyStateGround, 0, true},
        {3, 24, 0, 0, 0, EnemyStateGround, 0, false},
        {3, 24, 1, 0, 0, EnemyStateAttack, 24, false},
        {4, 5000, 0, 0, 0, EnemyStateAttack, 5000, false},
        {6, 80, 0, 0, 0, EnemyStateAttack, 64, false},
    };
    EnemyRecords[0].E_X = 300;
    EnemyRecords[0].E_Y = 200;
    for (const Case& c : cases) {
        memset(AmbientEffects, 0, sizeof AmbientEffects);
        ClearSoundEffectFlags();
        EnemyRecord& dax = Actor(EnemyTypeActorDax, EnemyStateAttack, c.time);
        dax.action = 6;
        dax.param = c.gesture;
        SlowMotion = c.slowPhase ? 4 : 0;
        SlowMotionPhase = c.slowPhase;
        ActorDaxAttack(dax);
        EXPECT_EQ(LiveAmbient(AmbientActorMark), c.marks) << c.gesture << " at " << c.time;
        EXPECT_EQ(LiveAmbient(AmbientActorHold), c.holds) << c.gesture << " at " << c.time;
        EXPECT_EQ(dax.state, c.state) << c.gesture << " at " << c.time;
        EXPECT_EQ(dax.E_TIME, c.timeAfter) << c.gesture << " at " << c.time;
        EXPECT_EQ(SoundEffectPlayedFlags[SoundAct07] != 0, c.sound) << c.gesture << " at " << c.time;
    }
    SlowMotion = SlowMotionPhase = 0;

    // The boss glow stands under record 0, the player glow under the player, the mark over Dax.
    memset(AmbientEffects, 0, sizeof AmbientEffects);
    EnemyRecord& dax = Actor(EnemyTypeActorDax, EnemyStateAttack, 1);
    dax.param = 1;
    ActorDaxAttack(dax);
    EXPECT_FLOAT_EQ(AmbientEffects[0].x, 300);
    EXPECT_FLOAT_EQ(AmbientEffects[0].y, 232);
    dax.state = EnemyStateAttack;
    dax.param = 0;
    dax.E_TIME = 1;
    ActorDaxAttack(dax);
    EXPECT_FLOAT_EQ(AmbientEffects[1].x, dax.E_X);
    EXPECT_FLOAT_EQ(AmbientEffects[1].y, dax.E_Y - 16);

    // A full ambient array loses only the glow.
    for (EffectRecord& r : AmbientEffects) r.active = 1;
    ClearSoundEffectFlags();
    dax.state = EnemyStateAttack;
    dax.param = 2;
    ActorDaxAttack(dax);
    EXPECT_EQ(dax.state, EnemyStateGround);
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundAct07]);
}

// The four Pose functions by state, param, airborne, landing timer and E_TIME, with the action
// a pose draws from when it is not the record's own.
TEST_F(StoryActorTest, PosesPickTheCellAndStripToDraw)
{
    struct Case {
        const char* name;
        uint8_t type;
        uint8_t state;
        int32_t time;
        int16_t param;
        uint8_t airborne, landingTimer;
        float dx;
        uint8_t facing;
        int pose, action;   // action -1: the record's own (2 here) left as it was
    } cases[] = {
        {"plo stand", EnemyTypeActorPlo, EnemyStateGround, 70, 0, 0, 0, 0, 1, 0, -1},
        {"plo walk", EnemyTypeActorPlo, EnemyStateMove, 47, 0, 0, 0, 0, 1, 1, -1},
        {"plo crouch", EnemyTypeActorPlo, EnemyStateAir, 3, 0, 0, 0, 0, 1, 0, -1},
        {"plo up", EnemyTypeActorPlo, EnemyStateAir, 4, 0, 0, 0, 0, 1, 1, -1},
        {"plo fall uncapped", EnemyTypeActorPlo, EnemyStateAir, 60, 0, 1, 0, 0, 1, 12, -1},
        {"plo fall capped", EnemyTypeActorPlo, EnemyStateAir, 60, 9, 1, 0, 0, 1, 10, -1},
        {"plo gesture 0", EnemyTypeActorPlo, EnemyStateAttack, 30, 0, 0, 0, 0, 1, 7, -1},
        {"plo held gesture 1", EnemyTypeActorPlo, EnemyStateAttack, 64, 1, 0, 0, 0, 1, 11, -1},
        {"plo gesture 1 start", EnemyTypeActorPlo, EnemyStateAttack, 0, 1, 0, 0, 0, 1, 8, -1},
        {"plo gesture 4", EnemyTypeActorPlo, EnemyStateAttack, 9, 4, 0, 0, 0, 1, 14, -1},
        {"plo gesture 5", EnemyTypeActorPlo, EnemyStateAttack, 9, 5, 0, 0, 0, 1, 0, -1},
        {"plo knocked", EnemyTypeActorPlo, EnemyStateKnockback, 9, 0, 0, 0, 0, 1, 0, -1},
        {"kav stand", EnemyTypeActorKav, EnemyStateGround, 50, 0, 0, 0, 0, 1, 0, -1},
        {"kav landing", EnemyTypeActorKav, EnemyStateGround, 0, 0, 0, 12, 0, 1, 14, 2},
        {"kav landed", EnemyTypeActorKav, EnemyStateGround, 0, 0, 0, 1, 0, 1, 17, 2},
        {"kav walk", EnemyTypeActorKav, EnemyStateMove, 50, 0, 0, 0, 0, 1, 0, -1},
        {"kav crouch", EnemyTypeActorKav, EnemyStateAir, 20, 0, 0, 0, 0, 1, 3, -1},
        {"kav rise", EnemyTypeActorKav, EnemyStateAir, 11, 0, 1, 0, 0, 1, 4, -1},
        {"kav top", EnemyTypeActorKav, EnemyStateAir, 23, 0, 1, 0, 0, 1, 6, -1},
        {"kav turn a", EnemyTypeActorKav, EnemyStateAir, 24, 0, 1, 0, 0, 1, 9, -1},
        {"kav turn b", EnemyTypeActorKav, EnemyStateAir, 28, 0, 1, 0, 0, 1, 10, -1},
        {"kav fall", EnemyTypeActorKav, EnemyStateAir, 38, 0, 1, 0, 0, 1, 12, -1},
        {"kav long fall", EnemyTypeActorKav, EnemyStateAir, 400, 0, 1, 0, 0, 1, 13, -1},
        {"kav gesture 2", EnemyTypeActorKav, EnemyStateAttack, 5, 2, 0, 0, 0, 1, 12, -1},
        {"gol stop forward", EnemyTypeActorGol, EnemyStateGround, 5, 0, 0, 0, -0.5f, 1, 9, 1},
        {"gol stop backward", EnemyTypeActorGol, EnemyStateGround, 3, 0, 0, 0, 0.5f, 1, 8, 2},
        {"gol stand", EnemyTypeActorGol, EnemyStateGround, 8, 0, 0, 0, 0.5f, 1, 1, -1},
        {"gol walk start", EnemyTypeActorGol, EnemyStateMove, 5, 0, 0, 0, 0, 1, 1, -1},
        {"gol walk", EnemyTypeActorGol, EnemyStateMove, 32, 0, 0, 0, 0, 1, 2, -1},
        {"gol fly up", EnemyTypeActorGol, EnemyStateAttack, 13, 10, 0, 0, 0, 1, 5, 1},
        {"gol come down", EnemyTypeActorGol, EnemyStateAttack, 13, 11, 0, 0, 0, 1, 5, 2},
        {"gol gesture 6", EnemyTypeActorGol, EnemyStateAttack, 13, 6, 0, 0, 0, 1, 6, -1},
        {"gol hanging", EnemyTypeActorGol, EnemyStateAir, 48, 0, 1, 0, 0, 1, 10, -1},
        {"dax appear", EnemyTypeActorDax, EnemyStateAttack, 17, 0, 0, 0, 0, 1, 2, 0},
        {"dax air", EnemyTypeActorDax, EnemyStateAir, 40, 0, 1, 0, 0, 1, 1, 0},
        {"dax knocked", EnemyTypeActorDax, EnemyStateKnockback, 40, 0, 0, 0, 0, 1, 0, -1},
    };
    for (const Case& c : cases) {
        const ActorType* type = nullptr;
        for (const ActorType& a : Actors)
            if (a.type == c.type) type = &a;
        EnemyRecord& e = Actor(c.type, c.state, c.time);
        e.param = c.param;
        e.airborne = c.airborne;
        e.landingTimer = c.landingTimer;
        e.E_DX = c.dx;
        e.facing = c.facing;
        e.action = 2;
        EXPECT_EQ(type->pose(e), c.pose) << c.name;
        EXPECT_EQ(e.action, c.action < 0 ? 2 : c.action) << c.name;
    }
}

// Gol hangs with no gravity, so her uncapped air pose runs on past the strip: it draws nothing
// rather than wrapping back into the strip, however long she hangs.
TEST_F(StoryActorTest, LongHangPosePastTheStripStaysBlank)
{
    for (int32_t time : {60, 300, 1600, 100000}) {
        EnemyRecord& e = Actor(EnemyTypeActorGol, EnemyStateAir, time);
        e.airborne = 1;
        int pose = ActorGolPose(e);
        EXPECT_GE(pose, ActionTable[ActorSlot][2].imageCount) << time;
    }
}
