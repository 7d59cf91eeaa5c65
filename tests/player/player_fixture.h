// The player alone on a small map built in the tables: the record and the globals its frame
// reads start as a stage start leaves them, the input copies are set by hand, and no kit runs.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include "bosses/bosses.h"
#include "core/core.h"
#include "core/resources.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "platform/testing.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"
#include "tests/stage/map_fixture.h"

struct PlayerTest : testing::Test {
    void SetUp() override
    {
        ClearMapTables();
        memset(&Player, 0, sizeof Player);
        memset(&ExtraRunStats, 0, sizeof ExtraRunStats);
        memset(SituationLineCount, 0, sizeof SituationLineCount);
        SetPlayerPhysics();
        // A new run on stage 1 at normal speed: the stage start does the rest.
        StageNumber = 1;
        AreaNumber = 0;
        SkillGauge = 0;
        ExtraMode = ExtraModeNone;
        HintsEnabled = 1;
        G_TIME = 1000;
        SlowMotion = SlowMotionPhase = 0;
        ResetStageState();
        // Past the stage's intro: the player has the input, in the air over no line yet.
        InputRoutingMode = RoutingNormal;
        BOSS_BATTLETIME = 0;
        Player.slopenum = 255;
        DropThrough = 0;
        CameraTargetX = 0;
        Config.seVolume = 10;
        ReleaseInput();
        UseArea(2048, 480);
    }
    // An area of the given size holding the lines added after it.
    static void UseArea(int width, int height)
    {
        AreaTable[0].SizeX = width / MapChipSize;
        AreaTable[0].SizeY = height / MapChipSize;
        SetCurrentAreaFigures();
    }
    static int Line(int type, int x1, int y1, int x2, int y2, int prevLine = 255, int nextLine = 255)
    {
        int index = AddLine(0, type, x1, y1, x2, y2, prevLine, nextLine);
        AreaTable[0].lines[index].angle = AngleToPoint(x1, y1, x2, y2);
        SetCurrentAreaFigures();
        return index;
    }
    static void ReleaseInput()
    {
        GameInputDown = GameInputUp = GameInputLeft = GameInputRight = 0;
        GameInputButton0 = GameInputButton1 = GameInputButton2 = GameInputButton3 = 0;
        GameInputButton4 = GameInputButton5 = GameInputButton6 = 0;
    }
    // Holds an input as PollInput counts it: 1 on the press frame, then growing.
    static void Hold(int& counter, bool held)
    {
        counter = held ? counter + 1 : 0;
    }
    // The player standing with its feet on y, as a landing leaves it.
    static void StandAt(float x, float feetY, int line)
    {
        Player.x = x;
        Player.y = feetY - 33;
        for (float& h : Player.px) h = Player.x;
        for (float& h : Player.py) h = Player.y;
        Player.state = PlayerStateStand;
        Player.jumpf = 0;
        Player.slopef = 1;
        Player.slopenum = (uint16_t)line;
    }
    static void Frames(int count)
    {
        for (int i = 0; i < count; i++) {
            ClearSoundEffectFlags();
            UpdatePlayer(Player);
            G_TIME++;
        }
    }
    static int64_t DrawsOf(void (*step)(PlayerRecord&))
    {
        int64_t before = TestCountRandomDraws();
        step(Player);
        return TestCountRandomDraws() - before;
    }
};
