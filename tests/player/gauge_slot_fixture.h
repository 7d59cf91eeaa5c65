// The gauge slots on a clean stage: empty slots, an empty boss phase table, a live boss in record 0
// and the screen feedback globals at rest, so each test sees only what its call changed.
#pragma once
#include "tests/player/player_fixture.h"

struct GaugeSlotTest : PlayerTest {
    void SetUp() override
    {
        PlayerTest::SetUp();
        memset(GaugeSlots, 0, sizeof GaugeSlots);
        memset(BossPhaseTable, 0, sizeof BossPhaseTable);
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        memset(&ExtraRunRecord, 0, sizeof ExtraRunRecord);
        ExtraRunStats.lastSpell = 255;
        DefineSpellTable();
        ResetScreenFeedback();
        Difficulty = 0;
        PhaseTimeFreeze = 0;
        RecoveryGraceTime = 0;
        LockedEnemy = 999;
        PhaseGrade = PhaseHitCount = 0;
        ENBU = 0;
        Player.LIFE = 500;
        EnemyRecords[0].state = EnemyStateGround;
        EnemyRecords[0].phaseGroup = 3;
    }
    void TearDown() override
    {
        ExtraMode = ExtraModeNone;
        Difficulty = 0;
        GlobalHitStop = 0;
        InputRoutingMode = RoutingNormal;
    }
    // The sound, freeze, flash, zoom and camera that a declaration starts, at rest.
    static void ResetScreenFeedback()
    {
        ClearSoundEffectFlags();
        GlobalHitStop = 0;
        ScreenFlashFrames = ScreenFlashLength = 0;
        ZoomPulseCounter = 0;
        ZoomFocusMode = 5;
        ZoomFocusEnemy = 0;
        ZoomBlurMode = ZoomBlurStrength = ZoomBlurDuration = 0;
        CameraMode = CameraFollow;
    }
    static BossPhaseRow& PhaseRow(int index, uint8_t kind, int16_t life, int16_t armour, uint16_t timeLimit,
                                  int32_t bonus, uint8_t barCost = 0)
    {
        BossPhaseRow& row = BossPhaseTable[index];
        row = {};
        row.titleImage = (uint8_t)index;
        row.kind = kind;
        row.life = life;
        row.armour = armour;
        row.timeLimit = timeLimit;
        row.bonus = bonus;
        row.barCost = barCost;
        return row;
    }
    // Frames as the main loop runs them during play: the slots, then the hit-stop counted down
    // instead of a tick.
    static void SlotFrames(int count)
    {
        for (int i = 0; i < count; i++) {
            UpdateGaugeSlots();
            if (GlobalHitStop > 0) GlobalHitStop--;
        }
    }
};
