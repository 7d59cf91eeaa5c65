// The digest sees one changed field of any record group, the last field of the last record
// included, and names only that group.
#include <gtest/gtest.h>
#include <functional>
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"
#include "tests/e2e/state_digest.h"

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
