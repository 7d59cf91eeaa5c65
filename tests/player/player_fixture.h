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
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        memset(&SpecialState, 0, sizeof SpecialState);
        memset(GaugeSlots, 0, sizeof GaugeSlots);
        memset(&ExtraRunStats, 0, sizeof ExtraRunStats);
        memset(HintShownFlags, 0, sizeof HintShownFlags);
        memset(AutoMove_R, 0, sizeof AutoMove_R);
        memset(SituationLineCount, 0, sizeof SituationLineCount);
        BuildTrigTables();
        PlayerMoveSpeed = 1.2f;
        PlayerJumpSpeed = 1.875f;
        PlayerGravity = 0.035f;
        Player.LIFE = 500;
        Player.slopenum = 255;
        PlayerMeterMax = 4;
        PlayerMeter = 400;
        MeterSpendMark = 0;
        SkillGauge = SkillGaugeLastFrame = 500;
        LockedEnemy = 999;
        ComboDamage = ComboHits = 0;
        water = 0;
        DropThrough = 0;
        G_TIME = 1000;
        SlowMotion = SlowMotionPhase = 0;
        StageNumber = 1;
        AreaNumber = 0;
        StageEventId = EVENT_TIME = 0;
        StageClearTimer = BossDefeatTimer = PlayerDefeatTimer = 0;
        BOSS_BATTLETIME = 0;
        ExtraMode = ExtraModeNone;
        InputRoutingMode = RoutingNormal;
        ScenarioPart = 0;
        MessageWindowSlide = 0;
        HintsEnabled = 1;
        HintPending = 0;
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
