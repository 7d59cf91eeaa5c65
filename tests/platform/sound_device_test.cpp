#include <gtest/gtest.h>
#include <time.h>
#include <string>
#include "platform/sound.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/sound_fixtures.h"

namespace {
// Waits until the device has taken `pulls` more blocks of frames; false only when it stops taking
// any for a minute or more (every wait is a millisecond at least), which only a hang comes to.
bool WaitForDevicePulls(int pulls)
{
    int64_t seen = TestCountSoundDeviceFrames();
    for (int waited = 0; pulls > 0 && waited < 60000; waited++) {
        struct timespec wait = {0, 1000000L};
        nanosleep(&wait, nullptr);
        int64_t now = TestCountSoundDeviceFrames();
        if (now > seen) {
            seen = now;
            pulls--;
            waited = 0;
        }
    }
    return pulls == 0;
}
}   // namespace

// On the dummy driver the device pulls frames in real time from the sound thread, which decodes
// the music as it goes; the main thread meanwhile loads, starts and deletes sounds under it.
TEST(SoundDeviceTest, MusicStreamsWhileTheMainThreadDeletesEverything)
{
    ScratchFolder folder;
    std::string intro = folder.Write("00_1.bgm", EncodeVorbis(2, 44100, MakeTone(2, 30000, 100, 8000)));
    std::string loop = folder.Write("00_1b.bgm", EncodeVorbis(2, 44100, MakeTone(2, 20000, 90, 8000)));
    std::string effect = folder.Write("hit00.wav", MakeWave(1, 16, 22050, MakeTone(1, 3000, 30, 6000)));
    SetWindowed(1);
    ASSERT_EQ(InitializeKit(), 0);
    int modes[] = {SoundStorageCompressed, SoundStorageStreamed};
    for (int mode : modes) {
        SetSoundStorageMode(mode);
        int music = LoadSoundIntroLoop(intro.c_str(), loop.c_str());
        ASSERT_GE(music, 0);
        SetSoundStorageMode(SoundStorageDecoded);
        int hit = LoadSoundFile(effect.c_str(), 3, -1);
        ASSERT_GE(hit, 0);
        StartSound(music, SoundPlayBackground, 1);
        for (int frame = 0; frame < 30; frame++) {
            StopSound(hit);
            StartSound(hit, SoundPlayBackground, 1);
            SetSoundVolume(music, 255 - frame * 5);
            ASSERT_TRUE(WaitForDevicePulls(1)) << "the device stopped taking frames";
        }
        EXPECT_EQ(IsSoundPlaying(music), 1);
        DeleteAllSounds();
        EXPECT_EQ(IsSoundPlaying(music), -1);
        ASSERT_TRUE(WaitForDevicePulls(4));
        // Loading and deleting right under the running thread, again and again.
        for (int round = 0; round < 10; round++) {
            SetSoundStorageMode(mode);
            int h = LoadSoundIntroLoop(intro.c_str(), loop.c_str());
            StartSound(h, SoundPlayBackground, 1);
            // Deleted at once, or after the thread has mixed it once or twice.
            ASSERT_TRUE(WaitForDevicePulls(round % 3));
            DeleteSound(h);
        }
    }
    ShutdownKit();
}
