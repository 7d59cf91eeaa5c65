// The mixer as a plain function over voices, so it runs the same on the sound thread and in tests.
#pragma once
#include <cstdint>

// One play of a sound as the mixer sees it: 16-bit frames of one or two channels at the sound's
// own rate, read at a 32.32 fixed-point position that moves by step per output frame.
struct MixVoice {
    const int16_t* samples;
    int channels;
    int64_t frameCount;
    int64_t loopStart;   // -1: the voice stops at the end; else it wraps back to this frame
    uint64_t position;
    uint64_t step;
    float gain;          // reached by the end of the next block
    float currentGain;   // where the last block left it
    int playing;
};

uint64_t MixStep(int sourceRate, int deviceRate);
// The kit's volume 0..255 (out-of-range values clamped) as a linear gain: 50 x log10(v / 255) dB.
float SoundVolumeGain(int volume);
// Writes frames stereo pairs into out (cleared first), in 16-bit sample units; voices that run
// off their end stop.
void MixVoices(MixVoice* voices, int count, float* out, int frames);
void ConvertMixToS16(const float* mix, int16_t* out, int samples);
