// The stage's boss stands in its record: for the battle, or after it for the post-boss talk.
#include <algorithm>
#include <cstring>
#include "bosses/bosses.h"
#include "core/run_state.h"
#include "render/render.h"
#include "stage/stage.h"

constexpr int FinalFormRequest = 9;   // record 0 as the final form of stage 6
constexpr int16_t SpawnLife = 1000;   // the row's life replaces it when the battle starts
constexpr float FloorClearance = 32;  // a chip over its standing height, so the fall crosses the floor
constexpr int BodyWidth = 24, BodyHeight = 64;   // the box the terrain holds an enemy by

// Where the camera goes with the talk placement.
enum BossCamera : uint8_t {
    CameraUnchanged,
    CameraAtMapEnd,       // the arena's right end: CameraTargetX = MapWidth - 800
    CameraAtArenaCentre,  // CameraTargetX = MapHalfWidth - 400
};

struct BossPlacement {
    float x, y;
    uint8_t facing;      // 0 right, 1 left
    uint8_t airborne;
    uint8_t camera;      // BossCamera
};

struct StageBoss {
    uint8_t type;
    uint8_t startGroup;
    BossPlacement battle;
    BossPlacement talk;  // after the defeat (BossDefeatTimer > 0)
    void (*phaseTable)();
};

// The camera is set from the talk placement only; the first form on stage 6 sets it in both.
static const StageBoss StageBosses[] = {
    // stage 0
    {EnemyTypeBossMip, 5, {940, 200, 0, 0, CameraUnchanged}, {780, 448, 1, 0, CameraUnchanged}, BossMipPhaseTable},
    // stage 1
    {EnemyTypeBossRax, 5, {940, 200, 1, 0, CameraUnchanged}, {1070, 448, 1, 1, CameraAtMapEnd}, BossRaxPhaseTable},
    // stage 2
    {EnemyTypeBossGol, 5, {940, 350, 1, 1, CameraUnchanged}, {1000, 448, 1, 1, CameraAtMapEnd}, BossGolPhaseTable},
    // stage 3
    {EnemyTypeBossBep, 5, {980, 448, 1, 0, CameraUnchanged}, {900, 448, 1, 0, CameraAtMapEnd}, BossBepPhaseTable},
    // stage 4
    {EnemyTypeBossKav, 4, {700, 512, 1, 0, CameraUnchanged}, {350, 512, 0, 0, CameraAtMapEnd}, BossKavPhaseTable},
    // stage 5
    {EnemyTypeBossZor, 4, {980, 512, 1, 0, CameraUnchanged}, {700, 512, 1, 0, CameraAtArenaCentre},
     BossZorPhaseTable},
    // stage 6, first form: no phases, stands for the opening talk
    {EnemyTypeBossZor, 0, {620, 512, 1, 0, CameraAtArenaCentre}, {620, 512, 1, 0, CameraAtArenaCentre},
     BossFinalPhaseTable},
};

static const StageBoss FinalForm = {
    EnemyTypeBossFinal, 2, {700, 300, 1, 1, CameraUnchanged}, {700, 300, 1, 1, CameraUnchanged}, BossFinalPhaseTable};

// The prologue's boss has no phase table.
static const StageBoss PrologueBoss = {
    EnemyTypeBossZor, 0, {948, 416, 0, 0, CameraUnchanged}, {948, 416, 0, 0, CameraUnchanged}, nullptr};

static const StageBoss* BossOfStage(int stage, bool finalForm)
{
    if (stage == 6 && finalForm) return &FinalForm;
    if (stage >= 0 && stage <= 6) return &StageBosses[stage];
    if (stage == 9) return &PrologueBoss;
    return nullptr;   // stages 7 and 8 have no boss
}

static void PlaceBoss(EnemyRecord& boss, const BossPlacement& at)
{
    boss.E_X = at.x;
    boss.E_Y = at.y;
    boss.facing = at.facing;
    boss.airborne = at.airborne;
    if (at.camera == CameraUnchanged) return;
    CameraMode = CameraFollowY;
    CameraTargetX = (float)(at.camera == CameraAtMapEnd ? MapWidth - 800 : MapHalfWidth - 400);
}

void SpawnStageBoss(int record)
{
    bool finalForm = record == FinalFormRequest;
    if (finalForm) record = 0;
    if (record < 0 || record >= EnemyRecordCount) return;
    EnemyRecord& boss = EnemyRecords[record];
    memset(&boss, 0, sizeof boss);
    // Boss practice runs without phases: the boss stands and takes hits.
    if (record == 0 && ExtraMode != ExtraModeBossPractice) boss.phaseActive = 1;
    boss.E_LIFE = SpawnLife;
    boss.state = EnemyStateGround;
    boss.index = (int16_t)record;
    const StageBoss* stageBoss = BossOfStage(StageNumber, finalForm);
    if (stageBoss) {
        boss.typeId = stageBoss->type;
        PlaceBoss(boss, BossDefeatTimer > 0 ? stageBoss->talk : stageBoss->battle);
        boss.phaseGroup = stageBoss->startGroup;
    }
    boss.lifeMax = SpawnLife;
    if (boss.phaseActive && stageBoss && stageBoss->phaseTable) stageBoss->phaseTable();
}

// A floor crossed by the drop from over the standing height down to the boss: it is under the floor.
static bool UnderTheFloor(float x, float overY, float y)
{
    Vector3 push;
    int hit = TestTerrainLines(x, y, x, overY, BodyWidth, BodyHeight, NoLine, 0, &push);
    return (hit >= TerrainHitFloor && hit <= TerrainHitPlatform) || hit >= TerrainHitLandedBase;
}

void ReturnBossAboveFloor(EnemyRecord& boss)
{
    const StageBoss* stageBoss = BossOfStage(StageNumber, boss.typeId == EnemyTypeBossFinal);
    if (!stageBoss || stageBoss->type != boss.typeId) return;
    // Where the boss stands once its battle is over is where it stands on its arena's floor.
    float standY = stageBoss->talk.y;
    if (boss.E_Y <= standY) return;
    float x = std::clamp(boss.E_X, FloorClearance, std::max(FloorClearance, (float)MapWidth - FloorClearance));
    float overY = standY - FloorClearance;
    if (boss.E_Y <= (float)MapHeight && !UnderTheFloor(x, overY, boss.E_Y)) return;
    boss.E_X = x;
    boss.E_Y = overY;
    boss.airborne = 1;
    boss.onGroundLine = 0;
    boss.noTerrainTimer = 0;
}
