/*
 * Decodes Ogg Vorbis through vorbisfile into interleaved signed 16-bit samples, with the library's
 * reads, seeks and tells routed to the decoder's SoundSource by three callbacks. OpenVorbisDecoder
 * checks the first four bytes itself before vorbisfile sees the data. The VorbisState it stores
 * holds the open file and the ended flag.
 */
#include <vorbis/vorbisfile.h>
#include <cstdlib>
#include <cstring>
#include "platform/sound_decode.h"

// Ogg Vorbis through vorbisfile, whose reads and seeks land on the sound's source. A chained file
// whose later link changes the channel count or the rate ends where that link begins.
struct VorbisState {
    OggVorbis_File file;
    int ended;   // a link of another shape was reached
};

// Caps how many OV_HOLE results in a row one decode call skips before it returns what it has.
enum { MaxVorbisHolesInARow = 16 };

static size_t VorbisRead(void* buffer, size_t size, size_t count, void* source)
{
    if (size == 0) return 0;
    int64_t got = ReadSoundSource((SoundSource*)source, buffer, (int64_t)(size * count));
    // Only whole elements are reported, and the size 0 check keeps the division defined.
    return (size_t)got / size;
}

static int VorbisSeek(void* source, ogg_int64_t offset, int origin)
{
    return SeekSoundSource((SoundSource*)source, offset, origin);
}

static long VorbisTell(void* source)
{
    return (long)TellSoundSource((SoundSource*)source);
}

int OpenVorbisDecoder(SoundDecoder* decoder)
{
    uint8_t magic[4];
    if (ReadSoundSource(decoder->source, magic, 4) != 4 || memcmp(magic, "OggS", 4) != 0) return -1;
    if (SeekSoundSource(decoder->source, 0, SeekFromStart) != 0) return -1;
    VorbisState* state = (VorbisState*)calloc(1, sizeof(VorbisState));
    if (!state) return -1;
    // With no close callback, ov_clear leaves the source open for its owner.
    ov_callbacks callbacks = {VorbisRead, VorbisSeek, nullptr, VorbisTell};
    if (ov_open_callbacks(decoder->source, &state->file, nullptr, 0, callbacks) != 0) {
        free(state);
        return -1;
    }
    vorbis_info* info = ov_info(&state->file, -1);
    if (!info) {
        ov_clear(&state->file);
        free(state);
        return -1;
    }
    decoder->channels = info->channels;
    decoder->rate = (int)info->rate;
    decoder->state = state;
    return 0;
}

int DecodeVorbisFrames(SoundDecoder* decoder, int16_t* out, int maxFrames)
{
    VorbisState* state = (VorbisState*)decoder->state;
    if (!state) return -1;
    if (state->ended) return 0;
    int frameBytes = 2 * decoder->channels;
    int done = 0, holes = 0;
    while (done < maxFrames) {
        int link = 0;
        // Asks for little-endian, 16-bit, signed samples and learns which link they came from.
        long got = ov_read(&state->file, (char*)(out + done * decoder->channels), (maxFrames - done) * frameBytes, 0, 2,
                           1, &link);
        // 0 is the end of the stream. Other negative results end the call with the frames so far,
        // or -1 if there are none.
        if (got == 0) break;
        if (got == OV_HOLE) {
            if (++holes > MaxVorbisHolesInARow) break;
            continue;
        }
        if (got < 0) return done > 0 ? done : -1;
        vorbis_info* info = ov_info(&state->file, link);
        // A link with another rate or channel count sets ended, so later calls return 0 until a
        // rewind.
        if (!info || info->channels != decoder->channels || info->rate != decoder->rate) {
            state->ended = 1;
            break;
        }
        holes = 0;
        done += (int)(got / frameBytes);
    }
    return done;
}

int RewindVorbisDecoder(SoundDecoder* decoder)
{
    VorbisState* state = (VorbisState*)decoder->state;
    if (!state) return -1;
    state->ended = 0;
    return ov_pcm_seek(&state->file, 0) == 0 ? 0 : -1;
}

void CloseVorbisDecoder(SoundDecoder* decoder)
{
    VorbisState* state = (VorbisState*)decoder->state;
    if (!state) return;
    ov_clear(&state->file);
    free(state);
}
