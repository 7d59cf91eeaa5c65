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

void PlayStageBgm(int number, int part)
{
    DeleteSound(BgmHandle);
    char intro[48], loop[48];
    if (number == BgmSinglePlay) {
        snprintf(intro, sizeof intro, "Resource\\BGM\\%02d.bgm", number);
        BgmHandle = LoadSoundFile(intro, 3, -1);
    } else {
        snprintf(intro, sizeof intro, "Resource\\BGM\\%02d_%d.bgm", number, part);
        snprintf(loop, sizeof loop, "Resource\\BGM\\%02d_%db.bgm", number, part);
        BgmHandle = LoadSoundIntroLoop(intro, loop);
    }
    // A file that does not load leaves the handle at -1: play goes on in silence.
    StartSound(BgmHandle, SoundPlayBackground, 1);
    SetSoundVolume(BgmHandle, VolumeToKit(Config.bgmVolume, 1));
}
