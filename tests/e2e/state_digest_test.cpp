// The digest sees one changed field of any record group, the last field of the last record
// included, and names only that group.
#include <gtest/gtest.h>
#include <cstddef>
#include <functional>
#include "bosses/gol/gol.h"
#include "bosses/mip/mip.h"
#include "core/core.h"
#include "core/run_state.h"
#include "digest/state_digest.h"
#include "enemies/enemies.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/stage_event_steps.h"
#include "stage/story/story.h"

struct FieldChange {
    DigestPart part;
    std::function<void()> change;   // applied twice in a row, it leaves the state as it was
};

static const FieldChange FieldChanges[] = {
    {DigestPlayer, [] { Player.windowPopupTimer ^= 1; }},                // the record's last field
    {DigestPlayer, [] { Player.scriptedFlag ^= 1; }},                    // the byte under the union
    {DigestPlayer, [] { Player.PlayerFrameTable[95][31].chargeWindow ^= 1; }},
    {DigestPlayer, [] { Player.x = -Player.x; }},                        // 0.0 against -0.0 at rest
    {DigestEnemies, [] { EnemyRecords[EnemyRecordCount - 1].spawnY = -EnemyRecords[EnemyRecordCount - 1].spawnY; }},
    {DigestShots, [] { ShotArray[ShotCapacity - 1].noTerrain ^= 1; }},
    {DigestEffects, [] { Effects[EffectCapacity - 1].holdFrames ^= 1; }},
    {DigestAmbient, [] { AmbientEffects[AmbientEffectCapacity - 1].holdFrames ^= 1; }},
    {DigestScreenEffects, [] { ScreenEffects[ScreenEffectCapacity - 1].timer ^= 1; }},
    {DigestGaugeSlots, [] { GaugeSlots[GaugeSlotCount - 1].barsMax ^= 1; }},
    {DigestSpecialState, [] { SpecialState.waterChange ^= 1; }},
    {DigestPickupOrbs, [] { PickupOrbTable[PickupOrbCapacity - 1].turnDirection ^= 1; }},
    {DigestGimmicks, [] { GimmickTable[GimmickCapacity - 1].facing ^= 1; }},
    {DigestCamera, [] { MosaicHold ^= 1; }},
    {DigestClocks, [] { G_TIME ^= 1; }},
    {DigestScene, [] { SceneNumber ^= 1; }},
    {DigestStory, [] { MessageGrid[MessageGridRows - 1][MessageGridColumns - 1] ^= 1; }},
    {DigestStory, [] { HintFollowUpDone ^= 1; }},
    {DigestClocks, [] { EventClock ^= 1; }},                             // a boss pause event's own clock
    {DigestCamera, [] { CaptureZoomRequest ^= 1; }},
    {DigestBosses, [] { BossMipGroup1Loops ^= 1; }},
    {DigestBosses, [] { BossMipLastLoops ^= 1; }},
    {DigestBosses, [] { BossGolGroup5Pattern ^= 1; }},
    {DigestBosses, [] { BossGolGroup3Pattern ^= 1; }},
    {DigestBosses, [] { BgmHandle ^= 1; }},                              // the boss music loaded again
    {DigestBosses, [] { ExtraRunRecord.rushTime[DifficultyCount - 1] ^= 1; }},
    {DigestBosses, [] { ExtraRunStats.lastComboHits ^= 1; }},            // the record's last field
    {DigestArena, [] { MapHalfWidth ^= 1; }},                            // the widened arena's centre
    {DigestArena, [] { AreaTable[0].SizeX ^= 1; }},
    // Records and tables are hashed again only where their bytes changed: the first and a middle
    // record of the largest arrays, and the player's tables, which change once a stage.
    {DigestShots, [] { ShotArray[0].shooterType ^= 1; }},
    {DigestShots, [] { ShotArray[ShotCapacity / 2].x = -ShotArray[ShotCapacity / 2].x; }},
    {DigestPickupOrbs, [] { PickupOrbTable[PickupOrbCapacity / 2].timer ^= 1; }},
    {DigestPlayer, [] { Player.PlayerActionTable[0].archive ^= 1; }},
    {DigestPlayer, [] { Player.PlayerFrameTable[40][7].shotWidth ^= 1; }},
};

TEST(StateDigestTest, OneChangedFieldChangesItsGroupAlone)
{
    for (const FieldChange& c : FieldChanges) {
        StateDigest before = TakeStateDigest();
        c.change();
        StateDigest after = TakeStateDigest();
        c.change();
        EXPECT_NE(before.total, after.total) << DigestPartNames[c.part];
        for (int p = 0; p < DigestPartCount; p++)
            EXPECT_EQ(before.parts[p] != after.parts[p], p == c.part) << DigestPartNames[c.part] << " changed "
                                                                       << DigestPartNames[p];
        EXPECT_EQ(TakeStateDigest().total, before.total) << DigestPartNames[c.part];
    }
}

// The builds fill padding bytes differently: a record's padding never counts.
TEST(StateDigestTest, PaddingBytesNeverCount)
{
    constexpr size_t FieldsEnd = offsetof(GaugeSlot, barsMax) + sizeof(GaugeSlot::barsMax);
    static_assert(FieldsEnd < sizeof(GaugeSlot), "the gauge slot ends in padding");
    unsigned char* slot = (unsigned char*)&GaugeSlots[GaugeSlotCount / 2];
    StateDigest before = TakeStateDigest();
    for (size_t at = FieldsEnd; at < sizeof(GaugeSlot); at++) {
        slot[at] ^= 0xa5;
        EXPECT_EQ(TakeStateDigest().total, before.total) << "padding byte " << at;
        slot[at] ^= 0xa5;
    }
}

// Random draws count from the mark: the same draws after two marks give the same digest.
TEST(StateDigestTest, RandomDrawsCountFromTheMark)
{
    MarkDigestStart();
    StateDigest marked = TakeStateDigest();
    RandomInt(9);
    StateDigest drawn = TakeStateDigest();
    EXPECT_NE(drawn.parts[DigestRandomDraws], marked.parts[DigestRandomDraws]);
    MarkDigestStart();
    RandomInt(9);
    EXPECT_EQ(TakeStateDigest().parts[DigestRandomDraws], drawn.parts[DigestRandomDraws]);
}

// The arena takes the running area's terrain lines up to its count; a count or an area number out
// of range reads nothing beyond the table.
TEST(StateDigestTest, TheArenaTakesTheRunningAreasLinesInUse)
{
    int savedArea = AreaNumber, savedCount = AreaTable[1].lineCount;
    AreaNumber = 1;
    AreaTable[1].lineCount = 2;
    StateDigest before = TakeStateDigest();
    AreaTable[1].lines[1].X2 ^= 1;   // in use: the stage-0 boss moves the first line's end
    EXPECT_NE(TakeStateDigest().parts[DigestArena], before.parts[DigestArena]);
    AreaTable[1].lines[1].X2 ^= 1;
    AreaTable[1].lines[2].X2 ^= 1;   // past the count
    AreaTable[0].lines[0].X2 ^= 1;   // another area
    EXPECT_EQ(TakeStateDigest().parts[DigestArena], before.parts[DigestArena]);
    AreaTable[1].lines[2].X2 ^= 1;
    AreaTable[0].lines[0].X2 ^= 1;
    for (int count : {-1, (int)TerrainLineCapacity + 1, 1 << 30}) {
        AreaTable[1].lineCount = count;
        EXPECT_NE(TakeStateDigest().parts[DigestArena], before.parts[DigestArena]) << count;
    }
    for (int area : {-1, (int)AreaCapacity, 1 << 30}) {
        AreaNumber = area;
        EXPECT_NE(TakeStateDigest().parts[DigestArena], before.parts[DigestArena]) << area;
    }
    AreaNumber = savedArea;
    AreaTable[1].lineCount = savedCount;
}

// A type slot's tables count while a live enemy or a live enemy shot uses them, and only then.
TEST(StateDigestTest, TypeTablesCountWhileInUse)
{
    constexpr int Type = 30, Slot = 3;
    int savedSlot = TypeSlotMap[Type];
    EnemyRecord savedEnemy = EnemyRecords[EnemyRecordCount - 1];
    ShotRecord savedShot = ShotArray[ShotCapacity - 1];
    TypeSlotMap[Type] = Slot;
    auto changeTables = [] {
        FrameTable[Slot][EnemyActionCount - 1][ActionFrameCount - 1].chargeWindow ^= 1;
        ActionTable[Slot][EnemyActionCount - 1].noAttackerStop ^= 1;
    };
    struct User {
        const char* name;
        std::function<void(bool)> use;
    };
    const User users[] = {
        {"enemy", [](bool on) {
             EnemyRecords[EnemyRecordCount - 1].typeId = Type;
             EnemyRecords[EnemyRecordCount - 1].state = on ? EnemyStateGround : EnemyStateFree;
         }},
        {"enemy shot", [](bool on) {
             ShotArray[ShotCapacity - 1].shooterType = Type;
             ShotArray[ShotCapacity - 1].owner = ShotOwnerEnemy;
             ShotArray[ShotCapacity - 1].active = on;
         }},
    };
    for (const User& user : users) {
        for (bool on : {false, true}) {
            user.use(on);
            StateDigest before = TakeStateDigest();
            changeTables();
            StateDigest after = TakeStateDigest();
            changeTables();
            EXPECT_EQ(after.parts[DigestEnemies] != before.parts[DigestEnemies], on) << user.name << " live " << on;
        }
        EnemyRecords[EnemyRecordCount - 1] = savedEnemy;
        ShotArray[ShotCapacity - 1] = savedShot;
    }
    TypeSlotMap[Type] = savedSlot;
}
