/*
 * Decodes MPEG audio through libmpg123 into interleaved signed 16-bit samples. OpenMp3Decoder
 * first checks the source's own bytes with LooksLikeMpegAudio and ParseMpegHeader. It then rewinds
 * and hands the source to mpg123 through Mp3Read and Mp3Seek, which turn mpg123's reads and seeks
 * into SoundSource calls. The Mp3State holds the handle and the ended flag, which DecodeMp3Frames
 * sets and RewindMp3Decoder clears.
 */
#include <mpg123.h>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include "platform/sound_decode.h"

// MPEG audio through libmpg123, reading the sound's source. mpg123 would hunt through any bytes
// for something that looks like a frame, so a file is taken only when it starts (after an ID3v2
// tag) with a frame header whose successor sits exactly where the first frame says it ends.
struct Mp3State {
    mpg123_handle* handle;
    int ended;   // the format changed in mid-file
};

struct MpegHeader {
    int version;   // 1, 2 or 25 (MPEG 2.5)
    int layer;
    int rate;
    int length;    // bytes of the whole frame
};

static int ParseMpegHeader(const uint8_t* h, MpegHeader* out)
{
    static const int rates[3] = {44100, 48000, 32000};
    static const short bitrates[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
    };
    if (h[0] != 0xff || (h[1] & 0xe0) != 0xe0) return -1;
    int versionBits = (h[1] >> 3) & 3, layerBits = (h[1] >> 1) & 3;
    int bitrateIndex = h[2] >> 4, rateIndex = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
    // Reserved values, and the free-format bit rate whose frame length cannot be known up front.
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return -1;
    // Version bits 3, 2 and 0 give MPEG 1, 2 and 2.5 (1 was rejected above), and layer bits 3, 2
    // and 1 give layers 1, 2 and 3.
    out->version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    out->layer = 4 - layerBits;
    // The base rate is halved for MPEG 2 and quartered for MPEG 2.5, so rate index 0 gives 44100,
    // 22050 or 11025.
    out->rate = rates[rateIndex] / (out->version == 1 ? 1 : out->version == 2 ? 2 : 4);
    int bitrate = bitrates[out->version == 1 ? 0 : 1][out->layer - 1][bitrateIndex] * 1000;
    // Frame length comes from the bit rate and the sample rate, with layer 1 counted in four-byte
    // slots. An MPEG 1 layer 3 frame at 128000 bit/s and 44100 Hz is 144 * 128000 / 44100 = 417
    // bytes, or 418 when padded.
    if (out->layer == 1)
        out->length = (12 * bitrate / out->rate + padding) * 4;
    else if (out->layer == 3 && out->version != 1)
        out->length = 72 * bitrate / out->rate + padding;
    else
        out->length = 144 * bitrate / out->rate + padding;
    return 0;
}

static int LooksLikeMpegAudio(SoundSource* source)
{
    uint8_t h[10];
    int64_t start = 0;
    if (ReadSoundSource(source, h, 10) != 10) return 0;
    if (memcmp(h, "ID3", 3) == 0) {
        if ((h[6] | h[7] | h[8] | h[9]) & 0x80) return 0;
        // Audio starts after the 10-byte tag header, its 28-bit size made of seven bits per byte,
        // and, when flag 0x10 is set, another 10 bytes. Size bytes 0, 0, 2, 1 give 257, so start
        // is 267.
        start = 10 + ((int64_t)h[6] << 21 | h[7] << 14 | h[8] << 7 | h[9]) + (h[5] & 0x10 ? 10 : 0);
    }
    MpegHeader first, second;
    if (SeekSoundSource(source, start, SeekFromStart) != 0 || ReadSoundSource(source, h, 4) != 4) return 0;
    if (ParseMpegHeader(h, &first) != 0) return 0;
    int64_t next = start + first.length;
    if (next > source->size) return 0;
    // A first frame that ends within the file's last 4 bytes leaves no room for a second header,
    // so it is accepted alone.
    if (next + 4 > source->size) return 1;   // a single frame fills the file
    if (SeekSoundSource(source, next, SeekFromStart) != 0 || ReadSoundSource(source, h, 4) != 4) return 0;
    if (memcmp(h, "TAG", 3) == 0) return 1;   // an ID3v1 tag closes the file
    return ParseMpegHeader(h, &second) == 0 && second.version == first.version && second.layer == first.layer &&
           second.rate == first.rate;
}

static ssize_t Mp3Read(void* source, void* buffer, size_t size)
{
    return (ssize_t)ReadSoundSource((SoundSource*)source, buffer, (int64_t)size);
}

static off_t Mp3Seek(void* source, off_t offset, int origin)
{
    SoundSource* s = (SoundSource*)source;
    int kind = origin == SEEK_CUR ? SeekFromCurrent : origin == SEEK_END ? SeekFromEnd : SeekFromStart;
    if (SeekSoundSource(s, offset, kind) != 0) return -1;
    return (off_t)TellSoundSource(s);
}

static void CloseMp3State(Mp3State* state)
{
    if (state->handle) {
        mpg123_close(state->handle);
        mpg123_delete(state->handle);
    }
    free(state);
}

int OpenMp3Decoder(SoundDecoder* decoder)
{
    // The probe moved the source, so it is rewound before mpg123 reads from offset 0.
    if (!LooksLikeMpegAudio(decoder->source) || SeekSoundSource(decoder->source, 0, SeekFromStart) != 0) return -1;
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
    Mp3State* state = (Mp3State*)calloc(1, sizeof(Mp3State));
    if (!state) return -1;
    state->handle = mpg123_new(nullptr, nullptr);
    if (!state->handle) {
        CloseMp3State(state);
        return -1;
    }
    mpg123_param(state->handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // All output formats are cleared, then each rate mpg123 lists is allowed in mono or stereo as
    // signed 16-bit only. This fixes the sample layout that DecodeMp3Frames counts in. Rate and
    // channel limits are checked afterwards by SoundFormatFits.
    mpg123_format_none(state->handle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; i++)
        mpg123_format(state->handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_replace_reader_handle(state->handle, Mp3Read, Mp3Seek, nullptr) != MPG123_OK ||
        mpg123_open_handle(state->handle, decoder->source) != MPG123_OK ||
        mpg123_getformat(state->handle, &rate, &channels, &encoding) != MPG123_OK) {
        CloseMp3State(state);
        return -1;
    }
    decoder->channels = channels;
    decoder->rate = (int)rate;
    decoder->state = state;
    return 0;
}

int DecodeMp3Frames(SoundDecoder* decoder, int16_t* out, int maxFrames)
{
    Mp3State* state = (Mp3State*)decoder->state;
    if (!state) return -1;
    if (state->ended) return 0;
    // Sizes are in bytes: a stereo frame is 4 bytes, so 512 frames ask for 2048.
    size_t frameBytes = 2 * (size_t)decoder->channels;
    size_t wanted = (size_t)maxFrames * frameBytes, done = 0;
    while (done < wanted) {
        size_t got = 0;
        int result = mpg123_read(state->handle, (unsigned char*)out + done, wanted - done, &got);
        done += got;
        if (result == MPG123_OK && got > 0) continue;
        if (result == MPG123_OK) break;
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(state->handle, &rate, &channels, &encoding);
            // A new format with the same rate and channels changes nothing for the caller, so
            // reading goes on. Any other format ends the sound until a rewind.
            if (rate == decoder->rate && channels == decoder->channels) continue;
            state->ended = 1;
        }
        // MPG123_DONE, an error, or a change of shape all end the sound here.
        if (result != MPG123_DONE && result != MPG123_NEW_FORMAT && done == 0) return -1;
        break;
    }
    return (int)(done / frameBytes);
}

int RewindMp3Decoder(SoundDecoder* decoder)
{
    Mp3State* state = (Mp3State*)decoder->state;
    if (!state) return -1;
    // Clearing ended lets a sound that stopped at a change of format play again from its start.
    state->ended = 0;
    return mpg123_seek(state->handle, 0, SEEK_SET) >= 0 ? 0 : -1;
}

void CloseMp3Decoder(SoundDecoder* decoder)
{
    if (decoder->state) CloseMp3State((Mp3State*)decoder->state);
}
