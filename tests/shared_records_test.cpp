#include <gtest/gtest.h>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>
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

// The records keep their fields in the order the game lays them out; a field moved out of place
// changes what a whole-record copy or a byte-wise look at the record sees.
struct FieldOrder {
    const char* record;
    std::vector<size_t> offsets;
};

#define AT(type, field) offsetof(type, field)

TEST(SharedRecordsTest, FieldsKeepTheirOrder)
{
    const FieldOrder cases[] = {
        {"PlayerRecord",
         {AT(PlayerRecord, playerType), AT(PlayerRecord, x), AT(PlayerRecord, y), AT(PlayerRecord, dx),
          AT(PlayerRecord, dy), AT(PlayerRecord, px), AT(PlayerRecord, py), AT(PlayerRecord, orbitRadius),
          AT(PlayerRecord, muteki), AT(PlayerRecord, time), AT(PlayerRecord, stanceTime),
          AT(PlayerRecord, LIFE), AT(PlayerRecord, stunTotal), AT(PlayerRecord, state),
          AT(PlayerRecord, move), AT(PlayerRecord, queuedMove), AT(PlayerRecord, moveQueued),
          AT(PlayerRecord, action), AT(PlayerRecord, actionHistory), AT(PlayerRecord, knockKind),
          AT(PlayerRecord, flightAngle), AT(PlayerRecord, flightAngleHistory), AT(PlayerRecord, frame),
          AT(PlayerRecord, poseHistory), AT(PlayerRecord, pose), AT(PlayerRecord, commandWindow),
          AT(PlayerRecord, commands), AT(PlayerRecord, ownerTag), AT(PlayerRecord, riseTime),
          AT(PlayerRecord, jumpSquat), AT(PlayerRecord, j_num), AT(PlayerRecord, stun),
          AT(PlayerRecord, hurtKnockTime), AT(PlayerRecord, dashKind), AT(PlayerRecord, airDashCount),
          AT(PlayerRecord, chargeCount), AT(PlayerRecord, facing), AT(PlayerRecord, jumpf),
          AT(PlayerRecord, bounced), AT(PlayerRecord, moveHit), AT(PlayerRecord, launchHit),
          AT(PlayerRecord, superJump), AT(PlayerRecord, hidden), AT(PlayerRecord, crouching),
          AT(PlayerRecord, skillStance), AT(PlayerRecord, hitBurstDone), AT(PlayerRecord, slopef),
          AT(PlayerRecord, k_landf), AT(PlayerRecord, lowLife), AT(PlayerRecord, noTerrain),
          AT(PlayerRecord, reviveTime), AT(PlayerRecord, regenTime), AT(PlayerRecord, slopenum),
          AT(PlayerRecord, skill), AT(PlayerRecord, standTime), AT(PlayerRecord, land),
          AT(PlayerRecord, hexTime), AT(PlayerRecord, hoverTime), AT(PlayerRecord, guardAuraTime),
          AT(PlayerRecord, tmp1), AT(PlayerRecord, tmp2), AT(PlayerRecord, gateGroup),
          AT(PlayerRecord, previousGateGroup), AT(PlayerRecord, skillCooldown), AT(PlayerRecord, aimX),
          AT(PlayerRecord, aimY), AT(PlayerRecord, KRAD), AT(PlayerRecord, aimXHistory),
          AT(PlayerRecord, aimYHistory), AT(PlayerRecord, kradHistory), AT(PlayerRecord, escape),
          AT(PlayerRecord, markTime), AT(PlayerRecord, markedEnemy), AT(PlayerRecord, markShowTime),
          AT(PlayerRecord, markUsed), AT(PlayerRecord, slot), AT(PlayerRecord, previousSlot),
          AT(PlayerRecord, slotShowTime), AT(PlayerRecord, targetTouch), AT(PlayerRecord, targetTouchTime),
          AT(PlayerRecord, zoomTime), AT(PlayerRecord, targetIsGimmick), AT(PlayerRecord, targetIndex),
          AT(PlayerRecord, lockOnBlocked), AT(PlayerRecord, inWater), AT(PlayerRecord, splashX),
          AT(PlayerRecord, soundX), AT(PlayerRecord, slotCooldown), AT(PlayerRecord, switchBonusTime),
          AT(PlayerRecord, switchBonusUsed), AT(PlayerRecord, nearSwitch),
          AT(PlayerRecord, switchPromptTime), AT(PlayerRecord, switchIndex), AT(PlayerRecord, defeatCause),
          AT(PlayerRecord, flying), AT(PlayerRecord, PlayerActionTable), AT(PlayerRecord, PlayerFrameTable),
          AT(PlayerRecord, forcedCrouch)}},
        {"ActionRow",
         {AT(ActionRow, archive), AT(ActionRow, imageCount), AT(ActionRow, columns), AT(ActionRow, rows),
          AT(ActionRow, hitStun), AT(ActionRow, hitStopTime), AT(ActionRow, juggleTime),
          AT(ActionRow, damage), AT(ActionRow, hitGain), AT(ActionRow, reactParam),
          AT(ActionRow, spareWord), AT(ActionRow, hitReaction), AT(ActionRow, spareByte),
          AT(ActionRow, shotMoves), AT(ActionRow, shotHitsTerrain), AT(ActionRow, shotAngle),
          AT(ActionRow, shotSpeed), AT(ActionRow, noAttackerStop)}},
        {"FrameRow",
         {AT(FrameRow, duration), AT(FrameRow, cellWidth), AT(FrameRow, cellHeight), AT(FrameRow, pivotX),
          AT(FrameRow, pivotY), AT(FrameRow, shotOffsetX), AT(FrameRow, shotOffsetY),
          AT(FrameRow, shotWidth), AT(FrameRow, shotHeight), AT(FrameRow, spareFlag),
          AT(FrameRow, shotFlag), AT(FrameRow, shotStep), AT(FrameRow, shotLife), AT(FrameRow, comboStep),
          AT(FrameRow, cancelStep), AT(FrameRow, chargeWindow)}},
        {"ShotRecord",
         {AT(ShotRecord, shooterType), AT(ShotRecord, owner), AT(ShotRecord, x), AT(ShotRecord, y),
          AT(ShotRecord, vx), AT(ShotRecord, vy), AT(ShotRecord, xHistory), AT(ShotRecord, yHistory),
          AT(ShotRecord, speed), AT(ShotRecord, width), AT(ShotRecord, height), AT(ShotRecord, age),
          AT(ShotRecord, spawnFrame), AT(ShotRecord, param), AT(ShotRecord, work), AT(ShotRecord, active),
          AT(ShotRecord, angle), AT(ShotRecord, angleHistory), AT(ShotRecord, kind),
          AT(ShotRecord, shooterIndex), AT(ShotRecord, recordIndex), AT(ShotRecord, charged),
          AT(ShotRecord, groundLine), AT(ShotRecord, onGround), AT(ShotRecord, moves),
          AT(ShotRecord, falling), AT(ShotRecord, facing), AT(ShotRecord, piercing),
          AT(ShotRecord, hitFlags), AT(ShotRecord, guardPiercing), AT(ShotRecord, pointHit),
          AT(ShotRecord, harmless), AT(ShotRecord, noOrb), AT(ShotRecord, unmarkedGraze),
          AT(ShotRecord, noTerrain)}},
        {"GaugeSlot",
         {AT(GaugeSlot, active), AT(GaugeSlot, row), AT(GaugeSlot, timeLeft), AT(GaugeSlot, timeTotal),
          AT(GaugeSlot, BOSS_LOOPTIME), AT(GaugeSlot, declarationCountdown), AT(GaugeSlot, phaseFrames),
          AT(GaugeSlot, bonusLeft), AT(GaugeSlot, bonusFull), AT(GaugeSlot, bars), AT(GaugeSlot, barsMax)}},
        {"SpecialStateRecord",
         {AT(SpecialStateRecord, active), AT(SpecialStateRecord, type), AT(SpecialStateRecord, time),
          AT(SpecialStateRecord, duration), AT(SpecialStateRecord, frameCount),
          AT(SpecialStateRecord, sourceEnemy), AT(SpecialStateRecord, stopWaves),
          AT(SpecialStateRecord, quickFire), AT(SpecialStateRecord, gimmickCue),
          AT(SpecialStateRecord, spawnCue), AT(SpecialStateRecord, slowEnemies),
          AT(SpecialStateRecord, waterChange)}},
        {"EnemyRecord",
         {AT(EnemyRecord, typeId), AT(EnemyRecord, E_X), AT(EnemyRecord, E_Y), AT(EnemyRecord, E_DX),
          AT(EnemyRecord, E_DY), AT(EnemyRecord, trailX), AT(EnemyRecord, trailY),
          AT(EnemyRecord, speedParam), AT(EnemyRecord, guardFlash), AT(EnemyRecord, guardFlashPrev),
          AT(EnemyRecord, E_TIME), AT(EnemyRecord, placementIndex), AT(EnemyRecord, E_AMOR),
          AT(EnemyRecord, amorMax), AT(EnemyRecord, E_LIFE), AT(EnemyRecord, lifeMax),
          AT(EnemyRecord, lifeDropTimer), AT(EnemyRecord, phaseGroup), AT(EnemyRecord, state),
          AT(EnemyRecord, attackNumber), AT(EnemyRecord, action), AT(EnemyRecord, drawnActionHist),
          AT(EnemyRecord, drawnAction), AT(EnemyRecord, knockbackKind), AT(EnemyRecord, angle),
          AT(EnemyRecord, angleHist), AT(EnemyRecord, frame), AT(EnemyRecord, poseHist),
          AT(EnemyRecord, pose), AT(EnemyRecord, index), AT(EnemyRecord, hitStop),
          AT(EnemyRecord, stunTime), AT(EnemyRecord, landingTimer), AT(EnemyRecord, param),
          AT(EnemyRecord, subPattern), AT(EnemyRecord, facing), AT(EnemyRecord, airborne),
          AT(EnemyRecord, bounced), AT(EnemyRecord, hidden), AT(EnemyRecord, phaseActive),
          AT(EnemyRecord, skipGroundOnce), AT(EnemyRecord, onGroundLine), AT(EnemyRecord, jumpStarted),
          AT(EnemyRecord, groundLine), AT(EnemyRecord, noTerrainTimer), AT(EnemyRecord, playerZone),
          AT(EnemyRecord, inWater), AT(EnemyRecord, splashX), AT(EnemyRecord, scripted),
          AT(EnemyRecord, terrainContact)}},
        {"EnemyTypeRow",
         {AT(EnemyTypeRow, life), AT(EnemyTypeRow, score), AT(EnemyTypeRow, specialKind),
          AT(EnemyTypeRow, hitOffsetX), AT(EnemyTypeRow, hitOffsetY), AT(EnemyTypeRow, halfWidth),
          AT(EnemyTypeRow, halfHeight)}},
        {"BossPhaseRow",
         {AT(BossPhaseRow, titleImage), AT(BossPhaseRow, kind), AT(BossPhaseRow, life),
          AT(BossPhaseRow, armour), AT(BossPhaseRow, barCost), AT(BossPhaseRow, timeLimit),
          AT(BossPhaseRow, bonus)}},
        {"EffectRecord",
         {AT(EffectRecord, type), AT(EffectRecord, x), AT(EffectRecord, y), AT(EffectRecord, z),
          AT(EffectRecord, vx), AT(EffectRecord, vy), AT(EffectRecord, speed), AT(EffectRecord, historyX),
          AT(EffectRecord, historyY), AT(EffectRecord, historyZ), AT(EffectRecord, historyAngle),
          AT(EffectRecord, life), AT(EffectRecord, lifeTotal), AT(EffectRecord, param),
          AT(EffectRecord, active), AT(EffectRecord, angle), AT(EffectRecord, variant),
          AT(EffectRecord, chainLength), AT(EffectRecord, chainNext), AT(EffectRecord, facing),
          AT(EffectRecord, chainHidden), AT(EffectRecord, chained), AT(EffectRecord, historyFrozen),
          AT(EffectRecord, detached), AT(EffectRecord, holdFrames)}},
        {"ScreenEffectRecord",
         {AT(ScreenEffectRecord, kind), AT(ScreenEffectRecord, active), AT(ScreenEffectRecord, x),
          AT(ScreenEffectRecord, y), AT(ScreenEffectRecord, timer), AT(ScreenEffectRecord, angleA),
          AT(ScreenEffectRecord, angleB)}},
        {"SpellRow",
         {AT(SpellRow, cost), AT(SpellRow, duration), AT(SpellRow, armourPercent), AT(SpellRow, price)}},
        {"SkillRow",
         {AT(SkillRow, cost), AT(SkillRow, minStance), AT(SkillRow, stanceLength),
          AT(SkillRow, armourPercent), AT(SkillRow, price), AT(SkillRow, nextRow)}},
        {"ExtraRunStatsRecord",
         {AT(ExtraRunStatsRecord, noSpellDamage), AT(ExtraRunStatsRecord, juggleDamage),
          AT(ExtraRunStatsRecord, groundDamage), AT(ExtraRunStatsRecord, plainHitDamage),
          AT(ExtraRunStatsRecord, chainDashDamage), AT(ExtraRunStatsRecord, dashCancelDamage),
          AT(ExtraRunStatsRecord, reserved), AT(ExtraRunStatsRecord, juggleFrames),
          AT(ExtraRunStatsRecord, longestJuggle), AT(ExtraRunStatsRecord, chainDashRun),
          AT(ExtraRunStatsRecord, chainDashTotal), AT(ExtraRunStatsRecord, spellSwitches),
          AT(ExtraRunStatsRecord, lastSpell), AT(ExtraRunStatsRecord, moveGroupHits),
          AT(ExtraRunStatsRecord, dashCancelMoves), AT(ExtraRunStatsRecord, lastRowsEntered),
          AT(ExtraRunStatsRecord, spellsActivated), AT(ExtraRunStatsRecord, phasesInSpell),
          AT(ExtraRunStatsRecord, PARAM1), AT(ExtraRunStatsRecord, PARAM2),
          AT(ExtraRunStatsRecord, skillHit), AT(ExtraRunStatsRecord, lastHitDamage),
          AT(ExtraRunStatsRecord, runningComboHits), AT(ExtraRunStatsRecord, lastComboHits)}},
        {"MoveShopRow", {AT(MoveShopRow, price), AT(MoveShopRow, group), AT(MoveShopRow, offerGroup)}},
    };
    for (const FieldOrder& c : cases) {
        SCOPED_TRACE(c.record);
        for (size_t i = 1; i < c.offsets.size(); i++) EXPECT_LT(c.offsets[i - 1], c.offsets[i]) << "field " << i;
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
