#include <cstring>
#include "core/core.h"
#include "platform/log.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/gimmicks.h"

GimmickRecord GimmickTable[GimmickCapacity];

const GimmickTypeRow GimmickTypeTable[GimmickTypeCount] = {
    {nullptr, nullptr, nullptr},                                      // none: a placement that holds a record
    {LeyLineUpdate, nullptr, LeyLineDrawFront},                       // ley line
    {BearTrapUpdate, BearTrapDraw, nullptr},                          // bear trap
    {CageSwitchUpdate, nullptr, nullptr},                             // cage switch: seen through its cage
    {CageUpdate, CageDraw, CageDrawFront},                            // cage: back bars and front bars
    {BambooSpearsUpdate, BambooSpearsDraw, BambooSpearsDrawFront},    // bamboo spears
    {RockSwitchUpdate, nullptr, nullptr},                             // rock switch: the rock is a shot
    {nullptr, nullptr, nullptr},                                      // rolling rock: moves by its velocity
    {WildfireUpdate, nullptr, nullptr},                               // wildfire: seen through its effects
    {SeesawUpdate, SeesawDraw, nullptr},                              // seesaw
    {FloatingIslandUpdate, FloatingIslandDraw, nullptr},              // floating island
    {PendulumUpdate, PendulumDraw, nullptr},                          // pendulum or raft
    {LiftUpdate, LiftDraw, LiftDrawFront},                            // lift: the player passes between halves
    {WaterUpdate, nullptr, nullptr},                                  // water: the backdrop shows it
    {MagmaUpdate, nullptr, nullptr},                                  // magma
    {FallingBlockUpdate, FallingBlockDraw, nullptr},                  // falling block
    {GateUpdate, GateDraw, nullptr},                                  // gate
    {GateSwitchUpdate, GateSwitchDraw, nullptr},                      // gate switch
    {WhirlwindPlatformUpdate, nullptr, nullptr},                      // whirlwind platform: seen through its field
    {WhirlwindSwitchUpdate, WhirlwindSwitchDraw, nullptr},            // whirlwind switch
};

// Half-degree angle of a held seesaw's plank, raised at its launching end.
constexpr int HeldSeesawAngle = 60;
// A gate's param: 0 closed, 128 open (the lines lowered by that much).
constexpr int GateOpenDrop = 128;

static void FillHistories(GimmickRecord& g)
{
    for (int i = 0; i < GimmickHistoryLength; i++) {
        g.historyX[i] = (int16_t)WholePixels(g.x);
        g.historyY[i] = (int16_t)WholePixels(g.y);
    }
}

// Lines of a gate's group follow the gate: floors at its top, ceilings at its bottom, walls
// between the two.
void PlaceGateLines(int group, float y, int drop)
{
    TerrainLine* lines = CurrentArea()->lines;
    int count = CurrentLineCount();
    int top = WholePixels(y + (float)drop + 8), bottom = WholePixels(y + (float)drop + 128);
    for (int i = 0; i < count; i++) {
        TerrainLine& line = lines[i];
        if (line.group != group) continue;
        switch (line.TYPE) {
        case LineTop: line.Y1 = line.Y2 = top; break;
        case LineBottom: line.Y1 = line.Y2 = bottom; break;
        case LineLeft:
        case LineRight:
            line.Y1 = top;
            line.Y2 = bottom;
            break;
        default: break;
        }
    }
}

static bool GateStartsClosed(int group)
{
    if (SceneNumber == SceneStageEditor) return group == Player.gateGroup;
    return group % 3 == Player.gateGroup % 3;
}

static void BuildGimmick(GimmickRecord& g, const GimmickPlacementEntry& p)
{
    g.state = 1;
    g.type = p.TYPE;
    g.x = (float)p.X + 16;
    g.y = (float)p.Y + 16;
    g.link = p.trait;
    g.facing = p.facing;
    switch (p.TYPE) {
    case GimmickLeyLine: g.y = (float)p.Y + 32; break;
    case GimmickBambooSpears: g.param = StageNumber != 0 ? 1 : 0; break;
    case GimmickSeesaw: {
        g.x = (float)p.X;
        g.y = (float)p.Y - 24;
        g.param = 4;
        TerrainLine* line = GimmickLine(g);
        if (g.facing == 0 && line) {
            line->angle = HeldSeesawAngle;
            RotateLineHalfDegrees(line, (float)p.X, (float)p.Y, (float)line->prevLine, HeldSeesawAngle);
        }
        break;
    }
    case GimmickFloatingIsland:
        g.x = (float)p.X;
        g.y = (float)p.Y;
        g.state = 4;
        g.param = 4;
        break;
    case GimmickPendulum:
        g.x = (float)p.X;
        g.y = (float)p.Y - 24;
        g.param = 4;
        break;
    case GimmickFallingBlock: g.y = (float)p.Y; break;
    case GimmickGate:
        g.y = (float)p.Y;
        g.param = GateStartsClosed(p.trait) ? 0 : GateOpenDrop;
        PlaceGateLines(p.trait, g.y, g.param);
        break;
    default: break;
    }
    // Placements come from map files: a platform whose line is not in the area stays still.
    if (OwnsLine(g.type) && !GimmickLine(g))
        AppendKitLogFormatted("gimmick %d of area %d: line %d is not in the area; it stays still\n", g.index,
                              AreaNumber, g.link);
}

void BuildAreaGimmicks(int area)
{
    memset(GimmickTable, 0, sizeof GimmickTable);
    if (area < 0 || area >= AreaCapacity) return;
    int count = GimmickPlacementCount[area];
    if (count > GimmickCapacity) count = GimmickCapacity;
    for (int i = 0; i < count; i++) {
        GimmickRecord& g = GimmickTable[i];
        g.index = (int16_t)i;
        BuildGimmick(g, GimmickPlacementTable[area][i]);
        FillHistories(g);
    }
}

int SpawnGimmickObject(int type, int parent, int parameter)
{
    int r = 0;
    while (r < GimmickCapacity && GimmickTable[r].state != 0) r++;
    if (r == GimmickCapacity) return -1;
    GimmickRecord& g = GimmickTable[r];
    // A parent outside the table (a fire's parent is a shot) lends no position or facing.
    const GimmickRecord* p = parent >= 0 && parent < GimmickCapacity ? &GimmickTable[parent] : nullptr;
    g = {};
    g.index = (int16_t)r;
    g.state = 1;
    g.type = (int16_t)type;
    g.x = p ? p->x : 0;
    g.y = p ? p->y : 0;
    g.link = (int16_t)parent;
    g.param = (int16_t)parameter;
    g.facing = p ? p->facing : 0;
    switch (type) {
    case GimmickCage:
        if (parameter == 0) {
            g.y -= 500;   // the cage starts 500 px above its switch
        } else {          // a broken piece flies off
            g.dx = 1;
            g.dy = -2;
            g.state = 3;
        }
        break;
    case GimmickRockSwitch:
        g.x = (float)parameter;
        g.y = -100;
        g.dx = 1;
        g.dy = -2;
        break;
    case GimmickWildfire:
        if (parent >= 0 && parent < ShotCapacity) {
            g.x = ShotArray[parent].x;
            g.y = ShotArray[parent].y - 2;
        }
        break;
    case GimmickWater:
        g.x = CameraX + 400;
        g.y = (float)parameter + 8;
        SpawnScreenEffect(g.x, g.y, ScreenEffectWater, 100);
        break;
    case GimmickMagma:
        g.x = CameraX + 400;
        g.y = (float)parameter;
        break;
    default: break;
    }
    FillHistories(g);
    return r;
}

// Each call is four quarter steps of history, or one in slow motion.
static void ShiftHistories(GimmickRecord& g)
{
    int shift = SlowMotion > 0 ? 1 : 4;
    memmove(g.historyX + shift, g.historyX, (GimmickHistoryLength - shift) * sizeof g.historyX[0]);
    memmove(g.historyY + shift, g.historyY, (GimmickHistoryLength - shift) * sizeof g.historyY[0]);
    for (int i = 0; i < shift; i++) {
        g.historyX[i] = (int16_t)WholePixels(g.x);
        g.historyY[i] = (int16_t)WholePixels(g.y);
    }
}

void UpdateGimmicks()
{
    for (GimmickRecord& g : GimmickTable) {
        if (g.state == 0) continue;
        ShiftHistories(g);
        GimmickStep update = g.type >= 0 && g.type < GimmickTypeCount ? GimmickTypeTable[g.type].update : nullptr;
        if (update) {
            update(g);
        } else {
            g.x += QuarterSteps() * g.dx;
            g.y += QuarterSteps() * g.dy;
        }
        if (IsGimmickStep()) g.timer++;
    }
}
