/*
 * Builds sound test data in memory: RIFF WAVE files with a chunk to skip, Ogg Vorbis streams from
 * libvorbis, runs of silent MP3 frames, and tone and ramp samples to fill them. DecodeSoundBytes
 * reads such bytes back through the platform decoder, so a test can compare what went in with what
 * came out. ScratchFolder makes a temporary folder and works inside it for its lifetime, writing
 * files there and removing the folder when destroyed.
 */
#include <unistd.h>
#include "support/sound_fixtures.h"
#include <vorbis/vorbisenc.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "platform/sound_decode.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

static void PutLe(Bytes& out, uint32_t value, int size)
{
    // Little-endian, lowest byte first: 16 in four bytes gives 10 00 00 00.
    for (int i = 0; i < size; i++) out.push_back((uint8_t)(value >> (8 * i)));
}

static void PutTag(Bytes& out, const char* tag)
{
    for (int i = 0; i < 4; i++) out.push_back((uint8_t)tag[i]);
}

Bytes MakeWave(int channels, int bits, int rate, const std::vector<int16_t>& samples)
{
    int bytesPerSample = bits / 8;
    uint32_t dataSize = (uint32_t)(samples.size() * bytesPerSample);
    Bytes out;
    PutTag(out, "RIFF");
    PutLe(out, 4 + 8 + 16 + 8 + dataSize + (dataSize & 1), 4);
    PutTag(out, "WAVE");
    // A chunk the reader must step over, with an odd length and its pad byte.
    PutTag(out, "LIST");
    PutLe(out, 3, 4);
    out.insert(out.end(), {'a', 'b', 'c', 0});
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, (uint32_t)channels, 2);
    PutLe(out, (uint32_t)rate, 4);
    // Byte rate: 22050 Hz stereo 16-bit gives 22050 x 2 x 2 = 88200.
    PutLe(out, (uint32_t)(rate * channels * bytesPerSample), 4);
    PutLe(out, (uint32_t)(channels * bytesPerSample), 2);
    PutLe(out, (uint32_t)bits, 2);
    PutTag(out, "data");
    PutLe(out, dataSize, 4);
    for (int16_t s : samples) {
        // 8-bit WAVE samples are unsigned: the top byte plus 128 maps -32768 to 0 and 0 to 128.
        if (bits == 8)
            out.push_back((uint8_t)((s >> 8) + 128));
        else
            PutLe(out, (uint16_t)s, 2);
    }
    // An odd data length, as an odd count of 8-bit samples gives, is followed by a pad byte.
    if (dataSize & 1) out.push_back(0);
    return out;
}

static void AppendPage(Bytes& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

Bytes EncodeVorbis(int channels, int rate, const std::vector<int16_t>& samples)
{
    Bytes out;
    vorbis_info info;
    vorbis_info_init(&info);
    // Variable bit rate at quality 0.5; a rate or channel count the encoder refuses yields empty
    // bytes.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.5f) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);
    ogg_packet header, commentHeader, codeHeader;
    // The three header packets go in first and are flushed onto pages of their own before any
    // audio.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);

    // Fed in chunks: the encoder keeps a chunk on the stack while it takes it in.
    int frames = (int)samples.size() / channels;
    for (int done = 0;;) {
        int chunk = std::min(frames - done, 4096);
        if (chunk > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, chunk);
            // Samples are interleaved by channel; dividing by 32768 brings them into -1 to 1.
            for (int i = 0; i < chunk; i++)
                for (int c = 0; c < channels; c++) buffer[c][i] = samples[(size_t)(done + i) * channels + c] / 32768.0f;
        }
        // On the last pass chunk is 0, which tells the encoder the stream has ended, so its final
        // blocks come out below before the loop breaks.
        vorbis_analysis_wrote(&dsp, chunk);
        done += chunk;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) AppendPage(out, page);
            }
        }
        if (chunk == 0) break;
    }
    while (ogg_stream_flush(&stream, &page)) AppendPage(out, page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

Bytes MakeSilentMp3(int frames)
{
    // MPEG-1 Layer III, no CRC, 128 kbit/s, 44.1 kHz, no padding, mono: 144 x 128000 / 44100 =
    // 417 bytes a frame. Everything after the header (side information and main data) is zero.
    const uint8_t header[4] = {0xff, 0xfb, 0x90, 0xc4};
    Bytes out;
    for (int f = 0; f < frames; f++) {
        out.insert(out.end(), header, header + 4);
        out.insert(out.end(), 417 - 4, 0);
    }
    return out;
}

std::vector<int16_t> MakeTone(int channels, int frames, double period, double amplitude)
{
    std::vector<int16_t> out;
    for (int i = 0; i < frames; i++)
        for (int c = 0; c < channels; c++) out.push_back((int16_t)lrint(amplitude * sin(2 * M_PI * i / period)));
    return out;
}

std::vector<int16_t> MakeRamp(int channels, int frames, int start)
{
    std::vector<int16_t> out;
    for (int i = 0; i < frames; i++)
        for (int c = 0; c < channels; c++) out.push_back((int16_t)(start + i + c * 5000));
    return out;
}

DecodedSound DecodeSoundBytes(const Bytes& bytes)
{
    // Zeroed first, so a failed open returns opened false and no samples.
    DecodedSound d = {};
    SoundSource source;
    OpenMemorySoundSource(&source, bytes.data(), (int64_t)bytes.size());
    SoundDecoder decoder;
    d.opened = OpenSoundDecoder(&decoder, &source) == 0;
    if (!d.opened) return d;
    d.format = decoder.format;
    d.channels = decoder.channels;
    d.rate = decoder.rate;
    std::vector<int16_t> chunk(2 * 1000);
    // got counts frames, so got x channels samples are kept each pass, until the decoder returns 0
    // or less.
    for (int got; (got = DecodeSoundFrames(&decoder, chunk.data(), 1000)) > 0;)
        d.samples.insert(d.samples.end(), chunk.begin(), chunk.begin() + got * decoder.channels);
    CloseSoundDecoder(&decoder);
    return d;
}

// The game opens only paths inside its data folder: the scratch folder is that folder while it lives.
ScratchFolder::ScratchFolder() : path(MakeScratchFolder("sound"))
{
    char current[1024];
    // Any failure leaves previous empty, so the destructor does not change folder.
    if (path.empty() || !getcwd(current, sizeof current) || chdir(path.c_str()) != 0) return;
    previous = current;
}

ScratchFolder::~ScratchFolder()
{
    // If returning to the earlier folder fails, the scratch folder is kept.
    if (!previous.empty() && chdir(previous.c_str()) != 0) return;
    RemoveScratchFolder(path);
}

std::string ScratchFolder::Write(const char* name, const Bytes& bytes)
{
    std::string file = path + "/" + name;
    WriteFileBytes(file, bytes);
    return file;
}
