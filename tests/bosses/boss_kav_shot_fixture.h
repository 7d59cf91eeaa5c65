// The stage-4 boss's shots in its arena: the boss held still from the arena's first frame, its
// summons placed by hand (standing inert, so their own step does not move them), the row chosen.
#pragma once
#include <cstring>
#include "bosses/kav/kav_shots.h"
#include "tests/bosses/boss_shot_fixture.h"

struct BossKavShotTest : BossShotTest {
    // As SetUpShots, but the boss is held still from the arena's first frame: left to itself it
    // dives into its chain ride within the settling frames, and its shots would be out (and the
    // player down) before the tests begin.
    void SetUp() override
    {
        BossFightTest::SetUp();
        EnterBossArena(4);
        UseBossSteps(BossStandsStill, BossStandsStill);
        Player.LIFE = 9999;
        RunFight(BossSettles);
        Quiet();
        ClearSummons();
        BetweenRows();
        Boss().param = 0;
        Boss().E_TIME = 0;
    }
    void TearDown() override
    {
        ExtraMode = 0;
        BossShotTest::TearDown();
    }
    // A summon of the boss standing where it is put: inert, so its own step leaves it there.
    static EnemyRecord& PlaceSummon(int record, float x, float y, int16_t angle = 0)
    {
        EnemyRecord& e = EnemyRecords[record];
        e = {};
        e.typeId = EnemyTypeBossKavSummon;
        e.state = EnemyStateInert;
        e.index = (int16_t)record;
        e.E_X = x;
        e.E_Y = y;
        e.angle = angle;
        return e;
    }
    static void ClearSummons()
    {
        for (int r = 1; r < EnemyRecordCount; r++) EnemyRecords[r] = {};
    }
    static void InRow(int row)
    {
        PhaseSlot().active = 1;
        PhaseSlot().row = (uint8_t)row;
    }
    static void BetweenRows() { PhaseSlot().active = 0; }
    // A fresh frame for the sound trace: each case's sounds on their own.
    static void NewSoundFrame()
    {
        TestClearSoundTrace();
        memset(SoundEffectPlayedFlags, 0, sizeof SoundEffectPlayedFlags);
    }
    // The chain's lead at (600, 300) heading 100, its tail at (300, 400) heading 200.
    static void PlaceChain()
    {
        PlaceSummon(KavChainLead, 600, 300, 100);
        PlaceSummon(KavChainTail, 300, 400, 200);
    }
    static int Offset(int angle, int from)
    {
        return WrapHalfDegree(angle - from);
    }
    static int LiveOrbs()
    {
        int n = 0;
        for (const PickupOrbRecord& o : PickupOrbTable) n += o.active != 0;
        return n;
    }
};
