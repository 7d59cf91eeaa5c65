// The stage events run on their own: the world of the gimmick tests, the event trace on, and a
// frame loop that counts the HUD notice down as the stage frame does. ENEMY and the player are
// scripted by the tests, since the events only read them.
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "bosses/bosses.h"
#include "gimmick_fixture.h"
#include "platform/random.h"
#include "stage/stage_events.h"
#include "tests/scratch_folder.h"

struct StageEventTest : ScratchFolderTest {
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        ResetGimmickWorld();
        SeedRandom(0);
        TraceStageEvents(1);
        ENEMY = 0;
        EnemyCapacity = EnemyRecordCount;
        Player.LIFE = 500;
        Player.jumpf = 0;
        Player.x = 100;
        HudNoticeTimer = 0;
        ScenarioPart = 0;
        ACT_TEXT_COUNT = 0;
        HintsEnabled = 1;
        BOSS_BATTLETIME = 0;
    }
    void TearDown() override
    {
        TraceStageEvents(0);
        ScratchFolderTest::TearDown();
    }
    // Frames of the event; each frame the input starts released, the script may change the world
    // first (frame numbers from 0), and the notice counts down after the event as the frame does.
    static inline std::vector<int> Walked;   // clocks at which the event held right
    static inline int EndedAt;               // the clock of the call that ended the event, -1
    static void Run(int frames, const std::function<void(int)>& script = nullptr)
    {
        Walked.clear();
        EndedAt = -1;
        for (int f = 0; f < frames; f++) {
            GameInputRight = GameInputDown = 0;
            if (script) script(f);
            int clock = EVENT_TIME;
            RunStageEvent();
            if (GameInputRight == 2) Walked.push_back(clock);
            if (StageEventId == 0 && EndedAt < 0) EndedAt = clock;
            if (HudNoticeTimer > 0 && --HudNoticeTimer == 60) HudNoticeTimer = 30;
        }
    }
    static void Start(int event, int clock = 0)
    {
        StageEventId = event;
        EVENT_TIME = clock;
    }
    static std::vector<StageEventAction> Traced(int kind = -1)
    {
        std::vector<StageEventAction> out;
        for (int i = 0; i < StageEventTraceCount(); i++)
            if (kind < 0 || StageEventTraced(i)->kind == kind) out.push_back(*StageEventTraced(i));
        return out;
    }
    // The clocks at which actions of a kind (and number, unless -1) fired.
    static std::vector<int> ClocksOf(int kind, int n = -1)
    {
        std::vector<int> out;
        for (const StageEventAction& a : Traced(kind))
            if (n < 0 || a.n == n) out.push_back(a.clock);
        return out;
    }
};
