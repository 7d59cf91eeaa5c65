// Scripts written straight into the scenario buffers (as the loader leaves them), with the talk
// state, the player and the enemy records cleared, for the interpreter and situation line tests.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"

inline void ClearStoryState()
{
    memset(ScenarioEventBuffer, 0, sizeof ScenarioEventBuffer);
    memset(TalkBuffer, 0, sizeof TalkBuffer);
    memset(MessageGrid, 0, sizeof MessageGrid);
    memset(&Player, 0, sizeof Player);
    StageNumber = 0;
    AreaNumber = 0;
    ExtraMode = ExtraModeNone;
    HintsEnabled = 1;
    ResetStageState();
    // A talk of stage 0 about to run, no story actor spawned, no page of it shown yet.
    EnemyRegistry[1] = EnemyRegistry[2] = -1;
    ACT_TEXT_COUNT = 0;
    Stage9SequenceFlag = 0;
    PageContinues = PageBreakPending = 0;
    PageShownFrames = 0;
    MessageRows = MessageColumns = MessageRowsBefore = MessageColumnsBefore = 0;
    PauseMenuOpen = 0;
    BOSS_BATTLETIME = 0;
    InputRoutingMode = RoutingTalk;
    HeldButton0 = HeldButton1 = HeldButton6 = {};
}

struct StoryTest : testing::Test {
    void SetUp() override { ClearStoryState(); }

    // An event script started as the talk of the part, its first page read as the callers do.
    static void StartScript(const std::string& text, int part = 1)
    {
        memcpy(ScenarioEventBuffer, text.data(), text.size());
        ScenarioPart = part;
        StartMessage(0, part);
        ReadScenarioTokens(part);
    }
    // A talk file in the buffer with its blocks found, as the loader leaves it.
    static void SetTalkFile(const std::string& text)
    {
        memset(TalkBuffer, 0, sizeof TalkBuffer);
        memcpy(TalkBuffer, text.data(), text.size());
        FindTalkBlocks();
    }
    // A talk file of count blocks, block i saying its number.
    static void SetNumberedTalkFile(int count)
    {
        std::string text;
        for (int i = 0; i < count; i++) text += "&>1A0" + std::to_string(i) + "_";
        SetTalkFile(text);
    }
    // One row of the grid as the bytes of its characters, up to the first empty cell.
    static std::string Row(int row)
    {
        std::string s;
        for (int c = 0; c < MessageGridColumns && MessageGrid[row][c]; c++) {
            uint32_t code = MessageGrid[row][c];
            s += (char)(code >> 8);
            if (code & 0xff) s += (char)(code & 0xff);
        }
        return s;
    }
    // Steps the running talk; the frame's result.
    static int Step() { return StepScenario(ScenarioPart); }
    // Steps until the talk ends; the frames it took, or -1 past the limit.
    static int StepToEnd(int limit)
    {
        for (int frame = 1; frame <= limit; frame++)
            if (Step() == 1) return frame;
        return -1;
    }
};
