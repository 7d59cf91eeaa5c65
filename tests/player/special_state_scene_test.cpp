// A special state earned in play: a placed enemy of the sample stage, marked, struck with B1 in
// the game's own frames, and the state's weather drifting over the screen afterwards.
#include "enemies/enemies.h"
#include "player/player.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "tests/stage/stage_scene_fixture.h"

namespace {
struct SpecialStateSceneTest : StageSceneTest {
    // The first enemy the stage placed from its map that is in play, or -1.
    static int PlacedEnemy()
    {
        for (int i = 0; i < EnemyRecordCount; i++) {
            const EnemyRecord& e = EnemyRecords[i];
            if (e.state != EnemyStateFree && e.state != EnemyStateSpawned && e.placementIndex != 999) return i;
        }
        return -1;
    }
    static int CountEffects(int type)
    {
        int n = 0;
        for (const EffectRecord& e : Effects)
            if (e.active && e.type == type) n++;
        return n;
    }
};
}   // namespace

TEST_F(SpecialStateSceneTest, AMarkedPlacedEnemyStruckWithB1StartsItsState)
{
    EnterPlay(1, 1);
    int index = -1;
    for (int frame = 0; frame < 600 && index < 0; frame++) {
        RunFrames(1);
        index = PlacedEnemy();
    }
    ASSERT_GE(index, 0) << "the sample stage places an enemy that comes into play";
    EnemyRecord& e = EnemyRecords[index];
    int kind = EnemyTypeTable[e.typeId].specialKind;
    ASSERT_EQ(SpecialState.active, 0);

    // The enemy stands right before the player, which faces it, and holds the mark.
    Player.facing = 0;
    e.E_X = Player.x + 40;
    e.E_Y = Player.y;
    e.E_DX = e.E_DY = 0;
    Player.markTime = 300;
    Player.markedEnemy = (int16_t)index;
    Player.markUsed = 0;
    PlayerMeter = 300;
    TestSetPadButtons(Keys.masks[Binding1]);
    RunFrames(1);
    TestSetPadButtons(0);
    for (int frame = 0; frame < 40 && !SpecialState.active; frame++) RunFrames(1);
    ASSERT_EQ(SpecialState.active, 1) << "the B1 strike on the mark starts the state";
    EXPECT_EQ(Player.move, PlayerMoveB1);
    EXPECT_EQ(SpecialState.type, kind);
    EXPECT_EQ(SpecialState.sourceEnemy, index);
    EXPECT_EQ(Player.markUsed, 1);
    EXPECT_EQ(SpecialStateStarts, 1);
    EXPECT_EQ(GlobalHitStop, 23) << "24, the first counted down by its own frame";

    // The play stands still for the start's hit-stop; then the state runs on the ticks.
    RunFrames(23);
    EXPECT_EQ(SpecialState.time, 0);
    RunFrames(40);
    EXPECT_EQ(SpecialState.time, 40);
    EXPECT_EQ(SpecialState.frameCount, 40);
    if (kind == SpecialKindWhiteFuzzball) {
        EXPECT_GE(CountEffects(EffectSpecialMote), 2) << "the motes of ticks 15 and 31 drift down";
    }
}
