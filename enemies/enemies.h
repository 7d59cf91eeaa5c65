// The enemy records, the per-type tables and the enemy globals. Bosses and story actors are
// enemy types too and live in the same records (record 0 is the stage boss).
#pragma once
#include <cstdint>
#include "core/core.h"
#include "player/player.h"

enum EnemyTypeId : uint8_t {
    EnemyTypeNone = 0,
    EnemyTypeWhiteFuzzball = 1,
    EnemyTypeRedFuzzball = 2,
    EnemyTypeGreenFuzzball = 3,
    EnemyTypeBlueFuzzball = 4,
    EnemyTypeYellowFuzzball = 5,
    EnemyTypeBlackFuzzball = 6,
    EnemyTypeYoukaiRabbit = 7,
    EnemyTypePlainFairy = 8,
    EnemyTypeGreenFairy = 9,
    EnemyTypeBlueFairy = 10,
    EnemyTypeWhiteFairy = 11,
    EnemyTypeBlackFairy = 12,
    EnemyTypeVeteranFairyOne = 13,
    EnemyTypeVeteranFairyTwo = 14,
    EnemyTypeWhiteGhost = 15,
    EnemyTypeRedGhost = 16,
    EnemyTypeEarthSpiritOne = 17,
    EnemyTypeEarthSpiritTwo = 18,
    EnemyTypeUfo = 19,
    EnemyTypeYinYangOrb = 20,
    EnemyTypeHellRavenOne = 21,
    EnemyTypeHellRavenTwo = 22,
    EnemyTypeOni = 23,
    EnemyTypeTengu = 24,
    EnemyTypeKappa = 25,
    EnemyTypeBreakableRock = 26,
    EnemyTypeBossGolSummon = 27,
    EnemyTypeBossKavSummon = 28,
    EnemyTypeWen = 29,
    EnemyTypeBossMip = 30,
    EnemyTypeBossRax = 31,
    EnemyTypeBossGol = 32,
    EnemyTypeBossBep = 33,
    EnemyTypeBossKav = 34,
    EnemyTypeBossZor = 35,
    EnemyTypeBossFinal = 36,
    EnemyTypeActorPlo = 37,    // 37..40 are the story actors
    EnemyTypeActorDax = 38,
    EnemyTypeActorGol = 39,
    EnemyTypeActorKav = 40,
};

constexpr int EnemyTypeCount = 41;  // rows 0..40, indexed by EnemyTypeId

enum EnemyState : uint8_t {
    EnemyStateFree = 0,
    EnemyStateSpawned = 1,     // the player's attacks do not hit a record in this state
    EnemyStateGround = 2,
    EnemyStateMove = 3,
    EnemyStateAir = 4,
    EnemyStateAttack = 6,
    EnemyStateKnockback = 7,
    EnemyStateDefeat = 8,
    EnemyStateInert = 9,       // no Act runs; like 7 and 8, "7 or above" means out of play
};

constexpr int EnemyRecordCount = 64;
constexpr int EnemyHistoryLength = 16;

// Fields a boss gives a meaning of its own:
//   phaseGroup     the running phase group, counting down from the boss's start group; the row
//                  of a group is start group - phaseGroup
//   param          the jump kind of the next or running jump
//   subPattern     the phase script's branch, chosen from playerZone
//   guardFlash     2 on every step of a declaration; -2 while the armour takes the hits
//   landingTimer   the landing recovery (12 after a landing); no phase script starts during it
//   jumpStarted    draws the boss with after-images; scripts clear it each step and set it when
//                  they start a jump or an attack
//   hidden         a boss that teleports hides itself for the move
//   phaseActive    the phase table is in use
struct EnemyRecord {
    uint8_t typeId;            // EnemyTypeId
    float E_X;                 // the hit box is placed relative to this by the type's row
    float E_Y;
    float E_DX;                // per quarter step
    float E_DY;
    float trailX[EnemyHistoryLength];
    float trailY[EnemyHistoryLength];
    float speedParam;
    int16_t guardFlash;        // > 0 invulnerable, < 0 guarding (hits go to the armour)
    int16_t guardFlashPrev;
    int32_t E_TIME;
    uint16_t placementIndex;   // 999 when spawned from arguments
    int16_t E_AMOR;
    int16_t amorMax;
    int16_t E_LIFE;
    int16_t lifeMax;
    int8_t lifeDropTimer;
    uint8_t phaseGroup;        // PhaseGroup of a boss, 0 = none
    uint8_t state;             // EnemyState
    uint8_t attackNumber;
    uint8_t action;            // 0 ground, 1 move, 2 air, 3 knock-back, 4 defeat, 5 extra, n + 6 attack n
    uint8_t drawnActionHist[EnemyHistoryLength];
    uint8_t drawnAction;
    uint8_t knockbackKind;     // hitReaction of the row that hit last
    int16_t angle;
    int16_t angleHist[EnemyHistoryLength];
    uint8_t frame;
    uint8_t poseHist[EnemyHistoryLength];
    uint8_t pose;
    int16_t index;
    int16_t hitStop;
    int16_t stunTime;
    uint8_t landingTimer;
    int16_t param;
    int16_t subPattern;
    uint8_t facing;            // 0 right, 1 left
    uint8_t airborne;
    uint8_t bounced;
    uint8_t hidden;            // not drawn
    uint8_t phaseActive;
    uint8_t skipGroundOnce;
    uint8_t onGroundLine;
    uint8_t jumpStarted;
    uint16_t groundLine;
    int16_t noTerrainTimer;
    uint8_t playerZone;        // 1..13
    uint8_t inWater;
    int32_t splashX;
    uint8_t scripted;          // held by a script
    uint8_t terrainContact;    // cleared by the scenario while it lifts the boss off the ground
    float spawnX;              // where the record entered play: the home of an enemy without a placement
    float spawnY;
};

extern EnemyRecord EnemyRecords[EnemyRecordCount];
extern uint8_t EnemyCapacity;      // records the loops visit; 64 from every stage load
extern int32_t ENEMY;              // live records of the last update, breakable rocks aside

// Registry slots 1 and 2 name the story actors and scripted enemies; slot 0 means none.
constexpr int EnemyRegistrySize = 3;
extern int32_t EnemyRegistry[EnemyRegistrySize];

// Takes the lowest free record below EnemyCapacity. Returns its index, or -1 when none is free.
int SpawnEnemy(uint8_t type, uint8_t fromArgs, float x, float y, int32_t placement, int16_t param,
               int32_t registrySlot, uint8_t scripted);
// Frees the record; the player's lock on it is dropped with it.
void FreeEnemyRecord(EnemyRecord& enemy);

struct EnemyTypeRow {
    int32_t life;              // taken as 16 bits by the spawn
    int32_t score;
    int32_t specialKind;       // SpecialStateKind started when the marked enemy is struck
    int32_t hitOffsetX;        // mirrored by facing
    int32_t hitOffsetY;
    int32_t halfWidth;
    int32_t halfHeight;
};

// The live table; a stage load restores it from the constant copy, since hits, bosses and
// effects change rows during a stage.
extern EnemyTypeRow EnemyTypeTable[EnemyTypeCount];
extern const EnemyTypeRow EnemyTypeTableInitial[EnemyTypeCount];
// The only writers of the live table between stage loads (enemies/live_type_stats.cpp): a boss's
// hit box and its offset, taken for a while and given back, and a type's special-state kind.
void SetTypeHitBox(int type, int32_t halfWidth, int32_t halfHeight);
void SetTypeHitOffset(int type, int32_t offsetX, int32_t offsetY);
void RestoreTypeHitBox(int type);
void RestoreTypeHitOffset(int type);
void SetTypeSpecialKind(int type, int32_t kind);

// Each type of the stage's roster owns one slot of tables and images; a type outside the roster
// maps to slot 0 and shares its tables.
using TypeSlot = int32_t;          // 0..15
constexpr int TypeSlotCount = 16;
constexpr int EnemyActionCount = 32;
extern int32_t TypeSlotMap[EnemyTypeCount];
extern ActionRow ActionTable[TypeSlotCount][EnemyActionCount];
extern FrameRow FrameTable[TypeSlotCount][EnemyActionCount][ActionFrameCount];
// The pictures of each type slot's actions, and the stage's cut-ins, filled by the roster load.
enum { EnemyImageCellCount = 32, StageCutInCount = 16 };
extern ImageCell EnemyImages[TypeSlotCount][EnemyActionCount][EnemyImageCellCount];
extern ImageCell StageCutInImages[StageCutInCount];

// The fixed roster of each stage: the type of every slot, 0 for an empty slot; stages without a
// roster (7, 8 and anything outside 0..9) have every slot empty.
uint8_t StageRosterType(int stage, int slot);
// The picture folder word of a type ("kda" for the white fuzzball), or null for a type without
// pictures of its own.
const char* EnemyFolder(int type);
// Runs the type's two table builders into the slot; nothing for a type without builders.
void DefineEnemyTypeTables(int type, int slot);
// The pictures of one slot's actions, up to the first action without cells; each picture that
// fails logs one line and the loading goes on.
void LoadTypeSlotImages(int slot);
// The slot of a type on the current stage; a type outside the roster (or outside 1..40) shares slot 0.
int EnemyTypeSlot(int type);

// Stage counters of the player's damage and dash grazes, read by the stage result.
extern uint32_t DamageTaken;
extern uint16_t GrazeCount;

// The enemies' per-frame step (placed spawns, every live record by its state).
void UpdateEnemies();
// Spawns the current area's placements whose trigger radius reaches the player.
void SpawnPlacedEnemiesNearCamera();
// The placement-dependent fields of a record spawned from the placement of the current area.
void InitEnemyFromPlacement(EnemyRecord& enemy, int placement);
// The per-type steps, looked up in the type table by typeId: the act of every state but attack,
// knock-back and defeat; one step of the running attack; the image of the current action to draw
// (also stored in pose); the set-up of a shot just filled for its shooter.
void RunEnemyAct(EnemyRecord& enemy);
void RunEnemyAttackByType(EnemyRecord& enemy);
uint8_t GetEnemyPoseImage(EnemyRecord& enemy);
void InitEnemyShotByType(ShotRecord& shot, int pattern);
// The state steps of attack and knock-back, and one terrain pass of an enemy.
void RunEnemyAttack(EnemyRecord& enemy);
void RunEnemyKnockback(EnemyRecord& enemy);
void CollideEnemyWithTerrain(EnemyRecord& enemy);
// The same pass for a predicted copy: with prediction set it plays no sound.
void CollideEnemyWithTerrain(EnemyRecord& enemy, uint8_t prediction);
// The four histories and the trail move on: four entries a frame, one in slow motion.
void ShiftEnemyHistories(EnemyRecord& enemy);
// all != 0 frees every record; 0 keeps the breakable rocks and blows up those near the player.
void ClearEnemies(int all);
// Attack n is action n + 6 of the type's slot; velocity, facing and airborne carry over.
void StartEnemyAttack(EnemyRecord& enemy, uint8_t n);
// Sorts the player's place around the enemy into playerZone 1..13 (far, middle, near; level,
// above, below; in front or behind; attacking). Period 1 classifies at once, a larger period
// only on a tick whose G_TIME mod period is 1.
void ClassifyPlayerPosition(EnemyRecord& enemy, int period);
// Quarter steps an enemy moves this frame: 4, 1 in slow motion, halved while a slow-down
// special state runs.
float EnemyMotionSteps();
// Fills the first free enemy shot from the shooter's current action and frame rows and runs the
// shooter type's shot set-up with the pattern; nothing when all enemy shots are live. The shooter
// may be a scratch record (gimmicks, effect controllers).
void SpawnEnemyShot(const EnemyRecord& shooter, int pattern, uint8_t flag);
// A scratch copy of the shooter at frame 0 of another action, to fire a shot as if from that
// action; the caller may move or turn it, and it is never stored.
EnemyRecord ShotCopyOf(const EnemyRecord& shooter, uint8_t action);
// The sixteen shots of action 7 that some types leave when they fall, patterns firstPattern and on.
void FireDefeatVolley(EnemyRecord& enemy, int firstPattern);
// One step of the knocked-down flight, fall and explosion. With prediction set the step changes
// the record alone (no sounds, effects, shake, slow motion, score or random draws): the super
// jump steps a copy of its target this way to see where it flies.
void RunEnemyDefeat(EnemyRecord& enemy, uint8_t prediction);

// Loads the roster of StageNumber (type slots, their tables and pictures); only in SceneStage.
void LoadStageEnemyTypes();

// Every live record that is not vanished, into the current render target.
void DrawEnemies();
// A shot of an enemy owner, by its shooter's type; types without a shot drawing draw nothing
// (the result is then 0, else 1).
int DrawEnemyShotByType(ShotRecord& shot);
// One frame of an enemy-owned shot record, called by the shot array's driver.
void UpdateEnemyShots(ShotRecord& shot);
