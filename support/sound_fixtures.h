// Small sound files made by the tests themselves: WAVE bytes, Ogg Vorbis encoded with libvorbisenc,
// and MPEG-1 Layer III frames of digital silence (no MP3 encoder is at hand, but a frame whose
// side information is all zero is a valid frame that decodes to zeros).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

typedef std::vector<uint8_t> Bytes;

Bytes MakeWave(int channels, int bits, int rate, const std::vector<int16_t>& samples);
Bytes EncodeVorbis(int channels, int rate, const std::vector<int16_t>& samples);
Bytes MakeSilentMp3(int frames);
enum { SilentMp3Rate = 44100, Mp3FrameSamples = 1152 };

// Interleaved frames: a sine of the given period in frames, or the ramp start, start + 1, ...
std::vector<int16_t> MakeTone(int channels, int frames, double period, double amplitude);
std::vector<int16_t> MakeRamp(int channels, int frames, int start);

// A file run through the kit's decoders, as every frame they give.
struct DecodedSound {
    int opened;
    int format;
    int channels;
    int rate;
    std::vector<int16_t> samples;
};
DecodedSound DecodeSoundBytes(const Bytes& bytes);

// A scratch folder that is the data folder while it lives, removed again with every file in it.
struct ScratchFolder {
    std::string path;
    std::string previous;
    ScratchFolder();
    ~ScratchFolder();
    std::string Write(const char* name, const Bytes& bytes);   // the file's full path
};
