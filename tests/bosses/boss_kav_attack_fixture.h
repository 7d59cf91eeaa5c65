// The stage-4 boss's attacks in its arena: one step at a chosen frame and tick, or stepped
// through the real frame loop, with the summon records emptied, filled or held by other enemies
// by hand.
#pragma once
#include <cstring>
#include "bosses/kav/kav_attacks.h"
#include "platform/random.h"
#include "stage/story/story.h"
#include "tests/bosses/boss_fight_fixture.h"

struct BossKavAttackTest : BossFightTest {
    static constexpr int BossStage = 4;

    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(BossStage, 0);
        Quiet();
    }
    void TearDown() override
    {
        Difficulty = 0;
        ExtraMode = 0;
        BossFightTest::TearDown();
    }
    // No shot, no other enemy, no slow motion, no talk line played yet, the player standing.
    static void Quiet()
    {
        ClearAllShots();
        for (int k = 1; k < EnemyRecordCount; k++) EnemyRecords[k].state = EnemyStateFree;
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
        ScreenShakeCounter = 0;
        memset(OneShotLineFlags, 0, sizeof OneShotLineFlags);
        ScenarioPart = 0;
        Player.state = PlayerStateStand;
        Boss().hitStop = 0;
    }
    static void RunRow(int row) { SetRunningRow(row, row >= 3 ? 1 : BossKavStartGroup - row); }
    // Between rows: the slot off, the boss in the group given.
    static void NoRow(int group)
    {
        PhaseSlot().active = 0;
        Boss().phaseGroup = (uint8_t)group;
        Boss().state = EnemyStateGround;
    }
    static void Begin(uint8_t attack)
    {
        Boss().hidden = 0;
        BossFightTest::Begin(attack);
    }
    static void StepAt(uint8_t attack, int frame, int32_t time)
    {
        BossFightTest::StepAt(BossKavAttack, Begin, attack, frame, time);
    }
    // A live summon placed by hand.
    static EnemyRecord& Summon(int record, float x, float y, int16_t param = 0)
    {
        EnemyRecord& e = EnemyRecords[record];
        e = EnemyRecord{};
        e.typeId = EnemyTypeBossKavSummon;
        e.state = EnemyStateGround;
        e.index = (int16_t)record;
        e.E_X = x;
        e.E_Y = y;
        e.E_LIFE = e.lifeMax = 9000;
        e.param = param;
        return e;
    }
    // Another enemy in the record: the boss neither reads nor commands it.
    static EnemyRecord& Stranger(int record, float x, float y)
    {
        EnemyRecord& e = Summon(record, x, y);
        e.typeId = EnemyTypeWhiteFuzzball;
        return e;
    }
    static bool IsSummon(int record)
    {
        const EnemyRecord& e = EnemyRecords[record];
        return e.state != EnemyStateFree && e.typeId == EnemyTypeBossKavSummon;
    }
    static int SummonCount(int last)
    {
        int n = 0;
        for (int k = 1; k <= last; k++) n += IsSummon(k);
        return n;
    }
    static int Shots(int kind) { return LiveShots(kind); }
    static int AllShots()
    {
        int n = 0;
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) n += ShotArray[i].active != 0;
        return n;
    }
    static bool TalkStarted(int block)
    {
        return ScenarioPart == ScenarioPartTalkLine && CurrentTalkBlock == block;
    }
    // The draw RandomInt(max) gives next after a reseed with the seed, and the generator put back
    // to that seed so the step under test makes the same draw.
    static int NextDraw(int seed, int max)
    {
        SeedRandom(seed);
        int draw = RandomInt(max);
        SeedRandom(seed);
        return draw;
    }
};
