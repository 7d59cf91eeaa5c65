// Game core: scenes and frame clocks, input routing, the persistent blocks and their files,
// sound effects, angle tables and replays.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// ---- Scenes and frame clocks ----------------------------------------------------------------

enum Scene {
    SceneTitle = 0,
    SceneStage = 4,
    SceneStageResult = 5,
    SceneQuit = 6,
    SceneLeaveStage = 7,
    SceneEnding = 8,
    SceneStaffRoll = 9,
    SceneOpening = 10,
    SceneFinalScore = 11,
    SceneExtraMenu = 12,
    SceneRecords = 15,
    SceneOptions = 16,
    SceneKeyConfig = 18,
    SceneExtraResult = 20,
    SceneExtraRunResult = 21,
    SceneExtraRecords = 22,
    SceneGallery = 23,
    SceneStageEditor = 50,
};

extern int SceneNumber;
extern int G_TIME;            // frames of the current scene; handlers see 1 on their first frame
extern int SlowMotion;        // remaining quarter-speed frames
extern int SlowMotionPhase;   // 0..3 inside the running group of four slow frames
extern int GlobalHitStop;     // remaining frames in which G_TIME stands still
extern int RealFrameCount;
extern int64_t FrameStartTime;
extern int QuitRequested;

// Set by scene code to have the loop copy the finished frame into CaptureImage.
extern uint8_t CaptureZoomRequest;
extern uint8_t CaptureStillRequest;
extern int ZoomFadeTimer;      // 60..0: the zoom-blur fade of CaptureImage
extern int StillCaptureTimer;  // frames for which CaptureImage stands in for the game picture
extern int FreezeKeyHeld;
extern int FreezeToggleCount;  // the game is frozen while it is odd
extern uint8_t ScreenshotKeyDown;   // P was down when last looked at: a picture is taken on its press
extern uint8_t FastForward;    // dormant: no code sets it
extern uint8_t DebugDisplay;   // dormant: no code sets it
extern int QuitSceneFrame;
extern int FpsFrameCount;
extern int FpsValue;
extern uint32_t FpsSecondStart;

// One iteration of the main loop; 1 when the loop must end (window closed, Esc, QuitRequested).
int RunMainLoopFrame();
void RunQuitScene();
int CountFramesPerSecond();
// The stage-result scene's step after the stage frame: the tally and the result screen.
void RunStageResultStep();
extern int ResultFrame;        // the result screen's frame; the stage scene sets 0 as it enters
extern int ResultFrameTotal;   // frames since the result began, at most 10000
extern int ResultPhase;        // 0 items appearing, 1 waiting for decide, 2 leaves on decide from 30
extern int ResultHold;         // while nonzero the result step only moves it toward 0
extern int ActionBalance;      // 0..9999: how unevenly the moves were used, 9999 for too few hits
// The tally's move-balance figure from ActionUseCounts and the shop moves owned.
int ComputeActionBalance();
// Start-up, the main loop and shutdown; the program's result: 0, 1 when the folder holds no game
// data, or -1 when the game could not start.
int RunGame();
// Everything before the first frame: StartReady, StartEndedByQuit when SIGINT, SIGTERM or a closed
// window ended the start (no frame is to run; EndGame still ends the game), or StartFailed when the
// kit could not start, the folder holds no game data or another game plays from it (nothing to end
// then).
enum StartResult { StartFailed = -1, StartReady = 0, StartEndedByQuit = 1 };
int StartGame();
void EndGame();   // releases everything and shuts the kit down

// ---- Display modes and the images kept for the whole run ----------------------------------

struct DisplayModeRow {
    int32_t width;
    int32_t height;
    int32_t pictureHeight;   // the 16:9 band the 800 x 450 frame is stretched into
};
enum { DisplayModeRowCount = 11, WindowModeRow = 10 };
extern const DisplayModeRow DisplayModeTable[DisplayModeRowCount];
extern int DisplayModeIndex;
void ChooseDisplayMode();

// An image handle with its size; a handle of -1 or 0 draws nothing.
struct ImageCell {
    int handle;
    int width;
    int height;
};

extern int ScreenTarget, SnapshotTarget, StageTarget, WorkTargetA, WorkTargetB, WorkTargetC;
extern int ShrinkTargetA, ShrinkTargetB, AlphaTargetA, AlphaTargetB, MaskTarget, MaskSourceTarget;
extern int SmallTargetA, SmallTargetB;
// The blurred still a menu shows behind its panel, scaled once and copied while it stands still.
extern int MenuStillTarget;
// The menus' four shimmer frames, each stretched over the screen once and kept while its picture
// stands: the shimmer turns every two frames, and stretching it again cost the title a screen of
// pixels on every other frame.
enum { ShimmerFrameCount = 4 };
extern int ShimmerTargets[ShimmerFrameCount];
extern ImageCell CaptureImage;
enum { NumberGlyphsSmallCount = 67, NumberGlyphsLargeCount = 15 };
extern ImageCell NumberGlyphsSmall[NumberGlyphsSmallCount];
extern ImageCell NumberGlyphsLarge[NumberGlyphsLargeCount];
extern unsigned int ColorWhite, ColorBlack, ColorRed, ColorGreen, ColorBlue, ColorYellow, ColorMagenta, ColorDarkRed;
// The stage's pictures: its background layers and its 256 map chips (16 columns of 32 x 32 cells).
enum { BackgroundLayerCount = 16, ChipTableSize = 256 };
extern ImageCell BackgroundLayers[BackgroundLayerCount];
extern ImageCell ChipTable[ChipTableSize];
extern float CameraEye[3];
void CreateFrameTargets();
void MakeFrameColors();
// Cuts a glyph sheet into cells with their sizes; a sheet that fails leaves its cells empty (-1).
void LoadGlyphSheet(const char* path, int count, int columns, int rows, int width, int height, ImageCell* cells);

// ---- Input and bindings --------------------------------------------------------------------

enum PadBit { PadDown = 0x1, PadLeft = 0x2, PadRight = 0x4, PadUp = 0x8 };

enum ButtonBinding { Binding0, Binding1, Binding2, Binding3, Binding4, Binding5, Binding6, BindingCount };

enum InputRouting {
    RoutingNormal = 0,
    RoutingTalk = 1,
    RoutingBlocked = 2,
    RoutingPauseOnly = 3,
    RoutingHidden = 4,
};

// Slot 0 feeds the game and the menus, slot 1 the message window.
struct HeldFrameCounter {
    int slot[2];
};

extern int InputWord;
extern int InputRoutingMode;
extern HeldFrameCounter HeldDown, HeldUp, HeldLeft, HeldRight;
extern HeldFrameCounter HeldButton0, HeldButton1, HeldButton2, HeldButton3, HeldButton4, HeldButton5, HeldButton6;
extern int GameInputDown, GameInputUp, GameInputLeft, GameInputRight;
extern int GameInputButton0, GameInputButton1, GameInputButton2, GameInputButton3, GameInputButton4,
    GameInputButton5, GameInputButton6;

void PollInput();

// ---- Persistent blocks ("Data\\" files: raw little-endian images, no header) ---------------

enum DataFileKind {
    DataDisplay = 0,
    DataKeys = 1,
    DataPlay = 2,
    DataConfig = 3,
    DataPlayCleared = 4,
    DataExtra = 5,
};

struct DisplayBlock {
    int32_t windowed;
    int32_t lowColor;
    int32_t noVsync;
    int32_t halfRate;
    int32_t screenChoice;
};
static_assert(sizeof(DisplayBlock) == 20);

// Words 0..2, 4..6, 9 and 10 are stored and read by no code.
struct ConfigBlock {
    int32_t word0, word1, word2;
    int32_t noTextShadow;   // 0: the message window draws its text with a shadow
    int32_t word4, word5, word6;
    int32_t bgmVolume;      // 0..20
    int32_t seVolume;       // 0..20; 0 silences the sound effects
    int32_t word9, word10;
};
static_assert(sizeof(ConfigBlock) == 44);

struct KeyBlock {
    int32_t masks[BindingCount];
};
static_assert(sizeof(KeyBlock) == 28);

// The best results of one story stage on one difficulty. Fields whose best is the lowest store
// the value plus 1 (the clear time the value itself), so that 0 means no record.
struct StageRecordRow {
    uint32_t bestTotal;
    uint32_t bestClearTime;
    uint32_t fewestContinues;
    uint32_t mostDamageDealt;
    uint32_t leastDamageTaken;
    uint32_t bestCollectibleShare;
    uint16_t mostMoveVariety;
    uint16_t padding;
    uint32_t bestBalance;
    uint16_t mostSpecialStates;
    uint16_t mostWindowHits;
    uint32_t bestDashRatio;
    uint8_t reserved[76];
};
static_assert(sizeof(StageRecordRow) == 116);

enum { StoryStageCount = 7, DifficultyCount = 2, UnlockFlagCount = 84 };

// UnlockFlags bytes: owned skills 51 + k, shop moves, spells, then the same three as offered.
enum UnlockFlagBase {
    UnlockSkillOwned = 0,
    UnlockMoveOwned = 18,
    UnlockSpellOwned = 30,
    UnlockSkillOffered = 42,
    UnlockMoveOffered = 60,
    UnlockSpellOffered = 72,
};

#pragma pack(push, 1)
struct PlayRecord {
    uint8_t furthestStage;   // 99: a new game was started and not yet saved
    uint8_t unused1[11];
    int32_t clearCount;
    uint8_t unused16[4];
    uint32_t bestAllScore[DifficultyCount];
    uint32_t bestAllTime[DifficultyCount];     // 0 = none
    uint8_t fewestCredits[DifficultyCount];    // fewest AllCredit + 1, 0 = none
    uint8_t unused38[2];
    StageRecordRow stageRecords[DifficultyCount][StoryStageCount];
    uint8_t UnlockFlags[UnlockFlagCount];
    uint8_t unused1748[98];
    uint16_t savedGauge;
    int32_t savedPointTotal;
    int32_t savedAllTime;
    uint8_t savedAllCredit;
    uint8_t equipSkills[4];
    uint8_t equipSpells[4];
    uint8_t unused1865[3];
    int32_t savedAllScore[DifficultyCount];
    uint8_t unused1876[152];
};

struct ExtraModeRecord {
    int32_t scoreAttackPlays;
    int32_t rushPlays[DifficultyCount];
    int32_t rushClears[DifficultyCount];
    uint32_t scoreAttackScore;
    uint32_t scoreAttackHits;
    uint32_t rushScore[DifficultyCount];
    uint32_t rushTime[DifficultyCount];     // 0 = none
    uint32_t rushDamage[DifficultyCount];   // least damage + 1, 0 = none (the run record keeps it plain)
    uint8_t rushPerfectPhases[DifficultyCount];
    uint8_t rushStages[DifficultyCount];
    uint8_t rushRow[DifficultyCount];
    uint8_t practiceMoveHits[96];
    uint8_t practiceSlowCancels;
    uint8_t practiceDownSlams;
    uint8_t practiceTalkInterrupts;
    uint8_t collectionFlags[48];   // entry k at byte 156 + k
    uint8_t unused205[3];
};
#pragma pack(pop)
static_assert(sizeof(PlayRecord) == 2028);
static_assert(offsetof(PlayRecord, stageRecords) == 40);
static_assert(offsetof(PlayRecord, UnlockFlags) == 1664);
static_assert(offsetof(PlayRecord, savedGauge) == 1846);
static_assert(offsetof(PlayRecord, savedAllScore) == 1868);
static_assert(sizeof(ExtraModeRecord) == 208);
static_assert(offsetof(ExtraModeRecord, practiceMoveHits) == 58);
static_assert(offsetof(ExtraModeRecord, collectionFlags) == 157);

extern DisplayBlock DisplaySettings;
extern ConfigBlock Config;
extern KeyBlock Keys;
extern PlayRecord Play;
extern ExtraModeRecord ExtraModes;

extern const int32_t DefaultKeyMasks[BindingCount];
// A pad-bit mask a binding can hold (key bindings and replays alike): one of the pad's buttons,
// bits 4 to 19; the key configuration never binds more than one to an action.
bool KeyMaskInRange(int32_t mask);

void SetDataBlockDefaults();
void ReadDataFile(DataFileKind kind, FILE* stream);    // reads the block and closes the stream
int WriteDataFile(DataFileKind kind, FILE* stream);    // folds, writes the block, closes the stream; 0 or -1
// Opens the kind's file and reads it when it exists; 1 when it was read.
int LoadDataFile(DataFileKind kind);
// Saves the kind's block atomically (a temporary file renamed over the old one); 0 on success.
// A failed save has logged one line with its reason and left the old file whole; the block stays
// in memory, so play goes on and the next save of its kind writes it. A caller that reads the
// file back later cannot count on it and keeps the block itself.
[[nodiscard]] int SaveDataFile(DataFileKind kind);
const char* DataFilePath(DataFileKind kind);
void ApplyUnlockImplications();
// The kit volume (0..255) of a volume setting 0..20; setting 1 gives 1 where quietOne is set.
int VolumeToKit(int setting, int quietOne);

// ---- Sound effects -------------------------------------------------------------------------

enum { SoundEffectSlots = 128, SoundEffectCount = 84 };

struct SoundEffectEntry {
    const char* name;
    int archive;   // 0: "Resource\\SE", n: "Resource<n>\\SE"
};

// The 84 sound effects by the names of their files, in the list's order (the number is the
// list index that PlaySoundEffect takes).
enum SoundEffectName {
    SoundSelect = 0, SoundEnter, SoundEnter2, SoundCancel, SoundJump, SoundJump2,
    SoundBurst = 6, SoundDamage, SoundItem, SoundEnemyDead, SoundAct00, SoundAct01,
    SoundAct02 = 12, SoundAct03, SoundAct04, SoundAct05, SoundAct06, SoundAct07,
    SoundAct08 = 18, SoundAct09, SoundAct10, SoundAct11, SoundAct12, SoundAct13,
    SoundAct14 = 24, SoundAct15, SoundAct16, SoundAct17, SoundAct18, SoundAct19,
    SoundAct20 = 30, SoundAct21, SoundAct22, SoundAct23, SoundAct24, SoundAct25,
    SoundHit00 = 36, SoundHit01, SoundHit02, SoundHit03, SoundHit04, SoundHit05,
    SoundHit06 = 42, SoundHit07, SoundHit08, SoundShot00, SoundShot01, SoundShot02,
    SoundShot03 = 48, SoundShot04, SoundShot05, SoundShot06, SoundShot07, SoundShot08,
    SoundShot09 = 54, SoundShot10, SoundShot11, SoundShot12, SoundShot13, SoundShot14,
    SoundShot15 = 60, SoundShot16, SoundShot17, SoundShot18, SoundShot19, SoundShot20,
    SoundShot21 = 66, SoundShot22, SoundSpell00, SoundSpell01, SoundWater, SoundWeather,
    SoundShouaku = 72, SoundChimyaku, SoundAmuletBreak, SoundStyleSelect, SoundBoss, SoundDown,
    SoundElevator1 = 78, SoundElevator2, SoundFreeze, SoundTwister, SoundQuake, SoundThunder,
};

extern const SoundEffectEntry SoundEffectList[SoundEffectSlots];
extern int SoundEffectHandles[SoundEffectSlots];
extern uint8_t SoundEffectPlayedFlags[SoundEffectSlots];

int PlaySoundEffect(int number);
void ClearSoundEffectFlags();
void SoundEffectPath(int number, char* out, size_t size);

// ---- Angle tables (HalfDegree: 720 steps per turn, 0 right, 180 up) --------------------------

enum { HalfDegreeTurn = 720 };
extern float CosTable[HalfDegreeTurn];
extern float NegSinTable[HalfDegreeTurn];

void BuildTrigTables();
int AngleToPoint(int fromX, int fromY, int toX, int toY);
void RotatePointAbout(int angle, float* x, float* y, float offsetX, float offsetY);
// Any angle reduced into the tables' range, for callers whose sums may leave 0..719.
inline int WrapHalfDegree(int angle)
{
    return ((angle % HalfDegreeTurn) + HalfDegreeTurn) % HalfDegreeTurn;
}

// ---- Replays and the random seed -----------------------------------------------------------

enum ReplayModeValue { ReplayOff = 0, ReplayRecord = 1, ReplayPlay = 2, ReplayDemoRequest = 3 };
enum { ReplayCapacity = 180000 };

extern int ReplayMode;
extern int32_t* ReplayBuffer;
extern int ReplayFrameCount;
extern int ReplayPosition;
extern int ReplaySeed;
extern int ReplayFinished;
extern int ReplayContinues;
extern char ReplayDemoName[64];

void BeginReplay();
void EndReplay();
void StepReplay();
// Replay files: 7 header words, N input words, then the seven key masks (56 + 4N bytes).
int WriteReplayFile(const char* gamePath, int stage, int seed, const int32_t* words, int count,
                    const KeyBlock* keys);
// Reads a replay into a fresh buffer; 0 on success, -1 (logged) for a missing or malformed file.
int ReadReplayFile(const char* gamePath, int* stage, int* seed, int32_t** words, int* count, KeyBlock* keys);
