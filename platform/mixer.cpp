/*
 * Mixes sound voices into a float stereo buffer and converts it to 16-bit. Each voice is read at a
 * 32.32 fixed-point position advanced by MixStep's ratio, interpolated linearly between
 * neighbouring frames, and scaled by a gain that ramps across the block. A voice wraps at its loop
 * or stops at its end. MixVoices clears the buffer before adding, and ConvertMixToS16 clamps the
 * sums.
 */
#include "platform/mixer.h"
#include <cmath>
#include <cstring>

uint64_t MixStep(int sourceRate, int deviceRate)
{
    // A bad rate falls back to a step of 1.0 (1 << 32), one source frame per output frame.
    if (sourceRate <= 0 || deviceRate <= 0) return (uint64_t)1 << 32;
    // e.g. 22050 into 44100 gives 0x80000000, half a source frame per output frame.
    return ((uint64_t)sourceRate << 32) / (uint64_t)deviceRate;
}

float SoundVolumeGain(int volume)
{
    if (volume <= 0) return 0.0f;
    if (volume >= 255) return 1.0f;
    // 10^(dB / 20) with dB = 50 log10(v / 255) is (v / 255)^2.5.
    return (float)pow(volume / 255.0, 2.5);
}

static inline void ReadFrame(const MixVoice* v, int64_t index, float* left, float* right)
{
    const int16_t* s = v->samples + index * v->channels;
    *left = s[0];
    *right = v->channels == 2 ? s[1] : s[0];
}

static void MixOneVoice(MixVoice* v, float* out, int frames)
{
    if (!v->samples || v->frameCount <= 0 || (v->channels != 1 && v->channels != 2)) {
        v->playing = 0;
        return;
    }
    // loopLength 0 means the voice stops at its end, which includes a loopStart past the last
    // frame.
    int64_t loopLength = v->loopStart >= 0 && v->loopStart < v->frameCount ? v->frameCount - v->loopStart : 0;
    // The gain slides over the block, so a fade set once a frame does not step audibly.
    float gain = v->currentGain;
    float gainStep = (v->gain - v->currentGain) / (float)frames;
    for (int i = 0; i < frames; i++) {
        int64_t index = (int64_t)(v->position >> 32);
        if (index >= v->frameCount) {
            if (!loopLength) {
                v->playing = 0;
                break;
            }
            // e.g. frameCount 100, loopStart 20, index 105: 20 + 85 % 80 = 25; the position's
            // fraction bits are kept.
            index = v->loopStart + (index - v->loopStart) % loopLength;
            v->position = ((uint64_t)index << 32) | (v->position & 0xffffffffu);
        }
        // The frame after the last is the loop's first, so the seam reads as one continuous wave.
        int64_t next = index + 1;
        // Without a loop, the last frame leans toward silence: next is -1, so l1 and r1 stay 0.
        if (next >= v->frameCount) next = loopLength ? v->loopStart : -1;
        float l0, r0, l1 = 0, r1 = 0;
        ReadFrame(v, index, &l0, &r0);
        if (next >= 0) ReadFrame(v, next, &l1, &r1);
        float frac = (float)(v->position & 0xffffffffu) * (1.0f / 4294967296.0f);
        gain += gainStep;
        out[2 * i] += (l0 + (l1 - l0) * frac) * gain;
        out[2 * i + 1] += (r0 + (r1 - r0) * frac) * gain;
        v->position += v->step;
    }
    v->currentGain = v->gain;
}

void MixVoices(MixVoice* voices, int count, float* out, int frames)
{
    memset(out, 0, sizeof(float) * 2 * (size_t)(frames > 0 ? frames : 0));
    if (frames <= 0) return;
    for (int n = 0; n < count; n++)
        if (voices[n].playing) MixOneVoice(&voices[n], out, frames);
}

void ConvertMixToS16(const float* mix, int16_t* out, int samples)
{
    for (int i = 0; i < samples; i++) {
        float s = mix[i];
        if (s > 32767.0f) s = 32767.0f;
        if (s < -32768.0f) s = -32768.0f;
        out[i] = (int16_t)lrintf(s);
    }
}
