// Sound decoders, chosen by the file's content and never by its name: RIFF WAVE, Ogg Vorbis, MP3.
// Each reads its bytes from a source, which is either the compressed file kept in memory or a
// stream of the kit's file table read as the sound plays.
#pragma once
#include <cstdint>
#include "platform/files.h"

struct SoundSource {
    const uint8_t* bytes;   // a memory source when set
    int64_t size;
    int64_t position;
    const StreamFunctionTable* table;   // else a stream of this table
    FileStream stream;
};

void OpenMemorySoundSource(SoundSource* source, const uint8_t* bytes, int64_t size);
int OpenStreamSoundSource(SoundSource* source, const StreamFunctionTable* table, FileStream stream);   // 0 or -1
int64_t ReadSoundSource(SoundSource* source, void* buffer, int64_t size);   // bytes read, 0 at the end
int SeekSoundSource(SoundSource* source, int64_t offset, int origin);     // 0 or -1
int64_t TellSoundSource(SoundSource* source);

enum SoundFormat { SoundFormatNone, SoundFormatWave, SoundFormatVorbis, SoundFormatMp3 };

struct SoundDecoder {
    int format;
    int channels;   // 1 or 2
    int rate;
    SoundSource* source;
    void* state;    // the format's own
};

enum { MinSoundRate = 4000, MaxSoundRate = 192000 };

int OpenSoundDecoder(SoundDecoder* decoder, SoundSource* source);           // 0, or -1 when no format takes it
int DecodeSoundFrames(SoundDecoder* decoder, int16_t* out, int maxFrames);  // frames, 0 at the end, -1 on error
int RewindSoundDecoder(SoundDecoder* decoder);                              // 0 or -1
void CloseSoundDecoder(SoundDecoder* decoder);

int OpenWaveDecoder(SoundDecoder* decoder);
int DecodeWaveFrames(SoundDecoder* decoder, int16_t* out, int maxFrames);
int RewindWaveDecoder(SoundDecoder* decoder);
void CloseWaveDecoder(SoundDecoder* decoder);

int OpenVorbisDecoder(SoundDecoder* decoder);
int DecodeVorbisFrames(SoundDecoder* decoder, int16_t* out, int maxFrames);
int RewindVorbisDecoder(SoundDecoder* decoder);
void CloseVorbisDecoder(SoundDecoder* decoder);

int OpenMp3Decoder(SoundDecoder* decoder);
int DecodeMp3Frames(SoundDecoder* decoder, int16_t* out, int maxFrames);
int RewindMp3Decoder(SoundDecoder* decoder);
void CloseMp3Decoder(SoundDecoder* decoder);
