#include <cstdlib>
#include <cstring>
#include "core/core.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/random.h"
#include "stage/stage.h"

int ReplayMode;
int32_t* ReplayBuffer;
int ReplayFrameCount;
int ReplayPosition;
int ReplaySeed;
int ReplayFinished;
int ReplayContinues = 1;
char ReplayDemoName[64] = "qvr_01.rep";

enum { ReplayHeaderWords = 7, ReplayTrailerWords = BindingCount };

// Files are little-endian like the machine the game runs on; words go out as they are.
static int WriteWords(FILE* f, const int32_t* words, size_t count)
{
    return fwrite(words, sizeof(int32_t), count, f) == count ? 0 : -1;
}

int WriteReplayFile(const char* gamePath, int stage, int seed, const int32_t* words, int count, const KeyBlock* keys)
{
    if (count < 0) count = 0;
    MakeGameDirectory("Replay");
    FILE* f = BeginGameFileWrite(gamePath);
    if (!f) return -1;
    const int32_t header[ReplayHeaderWords] = {0, 1, 2, 3, stage, seed, count};
    int result = WriteWords(f, header, ReplayHeaderWords);
    if (result == 0 && count > 0) result = WriteWords(f, words, (size_t)count);
    if (result == 0) result = WriteWords(f, keys->masks, ReplayTrailerWords);
    if (fclose(f) != 0) result = -1;
    return FinishGameFileWrite(gamePath, result == 0);
}

static bool ReplayStageAllowed(int stage)
{
    return (stage >= 0 && stage <= 6) || stage == 9;
}

int ReadReplayFile(const char* gamePath, int* stage, int* seed, int32_t** words, int* count, KeyBlock* keys)
{
    *words = nullptr;
    FILE* f = OpenGameFile(gamePath, "rb");
    if (!f) return -1;
    fseek(f, 0, SEEK_END);
    long size = ftell(f);
    fseek(f, 0, SEEK_SET);
    int32_t header[ReplayHeaderWords];
    int result = -1;
    const char* problem = "too short";
    if (fread(header, sizeof(int32_t), ReplayHeaderWords, f) == ReplayHeaderWords) {
        int n = header[6];
        // Only a file of exactly 56 + 4N bytes with a sane count and stage is taken.
        if (n < 1 || n > ReplayCapacity) problem = "bad frame count";
        else if (size != (long)(ReplayHeaderWords + ReplayTrailerWords) * 4 + (long)n * 4) problem = "size does not match its frame count";
        else if (!ReplayStageAllowed(header[4])) problem = "bad stage";
        else {
            int32_t* buffer = (int32_t*)malloc((size_t)n * sizeof(int32_t));
            KeyBlock masks;
            if (buffer && fread(buffer, sizeof(int32_t), (size_t)n, f) == (size_t)n &&
                fread(masks.masks, sizeof(int32_t), ReplayTrailerWords, f) == ReplayTrailerWords) {
                bool masksOk = true;
                for (int32_t mask : masks.masks) masksOk &= KeyMaskInRange(mask);
                if (masksOk) {
                    *stage = header[4];
                    *seed = header[5];
                    *count = n;
                    *words = buffer;
                    *keys = masks;
                    result = 0;
                } else {
                    problem = "key mask out of range";
                }
            }
            if (result != 0) free(buffer);
        }
    }
    fclose(f);
    if (result != 0) AppendKitLogFormatted("%s: replay refused (%s)\n", gamePath, problem);
    return result;
}

static void FreeReplayBuffer()
{
    free(ReplayBuffer);
    ReplayBuffer = nullptr;
}

static void StartRecording()
{
    // Every stage start of a recording run starts afresh; the buffer is reused, not leaked.
    if (!ReplayBuffer) ReplayBuffer = (int32_t*)malloc(ReplayCapacity * sizeof(int32_t));
    ReplayFrameCount = 0;
    ReplaySeed = MillisecondCount();
    if (!ReplayBuffer) ReplayMode = ReplayOff;
}

// The player's own bindings while a demo plays with its recorded ones, for when the key file could
// not be saved before it: reading that file back would give older bindings, or none at all and
// leave the demo's in their place.
static KeyBlock KeysBeforePlayback;
static int KeysUnsaved;

static void StartPlayback()
{
    KeysBeforePlayback = Keys;
    KeysUnsaved = SaveDataFile(DataKeys) != 0;
    char path[96];
    snprintf(path, sizeof path, "Replay\\%s", ReplayDemoName);
    FreeReplayBuffer();
    int stage = 0, seed = 0, count = 0;
    KeyBlock masks;
    if (ReadReplayFile(path, &stage, &seed, &ReplayBuffer, &count, &masks) != 0) {
        // A missing or broken demo cancels the demo; the run plays on as a normal one.
        ReplayMode = ReplayOff;
        ReplaySeed = 0;
        return;
    }
    StageNumber = stage;
    ReplaySeed = seed;
    ReplayFrameCount = count;
    Keys = masks;
    ReplayPosition = 0;
}

void BeginReplay()
{
    if (ReplayMode == ReplayRecord) StartRecording();
    else if (ReplayMode == ReplayPlay) StartPlayback();
    SeedRandom(ReplaySeed);
    ReplayFinished = 0;
}

void StepReplay()
{
    if (ReplayMode == ReplayRecord) {
        if (ReplayFrameCount >= ReplayCapacity) ReplayFinished = 1;
        else if (!ReplayFinished && ReplayBuffer) ReplayBuffer[ReplayFrameCount++] = InputWord;
    } else if (ReplayMode == ReplayPlay) {
        ReplayPosition++;
        if (ReplayPosition == ReplayFrameCount) {
            ReplayContinues = 0;
            ReplayFinished = 1;
        }
    }
}

void EndReplay()
{
    if (ReplayMode == ReplayRecord && ReplayBuffer) {
        KitDate now;
        ReadLocalDateTime(&now);
        char path[64];
        snprintf(path, sizeof path, "Replay\\%04d%02d%02d%02d%02d%02d.rep", now.year, now.month, now.day, now.hour,
                 now.minute, now.second);
        WriteReplayFile(path, StageNumber, ReplaySeed, ReplayBuffer, ReplayFrameCount, &Keys);
    } else if (ReplayMode == ReplayPlay) {
        ReplayPosition = 0;
        if (KeysUnsaved) Keys = KeysBeforePlayback;
        else LoadDataFile(DataKeys);
    }
    ReplayMode = ReplayOff;
    FreeReplayBuffer();
    ReplaySeed = 0;
}
