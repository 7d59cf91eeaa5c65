#include "fuzz/save_input.h"
#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include "core/core.h"

// What the first byte chooses, in turn.
static const DataFileKind ReadKinds[] = {DataDisplay, DataKeys, DataPlay, DataConfig, DataExtra};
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

int RunSaveFuzzInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    int choice = data[0] % ChoiceCount;
    const char* host = choice == ReplayChoice ? "Replay/fuzz.rep" : nullptr;
    char dataHost[64];
    if (!host) {
        snprintf(dataHost, sizeof dataHost, "%s", DataFilePath(ReadKinds[choice]));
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
    if (choice != ReplayChoice) {
        LoadDataFile(ReadKinds[choice]);
        return BlocksInRange() ? 0 : -1;
    }
    int stage = 0, seed = 0, count = 0;
    int32_t* words = nullptr;
    KeyBlock keys;
    if (ReadReplayFile("Replay\\fuzz.rep", &stage, &seed, &words, &count, &keys) != 0) return words ? -1 : 0;
    bool good = words && count >= 1 && count <= ReplayCapacity;
    for (int32_t mask : keys.masks) good = good && KeyMaskInRange(mask);
    free(words);
    return good ? 0 : -1;
}
