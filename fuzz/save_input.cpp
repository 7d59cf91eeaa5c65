#include "fuzz/save_input.h"
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "core/core.h"
#include "platform/testing.h"

// What the first byte chooses, in turn, with the block each file fills.
struct ReadChoice {
    DataFileKind kind;
    void* block;
    size_t size;
};
static const ReadChoice ReadChoices[] = {
    {DataDisplay, &DisplaySettings, sizeof DisplaySettings},
    {DataKeys, &Keys, sizeof Keys},
    {DataPlay, &Play, sizeof Play},
    {DataConfig, &Config, sizeof Config},
    {DataExtra, &ExtraModes, sizeof ExtraModes},
};
enum { ReplayChoice = 5, ChoiceCount = 6 };

static bool BlocksInRange()
{
    for (int32_t mask : Keys.masks)
        if (!KeyMaskInRange(mask)) return false;
    const PlayRecord& p = Play;
    const ExtraModeRecord& e = ExtraModes;
    bool play = (p.furthestStage <= 6 || p.furthestStage == 99) && p.savedGauge <= 4500 && p.savedPointTotal >= 0 &&
                p.savedAllTime >= 0 && p.clearCount >= 0 && p.savedAllScore[0] >= 0 && p.savedAllScore[1] >= 0;
    for (int i = 0; i < 4; i++)
        play = play && (p.equipSkills[i] == 0 || (p.equipSkills[i] >= 51 && p.equipSkills[i] <= 68)) &&
               p.equipSpells[i] <= 11;
    bool extra = e.scoreAttackPlays >= 0 && e.practiceTalkInterrupts <= 100;
    for (int d = 0; d < DifficultyCount; d++)
        extra = extra && e.rushPlays[d] >= 0 && e.rushClears[d] >= 0 && e.rushStages[d] <= 6;
    return play && extra && DisplaySettings.screenChoice >= 0 && DisplaySettings.screenChoice < DisplayModeRowCount &&
           Config.bgmVolume >= 0 && Config.bgmVolume <= 20 && Config.seVolume >= 0 && Config.seVolume <= 20;
}

// How often the text stands in this input's log.
static int CountLogged(const char* text)
{
    FILE* f = fopen("Log.txt", "rb");
    if (!f) return 0;
    char line[1024];
    int n = 0;
    while (fgets(line, sizeof line, f))
        if (strstr(line, text)) n++;
    fclose(f);
    return n;
}

// A file is read into the block over its defaults; every value the reader put right differs from
// what that read left, and all of them together are said in one line, as a file of the wrong
// length is in one line of its own.
static bool RepairsSaid(const ReadChoice& choice, const uint8_t* file, size_t size)
{
    static_assert(sizeof(PlayRecord) >= sizeof(ExtraModeRecord) && sizeof(PlayRecord) >= sizeof(KeyBlock));
    uint8_t asRead[sizeof(PlayRecord)];
    memcpy(asRead, choice.block, choice.size);
    memcpy(asRead, file, size < choice.size ? size : choice.size);
    // The log starts afresh with this input's first line, and holds nothing before it.
    TestRestartLog();
    unlink("Log.txt");
    int before = TestLogLineCount();
    LoadDataFile(choice.kind);
    int repaired = memcmp(asRead, choice.block, choice.size) != 0;
    int lengthSaid = size != choice.size;
    return TestLogLineCount() - before == repaired + lengthSaid && CountLogged("out of range, repaired") == repaired;
}

int RunSaveFuzzInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    int choice = data[0] % ChoiceCount;
    const char* host = choice == ReplayChoice ? "Replay/fuzz.rep" : nullptr;
    char dataHost[64];
    if (!host) {
        snprintf(dataHost, sizeof dataHost, "%s", DataFilePath(ReadChoices[choice].kind));
        for (char* c = dataHost; *c; c++)
            if (*c == '\\') *c = '/';
        host = dataHost;
    }
    mkdir("Data", 0755);
    mkdir("Replay", 0755);
    FILE* f = fopen(host, "wb");
    if (!f) return 0;
    fwrite(data + 1, 1, size - 1, f);
    fclose(f);
    SetDataBlockDefaults();
    if (choice != ReplayChoice) return RepairsSaid(ReadChoices[choice], data + 1, size - 1) && BlocksInRange() ? 0 : -1;
    int stage = 0, seed = 0, count = 0;
    int32_t* words = nullptr;
    KeyBlock keys;
    if (ReadReplayFile("Replay\\fuzz.rep", &stage, &seed, &words, &count, &keys) != 0) return words ? -1 : 0;
    bool good = words && count >= 1 && count <= ReplayCapacity;
    for (int32_t mask : keys.masks) good = good && KeyMaskInRange(mask);
    free(words);
    return good ? 0 : -1;
}
