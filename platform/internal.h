// State the platform's own files share; the game never includes this.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/clock.h"
#include "platform/load_times.h"
#include "platform/window.h"

struct SDL_Window;

struct KitWindowState {
    SDL_Window* window;
    void* glContext;
    int initialized;
    int active;
    int closed;
    int closeRequested;
    // settings, kept from before InitializeKit
    char title[256];
    int cursorShown;
    int vsync;
    int width, height, colorBits, refreshRate;
    int windowed;
    int presentLeft, presentTop, presentRight, presentBottom, hasPresentRect;
};
extern KitWindowState KitWindow;

extern KitLoadTimes KitLoadTime;

// file_writes.cpp: the one log line of a file that was not written: the file, the step, and the
// system's reason when it gave one (error 0: none).
void SayGameFileNotWritten(const char* gamePath, const char* problem, int error);
// page_arrays.cpp: zeroed memory for a large fixed array of the kit that holds no pointers, mapped
// apart from the program's globals: only the pages a run writes are ever backed, and the leak
// checker, which reads every global word at exit for pointers, passes over it (an array that held
// the only pointer to a block would have that block reported as leaked). Taken once, at start-up,
// through MappedArray: static BatchVertex (&Vertices)[N] = MappedArray<BatchVertex[N]>();
void* MapPageArray(size_t bytes);
template <typename Array> Array& MappedArray()
{
    return *(Array*)MapPageArray(sizeof(Array));
}

// program_warm_up.cpp: the programs not made yet, then the storages of targets still waiting for
// theirs, made one by one while more than a compile's time is left before the deadline (µs of the
// idle clock below); all at once; how many programs are left; from the first again, for a new
// graphics device.
void WarmUpKitProgramsUntil(int64_t deadline);
void FinishKitProgramWarmUp();
int KitProgramsLeftToWarmUp();
void ResetKitProgramWarmUp();
// waiting_uploads.cpp: whether a picture loaded now waits for its upload, whether one may wait for
// its decoding, and whether one of that size does; a texture's picture noted waiting; uploads
// while more than an upload's time is left before the deadline (as above; -1: every one at once);
// every one at once; the first frame shown, from which on pictures are decoded and uploaded at
// their load; from the start again, for a new graphics device.
int PictureUploadWaits();
int PictureDecodesMayWait();
int PictureDecodeWaits(int width, int height);
// Whether a picture of this size is one whose decoding may wait, from any thread.
int PictureTooLargeToCheck(int width, int height);
struct KitTexture;
void NotePictureWaiting(const KitTexture* t);
void UploadWaitingPicturesUntil(int64_t deadline);
void UploadAllWaitingPictures();
void NoteKitFrameShown();
void ResetWaitingUploads();
// log.cpp: lines of this thread held out of the log (counted, not written) from now on or no
// more; how many were held since.
void HoldKitLogOnThisThread(int hold);
int KitLogLinesHeldOnThisThread();
// sound.cpp: a sound of these files made as the storage mode says, on a thread that reads ahead
// (null when that fails: its load then fails and logs by itself); one not taken, freed; the mode
// the kit now loads sounds in.
struct StreamFunctionTable;
void* ReadSoundPartsAhead(const StreamFunctionTable* table, const char* const* paths, int partCount, int mode);
void FreeSoundReadAhead(void* sound);
int KitSoundStorageMode();
// sound_read_ahead.cpp: sounds read ahead for the loads to come, of the start (read by its reader
// threads) or of the next load (PrefetchSoundLoad, read on the loader thread; one named later
// replaces it). Naming one notes the table in force and gives the serial its reader reads it by (0
// when it cannot be named). A load takes the earliest read ahead of its files in its mode through
// the same table, waited for while its reader is not done with it; null when there is none or it
// failed. Dropping a group frees what is read and has each reader free what it is still reading.
// How many read aheads of the start loads have taken since the program started.
enum SoundAheadGroup { SoundsOfTheStart, SoundOfTheNextLoad };
uint64_t NameSoundAhead(int group, const char* const* paths, int partCount, int mode);
void ReadNamedSoundAhead(uint64_t serial);
void* TakeSoundAhead(const char* const* paths, int partCount, int mode);
void DropSoundsAhead(int group);
int CountStartSoundsTaken();
// The monotonic clock since the program started, whatever clock the game reads.
int64_t KitRealMicroseconds();
// The clock idle work measures the time left to a frame's deadline by: the real one, or the
// manual clock of the tests; and the step of idle work just done, which moves the manual clock on
// by the step's time (TestTimeIdleSteps) and leaves the real one to run by itself.
int64_t IdleClockMicroseconds();
void NoteIdleStepDone();
// Sleeps on the real clock whatever clock the game reads: a wait for another thread's work, which
// takes the same time under the manual clock and must not move it on by how long that work took.
void SleepMicroseconds(int64_t microseconds);

struct KitTestState {
    int manualClock;
    int64_t clockMicroseconds;
    int fixedDate;   // the local date reads as date, not as the system's
    KitDate date;
    int64_t idleStepMicroseconds;   // what a step of idle work takes of the manual clock; 0: none is done
    int injectedInput;
    unsigned char keys[256];
    int padBits;
    int windowActive;
    int mouseX, mouseY, mouseButtons, wheelNotches;
    int skipRasterizing;
    int skipShapes;   // nor are the shapes that would be rasterised put together
    int deferPictureUploads;
    int spriteCopies;
    int presentEveryFrame;
    int generalPasses;   // whole-picture passes in their general forms
    int wholeSprites;    // sprites drawn over their whole quads, wherever they lie
    int batchInOrder;    // draws batched only with the one before them
    int fourChannelPictures;   // decoded pictures stored in four channels, whatever their texels
    int injectedModes;
    int modeCount;
    DisplayModeInfo modes[64];
    void (*windowOpened)();
    int deferWindow;   // the window and GL context wait for the first thing that needs them
    int windowsOpened;
    const char* sharedPictures;   // the folder, or null
    const char* videoDriver;        // the driver SDL is taken to have chosen, or null for its own word
    const char* videoDriverAsked;   // with it, the driver taken to have been asked for
};
extern KitTestState KitTest;

// Module start and end, in the order InitializeKit runs them.
void StartKitClock();
void StartKitInput();
void StopKitInput();
void HandleKitInputEvent(const void* sdlEvent);
void BeginKitInputPoll();   // before each poll of the window's messages: forgets the last taps
void StartKitLoader();
void StopKitLoader();
void RunKitStartHook();
void RunKitEndHook();
void StartKitSound();
void StopKitSound();   // also deletes every sound

// The sound thread's step: decodes and mixes the next frames (stereo, 16-bit) of every play.
void RenderKitSound(int16_t* out, int frames);
void SetKitSoundDeviceRate(int rate);
