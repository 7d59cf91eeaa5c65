// Stage, map and story: the records and globals other subsystems share.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include "platform/camera3d.h"   // Vector3: the terrain's points are the kit's (x, y, z) triples

extern int StageNumber;   // story stages 0..6, the prologue 9
extern int AreaNumber;    // the current area, 0..7

// ---- Areas and map files --------------------------------------------------------------------
// The three map files of a stage are raw little-endian images of these records:
// "MapData\\%02d.qzm" (the area count, then the areas), "MapData\\%02da.qzm" and
// "MapData\\%02db.qzm" (per area a count, then that many enemy or gimmick placements).

enum {
    AreaCapacity = 8,
    PlacementCapacity = 64,     // of each kind, per area
    TerrainLineCapacity = 128,
    ChipGridSize = 256,         // columns and rows of an area's chip grid
    MapChipSize = 32,           // pixels per chip
    // How far beyond its area's size a position in a map file may lie: a whole grid's width, room
    // for floors that run on past the edge (an exit walk leaves its area on foot), and small enough
    // that sums and squares of positions fit their integers.
    MapPositionMargin = ChipGridSize * MapChipSize,
    NoLine = 999,               // a line index that names no line
};

enum TerrainLineType {
    LineNone = 0,
    LineRight = 1,    // wall facing right
    LineTop = 2,      // floor
    LineLeft = 3,     // wall facing left
    LineBottom = 4,   // ceiling
    LineUp = 5,       // slope rising to the right
    LineDown = 6,     // slope falling to the right
    LineCircle = 7,
    LineFloat = 8,
    LineEvent = 9,
    LineSeesaw = 10,
    LineBridge = 11,  // a floor that can be dropped through
    TerrainLineTypeCount = 12,
};

// Field names are the map editor's labels. X1 is the left end in a valid map.
struct TerrainLine {
    uint8_t TYPE;         // TerrainLineType
    uint8_t pad1[3];
    int32_t X1, Y1, X2, Y2;
    int32_t angle;        // half-degrees from the first end to the second; a seesaw's tilt limit, a
                          // float line's state (900 and above) when gimmicks drive it
    uint8_t group;        // 100 or more: skippable on the caller's request; 128 on a seesaw: idle below x 768
    uint8_t prevLine;     // the neighbour to the left; on an event line, the stage event it starts
    uint8_t nextLine;     // the neighbour to the right
    uint8_t pad27;
};
static_assert(sizeof(TerrainLine) == 28);
static_assert(offsetof(TerrainLine, angle) == 20);
static_assert(offsetof(TerrainLine, group) == 24);

// Chip number + 1 per 32-pixel cell, row-major by y (chips[row][column]); 0 is an empty cell.
typedef uint8_t ChipGrid[ChipGridSize][ChipGridSize];

struct AreaRecord {
    uint8_t reserved;
    uint8_t pad1[3];
    int32_t SizeX;        // width in chips, 0..256
    int32_t SizeY;        // height in chips, 0..256
    ChipGrid chips;
    TerrainLine lines[TerrainLineCapacity];
    int32_t lineCount;    // the first lineCount lines are in use
};
static_assert(sizeof(AreaRecord) == 69136);
static_assert(offsetof(AreaRecord, chips) == 12);
static_assert(offsetof(AreaRecord, lines) == 65548);
static_assert(offsetof(AreaRecord, lineCount) == 69132);

struct PlacementEntry {
    uint8_t spawned;          // 0 in the file; 1 once the enemy has appeared in this stage run
    uint8_t TYPE;             // EnemyTypeId 1..26, 0 none
    uint8_t trait;            // handed to the enemy as its param
    uint8_t pad3;
    int32_t X, Y;             // top-left corner of the cell; the enemy appears 16 px right and down
    int32_t appearDistance;   // 0: never appears by distance
    uint8_t facing;           // 1: faces the player when it appears
    uint8_t pad17[3];
};
static_assert(sizeof(PlacementEntry) == 20);

struct GimmickPlacementEntry {
    uint8_t TYPE;     // GimmickType 1..19, 0 none
    uint8_t trait;    // per type; a seesaw's terrain line index
    uint8_t pad2[2];
    int32_t X, Y;     // top-left corner of the cell
    uint8_t facing;
    uint8_t pad13[3];
};
static_assert(sizeof(GimmickPlacementEntry) == 16);

extern AreaRecord AreaTable[AreaCapacity];
extern int AreaCount;
extern PlacementEntry EnemyPlacementTable[AreaCapacity][PlacementCapacity];
extern int EnemyPlacementCount[AreaCapacity];
extern GimmickPlacementEntry GimmickPlacementTable[AreaCapacity][PlacementCapacity];
extern int GimmickPlacementCount[AreaCapacity];

// Copies of the current area's figures.
extern int MapWidth;           // SizeX x 32
extern int MapHeight;          // SizeY x 32
extern int MapHalfWidth;       // MapWidth / 2
extern int TerrainLineCount;   // lineCount

// The stage's area file of StageNumber; a missing file leaves empty tables and AreaCount 1.
// Every map file that is missing or cannot be opened is named in one log line.
void ReadAreaFile();
// The placement files, for the AreaCount areas the area file gave.
void ReadEnemyPlacementFile();
void ReadGimmickPlacementFile();
// Writes all three files of StageNumber as one set: 0 when all three are new, -1 (logged) when
// all three are as they were, else the bits (1 << MapFilePart) of the files that are new while the
// others are old (logged; the next read of the stage puts the rest in place when it can).
int WriteMapFiles();
// Finishes, before the stage's map files are read, a save of StageNumber that was stopped between
// its renames (ReadAreaFile calls it). MixedMapFileParts is then 0, or the bits of the new files of
// a set that stays part new, part old (logged).
void FinishInterruptedMapSave();
extern int MixedMapFileParts;
// The file names of the parts whose bits are set, between spaces ("00.qzm 00b.qzm").
void NameMapFileParts(int parts, char* out, size_t size);
enum MapFilePart { MapFileAreas = 0, MapFileEnemyPlacements = 1, MapFileGimmickPlacements = 2, MapFilePartCount = 3 };
// The game path of one map file of StageNumber ("MapData\\00.qzm", "...a.qzm", "...b.qzm").
void MakeMapFilePath(int part, char* out, size_t size);
// One map file of the tables, written to a stream (the sample data generator writes to memory);
// false when a write failed.
bool WriteMapFileStream(int part, FILE* file);
// Sets MapWidth, MapHeight, MapHalfWidth and TerrainLineCount from the record of AreaNumber.
void SetCurrentAreaFigures();
// The record of AreaNumber (an all-empty record when AreaNumber names no area) and the number
// of its lines in use, always within the table.
AreaRecord* CurrentArea();
int CurrentLineCount();

// ---- Terrain-line collision -----------------------------------------------------------------

// A world position in whole pixels, truncated; far-off or broken positions are held within
// +-1e9 so the conversion is always defined.
int WholePixels(float value);

// Result codes of TestTerrainLines and ResolveTerrainCollision.
enum TerrainHit {
    TerrainHitNone = 0,
    TerrainHitFloor = 1,          // floor, bridge or circle
    TerrainHitSlope = 2,
    TerrainHitPlatform = 3,       // float or seesaw line
    TerrainHitCeiling = 7,
    TerrainHitWallMovingRight = 8,
    TerrainHitWallMovingLeft = 9,
    TerrainHitEventBase = 50,     // + the stage event the crossed event line starts
    TerrainHitLandedBase = 100,   // + the index of the floor, bridge or float line landed on (all-lines mode)
};

// The segment P + tP x D against Q + tQ x E; outputs may be null. tP and tQ are written even
// when the intersection lies outside the segments.
bool IntersectSegments(const Vector3* P, const Vector3* D, const Vector3* Q, const Vector3* E, float* tP,
                       float* tQ, Vector3* point);
// A box (centre x, y; width w, height h) that moved from (prevX, prevY) against one line, or
// against all lines with NoLine. push is written only on a hit.
int TestTerrainLines(float x, float y, float prevX, float prevY, int w, int h, int line, uint8_t eventProbe,
                     Vector3* push);
// Moves the box out of every line it crossed, landing it 1 px above floors.
int ResolveTerrainCollision(float* x, float* y, float prevX, float prevY, int w, int h, int dropThrough,
                            uint8_t airborne, uint8_t* landed, uint16_t* groundLine, int* wallLine,
                            uint8_t skipHighGroups);
// Keeps a box standing on groundLine glued to it, stepping to a neighbour at the line's end.
// Returns the TYPE of a slope, float or seesaw line that holds it, else 0.
int FollowGroundLine(float x, float* y, int w, int h, uint16_t* groundLine);

// ---- Pickup orbs ---------------------------------------------------------------------------

constexpr int PickupOrbCapacity = 256;
constexpr int OrbTrailLength = 64;

struct PickupOrbRecord {
    int16_t kind;                      // 1 large (from gimmicks), 0 small
    float x;
    float y;
    float dx;                          // per quarter step
    float dy;
    float trailX[OrbTrailLength];      // newest first
    float trailY[OrbTrailLength];
    float speed;                       // along angle
    int32_t timer;                     // frames in the phase; restarts when homing begins
    int16_t active;
    uint16_t angle;                    // HalfDegree
    int16_t trailAngle[OrbTrailLength];
    uint8_t homing;                    // 0 rising and drifting, 1 homing on the player
    uint8_t turnDirection;             // the side a drifting orb curves to
};

// ---- Map chip drawing -----------------------------------------------------------------------

extern int water;                 // world y of the current area's liquid surface, 0 when none
extern int WaterSurfaceLimit;     // the backdrop shows the calm surface only while water lies below it
extern uint8_t TerrainSinkFlag;   // a sinking lift lowers the first terrain pass with the event clock
extern uint8_t EditorShowLines;   // the map editor shows the terrain lines
extern uint8_t EditorTestPlay;    // 0: the stage stands still under the map editor; 1: test play

// Draws the chips of the current area that a screen whose top-left corner is (camX, camY) sees.
// repeat: the repeating layouts of stages 0 (every 25 columns) and 3 (every 15 rows); fromLayer:
// the chips are cut from the stage's chip layer picture instead of the chip sheet.
void DrawMapChips(int camX, int camY, uint8_t repeat, uint8_t fromLayer);

// The stage scene's frame (also under the stage result and the map editor) and the editor's.
void UpdateStageScene();
void RunMapEditor();

// ---- Stage flow -----------------------------------------------------------------------------

// The boss arena of each stage (indexed by StageNumber; the prologue has none).
constexpr int StageBossArea[10] = {4, 4, 6, 6, 6, 6, 0, 0, 0, 0};

extern int StageClearTimer;      // 1..310 (held while the results show), then 500..720
extern int BossDefeatTimer;      // from the boss's defeat to 240 (story) or 360 (boss rush)
extern int PlayerDefeatTimer;    // from the player's defeat to 120
extern int HudNoticeTimer;       // the full-screen dissolve over warps and scene changes
extern uint8_t LetterboxFlag;    // bars wanted; LetterboxHeight follows by 1 a frame, 0..24
extern int LetterboxHeight;
extern int BgmFadeTimer;         // 90 frames of music fade-out
extern int BossTalkTimer;        // 96 at a hit on the boss; the reaction line starts at 53
extern int CHAPTER_TIME;         // the chapter card, 300 frames at a fresh stage start
extern int StageTime;            // frames played in the stage (the result's clear time)
extern int StageContinues;       // continues taken in the stage
enum { CollectibleCount = 16 };
extern uint8_t CollectibleFlags[CollectibleCount];
extern int StageEventId;         // the running stage event 1..92, 0 none
extern int EVENT_TIME;           // frames since the running event began
extern uint8_t RetryFading;
extern int BgmHandle;            // the one music sound, -1 when none

// The only way into stage play: saves the play record, resets a fresh stage's counters (restart 0)
// or keeps them for a retry (restart 1), loads the stage's resources and reseeds the random
// generator, so every start and retry runs the same random sequence.
void StartStage(uint8_t restart);
// What every stage start clears and sets before the map files are read: the actors, shots,
// orbs and effects are gone, the player stands at the start of the stage and area with full
// life, and the run's gauges, the camera, the hints and the stage's clocks start over. The map,
// the bosses and the talk are left to InitStageOnStart.
void ResetStageState();
// The stage's first logic frame: clears the stage's actors, places the player, reads the map
// files and places the bosses and story actors of the stage and area.
void InitStageOnStart();
// 0 opens the pause menu on its main list, 2 on the continue prompt; any other value closes it.
void SetPauseState(int mode);
// Leaves the stage for a menu scene (the run's result screens, the leave-stage scene): input
// handed back, the event and the clock cleared, the enemies cleared, the menus' resources loaded.
void LeaveToMenuScene(int scene);
// Back to the title (or the extra mode menu) from a stage: the music stops, a replay being
// played ends and the menus' resources and music come back; the frame shows black.
void LeaveStage();
// Replaces the music: number 97 is a single file that plays once; every other number an intro
// and a loop ("Resource\\BGM\\%02d_%d.bgm" and "...b.bgm" by number and part).
void PlayStageBgm(int number, int part);
// Has the kit read and ready the piece ahead, so the PlayStageBgm that starts it later costs its
// frame only the start.
void ReadStageBgmAhead(int number, int part);
// The music volume of the setting before any fade (a setting of 1 gives 0 here).
int StageBgmBaseVolume();
// The defeat line of the continue prompt for what defeated the player, drawn from the random
// generator as the prompt draws it.
int ChooseDefeatLine(int defeatCause);

// Moves play into an area (or back into the same one): the player's feet to (x, y), the camera
// at once, the area file reread, and the old area's enemies, shots and orbs gone.
void WarpToArea(int area, float x, float y);

// ---- Pickup orbs (the record is above, with the terrain) ------------------------------------

extern PickupOrbRecord PickupOrbTable[PickupOrbCapacity];
extern int ITEM;                  // live orbs counted by the last update

void SpawnPickupOrb(float x, float y, int kind);
// Every flying enemy shot becomes an orb (unless it is marked to give none) and ends.
void SpawnOrbsFromShots();
int TryCollectOrb(PickupOrbRecord& orb);
void UpdatePickupOrbs();

// ---- Stage events and the prologue ---------------------------------------------------------

// One step of the running stage event (StageEventId, clocked by EVENT_TIME); the play step's first.
void RunStageEvent();
// The stage side of the player's event-line check: the event the crossed line names starts (its
// clock restarting for the events that start over); a number outside 1..92 starts nothing.
void StartStageEventFromLine(int event);

// The prologue's picture pages over stage 9, then the title card and the start of stage 0; runs
// after the frame is drawn while Stage9SequenceFlag is set.
void RunStage9Sequence();
extern int Stage9State;   // the page 0..14
extern int Stage9Timer;   // frames left in the page's timed part; 0 waits for input

// ---- Gimmicks -------------------------------------------------------------------------------
// The interactive objects of an area: built from its gimmick placements whenever the area is
// entered, spawned as children at run time, one record each.

enum GimmickType : uint16_t {
    GimmickNone = 0,
    GimmickLeyLine = 1,             // pays points and orbs after a ground B attack on it
    GimmickBearTrap = 2,            // snaps on a player who steps on it
    GimmickCageSwitch = 3,          // drops a cage on a player who steps on it
    GimmickCage = 4,                // the falling cage and its broken pieces
    GimmickBambooSpears = 5,        // spears from the ground
    GimmickRockSwitch = 6,          // releases one rolling rock as a pair of hit boxes, then vanishes
    GimmickRollingRock = 7,         // moves by its velocity only
    GimmickWildfire = 8,            // burning fire
    GimmickSeesaw = 9,              // tilting plank, own line
    GimmickFloatingIsland = 10,     // balancing island on water, own line
    GimmickPendulum = 11,           // swinging platform on stage 3, raft elsewhere, own line
    GimmickLift = 12,               // lift, own line
    GimmickWater = 13,              // water level
    GimmickMagma = 14,              // magma level that hurts
    GimmickFallingBlock = 15,       // block that falls when stood on, own line
    GimmickGate = 16,               // gate made of the lines of its group
    GimmickGateSwitch = 17,         // selects which gate group is closed
    GimmickWhirlwindPlatform = 18,  // platform that exists while the wind lasts
    GimmickWhirlwindSwitch = 19,    // wakes the whirlwind platforms
    GimmickTypeCount = 20,
};

constexpr int GimmickCapacity = 64;
constexpr int GimmickHistoryLength = 16;

struct GimmickRecord {
    int16_t type;                   // GimmickType
    float x;                        // world position; for most types the object's centre
    float y;
    float dx;                       // per quarter step
    float dy;
    int16_t historyX[GimmickHistoryLength];   // truncated positions of the last 16 quarter steps,
    int16_t historyY[GimmickHistoryLength];   // newest first
    int32_t timer;                  // steps in the current state
    int16_t state;                  // 0 free, 1 idle or armed, others per type
    int16_t link;                   // built: the placement's trait (a line, a group or a collectible);
                                    // spawned: the parent's index (a fire from a shot: the shot's)
    int16_t index;                  // the record's own index
    int16_t param;                  // per type; a spawned child's spawn parameter
    uint8_t facing;                 // from the placement or the parent
};

extern GimmickRecord GimmickTable[GimmickCapacity];

// Clears the table and builds the records of the area's placements (callers pass AreaNumber,
// whose lines the platforms take).
void BuildAreaGimmicks(int area);
// A child of record parent (for a fire, parent is a shot index) in the lowest free record;
// returns its index, or -1 with nothing spawned when all 64 are live.
int SpawnGimmickObject(int type, int parent, int parameter);
// Once per logic frame, in the intro and play frames.
void UpdateGimmicks();

// The gimmicks in the frame: the back pass before the player, the front pass after the shots.
void DrawGimmicks();
void DrawGimmickFrontLayer();
