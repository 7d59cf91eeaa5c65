#include <cstdlib>
#include <string>
#include <vector>
#include "platform/graphics_internal.h"
#include "platform/images.h"
#include "platform/sound.h"
#include "platform/testing.h"
#include "support/sound_fixtures.h"
#include "platform/window.h"
#include "tests/log_text.h"
#include "tests/platform/graphics_fixture.h"

namespace {

// Pictures named before the kit starts are read and checked while it makes its window. Each load
// of the start must still get just what it would have got on its own, failures included, and the
// log must hold the same lines in the same order.
struct PicturePrefetchTest : GraphicsTest {
    void TearDown() override
    {
        TestDeferPictureUploads(1);
        GraphicsTest::TearDown();
    }
};

enum Key { RedKey, UnusedKey };

void KeyColor(Key key, int* rgb)
{
    rgb[0] = key == RedKey ? 255 : 1;
    rgb[1] = key == RedKey ? 0 : 2;
    rgb[2] = key == RedKey ? 0 : 3;
}

// One load of the start: a sheet of count tiles of side x side in columns x rows, or the whole
// picture when count is 0, under a colour key; named before the kit started with the grid and key
// given (a count of -1: not named).
struct Load {
    const char* name;
    const char* file;
    int count, columns, rows, side;
    Key key;
    int namedCount, namedColumns, namedRows, namedSide;
    Key namedKey;
};

const Load Loads[] = {
    {"a sheet", "sheet.dat", 6, 3, 2, 4, RedKey, 6, 3, 2, 4, RedKey},
    {"a whole picture", "sheet.dat", 0, 0, 0, 0, UnusedKey, 0, 0, 0, 0, UnusedKey},
    {"a sheet that does not decode", "broken.dat", 6, 3, 2, 4, RedKey, 6, 3, 2, 4, RedKey},
    {"a picture that does not decode", "broken.dat", 0, 0, 0, 0, RedKey, 0, 0, 0, 0, RedKey},
    {"a picture wider than any picture may be", "wide.dat", 0, 0, 0, 0, RedKey, 0, 0, 0, 0, RedKey},
    {"a sheet wider than any picture may be", "wide.dat", 2, 2, 1, 4, RedKey, 2, 2, 1, 4, RedKey},
    {"a file that is not there", "missing.dat", 0, 0, 0, 0, RedKey, 0, 0, 0, 0, RedKey},
    {"tiles that do not fit the sheet", "sheet.dat", 6, 3, 2, 8, RedKey, 6, 3, 2, 8, RedKey},
    {"a picture named under another key", "sheet.dat", 0, 0, 0, 0, RedKey, 0, 0, 0, 0, UnusedKey},
    {"a sheet named with another grid", "sheet.dat", 2, 2, 1, 4, RedKey, 2, 2, 1, 2, RedKey},
    {"a sheet named with fewer tiles", "sheet.dat", 6, 3, 2, 4, RedKey, 5, 3, 2, 4, RedKey},
    {"a picture not named", "sheet.dat", 0, 0, 0, 0, RedKey, -1, 0, 0, 0, RedKey},
};
const int LoadsReadAhead = 2;   // the first two: named as loaded, and they load

void Name(const Load& load)
{
    if (load.namedCount < 0) return;
    int rgb[3];
    KeyColor(load.namedKey, rgb);
    SetPrefetchColorKey(rgb[0], rgb[1], rgb[2]);
    if (load.namedCount == 0) PrefetchPicture(load.file);
    else
        PrefetchPictureTiles(load.file, load.namedCount, load.namedColumns, load.namedRows, load.namedSide,
                             load.namedSide);
}

// What a round of loads gave: per load its result and, per image, its size, where its texels show
// (relative to it) and two of its pixels; then the log.
struct Round {
    std::vector<std::vector<int>> outcomes;
    std::string log;
    int readAhead;
};

// The round that read ahead took as many of its loads as expected, and each load and the log came
// out as in the round that read each file itself.
template <typename LoadKind, size_t count>
void ExpectAsAlone(const Round& alone, const Round& readAhead, int taken, const LoadKind (&loads)[count])
{
    EXPECT_EQ(alone.readAhead, 0);
    EXPECT_EQ(readAhead.readAhead, taken);
    for (size_t i = 0; i < count; i++) {
        SCOPED_TRACE(loads[i].name);
        EXPECT_EQ(readAhead.outcomes[i], alone.outcomes[i]);
    }
    EXPECT_EQ(readAhead.log, alone.log);
}

// One sound load of the start, in the storage mode given, named before the kit started or not.
struct SoundLoad {
    const char* name;
    const char* file;
    int mode;
    bool named;
};

const SoundLoad SoundLoads[] = {
    {"a wave file", "ramp.wav", SoundStorageDecoded, true},
    {"an Ogg Vorbis file", "tone.ogg", SoundStorageDecoded, true},
    {"the same file again", "ramp.wav", SoundStorageDecoded, true},
    {"a file that does not decode", "broken.wav", SoundStorageDecoded, true},
    {"a file that is not there", "missing.wav", SoundStorageDecoded, true},
    {"a sound named but kept compressed", "tone.ogg", SoundStorageCompressed, true},
    {"a sound not named", "ramp.wav", SoundStorageDecoded, false},
};
const int SoundsReadAhead = 3;   // the first three: named as loaded, and they load
const int SoundRate = 22050, SoundFrames = 3000;

}   // namespace

TEST_F(PicturePrefetchTest, SoundsOfTheStartPlayAsTheyWouldHaveAndLogTheSameLines)
{
    ASSERT_TRUE(WriteFileBytes(root + "/ramp.wav", MakeWave(2, 16, SoundRate, MakeRamp(2, SoundFrames, -3000))));
    ASSERT_TRUE(WriteFileBytes(root + "/tone.ogg", EncodeVorbis(1, SoundRate, MakeTone(1, SoundFrames, 50, 9000))));
    Bytes wave = MakeWave(1, 16, SoundRate, MakeRamp(1, 400, 7));
    wave.resize(30);   // the header cut short
    ASSERT_TRUE(WriteFileBytes(root + "/broken.wav", wave));

    // Per load its handle's validity and every frame it plays, mixed here: the kit starts with no
    // sound device, so no sound thread of its own mixes them too. Then the log.
    const char* driver = getenv("SDL_AUDIODRIVER");
    std::string deviceDriver = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto play = [&](bool nameThem) {
        Round round;
        ShutdownKit();
        TestRestartLog();
        TestDeferPictureUploads(0);
        for (const SoundLoad& load : SoundLoads)
            if (nameThem && load.named) PrefetchSoundFile(load.file);
        EXPECT_EQ(InitializeKit(), 0);
        std::vector<int> handles;
        for (const SoundLoad& load : SoundLoads) {
            SetSoundStorageMode(load.mode);
            handles.push_back(LoadSoundFile(load.file, 2, -1));
        }
        SetSoundStorageMode(SoundStorageDecoded);
        int named = 0;
        TestReadAheadCounts(&named, &round.readAhead);
        round.log = LoggedText();
        TestSetSoundDeviceRate(SoundRate);
        for (int handle : handles) {
            std::vector<int16_t> frames(2 * (size_t)SoundFrames + 200, 1);
            StartSound(handle, SoundPlayBackground, 1);
            TestRenderSound(frames.data(), SoundFrames + 100);
            std::vector<int> outcome = {handle >= 0};
            outcome.insert(outcome.end(), frames.begin(), frames.end());
            round.outcomes.push_back(outcome);
        }
        DeleteAllSounds();
        return round;
    };
    Round alone = play(false), readAhead = play(true);
    if (driver) setenv("SDL_AUDIODRIVER", deviceDriver.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    ShutdownKit();
    EXPECT_EQ(InitializeKit(), 0);

    ExpectAsAlone(alone, readAhead, SoundsReadAhead, SoundLoads);
    EXPECT_EQ(alone.outcomes[0][0], 1);
    EXPECT_EQ(alone.outcomes[3][0], 0);
    EXPECT_NE(alone.outcomes[0], alone.outcomes[1]) << "the two sounds must play apart";
    EXPECT_NE(alone.log.find("broken.wav"), std::string::npos);
    EXPECT_NE(alone.log.find("missing.wav"), std::string::npos);
}

TEST_F(PicturePrefetchTest, LoadsOfTheStartGetWhatTheyWouldHaveGotAndLogTheSameLines)
{
    Picture picture = MakeSolidPicture(12, 8, 0, 0, 0, 0);
    for (int y = 1; y < 3; y++)
        for (int x = 5; x < 11; x++) picture.At(x, y)[1] = (uint8_t)(20 * x), picture.At(x, y)[3] = 255;
    picture.At(0, 7)[0] = 255, picture.At(0, 7)[3] = 255;   // keyed away by the red key alone
    picture.At(6, 1)[0] = 255, picture.At(6, 1)[1] = 0;     // so is this one
    std::vector<uint8_t> file = EncodePng(picture);
    ASSERT_TRUE(WriteFileBytes(root + "/sheet.dat", file));
    ASSERT_TRUE(WriteFileBytes(root + "/broken.dat", std::vector<uint8_t>(file.begin(), file.end() - 20)));
    // Refused with a line in the log that says why.
    ASSERT_TRUE(WriteFileBytes(root + "/wide.dat", EncodePng(MakeSolidPicture(4100, 4, 9, 9, 9, 255))));

    auto play = [&](bool nameThem) {
        Round round;
        ShutdownKit();
        TestRestartLog();
        TestDeferPictureUploads(0);
        if (nameThem)
            for (const Load& load : Loads) Name(load);
        EXPECT_EQ(InitializeKit(), 0);
        for (const Load& load : Loads) {
            int rgb[3];
            KeyColor(load.key, rgb);
            SetColorKey(rgb[0], rgb[1], rgb[2]);
            std::vector<int> handles(load.count ? load.count : 1, -1);
            int result = load.count
                             ? LoadImageTiles(load.file, load.count, load.columns, load.rows, load.side, load.side,
                                              handles.data())
                             : (handles[0] = LoadImageFile(load.file)) == -1 ? -1 : 0;
            std::vector<int> outcome = {result};
            for (int image : handles) {
                if (image == -1) continue;
                int w = 0, h = 0;
                DrawSource source = {};
                EXPECT_EQ(GetImageSize(image, &w, &h), 0);
                EXPECT_EQ(ImageDrawSource(image, &source), 0);
                std::vector<uint8_t> corner = Pixel(image, 0, h - 1), inner = Pixel(image, w / 2, 1);
                outcome.insert(outcome.end(), {w, h, source.visibleKnown, source.visible[0] - source.x,
                                               source.visible[1] - source.y, source.visible[2], source.visible[3]});
                outcome.insert(outcome.end(), corner.begin(), corner.end());
                outcome.insert(outcome.end(), inner.begin(), inner.end());
            }
            round.outcomes.push_back(outcome);
        }
        int named = 0;
        TestReadAheadCounts(&named, &round.readAhead);
        EXPECT_EQ(named, nameThem ? (int)(sizeof Loads / sizeof Loads[0]) - 1 : 0);
        round.log = LoggedText();
        return round;
    };
    Round alone = play(false), readAhead = play(true);

    ExpectAsAlone(alone, readAhead, LoadsReadAhead, Loads);
    EXPECT_EQ(alone.outcomes[0][0], 0);
    EXPECT_EQ(alone.outcomes[2][0], -1);
    EXPECT_NE(alone.outcomes[8], alone.outcomes[1]) << "the two keys must show apart";
    EXPECT_NE(alone.log.find("wide.dat"), std::string::npos);
}
