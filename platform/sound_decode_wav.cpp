#include <cstdlib>
#include <cstring>
#include "platform/sound_decode.h"

// RIFF WAVE holding PCM, 8-bit (unsigned) or 16-bit (signed little-endian), mono or stereo. The
// chunk sizes are the file's claims: the sample data is clamped to what the file really holds.
struct WaveState {
    int bytesPerSample;
    int64_t dataOffset;
    int64_t dataFrames;
    int64_t framesLeft;
};

enum { WaveFormatPcm = 1, WaveFormatExtensible = 0xfffe };

static uint32_t ReadLe32(const uint8_t* p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

static uint16_t ReadLe16(const uint8_t* p)
{
    return (uint16_t)(p[0] | p[1] << 8);
}

int OpenWaveDecoder(SoundDecoder* decoder)
{
    SoundSource* source = decoder->source;
    uint8_t header[12];
    if (ReadSoundSource(source, header, 12) != 12 || memcmp(header, "RIFF", 4) != 0 || memcmp(header + 8, "WAVE", 4) != 0)
        return -1;
    int haveFormat = 0, channels = 0, bits = 0, rate = 0;
    int64_t position = 12;
    for (;;) {
        uint8_t chunk[8];
        if (ReadSoundSource(source, chunk, 8) != 8) return -1;
        int64_t size = ReadLe32(chunk + 4);
        position += 8;
        if (memcmp(chunk, "fmt ", 4) == 0) {
            uint8_t fmt[40] = {};
            if (size < 16) return -1;
            int64_t want = size < (int64_t)sizeof fmt ? size : (int64_t)sizeof fmt;
            if (ReadSoundSource(source, fmt, want) != want) return -1;
            int tag = ReadLe16(fmt);
            // The extensible form names its real format in the first two bytes of its sub-format.
            if (tag == WaveFormatExtensible && size >= 26) tag = ReadLe16(fmt + 24);
            if (tag != WaveFormatPcm) return -1;
            channels = ReadLe16(fmt + 2);
            rate = (int)ReadLe32(fmt + 4);
            bits = ReadLe16(fmt + 14);
            if (bits != 8 && bits != 16) return -1;
            haveFormat = 1;
        } else if (memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat || channels < 1 || channels > 2) return -1;
            int64_t held = source->size - position;
            if (size > held) size = held;
            WaveState* state = (WaveState*)calloc(1, sizeof(WaveState));
            if (!state) return -1;
            state->bytesPerSample = bits / 8;
            state->dataOffset = position;
            state->dataFrames = size / (state->bytesPerSample * channels);
            state->framesLeft = state->dataFrames;
            decoder->channels = channels;
            decoder->rate = rate;
            decoder->state = state;
            return SeekSoundSource(source, position, SeekFromStart) == 0 ? 0 : (CloseWaveDecoder(decoder), -1);
        }
        // Chunks are padded to an even length.
        position += size + (size & 1);
        if (position > source->size || SeekSoundSource(source, position, SeekFromStart) != 0) return -1;
    }
}

int DecodeWaveFrames(SoundDecoder* decoder, int16_t* out, int maxFrames)
{
    WaveState* state = (WaveState*)decoder->state;
    if (!state) return -1;
    int64_t frames = maxFrames < state->framesLeft ? maxFrames : state->framesLeft;
    if (frames <= 0) return 0;
    int samples = (int)frames * decoder->channels;
    int64_t bytes = (int64_t)samples * state->bytesPerSample;
    // 16-bit samples are read straight into place; 8-bit ones into its upper half and widened
    // from the front, where a byte is never overwritten before it is read.
    uint8_t* raw = (uint8_t*)out + (state->bytesPerSample == 1 ? samples : 0);
    int64_t got = ReadSoundSource(decoder->source, raw, bytes);
    int gotSamples = (int)(got / state->bytesPerSample);
    gotSamples -= gotSamples % decoder->channels;
    if (state->bytesPerSample == 1) {
        for (int i = 0; i < gotSamples; i++) out[i] = (int16_t)((raw[i] - 128) * 256);
    } else {
        for (int i = 0; i < gotSamples; i++) out[i] = (int16_t)ReadLe16(raw + 2 * i);
    }
    int gotFrames = gotSamples / decoder->channels;
    state->framesLeft = gotFrames < frames ? 0 : state->framesLeft - gotFrames;
    return gotFrames;
}

int RewindWaveDecoder(SoundDecoder* decoder)
{
    WaveState* state = (WaveState*)decoder->state;
    if (!state || SeekSoundSource(decoder->source, state->dataOffset, SeekFromStart) != 0) return -1;
    state->framesLeft = state->dataFrames;
    return 0;
}

void CloseWaveDecoder(SoundDecoder* decoder)
{
    free(decoder->state);
}
