// The boss phase table and the boss battle globals. A boss is an enemy type living in enemy
// record 0; its running row is carried by gauge slot 2 (GaugeSlots[GaugeSlotBossPhase]), whose
// BOSS_LOOPTIME clocks the phase scripts.
#pragma once
#include <cstdint>
#include "enemies/enemies.h"

enum PhaseKind : uint8_t {
    PhaseKindPlain = 0,        // no declaration, no time limit, no bonus
    PhaseKindTimed = 1,        // declaration, time limit and time bonus
    PhaseKindLastTimed = 2,    // as timed, for the boss's last row
};

// The boss's phaseGroup field: a boss of start group S runs row S - phaseGroup.
using PhaseGroup = uint8_t;

constexpr uint8_t BossPhaseEndRow = 0xff;  // titleImage of the row after the boss's last row

struct BossPhaseRow {
    uint8_t titleImage;        // cell of the stage's phase-title sheet; BossPhaseEndRow ends the table
    uint8_t kind;              // PhaseKind
    int16_t life;
    int16_t armour;
    uint8_t barCost;           // gauge bars the phase takes from the boss slot
    uint16_t timeLimit;        // ticks; 0 for plain rows
    int32_t bonus;             // time bonus at full time; 0 for plain rows
};

// Rewritten whole by every boss spawn: the boss's rows, the end row, then zero rows, so no row
// of an earlier boss survives.
constexpr int BossPhaseRowCount = 12;
extern BossPhaseRow BossPhaseTable[BossPhaseRowCount];

extern int32_t BossIntroCounter;   // 0, or the intro frame 1..375
extern int32_t BOSS_BATTLETIME;    // 0 outside a boss battle; counted up from 1 while it runs
extern int32_t PerfectPhaseCount;  // timed phases won with their bonus and no hit
extern uint8_t ArenaWidened;       // the widened arena of the first boss is in use
extern int32_t ENBU;               // the score attack's countdown, 900 from the boss's entry

// The phase rows of each boss, written whole over BossPhaseTable by the boss's spawn.
void BossMipPhaseTable();
void BossRaxPhaseTable();
void BossGolPhaseTable();
void BossBepPhaseTable();
void BossKavPhaseTable();
void BossZorPhaseTable();
void BossFinalPhaseTable();   // the stage-6 table, for both forms of its boss

// Every boss builds its tables into the type slot the stage roster gives it; the bosses with a
// fixed slot ignore the argument.
void BossMipDefineActions(int32_t slot);
void BossMipDefineFrames(int32_t slot);
void BossRaxDefineActions(int32_t slot);
void BossRaxDefineFrames(int32_t slot);
void BossGolDefineActions(int32_t slot);
void BossGolDefineFrames(int32_t slot);
void BossBepDefineActions(int32_t slot);
void BossBepDefineFrames(int32_t slot);
void BossKavDefineActions(int32_t slot);
void BossKavDefineFrames(int32_t slot);
void BossZorDefineActions(int32_t slot);
void BossZorDefineFrames(int32_t slot);
void BossFinalDefineActions(int32_t slot);
void BossFinalDefineFrames(int32_t slot);

// The boss modules' per-type steps, reached through their rows of the enemy type table: the act
// of the phase scripts, one attack step, the image to draw (the final boss has none) and the shot
// set-up.
void BossMipAct(EnemyRecord& boss);
void BossRaxAct(EnemyRecord& boss);
void BossGolAct(EnemyRecord& boss);
void BossBepAct(EnemyRecord& boss);
void BossKavAct(EnemyRecord& boss);
void BossZorAct(EnemyRecord& boss);
void BossFinalAct(EnemyRecord& boss);
void BossMipAttack(EnemyRecord& boss);
void BossRaxAttack(EnemyRecord& boss);
void BossGolAttack(EnemyRecord& boss);
void BossBepAttack(EnemyRecord& boss);
void BossKavAttack(EnemyRecord& boss);
void BossZorAttack(EnemyRecord& boss);
void BossFinalAttack(EnemyRecord& boss);
uint8_t BossMipPose(EnemyRecord& boss);
uint8_t BossRaxPose(EnemyRecord& boss);
uint8_t BossGolPose(EnemyRecord& boss);
uint8_t BossBepPose(EnemyRecord& boss);
uint8_t BossKavPose(EnemyRecord& boss);
uint8_t BossZorPose(EnemyRecord& boss);
void BossMipShotInit(ShotRecord& shot, int pattern);
void BossRaxShotInit(ShotRecord& shot, int pattern);
void BossGolShotInit(ShotRecord& shot, int pattern);
void BossBepShotInit(ShotRecord& shot, int pattern);
void BossKavShotInit(ShotRecord& shot, int pattern);
void BossZorShotInit(ShotRecord& shot, int pattern);
void BossFinalShotInit(ShotRecord& shot, int pattern);
bool BossMipShotMove(ShotRecord& shot);
bool BossRaxShotMove(ShotRecord& shot);
bool BossGolShotMove(ShotRecord& shot);
bool BossBepShotMove(ShotRecord& shot);
bool BossKavShotMove(ShotRecord& shot);
bool BossZorShotMove(ShotRecord& shot);
bool BossFinalShotMove(ShotRecord& shot);
// What the shots of the stage-1, stage-2 and stage-4 bosses do on touching terrain.
void BossRaxShotTerrain(ShotRecord& shot, float vxBefore, float vyBefore);
void BossGolShotTerrain(ShotRecord& shot, float vxBefore, float vyBefore);
void BossKavShotTerrain(ShotRecord& shot, float vxBefore, float vyBefore);
void BossMipShotHit(PlayerRecord& player, ShotRecord& shot);
void BossRaxShotHit(PlayerRecord& player, ShotRecord& shot);
void BossGolShotHit(PlayerRecord& player, ShotRecord& shot);
void BossBepShotHit(PlayerRecord& player, ShotRecord& shot);
void BossKavShotHit(PlayerRecord& player, ShotRecord& shot);
void BossZorShotHit(PlayerRecord& player, ShotRecord& shot);
void BossFinalShotHit(PlayerRecord& player, ShotRecord& shot);
void BossMipShotDraw(ShotRecord& shot);
void BossRaxShotDraw(ShotRecord& shot);
void BossGolShotDraw(ShotRecord& shot);
void BossBepShotDraw(ShotRecord& shot);
void BossKavShotDraw(ShotRecord& shot);
void BossZorShotDraw(ShotRecord& shot);
void BossFinalShotDraw(ShotRecord& shot);
// The bosses' own parts of their special states: the stage-0 boss seen again on its first group
// and gone on the state's last frame of row 5, and the weather of the stage-0, 1 and 2 bosses.
void StepBossMip(int time, int duration);
void SpawnMipFlare();
void SpawnRaxWisps();
void SpawnGolGlows(int time);
// The stage-2 boss sinking into its pit in the story's pose (attack 10, terrain off).
bool BossGolSinking(const EnemyRecord& boss);
// The stage-4 boss's summons fall with each phase the player wins.
void BossKavPhaseWon(EnemyRecord& boss);
// The stage-0 boss's body blend: it fades in through the first frame of its attack 14.
bool BossMipBlend(const EnemyRecord& boss);

// Places the boss of StageNumber in a record (9: record 0 as the final form of stage 6).
void SpawnStageBoss(int record);
// A row that ends with the boss under its arena's floor (or below the map) would leave it falling
// for good in its defeat state, out of every hit's reach: it is put back a chip over where it
// stands, inside the arena's width, and falls onto the floor from there.
void ReturnBossAboveFloor(EnemyRecord& boss);
// The boss intro's frame while BossIntroCounter runs.
void RunBossIntro();
// The whole frame while BossIntroCounter is above 1, in place of the frame chain's passes.
void DrawBossIntro();
