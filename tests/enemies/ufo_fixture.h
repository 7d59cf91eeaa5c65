// A saucer in record 1 at (1000, 300) against a player standing at (1000, 500): the Ufo's tables
// in slot 11 (its stage-2 slot), no shots, record 0 free for a boss a test fills by hand.
#pragma once
#include <cstring>
#include <utility>
#include <vector>
#include "enemies/enemy_types.h"
#include "enemies/types/ufo.h"
#include "tests/enemies/enemy_fixture.h"

struct UfoTest : EnemyLogicTest {
    static constexpr int UfoSlot = 11;
    void SetUp() override
    {
        EnemyLogicTest::SetUp();
        Prepare();
    }
    // The world of every case of a table afresh.
    static void Fresh()
    {
        ResetEnemyWorld();
        Prepare();
    }
    static void Prepare()
    {
        StageNumber = 2;
        memset(ShotArray, 0, sizeof ShotArray);
        for (int& slot : TypeSlotMap) slot = 0;
        TypeSlotMap[EnemyTypeUfo] = UfoSlot;
        UfoDefineActions(UfoSlot);
        UfoDefineFrames(UfoSlot);
        Player.x = 1000;
        Player.y = 500;
        Player.facing = 0;
        LockedEnemy = 999;
        Config.seVolume = 100;
        ClearSoundEffectFlags();
    }
    static EnemyRecord& Saucer(int16_t pattern, uint8_t state = EnemyStateGround, int32_t time = 0)
    {
        EnemyRecord& e = Record(1);
        e = {};
        e.typeId = EnemyTypeUfo;
        e.index = 1;
        e.state = state;
        e.E_TIME = time;
        e.E_X = 1000;
        e.E_Y = 300;
        e.subPattern = pattern;
        e.placementIndex = 999;
        return e;
    }
    // The boss of a running boss battle in record 0.
    static EnemyRecord& Boss(uint8_t state, int16_t calledColour = 0)
    {
        BOSS_BATTLETIME = 1;
        EnemyRecord& b = Record(0);
        b = {};
        b.typeId = EnemyTypeBossGol;
        b.state = state;
        b.subPattern = calledColour;
        return b;
    }
    // Live enemy shots of a kind (of bomb shots, carriers or bombs by param).
    static int CountShots(uint8_t kind, int param = -1)
    {
        int n = 0;
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
            const ShotRecord& s = ShotArray[i];
            n += s.active != 0 && s.kind == kind && (param < 0 || s.param == param);
        }
        return n;
    }
    static void ClearShots() { memset(ShotArray, 0, sizeof ShotArray); }
    static ShotRecord& FirstShot() { return ShotArray[EnemyShotFirst]; }
    // The ticks of 0..last at which one act step (E_TIME set by hand) fired shots of the kind,
    // with the number fired at each.
    static std::vector<std::pair<int, int>> FiringTicks(EnemyRecord& e, uint8_t kind, int first, int last)
    {
        std::vector<std::pair<int, int>> fired;
        for (int t = first; t <= last; t++) {
            e.E_TIME = t;
            e.E_X = 1000;
            e.E_Y = 300;
            UfoAct(e);
            int n = CountShots(kind);
            if (n) fired.push_back({t, n});
            ClearShots();
        }
        return fired;
    }
};
