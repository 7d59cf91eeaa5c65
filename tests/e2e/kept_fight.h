// What a boss fighter's case table changes of the fight, kept when a test starts and given back
// when it ends (also when an assertion ends it early), with the default keys bound for the
// fighter's presses.
#pragma once
#include <algorithm>
#include <cstring>
#include <vector>
#include "bosses/bosses.h"
#include "bosses/boss_frame.h"
#include "core/core.h"
#include "core/run_state.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "stage/stage.h"

struct KeptFight {
    PlayerRecord player = Player;
    std::vector<EnemyRecord> enemies{EnemyRecords, EnemyRecords + EnemyRecordCount};
    std::vector<ShotRecord> shots{ShotArray, ShotArray + ShotCapacity};
    int width = MapWidth, halfWidth = MapHalfWidth;
    uint16_t meter = PlayerMeter;
    uint16_t gauge = SkillGauge;
    uint8_t spells[EquipmentSlotCount];
    uint8_t difficulty = Difficulty;
    uint16_t loopTime = BossLoopTime();
    int32_t battleTime = BOSS_BATTLETIME;
    KeyBlock keys = Keys;
    KeptFight()
    {
        memcpy(spells, EquippedSpells, sizeof spells);
        memcpy(Keys.masks, DefaultKeyMasks, sizeof Keys.masks);
    }
    ~KeptFight()
    {
        Player = player;
        std::copy(enemies.begin(), enemies.end(), EnemyRecords);
        std::copy(shots.begin(), shots.end(), ShotArray);
        MapWidth = width;
        MapHalfWidth = halfWidth;
        PlayerMeter = meter;
        SkillGauge = gauge;
        memcpy(EquippedSpells, spells, sizeof spells);
        Difficulty = difficulty;
        BossLoopTime() = loopTime;
        BOSS_BATTLETIME = battleTime;
        Keys = keys;
    }
};
