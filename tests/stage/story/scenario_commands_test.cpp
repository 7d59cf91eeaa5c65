/*
 * Checks RunEventCommand, which carries out one story script command from a number and a value. It
 * returns 1 when reading goes on and 0 when it stops. Each case starts from SetScene's fixed talk
 * scene and checks, through the helpers here, what the command wrote: records, player state,
 * waits, effects, camera or music. Further tests cover the stage-specific variants of commands 27
 * and 29, commands on missing actors, how many random draws command 34 takes, the hint range of
 * command 6, and broken wait tokens in a script.
 */
#include "platform/random.h"
#include "tests/stage/story/story_fixture.h"

namespace {
// The two story actors' record numbers; SetScene links them through registry slots 1 and 2.
enum { ActorA = 5, ActorB = 6 };

// The boss, both story actors live and the player standing, as in a talk scene.
void SetScene()
{
    ClearStoryState();
    StageNumber = 1;
    // Spawning commands search records up to EnemyCapacity, so it is set to the full table.
    EnemyCapacity = EnemyRecordCount;   // as a stage load leaves it
    EnemyRegistry[1] = ActorA;
    EnemyRegistry[2] = ActorB;
    for (int i : {0, (int)ActorA, (int)ActorB}) {
        EnemyRecords[i].state = EnemyStateGround;
        EnemyRecords[i].E_Y = 400;
        EnemyRecords[i].terrainContact = 1;
    }
    Player.x = 100;
    Player.y = 200;
    Player.state = PlayerStateWalk;
    // Nonzero time and tmp1 let the crouch, stand and jump checks see these being reset to 0.
    Player.time = 50;
    Player.tmp1 = 7;
    CameraMode = CameraFollow;
    ScreenShakeCounter = ScreenFlashFrames = ScreenFlashLength = 0;
    HudNoticeTimer = BgmFadeTimer = SlowMotion = 0;
    MessageWindowSlide = 0;
    ScriptWait = 0;
}

EnemyRecord& Boss()
{
    return EnemyRecords[0];
}
EnemyRecord& A()
{
    return EnemyRecords[ActorA];
}
EnemyRecord& B()
{
    return EnemyRecords[ActorB];
}

void ExpectAir(const EnemyRecord& e, int param)
{
    EXPECT_EQ(e.state, EnemyStateAir);
    EXPECT_EQ(e.param, param);
    EXPECT_EQ(e.E_TIME, 0);
}

void ExpectStanding(const EnemyRecord& e)
{
    EXPECT_EQ(e.state, EnemyStateGround);
    EXPECT_EQ(e.action, 0);
    EXPECT_EQ(e.E_TIME, 0);
}

void ExpectWait(int autoMove, int value)
{
    // A wait command writes the same value both to its AutoMove_R slot and to ScriptWait.
    EXPECT_EQ(AutoMove_R[autoMove], value);
    EXPECT_EQ(ScriptWait, value);
}

// The one live effect of the type, in the layer, with its life, parameter, angle and place.
void ExpectEffect(EffectRange layer, int type, int life, int param, int angle, float x, float y)
{
    // Scans every effect record and counts the active ones of the type. Exactly one must exist,
    // and it must lie inside the layer's index range.
    int found = 0;
    for (int i = 0; i < EffectCapacity; i++) {
        const EffectRecord& e = Effects[i];
        if (!e.active || e.type != type) continue;
        found++;
        EXPECT_TRUE(i >= layer.first && i <= layer.last) << "record " << i << " in the wrong layer";
        EXPECT_EQ(e.life, life);
        EXPECT_EQ(e.param, param);
        EXPECT_EQ(e.angle, angle);
        EXPECT_FLOAT_EQ(e.x, x);
        EXPECT_FLOAT_EQ(e.y, y);
    }
    EXPECT_EQ(found, 1) << "effect type " << type;
}

// A story actor spawned from arguments into the first free record (1: the boss and both actors
// hold 0, 5 and 6) and named by its registry slot.
void ExpectActor(uint8_t type, float x, float y, int slot)
{
    const EnemyRecord& e = EnemyRecords[1];
    EXPECT_EQ(e.state, EnemyStateSpawned);
    EXPECT_EQ(e.typeId, type);
    EXPECT_FLOAT_EQ(e.E_X, x);
    EXPECT_FLOAT_EQ(e.E_Y, y);
    EXPECT_EQ(e.param, 1);
    // The new record's number goes into the given registry slot.
    EXPECT_EQ(EnemyRegistry[slot], 1);
}

// The player's move started by number, as StartPlayerAttack leaves it on the ground.
void ExpectMove(int move)
{
    EXPECT_EQ(Player.move, move);
    // The action number is the move number offset by PlayerActionFirstMove.
    EXPECT_EQ(Player.action, move + PlayerActionFirstMove);
    EXPECT_EQ(Player.state, PlayerStateAttack);
    EXPECT_EQ(Player.time, 0);
}

void ExpectBossAttack(int attack, int param)
{
    EXPECT_EQ(Boss().state, EnemyStateAttack);
    EXPECT_EQ(Boss().attackNumber, attack);
    EXPECT_EQ(Boss().param, param);
}

void ExpectCrouch()
{
    EXPECT_EQ(Player.state, PlayerStateCrouch);
    EXPECT_EQ(Player.action, PlayerActionPCRH);
    EXPECT_EQ(Player.time, 0);
    EXPECT_EQ(Player.tmp1, 0);
    EXPECT_EQ(Player.forcedCrouch, 1);
}
}   // namespace

// Every command's writes, one row each: what it sets, spawns or starts, and whether reading goes on.
TEST_F(StoryTest, EachCommandMakesItsWrites)
{
    struct Case {
        int command, value, goesOn;
        void (*check)();
    } cases[] = {
        {0, 0, 1, [] { ExpectMove(21); }},
        {1, 40, 0, [] { ExpectWait(0, 40); EXPECT_EQ(MessageWindowSlide, -12); }},
        {2, 41, 0, [] { ExpectWait(4, 41); EXPECT_EQ(MessageWindowSlide, -12); }},
        {3, 1, 1, [] { EXPECT_EQ(Player.facing, 1); }},
        {4, 1, 1, [] { EXPECT_EQ(Boss().facing, 1); }},
        {5, 3, 1, [] { ExpectEffect(FrontLayerRange, EffectEventFlash, 64, 3, 0, 0, 0); }},
        {6, 12, 1, [] { EXPECT_EQ(HintPending, 1); EXPECT_EQ(HintNumber, 12); EXPECT_EQ(HintTimer, 0); }},
        {7, 25, 1, [] { EXPECT_EQ(CameraTargetX, 250); EXPECT_EQ(CameraMode, CameraFollowY); }},
        {8, 0, 1, [] { EXPECT_EQ(HudNoticeTimer, 60); }},
        {9, 416, 1, [] { EXPECT_EQ(AreaNumber, 0); EXPECT_EQ(Player.x, 32); EXPECT_EQ(Player.y, 416 - PlayerFeetOffset); }},
        {10, 0, 1, [] { EXPECT_EQ(CameraMode, CameraFollow); }},
        {11, 1, 1, [] { EXPECT_EQ(A().facing, 1); EXPECT_EQ(B().facing, 0); }},
        {12, 1, 1, [] { EXPECT_EQ(B().facing, 1); EXPECT_EQ(A().facing, 0); }},
        {13, 30, 1, [] { ExpectWait(0, 30); EXPECT_EQ(MessageWindowSlide, 0); }},
        {14, 0, 1, [] { ExpectAir(Boss(), 9); }},
        {15, 2, 1, [] { ExpectEffect(FrontLayerRange, EffectActorGlow, 64, 2, ActorA, 0, 0); }},
        {16, 2, 1, [] { ExpectEffect(FrontLayerRange, EffectActorGlow, 64, 2, ActorB, 0, 0); }},
        {17, 9, 1, [] { ExpectStanding(A()); }},
        {17, 4, 1, [] { EXPECT_EQ(A().param, 4); }},
        {18, 20, 1, [] { ExpectWait(2, 20); }},
        {19, 21, 1, [] { ExpectWait(4, 21); }},
        {20, 22, 1, [] { ExpectWait(6, 22); }},
        {21, 3, 1, [] { ExpectEffect(FrontLayerRange, EffectActorGlow, 64, 3, 0, 0, 0); }},
        {22, 0, 1, [] { ExpectActor(EnemyTypeActorPlo, 1100, 360, 1); }},
        {23, 0, 1, [] {
             EXPECT_EQ(Boss().subPattern, 6);
             EXPECT_EQ(Boss().E_TIME, 43);
             EXPECT_EQ(Boss().noTerrainTimer, 96);
             EXPECT_EQ(Boss().scripted, 1);
         }},
        {24, 0, 1, [] { ExpectCrouch(); }},
        {25, 0, 1, [] {
             EXPECT_EQ(Player.state, PlayerStateStand);
             EXPECT_EQ(Player.action, PlayerActionPSTD);
             EXPECT_EQ(Player.time, 0);
             EXPECT_EQ(Player.tmp1, 0);
             EXPECT_EQ(Player.forcedCrouch, 0);
             EXPECT_EQ(Player.standTime, 12);
         }},
        {26, 0, 1, [] { ExpectAir(Boss(), 1); }},
        {27, 9, 1, [] { ExpectStanding(Boss()); EXPECT_EQ(Boss().param, 9); }},
        {27, 3, 1, [] { ExpectBossAttack(11, 3); }},   // stage 1's scripted attack
        {28, 0, 1, [] { ExpectAir(Boss(), 20); }},
        {29, 0, 1, [] { ExpectActor(EnemyTypeActorDax, 792, 416, 1); }},
        {30, 416, 1, [] { EXPECT_EQ(Player.x, 320); EXPECT_EQ(Player.y, 416 - PlayerFeetOffset); }},
        {31, 0, 1, [] { ExpectActor(EnemyTypeActorGol, 570, 600, 1); }},
        {32, 0, 1, [] { ExpectEffect(FrontLayerRange, EffectStoryQuake, 150, 0, 0, 0, 0); }},
        {33, 0, 1, [] {
             ExpectAir(Boss(), 30);
             EXPECT_EQ(Boss().E_Y, 200);
             EXPECT_EQ(Boss().E_DX, -6);
             EXPECT_EQ(Boss().E_DY, 7);
         }},
        {34, 0, 1, [] {
             EXPECT_EQ(ScreenFlashFrames, 16);
             EXPECT_EQ(ScreenFlashLength, 16);
             EXPECT_EQ(ScreenShakeCounter, 28);
             EXPECT_EQ(Player.dx, -8);
             ExpectCrouch();
         }},
        {35, 0, 1, [] {
             EXPECT_EQ(Boss().param, 99);
             EXPECT_EQ(ScreenFlashFrames, 24);
             EXPECT_EQ(ScreenFlashLength, 24);
             EXPECT_EQ(SlowMotion, 48);
             EXPECT_EQ(ScreenShakeCounter, 24);
         }},
        {36, 0, 1, [] {
             EXPECT_EQ(Player.state, PlayerStateAir);
             EXPECT_EQ(Player.action, PlayerActionPJMP);
             EXPECT_EQ(Player.time, 0);
             EXPECT_EQ(Player.tmp1, 0);
             EXPECT_EQ(Player.jumpSquat, 6);
             EXPECT_EQ(Player.scriptJump, 1);
         }},
        {37, 9, 1, [] { ExpectStanding(B()); }},
        {37, 4, 1, [] { EXPECT_EQ(B().param, 4); }},
        {38, 9, 1, [] { EXPECT_EQ(Player.state, PlayerStateStand); EXPECT_EQ(Player.time, 0); }},
        {38, 5, 1, [] { ExpectMove(71); EXPECT_EQ(Player.tmp1, 5); }},
        {39, 0, 1, [] { EXPECT_NE(BgmHandle, 12345); }},   // the old music was replaced
        {40, 0, 1, [] { EXPECT_EQ(BgmFadeTimer, 90); }},
        {41, 0, 1, [] { EXPECT_NE(BgmHandle, 12345); }},
        {42, 0, 1, [] { ExpectEffect(FrontLayerRange, EffectStoryQuakeLoop, 1000, 0, 0, 0, 0); }},
        {43, 0, 1, [] { ExpectEffect(BackLayerRange, EffectStoryDrift, 1000, 0, 0, 100, 188); }},
        {44, 0, 1, [] {
             EXPECT_EQ(ScreenFlashFrames, 48);
             EXPECT_EQ(ScreenFlashLength, 36);
             for (int i = 0; i < 3; i++) EXPECT_EQ(EnemyRecords[i].scripted, 1);
             EXPECT_EQ(A().scripted, 0);
         }},
        {45, 0, 1, [] {
             ExpectAir(B(), 9);
             EXPECT_EQ(B().E_DX, 1.5f);
             EXPECT_EQ(B().E_DY, 0);
             EXPECT_EQ(B().E_Y, 280);
             EXPECT_EQ(B().airborne, 1);
             EXPECT_EQ(B().terrainContact, 0);
         }},
        {46, 0, 1, [] { EXPECT_EQ(Stage9SequenceFlag, 1); }},
        {47, 0, 1, [] { ExpectAir(Boss(), 9); }},
        {48, 9, 1, [] { EXPECT_EQ(Player.state, PlayerStateStand); EXPECT_EQ(Player.action, PlayerActionPSTD); }},
        {48, 6, 1, [] { ExpectMove(41); EXPECT_EQ(Player.tmp1, 6); }},
        {49, 0, 0, [] { EXPECT_EQ(ScriptWait, 0); }},
        {999, 0, 0, [] { EXPECT_EQ(ScriptWait, 0); }},
        {-7, 0, 0, [] { EXPECT_EQ(ScriptWait, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command << " value " << c.value);
        SetScene();
        // A sentinel handle, so the music commands show that they replaced it.
        BgmHandle = 12345;
        // Every row starts from a fresh scene, so no command's writes reach the next row.
        EXPECT_EQ(RunEventCommand(c.command, c.value), c.goesOn);
        if (c.check) c.check();
    }
}

// Command 27 starts the boss's scripted attack of the stage (15 on stage 0, 11 on stages 1, 4, 5
// and 9, 10 on stage 2, 13 on stage 3) and then sets its param; command 29 brings ActorDax in at
// its own place and slot on stage 2.
TEST_F(StoryTest, StageVariantsOfTheBossAttackAndActorDax)
{
    const int attacks[][2] = {{0, 15}, {1, 11}, {2, 10}, {3, 13}, {4, 11}, {5, 11}, {9, 11}};
    for (const auto& a : attacks) {
        SCOPED_TRACE(testing::Message() << "stage " << a[0]);
        SetScene();
        // Only the stage number changes between rows, with value 4 each time.
        StageNumber = a[0];
        RunEventCommand(27, 4);
        ExpectBossAttack(a[1], 4);
    }
    SetScene();
    StageNumber = 2;
    RunEventCommand(29, 0);
    const EnemyRecord& dax = EnemyRecords[1];
    EXPECT_EQ(dax.typeId, EnemyTypeActorDax);
    EXPECT_FLOAT_EQ(dax.E_X, 820);
    EXPECT_FLOAT_EQ(dax.E_Y, 448);
    // On stage 2 ActorDax goes into registry slot 2 and replaces actor B's link.
    EXPECT_EQ(EnemyRegistry[2], 1);
    EXPECT_EQ(EnemyRegistry[1], ActorA) << "actor A's slot kept";
}

TEST_F(StoryTest, BossScriptAttackSetsOnlyTheParamWhereTheStageHasNone)
{
    SetScene();
    StageNumber = 7;
    Boss().action = 2;
    RunEventCommand(27, 3);
    EXPECT_EQ(Boss().param, 3);
    // Stage 7 has no scripted attack, so the boss keeps its state and action and only param
    // changes.
    EXPECT_EQ(Boss().state, EnemyStateGround);
    EXPECT_EQ(Boss().action, 2);
}

// Commands on a story actor need a live record behind its slot.
TEST_F(StoryTest, ActorCommandsWithoutALiveActorDoNothing)
{
    // The two ways of having no actor: records marked free behind valid slots, and slots set to
    // -1.
    for (int freed : {0, 1}) {
        SCOPED_TRACE(freed ? "freed records" : "empty slots");
        for (int command : {11, 12, 15, 16, 17, 37, 45}) {
            SetScene();
            if (freed) {
                A().state = EnemyStateFree;
                B().state = EnemyStateFree;
            } else {
                EnemyRegistry[1] = EnemyRegistry[2] = -1;
            }
            EnemyRecord before[EnemyRecordCount];
            // A byte snapshot of every enemy record, so any write at all by the command shows up.
            memcpy(before, EnemyRecords, sizeof before);
            // A command on a missing actor still lets reading go on.
            EXPECT_EQ(RunEventCommand(command, 1), 1);
            EXPECT_EQ(memcmp(before, EnemyRecords, sizeof before), 0) << "command " << command;
        }
    }
}

TEST_F(StoryTest, TheBlastDrawsItsTwelveBurstsFromTheGenerator)
{
    SetScene();
    SeedRandom(5);
    RunEventCommand(34, 0);
    // The draw after the command must equal the draw after 36 calls of RandomInt(64) from the same
    // seed. The command thus takes exactly 36 draws, three for each of its twelve bursts.
    int next = RandomInt(1000);
    SeedRandom(5);
    for (int i = 0; i < 36; i++) RandomInt(64);
    EXPECT_EQ(RandomInt(1000), next);
}

TEST_F(StoryTest, HintCommandRequestsOnlyKnownHintsWithHintsOn)
{
    struct Case {
        int value;
        uint8_t enabled, pending;
    } cases[] = {{31, 1, 1}, {32, 1, 0}, {40, 1, 0}, {-1, 1, 0}, {5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SetScene();
        HintsEnabled = c.enabled;
        RunEventCommand(6, c.value);
        EXPECT_EQ(HintPending, c.pending);
    }
}

// A wait of a broken value never holds the talk for ever.
TEST_F(StoryTest, BrokenWaitValuesDoNotHoldThePage)
{
    StartScript("一<001?!!!二_");
    // Neither wait token starts a wait from its broken value.
    EXPECT_EQ(ScriptWait, 0);
    ClearStoryState();
    StartScript("一W!!!二_");
    EXPECT_EQ(ScriptWait, 0);
    // Holding button slot 1 must let the script reach its end within the 100-step limit of
    // StepToEnd.
    HeldButton0.slot[1] = 1;
    EXPECT_GT(StepToEnd(100), 0);
}
