/*
 * Gives sound decoders one byte source, over either a file held in memory or a stream read through
 * a StreamFunctionTable. It also sends each decoder call to the wave, Vorbis or MP3 code according
 * to the decoder's format field. OpenSoundDecoder tries the formats in a fixed order, each from
 * offset 0. Once it succeeds, decode and rewind go to that format until CloseSoundDecoder resets
 * it, after which both return -1.
 */
#include "platform/sound_decode.h"
#include <cstring>

void OpenMemorySoundSource(SoundSource* source, const uint8_t* bytes, int64_t size)
{
    // Zeroing leaves table null and position 0, so a null bytes pointer gives a source whose reads
    // return 0 and whose seeks and tells return -1.
    memset(source, 0, sizeof *source);
    source->bytes = bytes;
    source->size = bytes ? size : 0;
}

int OpenStreamSoundSource(SoundSource* source, const StreamFunctionTable* table, FileStream stream)
{
    memset(source, 0, sizeof *source);
    if (!table || !stream) return -1;
    source->table = table;
    source->stream = stream;
    // The size is measured once, by seeking to the end and telling. Later seeks are bounds-checked
    // against it, and the stream is left back at offset 0.
    if (table->Seek(stream, 0, SeekFromEnd) != 0) return -1;
    source->size = table->Tell(stream);
    if (source->size < 0 || table->Seek(stream, 0, SeekFromStart) != 0) return -1;
    return 0;
}

int64_t ReadSoundSource(SoundSource* source, void* buffer, int64_t size)
{
    if (size <= 0) return 0;
    if (source->bytes) {
        // Clamps to what is left: with size 100 and position 90, a request of 32 copies 10 bytes,
        // and the next read returns 0.
        int64_t left = source->size - source->position;
        if (size > left) size = left;
        if (size <= 0) return 0;
        memcpy(buffer, source->bytes + source->position, (size_t)size);
        source->position += size;
        return size;
    }
    if (!source->table) return 0;
    int64_t got = source->table->Read(buffer, 1, (size_t)size, source->stream);
    return got < 0 ? 0 : got;
}

int SeekSoundSource(SoundSource* source, int64_t offset, int origin)
{
    if (!source->bytes) {
        if (!source->table) return -1;
        // Every stream seek becomes an absolute one, checked against the measured size. A negative
        // Tell result makes a relative seek fail.
        int64_t base = origin == SeekFromCurrent ? TellSoundSource(source) : origin == SeekFromEnd ? source->size : 0;
        if (origin != SeekFromStart && origin != SeekFromCurrent && origin != SeekFromEnd) return -1;
        if (base < 0 || base + offset < 0 || base + offset > source->size) return -1;
        return source->table->Seek(source->stream, base + offset, SeekFromStart) == 0 ? 0 : -1;
    }
    int64_t base;
    switch (origin) {
    case SeekFromStart: base = 0; break;
    case SeekFromCurrent: base = source->position; break;
    case SeekFromEnd: base = source->size; break;
    default: return -1;
    }
    if (base + offset < 0 || base + offset > source->size) return -1;
    source->position = base + offset;
    return 0;
}

int64_t TellSoundSource(SoundSource* source)
{
    if (source->bytes) return source->position;
    return source->table ? source->table->Tell(source->stream) : -1;
}

static int SoundFormatFits(const SoundDecoder* decoder)
{
    return (decoder->channels == 1 || decoder->channels == 2) && decoder->rate >= MinSoundRate &&
           decoder->rate <= MaxSoundRate;
}

int OpenSoundDecoder(SoundDecoder* decoder, SoundSource* source)
{
    static const int order[] = {SoundFormatWave, SoundFormatVorbis, SoundFormatMp3};
    for (int format : order) {
        memset(decoder, 0, sizeof *decoder);
        decoder->source = source;
        decoder->format = format;
        // Every try starts from the top of the file, whatever the one before it read.
        if (SeekSoundSource(source, 0, SeekFromStart) != 0) return -1;
        int opened = -1;
        switch (format) {
        case SoundFormatWave: opened = OpenWaveDecoder(decoder); break;
        case SoundFormatVorbis: opened = OpenVorbisDecoder(decoder); break;
        case SoundFormatMp3: opened = OpenMp3Decoder(decoder); break;
        }
        if (opened != 0) continue;
        // The first format that opens decides. If its channels or rate fall outside
        // SoundFormatFits, it is closed and no later format is tried.
        if (SoundFormatFits(decoder)) return 0;
        CloseSoundDecoder(decoder);
        return -1;
    }
    // No format took the data, so the decoder is left zeroed with SoundFormatNone, and decoding or
    // rewinding it returns -1.
    memset(decoder, 0, sizeof *decoder);
    return -1;
}

int DecodeSoundFrames(SoundDecoder* decoder, int16_t* out, int maxFrames)
{
    if (maxFrames <= 0) return 0;
    switch (decoder->format) {
    case SoundFormatWave: return DecodeWaveFrames(decoder, out, maxFrames);
    case SoundFormatVorbis: return DecodeVorbisFrames(decoder, out, maxFrames);
    case SoundFormatMp3: return DecodeMp3Frames(decoder, out, maxFrames);
    }
    return -1;
}

int RewindSoundDecoder(SoundDecoder* decoder)
{
    switch (decoder->format) {
    case SoundFormatWave: return RewindWaveDecoder(decoder);
    case SoundFormatVorbis: return RewindVorbisDecoder(decoder);
    case SoundFormatMp3: return RewindMp3Decoder(decoder);
    }
    return -1;
}

void CloseSoundDecoder(SoundDecoder* decoder)
{
    switch (decoder->format) {
    case SoundFormatWave: CloseWaveDecoder(decoder); break;
    case SoundFormatVorbis: CloseVorbisDecoder(decoder); break;
    case SoundFormatMp3: CloseMp3Decoder(decoder); break;
    }
    // Clearing format and state makes a second close harmless and makes later decode or rewind
    // calls return -1.
    decoder->format = SoundFormatNone;
    decoder->state = nullptr;
}
