// Sounds: files decoded by content, plays mixed on the kit's sound thread. Handles are ints of the
// kit's registry, -1 on failure; every operation on a bad handle does nothing and returns -1.
#pragma once

// How sounds loaded from now on are kept.
enum SoundStorageMode {
    SoundStorageDecoded = 0,      // decoded into memory at load: starts cost nothing
    SoundStorageCompressed = 2,   // the file stays compressed in memory, decoded while it plays
    SoundStorageStreamed = 3,     // the file stays open and is read while it plays
};

enum SoundPlayType {
    SoundPlayBackground = 1,   // plays once, or an intro-and-loop sound's loop forever
    SoundPlayLoop = 3,         // the whole sound repeats
};

int SetSoundStorageMode(int mode);   // 0, or -1 for an unknown mode (mode 1 is taken as 0)

// A sound that can sound up to bufferCount times at once (1..16); one kept compressed has a single
// decoder and so sounds once at a time. unionHandle is the caller's wish for a handle number and
// is ignored: the registry hands out handles. Loads are synchronous whatever SetAsyncLoading says.
int LoadSoundFile(const char* path, int bufferCount, int unionHandle);
// One sound of two files: the intro plays once, then the loop file repeats until the sound is
// stopped, with no gap at either seam. The two files must share their sample rate.
int LoadSoundIntroLoop(const char* introPath, const char* loopPath);

// A sound the game will load at its start with LoadSoundFile, decoded at load, named before
// InitializeKit so that it is read and decoded while the kit makes its window; it is still loaded
// by its own call, in the game's order, with the same result and the same lines in the log.
void PrefetchSoundFile(const char* path);
// The sound the game will load next with LoadSoundFile (loopPath null) or LoadSoundIntroLoop, read
// and made ready on the loader thread of the started kit, as the storage mode now says. That load
// takes it, with the same result and the same lines in the log as its own work; one named later
// replaces it, and DeleteAllSounds drops it.
void PrefetchSoundLoad(const char* path, const char* loopPath);

// fromTop 1 starts a new play from the beginning (while every buffer is busy it takes over the
// play started longest ago); 0 resumes where the last StopSound left it.
int StartSound(int handle, int playType, int fromTop);
int StopSound(int handle);           // stops every play of the sound
int IsSoundPlaying(int handle);      // 1, 0, or -1 for a bad handle
int SetSoundVolume(int handle, int volume);   // 0..255, 50 x log10(v / 255) dB, 0 silent
int DeleteSound(int handle);
int DeleteAllSounds();
// The kit's own music player, which the game never starts; stopping it is always done.
int StopMusicPlayback();
