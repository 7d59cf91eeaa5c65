#include "core/core.h"
#include "platform/sound.h"

void ClearSoundEffectFlags()
{
    for (uint8_t& flag : SoundEffectPlayedFlags) flag = 0;
}

int PlaySoundEffect(int number)
{
    if (number < 0 || number >= SoundEffectSlots) return 0;
    if (Config.seVolume == 0) return 1;
    // Many enemies hit in one frame ask for the same effect: it starts once per frame, and a
    // request in a later frame restarts it from the top.
    if (SoundEffectPlayedFlags[number]) return 0;
    int handle = SoundEffectHandles[number];
    StopSound(handle);
    StartSound(handle, SoundPlayBackground, 1);
    SoundEffectPlayedFlags[number] = 1;
    return 1;
}
