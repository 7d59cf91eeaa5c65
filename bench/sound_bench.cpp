// The sound thread's cost: decoding and mixing a busy scene's sound for ten seconds of audio.
#include <benchmark/benchmark.h>
#include <string>
#include <vector>
#include "platform/sound.h"
#include "platform/sound_decode.h"
#include "platform/testing.h"
#include "support/sound_fixtures.h"

namespace {
const int DeviceRate = 48000;
const int AudioSeconds = 10;

void RenderSeconds(int seconds)
{
    static int16_t block[1024 * 2];
    for (int left = seconds * DeviceRate; left > 0; left -= 1024) {
        TestRenderSound(block, left < 1024 ? left : 1024);
        benchmark::DoNotOptimize(block[0]);
    }
}
}   // namespace

// 31 effect plays decoded in memory (mono and stereo, 22.05 to 48 kHz, all resampled) and the
// music, an Ogg Vorbis file kept compressed and decoded as it plays.
static void KitMix32VoicesWithStreamedOgg(benchmark::State& state)
{
    ScratchFolder folder;
    TestSetSoundDeviceRate(DeviceRate);
    SetSoundStorageMode(SoundStorageCompressed);
    std::string music = folder.Write("00.bgm", EncodeVorbis(2, 44100, MakeTone(2, 44100 * 4, 150.5, 9000)));
    int musicHandle = LoadSoundFile(music.c_str(), 1, -1);
    SetSoundStorageMode(SoundStorageDecoded);
    const int rates[] = {22050, 32000, 44100, 48000};
    std::vector<int> effects;
    for (int i = 0; i < 8; i++) {
        int channels = 1 + i % 2, rate = rates[i % 4];
        std::string name = "se" + std::to_string(i) + ".wav";
        std::string path = folder.Write(name.c_str(), MakeWave(channels, 16, rate, MakeTone(channels, rate / 2 + 977 * i, 20 + i, 4000)));
        effects.push_back(LoadSoundFile(path.c_str(), 4, -1));
    }
    for (int play = 0; play < 31; play++) {
        StartSound(effects[play % 8], SoundPlayLoop, 1);
        SetSoundVolume(effects[play % 8], 63 + play * 6);
    }
    StartSound(musicHandle, SoundPlayLoop, 1);
    for (auto _ : state) RenderSeconds(AudioSeconds);
    // Seconds of time spent per second of audio mixed.
    state.counters["per_audio_second"] =
        benchmark::Counter(AudioSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    DeleteAllSounds();
}
BENCHMARK(KitMix32VoicesWithStreamedOgg)->Unit(benchmark::kMillisecond);

static void DecodeVorbisTenSeconds(benchmark::State& state)
{
    Bytes ogg = EncodeVorbis(2, 44100, MakeTone(2, 44100 * AudioSeconds, 150.5, 9000));
    static int16_t out[4096 * 2];
    for (auto _ : state) {
        SoundSource source;
        OpenMemorySoundSource(&source, ogg.data(), (int64_t)ogg.size());
        SoundDecoder decoder;
        OpenSoundDecoder(&decoder, &source);
        while (DecodeSoundFrames(&decoder, out, 4096) > 0) benchmark::DoNotOptimize(out[0]);
        CloseSoundDecoder(&decoder);
    }
}
BENCHMARK(DecodeVorbisTenSeconds)->Unit(benchmark::kMillisecond);
