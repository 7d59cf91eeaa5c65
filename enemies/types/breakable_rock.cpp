// The breakable rock: a tall obstacle that stands where it was placed until it is broken. It has
// no pictures of its own (the drawing cuts it from a shared sheet) and never counts as an enemy left.
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "stage/stage.h"

enum { GuardingFlash = -2 };

void BreakableRockDefineActions(int32_t slot)
{
    if (slot < 0 || slot >= TypeSlotCount) return;
    for (int a = 0; a < EnemyActionCount; a++) ActionTable[slot][a] = {};
    DefineFuzzballPoseActions(slot);
}

void BreakableRockDefineFrames(int32_t slot)
{
    if (slot < 0 || slot >= TypeSlotCount) return;
    for (int a = 0; a < EnemyActionCount; a++)
        for (int f = 0; f < ActionFrameCount; f++) FrameTable[slot][a][f] = {};
    DefineFuzzballPoseFrames(slot);
}

void BreakableRockAct(EnemyRecord& e)
{
    e.guardFlash = GuardingFlash;
    // On its first tick the rock settles a further half chip down and right, onto its footing.
    if (e.state == EnemyStateSpawned && IsTick() && e.E_TIME == 1) {
        e.state = EnemyStateGround;
        e.E_TIME = 0;
        e.E_X += 16;
        e.E_Y += 16;
    }
}

// One set of rock debris. An even group is a tall rock: its pieces stack in rows 64 px apart.
struct DebrisSet {
    int count;
    int parameterBase;
    bool second;
};

static void SpawnRockDebrisSet(const EnemyRecord& rock, DebrisSet set, bool even)
{
    for (int k = 0; k < set.count; k++) {
        int drawAngle = RandomInt(719);
        int angle = set.second ? (RandomInt(89) + 90 * ((k % 2) + 2 - 2 * rock.facing)) % 720
                               : (RandomInt(179) + 180 * k) % 720;
        float speed;
        if (set.second) speed = (float)RandomInt(48) * 0.05f + 1.5f + (float)(even ? (k / 6) % 2 : k / 8);
        else speed = (float)RandomInt(48) * 0.02f + 0.6f + (even ? 0.6f * (float)((k / 12) % 2) : 0.6f * (float)(k / 16));
        int row = set.second ? k / 12 : k / 24;
        float y = rock.E_Y - 16 + (float)RandomInt(32) + (even ? 64.0f * (float)row : 0.0f);
        float x = rock.E_X - 8 + (float)RandomInt(16);
        SpawnMovingBackEffect(angle, x, y, speed, EffectAttackArcChip, 32, 1, k % 5 + set.parameterBase, drawAngle);
    }
}

// A rock that held up a group of terrain lines takes them away with it.
void BreakableRockDefeat(const ShotRecord&, EnemyRecord& rock)
{
    FreeEnemyRecord(rock);
    if (rock.param != 0) {
        AreaRecord* area = CurrentArea();
        int count = CurrentLineCount();
        for (int i = 0; i < count; i++)
            if (area->lines[i].group == rock.param) area->lines[i].TYPE = LineNone;
    }
    bool even = rock.param % 2 == 0;
    SpawnRockDebrisSet(rock, {even ? 48 : 32, 0, false}, even);
    SpawnRockDebrisSet(rock, {even ? 24 : 16, 5, true}, even);
    PlaySoundEffect(SoundShot04);
}
