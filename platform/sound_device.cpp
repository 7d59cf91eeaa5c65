#include <SDL.h>
#include <time.h>
#include <atomic>
#include <cstring>
#include <thread>
#include "platform/internal.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "platform/testing.h"
#include "platform/window.h"

// The device side of the sound: a thread that decodes and mixes ahead into a ring of frames every
// 10 ms, and SDL's audio callback, which only copies from the ring. The ring has one writer (the
// sound thread) and one reader (the callback), so two atomic counters are all they share; when
// the ring runs dry the callback plays silence rather than wait.
enum {
    RingFrames = 8192,   // a power of two
    RenderChunkFrames = 512,
    RefillMilliseconds = 10,
};

static SDL_AudioDeviceID Device;
static int16_t Ring[RingFrames * 2];
static std::atomic<uint64_t> RingRead, RingWritten;
static std::atomic<int64_t> FramesTaken;
static std::atomic<int> ThreadStop;
static std::thread SoundThread;
static int TargetFill;

static void SDLCALL TakeMixedFrames(void*, Uint8* stream, int length)
{
    int16_t* out = (int16_t*)stream;
    int frames = length / 4;
    uint64_t read = RingRead.load(std::memory_order_relaxed);
    uint64_t available = RingWritten.load(std::memory_order_acquire) - read;
    int n = available < (uint64_t)frames ? (int)available : frames;
    for (int i = 0; i < n; i++) {
        int at = (int)((read + i) & (RingFrames - 1));
        out[2 * i] = Ring[2 * at];
        out[2 * i + 1] = Ring[2 * at + 1];
    }
    memset(out + 2 * n, 0, (size_t)(frames - n) * 4);
    RingRead.store(read + n, std::memory_order_release);
    FramesTaken.fetch_add(n, std::memory_order_relaxed);
}

static void FillRing()
{
    int16_t chunk[RenderChunkFrames * 2];
    for (;;) {
        uint64_t written = RingWritten.load(std::memory_order_relaxed);
        int64_t queued = (int64_t)(written - RingRead.load(std::memory_order_acquire));
        int want = TargetFill - (int)queued;
        if (want <= 0) return;
        if (want > RenderChunkFrames) want = RenderChunkFrames;
        RenderKitSound(chunk, want);
        for (int i = 0; i < want; i++) {
            int at = (int)((written + i) & (RingFrames - 1));
            Ring[2 * at] = chunk[2 * i];
            Ring[2 * at + 1] = chunk[2 * i + 1];
        }
        RingWritten.store(written + want, std::memory_order_release);
    }
}

static void RunSoundThread()
{
    while (!ThreadStop.load()) {
        // Without the focus the game waits, and its sound with it: the ring drains to silence and
        // every play resumes where it was.
        if (IsWindowActive()) FillRing();
        struct timespec wait = {0, RefillMilliseconds * 1000000L};
        nanosleep(&wait, nullptr);
    }
}

void StartKitSound()
{
    if (Device) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        AppendKitLogFormatted("sound device could not start: %s\n", SDL_GetError());
        return;
    }
    SDL_AudioSpec want = {}, have = {};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = TakeMixedFrames;
    Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                 SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (!Device) {
        AppendKitLogFormatted("sound device could not open: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SetKitSoundDeviceRate(have.freq);
    // Enough for one device period and two refill periods, so a late wake-up does not run dry.
    TargetFill = have.samples + 2 * have.freq * RefillMilliseconds / 1000;
    if (TargetFill > RingFrames) TargetFill = RingFrames;
    RingRead = 0;
    RingWritten = 0;
    FramesTaken = 0;
    ThreadStop = 0;
    SoundThread = std::thread(RunSoundThread);
    SDL_PauseAudioDevice(Device, 0);
}

void StopKitSound()
{
    if (Device) {
        ThreadStop = 1;
        SoundThread.join();
        SDL_CloseAudioDevice(Device);
        Device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    DeleteAllSounds();
}

int64_t TestCountSoundDeviceFrames()
{
    return FramesTaken.load();
}
