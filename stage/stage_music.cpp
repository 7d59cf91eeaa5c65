// The stage music: one sound at a time, an intro that plays once and a loop that repeats.
#include <cstdio>
#include "core/core.h"
#include "platform/sound.h"
#include "stage/stage.h"

enum { BgmSinglePlay = 97 };

int StageBgmBaseVolume()
{
    return VolumeToKit(Config.bgmVolume, 0);
}

struct BgmFiles {
    char intro[48], loop[48];   // the single file of a piece that plays once is the intro
};

static BgmFiles BgmFilesOf(int number, int part)
{
    BgmFiles files = {};
    if (number == BgmSinglePlay) {
        snprintf(files.intro, sizeof files.intro, "Resource\\BGM\\%02d.bgm", number);
    } else {
        snprintf(files.intro, sizeof files.intro, "Resource\\BGM\\%02d_%d.bgm", number, part);
        snprintf(files.loop, sizeof files.loop, "Resource\\BGM\\%02d_%db.bgm", number, part);
    }
    return files;
}

void ReadStageBgmAhead(int number, int part)
{
    BgmFiles files = BgmFilesOf(number, part);
    PrefetchSoundLoad(files.intro, number == BgmSinglePlay ? nullptr : files.loop);
}

void PlayStageBgm(int number, int part)
{
    DeleteSound(BgmHandle);
    BgmFiles files = BgmFilesOf(number, part);
    if (number == BgmSinglePlay) BgmHandle = LoadSoundFile(files.intro, 3, -1);
    else BgmHandle = LoadSoundIntroLoop(files.intro, files.loop);
    // A file that does not load leaves the handle at -1: play goes on in silence.
    StartSound(BgmHandle, SoundPlayBackground, 1);
    SetSoundVolume(BgmHandle, VolumeToKit(Config.bgmVolume, 1));
}
