// The running special state, stepped once per logic frame before the player: each kind's own
// rule, the water it raises or lowers, and its end.
#include <cstdlib>
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/log.h"
#include "player/attack_hit_steps.h"
#include "player/player.h"
#include "player/player_clock.h"
#include "player/special_states.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/gimmicks.h"
#include "stage/stage.h"

namespace {

constexpr uint8_t WaterStill = 32;         // waterChange without a change
constexpr int WaterShiftCap = 96;          // px the states may move an area's water in all
constexpr int WaterShiftCapStageTwo = 48;
constexpr int WaterFirstStep = 17;         // the surface moves by a pixel every 4 ticks from here
constexpr int WaterTalkTime = 21;
constexpr int WaterSurfaceLine = 64;       // kind 10's line laid on the water (54 on stage 2)
constexpr int WaterSurfaceLineStageTwo = 54;
constexpr int FrozenWaterLine = 70;        // kind 11's
constexpr int32_t TakenBackLineEnd = 16;
constexpr int FinalBattleHeldTime = 200;
constexpr int FrozenHoldLife = 960;

SpecialStateRecord& S = SpecialState;

bool TickAt(int time)
{
    return IsTick() && S.time == time;
}

void Flash(int frames, int length)
{
    ScreenFlashFrames = frames;
    ScreenFlashLength = length;
}

// A line the special states rewrite, or null (logged) when the area's map has no such line.
TerrainLine* StateLine(int index)
{
    if (index < CurrentLineCount()) return &CurrentArea()->lines[index];
    AppendKitLogFormatted("special state %d: area %d of stage %d has no line %d\n", S.type, AreaNumber,
                          StageNumber, index);
    return nullptr;
}

// The water's walkable surface: laid across the area at the water's height, later taken back to a
// stub at the area's left edge.
void LayWaterLine(int index)
{
    TerrainLine* line = StateLine(index);
    if (line == nullptr) return;
    line->Y1 = line->Y2 = water;
    line->X2 = MapWidth;
}

void TakeBackWaterLine(int index)
{
    TerrainLine* line = StateLine(index);
    if (line) line->X2 = TakenBackLineEnd;
}

void StepBlueFairy()
{
    int line = StageNumber == 2 ? WaterSurfaceLineStageTwo : WaterSurfaceLine;
    if (TickAt(1)) {
        if (water > 0) {
            LayWaterLine(line);
            Flash(32, 56);
        }
        if (StageNumber == 3 && AreaNumber >= 3) StartGimmickTalkOnce(13, 1);
    }
    if (TickAt(599) && water > 0) {
        TakeBackWaterLine(line);
        Flash(16, 48);
    }
}

// Every enemy in play stops where it is and is held in ice until the state ends.
void FreezeEnemies()
{
    int capacity = EnemyCapacity < EnemyRecordCount ? EnemyCapacity : EnemyRecordCount;
    for (int i = 0; i < capacity; i++)
        if (EnemyRecords[i].state != EnemyStateFree) FreezeEnemy(EnemyRecords[i]);
}

void StepVeteranFairyTwo()
{
    if (TickAt(1)) {
        if (water > 0) {
            TerrainLine* line = StateLine(FrozenWaterLine);
            if (line) line->X2 = MapWidth;
        }
        Flash(32, 56);
        FreezeEnemies();
        PlaySoundEffect(SoundFreeze);
    }
    if (TickAt(30) && StageNumber == 3) StartGimmickTalkOnce(12, 0);
    if (TickAt(959) && water > 0) {
        TakeBackWaterLine(FrozenWaterLine);
        Flash(16, 48);
    }
}

// A pillar of light is an attack object spawned as if the player had just begun action 85; its
// parameter picks where it rises.
void RaisePillar(int parameter)
{
    SpawnPlayerAttackObjectAs(Player, AttackKindPillar, 0, Player.chargeCount, parameter);
}

void StepYellowFuzzball()
{
    if (TickAt(1)) PlaySoundEffect(SoundThunder);
    if (TickAt(60)) {
        RaisePillar(0);
        S.spawnCue = 1;
    }
}

void StepVeteranFairyOne()
{
    StepYellowFuzzball();
    if (TickAt(72)) {
        RaisePillar(1);
        S.spawnCue = 1;
    }
    if (TickAt(84)) RaisePillar(2);
    if (TickAt(96)) {
        RaisePillar(3);
        RaisePillar(4);
    }
}

void RunKindRule()
{
    int kind = S.type;
    bool tick = IsTick();
    switch (kind) {
    case SpecialKindGreenFuzzball:
        if (tick && S.time % 12 == 1) PlaySoundEffect(SoundTwister);
        break;
    case SpecialKindWhiteFairy:
    case SpecialKindEarthSpiritOne:
        if (TickAt(30)) S.gimmickCue = 1;
        break;
    case SpecialKindBlueFairy: StepBlueFairy(); break;
    case SpecialKindVeteranFairyTwo: StepVeteranFairyTwo(); break;
    case SpecialKindYellowFuzzball: StepYellowFuzzball(); break;
    case SpecialKindVeteranFairyOne: StepVeteranFairyOne(); break;
    case SpecialKindBossMip: StepBossMip(S.time, S.duration); break;
    case SpecialKindBossGol:
        if (tick) SpawnGolGlows(S.time);
        break;
    case SpecialKindBossKav: Player.hexTime = 0; break;
    case SpecialKindFinalBattle:
        if (S.time > FinalBattleHeldTime) S.time = FinalBattleHeldTime;
        break;
    default: break;
    }
    if (tick) SpawnSpecialStateDrifts(kind, S.time);
}

void TalkOnStageTwo(int block, int flag)
{
    if (StageNumber == 2 && S.time == WaterTalkTime) StartGimmickTalkOnce(block, flag);
}

// The surface moves a pixel every 4 ticks until it has moved its amount, and no further once the
// states have moved it by the area's cap in all.
void StepWater()
{
    if (water <= 0 || S.waterChange == WaterStill) return;
    int amount = abs((int)S.waterChange - WaterStill);
    if (IsTick() && S.time >= WaterFirstStep && S.time % 4 == 1 && S.time <= 4 * amount + 16) {
        if (S.waterChange > WaterStill) {
            water--;
            WaterShift--;
            TalkOnStageTwo(13, 2);
        } else {
            water++;
            WaterShift++;
            TalkOnStageTwo(14, 3);
        }
    }
    int cap = StageNumber == 2 ? WaterShiftCapStageTwo : WaterShiftCap;
    if (abs((int)WaterShift) >= cap) S.waterChange = WaterStill;
}

}   // namespace

void FreezeEnemy(EnemyRecord& e)
{
    e.E_DX = e.E_DY = 0;
    e.state = EnemyStateDefeat;
    e.knockbackKind = 10;
    e.E_TIME = 0;
    e.airborne = 1;
    e.onGroundLine = 0;
    SpawnFrontEffect(0, e.E_X, e.E_Y + (float)TypeRowOf(e).hitOffsetY, EffectEnemyHold, FrozenHoldLife, e.index,
                     e.facing);
}

void RunSpecialState()
{
    if (S.active == 0) return;
    RunKindRule();
    StepWater();
    if (S.time >= S.duration) {
        S.active = 0;
        return;
    }
    if (IsTick()) S.time++;
    S.frameCount++;
}
