/*
 * Checks that sound bytes decode to the right format, channel count, rate and interleaved 16-bit
 * samples, mostly through DecodeSoundBytes, whose result carries an opened flag. Wave data is
 * compared sample for sample, Vorbis by exact length and by correlation with the encoded tone, and
 * mp3 silence by frame count and zero samples. One test drives the streaming path instead: a
 * memory source, then OpenSoundDecoder, DecodeSoundFrames, RewindSoundDecoder and
 * CloseSoundDecoder in that order. The rest feed damaged, foreign or cut bytes and expect a
 * refusal or an early end.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "platform/sound_decode.h"
#include "support/sound_fixtures.h"

namespace {
// How closely b follows a, 1 for the same wave.
double Correlation(const std::vector<int16_t>& a, const std::vector<int16_t>& b)
{
    // Normalised correlation over the shorter length: b = 2a gives ab = 2aa and bb = 4aa, so 2aa /
    // sqrt(4aa²) = 1; b = -a gives -1.
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++) {
        ab += (double)a[i] * b[i];
        aa += (double)a[i] * a[i];
        bb += (double)b[i] * b[i];
    }
    // Silence in either wave returns 0 instead of dividing by zero.
    return aa > 0 && bb > 0 ? ab / sqrt(aa * bb) : 0;
}
}   // namespace

TEST(SoundDecodeTest, WaveKeepsEverySampleOfEachLayout)
{
    struct Case {
        int channels, bits, rate;
    } cases[] = {{1, 16, 22050}, {2, 16, 44100}, {1, 8, 11025}, {2, 8, 48000}};
    // The cases cover mono and stereo at both 8 and 16 bits, each at its own rate.
    for (const Case& c : cases) {
        std::vector<int16_t> samples = MakeTone(c.channels, 999, 50, 12000);
        // Eight-bit files hold only the upper byte.
        if (c.bits == 8)
            for (int16_t& s : samples) s = (int16_t)(s & ~0xff);
        // With the low byte cleared, a sample such as 0x1234 becomes 0x1200, all an eight-bit file
        // keeps, so the decoded samples can be compared for exact equality.
        DecodedSound d = DecodeSoundBytes(MakeWave(c.channels, c.bits, c.rate, samples));
        ASSERT_TRUE(d.opened) << c.channels << " " << c.bits;
        EXPECT_EQ(d.channels, c.channels);
        EXPECT_EQ(d.rate, c.rate);
        EXPECT_EQ(d.samples, samples) << c.channels << " " << c.bits;
    }
}

TEST(SoundDecodeTest, WaveRewindsToItsFirstSample)
{
    std::vector<int16_t> ramp = MakeRamp(1, 300, 1);
    Bytes bytes = MakeWave(1, 16, 44100, ramp);
    SoundSource source;
    OpenMemorySoundSource(&source, bytes.data(), (int64_t)bytes.size());
    SoundDecoder decoder;
    ASSERT_EQ(OpenSoundDecoder(&decoder, &source), 0);
    int16_t out[400];
    // The ramp holds 300 frames, so asking for 400 returns the 300 there are, and a further call
    // at the end returns 0.
    EXPECT_EQ(DecodeSoundFrames(&decoder, out, 400), 300);
    EXPECT_EQ(DecodeSoundFrames(&decoder, out, 400), 0);
    // A rewind after reaching the end must restart at the first frame, which the next two values
    // show.
    ASSERT_EQ(RewindSoundDecoder(&decoder), 0);
    EXPECT_EQ(DecodeSoundFrames(&decoder, out, 2), 2);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    CloseSoundDecoder(&decoder);
}

TEST(SoundDecodeTest, VorbisDecodesToTheEncodedLengthAndShape)
{
    struct Case {
        int channels, rate, frames;
    } cases[] = {{1, 22050, 5000}, {2, 44100, 12345}};
    for (const Case& c : cases) {
        std::vector<int16_t> tone = MakeTone(c.channels, c.frames, 100, 10000);
        Bytes ogg = EncodeVorbis(c.channels, c.rate, tone);
        ASSERT_FALSE(ogg.empty());
        DecodedSound d = DecodeSoundBytes(ogg);
        ASSERT_TRUE(d.opened);
        EXPECT_EQ(d.channels, c.channels);
        EXPECT_EQ(d.rate, c.rate);
        // Vorbis keeps the exact length, which is what makes intro and loop meet without a gap.
        EXPECT_EQ(d.samples.size(), tone.size());
        // Vorbis is lossy, so the shape is checked by a correlation above 0.99 instead of equal
        // samples.
        EXPECT_GT(Correlation(tone, d.samples), 0.99);
    }
}

TEST(SoundDecodeTest, Mp3FramesOfSilenceDecodeToSilence)
{
    DecodedSound d = DecodeSoundBytes(MakeSilentMp3(20));
    ASSERT_TRUE(d.opened);
    EXPECT_EQ(d.channels, 1);
    EXPECT_EQ(d.rate, (int)SilentMp3Rate);
    // The count may fall up to two frames short of the 20 encoded, but never exceeds them.
    EXPECT_GE(d.samples.size(), 18u * Mp3FrameSamples);
    EXPECT_LE(d.samples.size(), 20u * Mp3FrameSamples);
    for (int16_t s : d.samples) ASSERT_EQ(s, 0);
}

TEST(SoundDecodeTest, ContentDecidesAndBadFilesAreRefused)
{
    Bytes wave = MakeWave(1, 16, 44100, MakeTone(1, 400, 40, 5000));
    Bytes ogg = EncodeVorbis(1, 44100, MakeTone(1, 4000, 40, 5000));
    Bytes mp3 = MakeSilentMp3(4);
    Bytes noise;
    // Noise is the low byte of i * 7919 >> 3 for each of 5000 values of i.
    for (int i = 0; i < 5000; i++) noise.push_back((uint8_t)(i * 7919 >> 3));
    Bytes badFormat = wave;
    badFormat[12 + 12 + 8] = 3;   // format tag 3 (floats) instead of 1
    Bytes manyChannels = MakeWave(1, 16, 44100, MakeTone(1, 400, 40, 5000));
    manyChannels[12 + 12 + 10] = 6;
    Bytes badRate = MakeWave(1, 16, 100, MakeTone(1, 400, 40, 5000));
    Bytes mp3WithBrokenSecondFrame = mp3;
    mp3WithBrokenSecondFrame[417] = 0;
    struct Case {
        const char* name;
        Bytes bytes;
        int format;   // SoundFormatNone for a refusal
    } cases[] = {
        {"wave", wave, SoundFormatWave},
        {"ogg", ogg, SoundFormatVorbis},
        {"mp3", mp3, SoundFormatMp3},
        {"empty", Bytes(), SoundFormatNone},
        {"noise", noise, SoundFormatNone},
        {"wave cut in its header", Bytes(wave.begin(), wave.begin() + 30), SoundFormatNone},
        {"ogg cut in its headers", Bytes(ogg.begin(), ogg.begin() + 200), SoundFormatNone},
        {"ogg with its pages garbled", [&] { Bytes b = ogg; for (size_t i = 40; i < b.size(); i += 3) b[i] ^= 0x5a; return b; }(), SoundFormatNone},
        {"wave not pcm", badFormat, SoundFormatNone},
        {"wave of six channels", manyChannels, SoundFormatNone},
        {"wave at 100 Hz", badRate, SoundFormatNone},
        {"mp3 whose second frame is not one", mp3WithBrokenSecondFrame, SoundFormatNone},
        {"riff that is not wave", [&] { Bytes b = wave; memcpy(&b[8], "AVI ", 4); return b; }(), SoundFormatNone},
    };
    for (const Case& c : cases) {
        DecodedSound d = DecodeSoundBytes(c.bytes);
        // A refused file counts as SoundFormatNone whatever its format field holds, and a file
        // that opens under the wrong format fails the check too.
        EXPECT_EQ(d.opened ? d.format : (int)SoundFormatNone, c.format) << c.name;
    }
}

TEST(SoundDecodeTest, TruncatedDataEndsEarlyWithinTheFile)
{
    std::vector<int16_t> tone = MakeTone(2, 2000, 64, 8000);
    Bytes wave = MakeWave(2, 16, 44100, tone);
    wave.resize(wave.size() - 1001);   // the data chunk still claims every frame
    DecodedSound d = DecodeSoundBytes(wave);
    ASSERT_TRUE(d.opened);
    // Cutting 1001 bytes from stereo 16-bit data, at 4 bytes a frame, removes 250 whole frames and
    // one byte of a 251st, which is dropped as well: 2 x 251 samples fewer.
    EXPECT_EQ(d.samples.size(), tone.size() - 2 * 251);
    // Long enough that the cut falls among the audio pages, past the codebooks.
    tone = MakeTone(2, 88200, 64, 8000);
    Bytes ogg = EncodeVorbis(2, 44100, tone);
    // Two thirds of a two-second stream are kept; only a shorter result is checked, not an exact
    // count of frames left.
    ogg.resize(ogg.size() * 2 / 3);
    d = DecodeSoundBytes(ogg);
    ASSERT_TRUE(d.opened);
    EXPECT_LT(d.samples.size(), tone.size());
}
