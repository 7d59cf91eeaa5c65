#include <gtest/gtest.h>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "render/render.h"

// The fixed arrays have the capacities the game's rules count on (spawners scan them to the end,
// the layer ranges and record indexes are stored in other records).
struct Capacity {
    const char* name;
    size_t actual;
    size_t expected;
};

TEST(SharedRecordsTest, ArraysHaveTheirCapacities)
{
    const Capacity cases[] = {
        {"ShotArray", std::size(ShotArray), 768},
        {"EnemyRecords", std::size(EnemyRecords), 64},
        {"EnemyImages slots", std::size(EnemyImages), 16},
        {"EnemyImages actions", std::size(EnemyImages[0]), 32},
        {"EnemyImages cells", std::size(EnemyImages[0][0]), 32},
        {"StageCutInImages", std::size(StageCutInImages), 16},
        {"Effects", std::size(Effects), 768},
        {"AmbientEffects", std::size(AmbientEffects), 128},
        {"ScreenEffects", std::size(ScreenEffects), 16},
        {"BossPhaseTable", std::size(BossPhaseTable), 12},
        {"GaugeSlots", std::size(GaugeSlots), 3},
        {"SpellTable", std::size(SpellTable), 12},
        {"SkillTable", std::extent_v<decltype(SkillTable)>, 18},
        {"EnemyTypeTable", std::size(EnemyTypeTable), 41},
        {"TypeSlotMap", std::size(TypeSlotMap), 41},
        {"EnemyRegistry", std::size(EnemyRegistry), 3},
        {"ActionTable slots", std::size(ActionTable), 16},
        {"ActionTable actions", std::size(ActionTable[0]), 32},
        {"FrameTable slots", std::size(FrameTable), 16},
        {"FrameTable actions", std::size(FrameTable[0]), 32},
        {"FrameTable frames", std::size(FrameTable[0][0]), 32},
        {"PlayerActionTable", std::size(Player.PlayerActionTable), 96},
        {"PlayerFrameTable actions", std::size(Player.PlayerFrameTable), 96},
        {"PlayerFrameTable frames", std::size(Player.PlayerFrameTable[0]), 32},
        {"player px", std::size(Player.px), 32},
        {"player actionHistory", std::size(Player.actionHistory), 32},
        {"player flightAngleHistory", std::size(Player.flightAngleHistory), 32},
        {"player kradHistory", std::size(Player.kradHistory), 8},
        {"player commands", std::size(Player.commands), 3},
        {"player slotCooldown", std::size(Player.slotCooldown), 4},
        {"shot xHistory", std::size(ShotArray[0].xHistory), 16},
        {"shot angleHistory", std::size(ShotArray[0].angleHistory), 16},
        {"shot hitFlags", std::size(ShotArray[0].hitFlags), 64},
        {"enemy trailX", std::size(EnemyRecords[0].trailX), 16},
        {"enemy poseHist", std::size(EnemyRecords[0].poseHist), 16},
        {"effect historyX", std::size(Effects[0].historyX), 3},
        {"ActionUseCounts", std::size(ActionUseCounts), 32},
        {"EquippedSkills", std::size(EquippedSkills), 4},
        {"EquippedSpells", std::size(EquippedSpells), 4},
        {"ResultItemPoints", std::size(ResultItemPoints), 10},
        {"MoveShopTable", std::extent_v<decltype(MoveShopTable)>, 12},
        {"moveGroupHits", std::size(ExtraRunStats.moveGroupHits), 5},
        {"dashCancelMoves", std::size(ExtraRunStats.dashCancelMoves), 3},
    };
    for (const Capacity& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

// The effect spawners take any actor record as an "object" and read only its world x and y: the
// first two floats after the record's leading bytes.
TEST(SharedRecordsTest, ActorRecordsStartWithTheirWorldPosition)
{
    EXPECT_EQ(offsetof(PlayerRecord, x), alignof(float));
    EXPECT_EQ(offsetof(PlayerRecord, y), offsetof(PlayerRecord, x) + sizeof(float));
    EXPECT_EQ(offsetof(EnemyRecord, E_X), alignof(float));
    EXPECT_EQ(offsetof(EnemyRecord, E_Y), offsetof(EnemyRecord, E_X) + sizeof(float));
    EXPECT_EQ(offsetof(ShotRecord, x), alignof(float));
    EXPECT_EQ(offsetof(ShotRecord, y), offsetof(ShotRecord, x) + sizeof(float));
}

TEST(SharedRecordsTest, RangesCoverTheirArrays)
{
    // The two effect layers split the pool between them without sharing a record.
    EXPECT_EQ(BackLayerRange.first, 0);
    EXPECT_EQ(FrontLayerRange.first, BackLayerRange.last + 1);
    EXPECT_EQ(FrontLayerRange.last, EffectCapacity - 1);
    // The player's attack objects and the enemy shots split the shot array between them.
    EXPECT_EQ(PlayerShotFirst + PlayerShotCount, EnemyShotFirst);
    EXPECT_EQ(EnemyShotFirst + EnemyShotCount, ShotCapacity);
    EXPECT_EQ(std::size(ShotArray[0].hitFlags), std::size(EnemyRecords));
}

// Names that the neighbouring subsystems use for one piece of storage must reach the same bytes.
TEST(SharedRecordsTest, SharedNamesReachTheSameStorage)
{
    for (int slot = 0; slot < EquipmentSlotCount; slot++) {
        SCOPED_TRACE(slot);
        uint16_t saved = ActionUseCounts[SpellUseCountFirst + slot];
        SpellUseCounts[slot] = (uint16_t)(700 + slot);
        EXPECT_EQ(ActionUseCounts[28 + slot], 700 + slot);
        ActionUseCounts[SpellUseCountFirst + slot] = saved;
    }
    EXPECT_EQ(SpellUseCountFirst + EquipmentSlotCount, ActionUseCountSize);

    PlayerRecord record{};
    record.forcedCrouch = 1;
    EXPECT_EQ(record.scriptedFlag, 1);
    record.scriptedFlag = 0;
    EXPECT_EQ(record.forcedCrouch, 0);
}
