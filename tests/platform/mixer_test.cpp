#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "platform/mixer.h"

namespace {
MixVoice VoiceOver(const std::vector<int16_t>& samples, int channels, int64_t loopStart)
{
    MixVoice v = {};
    v.samples = samples.data();
    v.channels = channels;
    v.frameCount = (int64_t)samples.size() / channels;
    v.loopStart = loopStart;
    v.step = MixStep(48000, 48000);
    v.gain = v.currentGain = 1.0f;
    v.playing = 1;
    return v;
}

std::vector<int16_t> Mix(MixVoice* voices, int count, int frames)
{
    std::vector<float> mix(2 * (size_t)frames);
    MixVoices(voices, count, mix.data(), frames);
    std::vector<int16_t> out(mix.size());
    ConvertMixToS16(mix.data(), out.data(), (int)out.size());
    return out;
}
}   // namespace

TEST(MixerTest, VolumeFollowsTheDecibelCurve)
{
    struct Case {
        int volume;
        double decibels;   // 50 x log10(v / 255); -inf for silence
    } cases[] = {{0, -INFINITY}, {1, 50 * log10(1 / 255.0)}, {63, 50 * log10(63 / 255.0)}, {255, 0}, {-4, -INFINITY},
                 {300, 0}};
    for (const Case& c : cases) {
        float gain = SoundVolumeGain(c.volume);
        if (std::isinf(c.decibels))
            EXPECT_EQ(gain, 0.0f) << c.volume;
        else
            EXPECT_NEAR(20 * log10(gain), c.decibels, 0.01) << c.volume;
    }
    // 63, the game's volume for setting 10 of 20, is about -30 dB: a gain near 0.03.
    EXPECT_NEAR(SoundVolumeGain(63), 0.0304, 0.0005);
}

TEST(MixerTest, LoopRepeatsSampleExactlyAfterTheIntro)
{
    // Four intro frames, then a three-frame loop; stereo with different channels.
    std::vector<int16_t> samples = {1, -1, 2, -2, 3, -3, 4, -4, 10, -10, 20, -20, 30, -30};
    MixVoice v = VoiceOver(samples, 2, 4);
    std::vector<int16_t> out = Mix(&v, 1, 13);
    int expected[] = {1, 2, 3, 4, 10, 20, 30, 10, 20, 30, 10, 20, 30};
    for (int i = 0; i < 13; i++) {
        EXPECT_EQ(out[2 * i], expected[i]) << i;
        EXPECT_EQ(out[2 * i + 1], -expected[i]) << i;
    }
    EXPECT_EQ(v.playing, 1);
    // The next block goes on where this one stopped, with no frame skipped or repeated.
    out = Mix(&v, 1, 2);
    EXPECT_EQ(out[0], 10);
    EXPECT_EQ(out[2], 20);
}

TEST(MixerTest, VoiceWithoutLoopStopsAtItsEndAndOthersGoOn)
{
    std::vector<int16_t> shortOne = {100, 200};
    std::vector<int16_t> longOne(10, 7);
    MixVoice voices[] = {VoiceOver(shortOne, 1, -1), VoiceOver(longOne, 1, -1)};
    std::vector<int16_t> out = Mix(voices, 2, 4);
    // Mono fills both channels.
    EXPECT_EQ(out[0], 107);
    EXPECT_EQ(out[1], 107);
    EXPECT_EQ(out[2], 207);
    EXPECT_EQ(out[4], 7);
    EXPECT_EQ(voices[0].playing, 0);
    EXPECT_EQ(voices[1].playing, 1);
}

TEST(MixerTest, RateConversionKeepsTheDurationAndInterpolates)
{
    // A 24 kHz ramp at 48 kHz: every source frame lasts two output frames, the second halfway.
    std::vector<int16_t> ramp = {0, 100, 200, 300};
    MixVoice v = VoiceOver(ramp, 1, -1);
    v.step = MixStep(24000, 48000);
    std::vector<int16_t> out = Mix(&v, 1, 10);
    int expected[] = {0, 50, 100, 150, 200, 250, 300, 150, 0, 0};
    for (int i = 0; i < 10; i++) EXPECT_EQ(out[2 * i], expected[i]) << i;
    EXPECT_EQ(v.playing, 0);
    // 44.1 kHz at 48 kHz: one second of source is one second of output, to the frame.
    std::vector<int16_t> second(44100, 1000);
    MixVoice w = VoiceOver(second, 1, -1);
    w.step = MixStep(44100, 48000);
    out = Mix(&w, 1, 48010);
    EXPECT_EQ(out[2 * 47998], 1000);
    EXPECT_EQ(out[2 * 48001], 0);
}

TEST(MixerTest, GainSlidesOverABlockAndSumsAreClamped)
{
    std::vector<int16_t> level(64, 20000);
    MixVoice v = VoiceOver(level, 1, -1);
    v.gain = 0.0f;
    std::vector<int16_t> out = Mix(&v, 1, 16);
    // A volume change fades over the block instead of jumping.
    for (int i = 1; i < 16; i++) EXPECT_LT(out[2 * i], out[2 * (i - 1)]) << i;
    EXPECT_EQ(out[2 * 15], 0);
    MixVoice loud[] = {VoiceOver(level, 1, -1), VoiceOver(level, 1, -1)};
    out = Mix(loud, 2, 4);
    EXPECT_EQ(out[0], 32767);
}
