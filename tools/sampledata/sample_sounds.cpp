/*
 * Builds 16-bit PCM WAVE files in memory at 22050 samples per second. WavHeader writes the 44-byte
 * RIFF header with a fmt chunk and the data chunk's size, then each maker appends little-endian
 * samples frame by frame, with all channels of a frame together.
 */
#include "tools/sampledata/sample_sounds.h"
#include <cmath>

static const int SampleRate = 22050;

static void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; i++) out.push_back((uint8_t)(value >> (8 * i)));
}

static void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    for (; *tag; tag++) out.push_back((uint8_t)*tag);
}

static std::vector<uint8_t> WavHeader(int frames, int channels)
{
    std::vector<uint8_t> out;
    uint32_t dataSize = (uint32_t)frames * channels * 2;
    PutTag(out, "RIFF");
    // The RIFF size counts everything after its own eight bytes: 36 header bytes plus the samples.
    // One second of mono is 22050 frames and 44100 data bytes, so the size is 44136.
    PutLe(out, 36 + dataSize, 4);
    PutTag(out, "WAVEfmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, (uint32_t)channels, 2);
    PutLe(out, SampleRate, 4);
    PutLe(out, (uint32_t)SampleRate * channels * 2, 4);
    PutLe(out, (uint32_t)channels * 2, 2);
    PutLe(out, 16, 2);
    PutTag(out, "data");
    PutLe(out, dataSize, 4);
    return out;
}

std::vector<uint8_t> MakeToneWav(float hertz, float glide, float seconds, int channels)
{
    int frames = (int)(seconds * SampleRate);
    std::vector<uint8_t> out = WavHeader(frames, channels);
    double phase = 0;
    for (int i = 0; i < frames; i++) {
        double t = (double)i / SampleRate;
        // The phase is summed step by step rather than taken as frequency times t, so a glide
        // bends the pitch without jumps; the envelope then falls linearly from 1 to 0.
        phase += 2 * M_PI * (hertz + glide * t) / SampleRate;
        double envelope = 1.0 - (double)i / frames;
        int16_t v = (int16_t)(sin(phase) * envelope * 9000);
        for (int c = 0; c < channels; c++) PutLe(out, (uint16_t)v, 2);
    }
    return out;
}

std::vector<uint8_t> MakeMusicWav(float rootHertz, float seconds)
{
    int frames = (int)(seconds * SampleRate);
    std::vector<uint8_t> out = WavHeader(frames, 2);
    static const float Chords[4][3] = {{1.0f, 1.25f, 1.5f}, {0.75f, 0.9375f, 1.125f},
                                       {0.8333f, 1.0f, 1.25f}, {0.6667f, 0.8333f, 1.0f}};
    // Four equal chords fill the length; under four frames the quarter would be 0, so 1 keeps the
    // division defined.
    int chordLength = frames / 4 > 0 ? frames / 4 : 1;
    for (int i = 0; i < frames; i++) {
        const float* chord = Chords[(i / chordLength) % 4];
        double t = (double)i / SampleRate;
        double left = 0, right = 0;
        for (int n = 0; n < 3; n++) {
            double s = sin(2 * M_PI * rootHertz * chord[n] * t);
            left += s * (n == 2 ? 0.5 : 1.0);
            right += s * (n == 0 ? 0.5 : 1.0);
        }
        PutLe(out, (uint16_t)(int16_t)(left * 2500), 2);
        PutLe(out, (uint16_t)(int16_t)(right * 2500), 2);
    }
    return out;
}
