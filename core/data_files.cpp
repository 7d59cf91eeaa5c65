#include <cstring>
#include "core/core.h"
#include "core/run_state.h"
#include "platform/files.h"
#include "platform/log.h"
#include "player/player.h"
#include "stage/stage.h"

DisplayBlock DisplaySettings;
ConfigBlock Config;
KeyBlock Keys;
PlayRecord Play;
ExtraModeRecord ExtraModes;

const int32_t DefaultKeyMasks[BindingCount] = {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400};
static const uint8_t DefaultEquippedSkills[4] = {51, 54, 60, 63};
static const uint8_t DefaultEquippedSpells[4] = {0, 1, 0, 1};

static const char* const DataFilePaths[] = {
    "Data\\cnf.dat", "Data\\key.dat", "Data\\playdata.sav", "Data\\config.dat", "Data\\playdata.sav",
    "Data\\playdata2.sav",
};

// The block each kind reads and writes; kind 0 is the display block (never written by play).
static void* DataBlock(DataFileKind kind, size_t* size)
{
    *size = 0;
    switch (kind) {
    case DataDisplay: *size = sizeof DisplaySettings; return &DisplaySettings;
    case DataKeys: *size = sizeof Keys; return &Keys;
    case DataPlay:
    case DataPlayCleared: *size = sizeof Play; return &Play;
    case DataConfig: *size = sizeof Config; return &Config;
    case DataExtra: *size = sizeof ExtraModes; return &ExtraModes;
    }
    return nullptr;
}

const char* DataFilePath(DataFileKind kind)
{
    return kind >= DataDisplay && kind <= DataExtra ? DataFilePaths[kind] : nullptr;
}

void SetDataBlockDefaults()
{
    memset(&DisplaySettings, 0, sizeof DisplaySettings);
    memset(&Config, 0, sizeof Config);
    Config.word0 = Config.word1 = Config.word2 = 1;
    Config.word6 = 1;
    Config.bgmVolume = 14;
    Config.seVolume = 12;
    memcpy(Keys.masks, DefaultKeyMasks, sizeof Keys.masks);
    memset(&Play, 0, sizeof Play);
    memset(&ExtraModes, 0, sizeof ExtraModes);
    memcpy(Play.equipSkills, DefaultEquippedSkills, 4);
    memcpy(Play.equipSpells, DefaultEquippedSpells, 4);
    static const uint8_t ownedSkills[] = {51, 54, 60, 63};
    static const uint8_t offeredSkills[] = {51, 52, 54, 57, 60, 63, 66};
    static const uint8_t offeredMoves[] = {0, 1, 3, 5};
    for (uint8_t skill : ownedSkills) Play.UnlockFlags[UnlockSkillOwned + skill - 51] = 1;
    for (int spell = 0; spell <= 1; spell++) Play.UnlockFlags[UnlockSpellOwned + spell] = 1;
    for (uint8_t skill : offeredSkills) Play.UnlockFlags[UnlockSkillOffered + skill - 51] = 1;
    for (uint8_t move : offeredMoves) Play.UnlockFlags[UnlockMoveOffered + move] = 1;
    for (int spell = 0; spell <= 6; spell++) Play.UnlockFlags[UnlockSpellOffered + spell] = 1;
}

bool KeyMaskInRange(int32_t mask)
{
    uint32_t bits = (uint32_t)mask;
    return bits != 0 && (bits & ~0xffff0u) == 0 && (bits & (bits - 1)) == 0;
}

// The fields of one file that held what no game run can produce, named in the one line logged
// for the file once every field was checked.
struct FieldRepairs {
    char said[256];
};

// Notes the field when bad is set and returns bad, so the caller puts the field right.
static bool Repair(FieldRepairs* repairs, const char* field, bool bad)
{
    if (!bad || strstr(repairs->said, field)) return bad;
    size_t n = strlen(repairs->said);
    snprintf(repairs->said + n, sizeof repairs->said - n, "%s%s", n ? ", " : "", field);
    return true;
}

static void SayRepairs(DataFileKind kind, const FieldRepairs* repairs)
{
    if (repairs->said[0]) AppendKitLogFormatted("%s: %s out of range, repaired\n", DataFilePath(kind), repairs->said);
}

// Flags stored as bytes are 0 or 1; anything else reads as not set.
static void RepairFlagBytes(FieldRepairs* repairs, const char* field, uint8_t* bytes, int count)
{
    for (int i = 0; i < count; i++)
        if (Repair(repairs, field, bytes[i] > 1)) bytes[i] = 0;
}

static int32_t NotNegative(FieldRepairs* repairs, const char* field, int32_t count)
{
    return Repair(repairs, field, count < 0) ? 0 : count;
}

// The skill gauge's full mark.
enum { SavedGaugeLimit = 4500 };

static void ValidatePlay(FieldRepairs* r)
{
    if (Repair(r, "resume stage", Play.furthestStage > 6 && Play.furthestStage != 99)) Play.furthestStage = 0;
    for (int i = 0; i < 4; i++) {
        // 0 is an empty skill slot and reads as 51 at the next run start.
        uint8_t skill = Play.equipSkills[i];
        if (Repair(r, "equipped skill", skill != 0 && (skill < 51 || skill > 68)))
            Play.equipSkills[i] = DefaultEquippedSkills[i];
        if (Repair(r, "equipped spell", Play.equipSpells[i] > 11)) Play.equipSpells[i] = DefaultEquippedSpells[i];
    }
    Play.clearCount = NotNegative(r, "clear count", Play.clearCount);
    if (Repair(r, "saved gauge", Play.savedGauge > SavedGaugeLimit)) Play.savedGauge = SavedGaugeLimit;
    Play.savedPointTotal = NotNegative(r, "saved points", Play.savedPointTotal);
    Play.savedAllTime = NotNegative(r, "saved time", Play.savedAllTime);
    for (int d = 0; d < DifficultyCount; d++) Play.savedAllScore[d] = NotNegative(r, "saved score", Play.savedAllScore[d]);
    RepairFlagBytes(r, "unlock flag", Play.UnlockFlags, UnlockFlagCount);
}

enum { RushBossCount = 6, TalkInterruptLimit = 100 };

static void ValidateExtra(FieldRepairs* r)
{
    ExtraModeRecord& e = ExtraModes;
    e.scoreAttackPlays = NotNegative(r, "score attack plays", e.scoreAttackPlays);
    for (int d = 0; d < DifficultyCount; d++) {
        e.rushPlays[d] = NotNegative(r, "boss rush plays", e.rushPlays[d]);
        e.rushClears[d] = NotNegative(r, "completed boss rushes", e.rushClears[d]);
        if (Repair(r, "bosses beaten", e.rushStages[d] > RushBossCount)) e.rushStages[d] = RushBossCount;
    }
    RepairFlagBytes(r, "practice move hit", e.practiceMoveHits, (int)sizeof e.practiceMoveHits);
    if (Repair(r, "talk interrupts", e.practiceTalkInterrupts > TalkInterruptLimit))
        e.practiceTalkInterrupts = TalkInterruptLimit;
    RepairFlagBytes(r, "collection flag", e.collectionFlags, (int)sizeof e.collectionFlags);
}

// Values that later index tables or reach the kit are put right when a damaged or edited file
// holds something no game run can produce: counts and flags to their range, choices to their
// defaults.
static void ValidateBlock(DataFileKind kind)
{
    FieldRepairs repairs = {};
    FieldRepairs* r = &repairs;
    switch (kind) {
    case DataDisplay:
        // The switches are read as set when nonzero, except that only 1 turns the vertical-sync
        // wait off: each is put to the 0 or 1 it was read as.
        {
            int32_t* switches[] = {&DisplaySettings.windowed, &DisplaySettings.lowColor, &DisplaySettings.halfRate};
            for (int32_t* flag : switches)
                if (Repair(r, "display switch", *flag != 0 && *flag != 1)) *flag = 1;
        }
        if (Repair(r, "display switch", DisplaySettings.noVsync != 0 && DisplaySettings.noVsync != 1))
            DisplaySettings.noVsync = 0;
        if (Repair(r, "screen choice", DisplaySettings.screenChoice < 0 || DisplaySettings.screenChoice >= DisplayModeRowCount))
            DisplaySettings.screenChoice = 0;
        break;
    case DataKeys:
        for (int b = 0; b < BindingCount; b++)
            if (Repair(r, "key mask", !KeyMaskInRange(Keys.masks[b]))) Keys.masks[b] = DefaultKeyMasks[b];
        break;
    case DataConfig:
        if (Repair(r, "music volume", Config.bgmVolume < 0 || Config.bgmVolume > 20)) Config.bgmVolume = 14;
        if (Repair(r, "effect volume", Config.seVolume < 0 || Config.seVolume > 20)) Config.seVolume = 12;
        break;
    case DataPlay: ValidatePlay(r); break;
    case DataExtra: ValidateExtra(r); break;
    default: break;
    }
    SayRepairs(kind, r);
}

void ReadDataFile(DataFileKind kind, FILE* stream)
{
    if (!stream) return;
    size_t size = 0;
    void* block = kind == DataPlayCleared ? nullptr : DataBlock(kind, &size);
    const char* path = DataFilePath(kind);
    if (block && path) {
        // A short file fills the block from its start and leaves the rest as it was.
        size_t got = fread(block, 1, size, stream);
        int extra = fgetc(stream);
        if (got != size || extra != EOF)
            AppendKitLogFormatted("%s: %s than its %d bytes\n", path,
                                  got != size ? "shorter" : "longer", (int)size);
        ValidateBlock(kind);
    }
    fclose(stream);
}

static void FoldPlay()
{
    if (StageSelectPlay || ExtraMode) return;
    if (Play.furthestStage == 99) Play.furthestStage = 0;
    else if (Play.furthestStage < StageNumber && StageNumber < 7) Play.furthestStage = (uint8_t)StageNumber;
    Play.savedGauge = (uint16_t)SkillGauge;
    Play.savedPointTotal = PointTotal;
    if (!KeepSavedCredit) Play.savedAllCredit = (uint8_t)AllCredit;
    Play.savedAllTime = AllTime;
    Play.savedAllScore[Difficulty & 1] = AllScore;
}

static void FoldPlayCleared()
{
    if (StageSelectPlay) return;
    int d = Difficulty & 1;
    Play.clearCount++;
    // Stored plus one so that 0 means none; a run of 255 continues stays at 255, not "none".
    int fewest = (uint8_t)AllCredit < 255 ? (uint8_t)AllCredit + 1 : 255;
    if (Play.fewestCredits[d] == 0 || Play.fewestCredits[d] > fewest) Play.fewestCredits[d] = (uint8_t)fewest;
    if ((uint32_t)AllScore > Play.bestAllScore[d]) Play.bestAllScore[d] = (uint32_t)AllScore;
    if (Play.bestAllTime[d] == 0 || Play.bestAllTime[d] > (uint32_t)AllTime) Play.bestAllTime[d] = (uint32_t)AllTime;
    Play.furthestStage = 0;
    Play.savedGauge = 0;
    Play.savedPointTotal = 0;
    Play.savedAllCredit = 0;
    Play.savedAllTime = 0;
    Play.savedAllScore[d] = 0;
}

static uint32_t Larger(uint32_t a, uint32_t b)
{
    return a > b ? a : b;
}

static void FoldExtra()
{
    ExtraModeRecord& e = ExtraModes;
    ExtraModeRecord& r = ExtraRunRecord;
    int d = Difficulty & 1;
    e.scoreAttackScore = Larger(e.scoreAttackScore, r.scoreAttackScore);
    e.scoreAttackHits = Larger(e.scoreAttackHits, r.scoreAttackHits);
    if (r.rushStages[d] > e.rushStages[d]) {
        e.rushStages[d] = r.rushStages[d];
        e.rushRow[d] = r.rushRow[d];
    } else if (r.rushStages[d] == e.rushStages[d]) {
        e.rushRow[d] = (uint8_t)Larger(e.rushRow[d], r.rushRow[d]);
    }
    // A completed rush is folded by the result screen's save and again by the next mode start's;
    // the run record's completion count marks it as counted, so the second fold adds nothing.
    if (r.rushStages[d] == 6 && r.rushClears[d] == 0) {
        r.rushClears[d] = 1;
        e.rushClears[d]++;
        if (e.rushTime[d] == 0 || e.rushTime[d] > r.rushTime[d]) e.rushTime[d] = r.rushTime[d];
        uint32_t damage = r.rushDamage[d] + 1;
        if (e.rushDamage[d] == 0 || e.rushDamage[d] > damage) e.rushDamage[d] = damage;
        e.rushScore[d] = Larger(e.rushScore[d], r.rushScore[d]);
        e.rushPerfectPhases[d] = (uint8_t)Larger(e.rushPerfectPhases[d], r.rushPerfectPhases[d]);
    }
}

int WriteDataFile(DataFileKind kind, FILE* stream)
{
    if (!stream) return -1;
    switch (kind) {
    case DataPlay: FoldPlay(); break;
    case DataPlayCleared: FoldPlayCleared(); break;
    case DataExtra: FoldExtra(); break;
    default: break;
    }
    size_t size = 0;
    void* block = DataBlock(kind, &size);
    int written = block && fwrite(block, 1, size, stream) == size;
    return fclose(stream) == 0 && written ? 0 : -1;
}

int LoadDataFile(DataFileKind kind)
{
    const char* path = DataFilePath(kind);
    FILE* stream = path ? OpenGameFile(path, "rb") : nullptr;
    if (!stream) return 0;
    ReadDataFile(kind, stream);
    return 1;
}

// A save killed half-way, or a link planted in its place, leaves the previous file as it was.
int SaveDataFile(DataFileKind kind)
{
    const char* path = DataFilePath(kind);
    if (!path) return -1;
    MakeGameDirectory("Data");
    FILE* stream = BeginGameFileWrite(path);
    if (!stream) return -1;
    return FinishGameFileWrite(path, WriteDataFile(kind, stream) == 0);
}

int VolumeToKit(int setting, int quietOne)
{
    if (setting == 1 && quietOne) return 1;
    return setting * setting * 255 / 400;
}
