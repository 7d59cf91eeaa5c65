/*
 * Tests the sound kit by rendering its mix straight into buffers at a fixed device rate, with the
 * sound files written into a scratch folder by fixture helpers. Each test loads sounds, starts,
 * stops or deletes them, and then checks rendered sample levels, log line counts, calls through a
 * stream table, or the byte totals the kit reports. SoundKitTest sets the device rate and the
 * decoded storage mode before each test, and puts back everything the tests change when it tears
 * down. Many checks run once in each of the three storage modes in StorageModes.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "platform/files.h"
#include "platform/hooks.h"
#include "platform/sound.h"
#include "platform/testing.h"
#include "support/sound_fixtures.h"
#include "tests/log_text.h"

namespace {
// The device rate set in SetUp. A file written at this rate plays frame for frame, so output frame
// i carries file frame i.
const int Rate = 48000;

struct SoundKitTest : testing::Test {
    ScratchFolder folder;
    void SetUp() override
    {
        TestSetSoundDeviceRate(Rate);
        SetSoundStorageMode(SoundStorageDecoded);
    }
    // Deletes every sound first, then puts back the storage mode, the trace and the decoded and
    // kept limits, so a test that changes any of them leaves nothing behind for the next test.
    void TearDown() override
    {
        DeleteAllSounds();
        SetSoundStorageMode(SoundStorageDecoded);
        TestTraceSounds(0);
        TestSetDecodedSoundLimit(0);
        TestSetKeptSoundLimits(0, 0);
    }
    // Writes a 16-bit WAVE file into the scratch folder and returns its path, which the load calls
    // take.
    std::string Wave(const char* name, int channels, int rate, const std::vector<int16_t>& samples)
    {
        return folder.Write(name, MakeWave(channels, 16, rate, samples));
    }
};

// The output is interleaved stereo with two int16 values per frame, so the left sample of frame i
// sits at out[2 * i]; the tests index by 2 * time for that reason.
std::vector<int16_t> Render(int frames)
{
    std::vector<int16_t> out(2 * (size_t)frames);
    TestRenderSound(out.data(), frames);
    return out;
}

// The kit's output rendered in uneven pieces, so block and window edges fall everywhere.
std::vector<int16_t> RenderInPieces(int frames)
{
    std::vector<int16_t> out;
    for (int piece = 0; frames > 0; piece++) {
        // Piece sizes step through 97, 428, 759, 1090, 1421 and then 252 (1655 % 1500 + 97),
        // always between 97 and 1596 frames; std::min cuts the last piece down to the frames left.
        int n = std::min(frames, 97 + (piece * 331) % 1500);
        std::vector<int16_t> part = Render(n);
        out.insert(out.end(), part.begin(), part.end());
        frames -= n;
    }
    return out;
}

const int StorageModes[] = {SoundStorageDecoded, SoundStorageCompressed, SoundStorageStreamed};

// In every storage mode: the intro's frames once, then the loop's again and again, to the frame.
void ExpectIntroThenLoop(const std::string& introPath, const std::string& loopPath, const std::vector<int16_t>& intro,
                         const std::vector<int16_t>& loop, int frames)
{
    // Builds the expected output as the intro followed by enough copies of the loop, then trims
    // it. With a 500-frame intro, a 700-frame loop and 500 + 700 * 40 + 123 frames, 41 loop copies
    // are appended and the last is cut to 123 frames.
    std::vector<int16_t> expected = intro;
    while (expected.size() < 2 * (size_t)frames) expected.insert(expected.end(), loop.begin(), loop.end());
    expected.resize(2 * (size_t)frames);
    for (int mode : StorageModes) {
        SetSoundStorageMode(mode);
        int h = LoadSoundIntroLoop(introPath.c_str(), loopPath.c_str());
        ASSERT_GE(h, 0) << mode;
        StartSound(h, SoundPlayBackground, 1);
        EXPECT_EQ(RenderInPieces(frames), expected) << "mode " << mode;
        // An intro and loop pair never ends on its own, so it must still be playing after any
        // number of frames.
        EXPECT_EQ(IsSoundPlaying(h), 1);
        DeleteSound(h);
    }
}
}   // namespace

// Each play of a 1000-frame file holds a level of 1000, so the level at any moment counts how many
// plays overlap.
TEST_F(SoundKitTest, ThreeBuffersOverlapAndAFourthStartTakesTheOldest)
{
    int h = LoadSoundFile(Wave("level.wav", 1, Rate, std::vector<int16_t>(1000, 1000)).c_str(), 3, -1);
    ASSERT_GE(h, 0);
    std::vector<int16_t> out;
    for (int start = 0; start < 3; start++) {
        StartSound(h, SoundPlayBackground, 1);
        out = Render(100);
    }
    // This buffer covers times 200 to 300, where plays begun at 0, 100 and 200 all sound.
    EXPECT_EQ(out[0], 3000);
    // The fourth start replaces the play begun at 0, so three plays go on: those begun at 100, 200
    // and now 300, ending at 1100, 1200 and 1300.
    StartSound(h, SoundPlayBackground, 1);
    out = Render(1100);
    struct Probe {
        int time, level;
    } probes[] = {{300, 3000}, {1050, 3000}, {1099, 3000}, {1150, 2000}, {1250, 1000}, {1350, 0}};
    // The buffer starts at time 300, so time t is read at out[2 * (t - 300)]. By 1350 every play
    // has ended, and by 1400 nothing is playing.
    for (const Probe& p : probes) EXPECT_EQ(out[2 * (p.time - 300)], p.level) << p.time;
    EXPECT_EQ(IsSoundPlaying(h), 0);
}

TEST_F(SoundKitTest, StopThenStartGoesBackToTheTopOrResumes)
{
    // Ramp values start at 1 and rise by one per frame, so the value heard tells which frame is
    // playing.
    std::vector<int16_t> ramp = MakeRamp(1, 4000, 1);
    for (int mode : StorageModes) {
        SetSoundStorageMode(mode);
        int h = LoadSoundFile(Wave("ramp.wav", 1, Rate, ramp).c_str(), 3, -1);
        ASSERT_GE(h, 0) << mode;
        struct Case {
            int fromTop;
            int firstValue;
        } cases[] = {{1, 1}, {0, 51}};
        for (const Case& c : cases) {
            StartSound(h, SoundPlayBackground, 1);
            Render(50);
            StopSound(h);
            EXPECT_EQ(IsSoundPlaying(h), 0);
            EXPECT_EQ(Render(10)[0], 0);
            StartSound(h, SoundPlayBackground, c.fromTop);
            std::vector<int16_t> out = Render(3);
            EXPECT_EQ(out[0], c.firstValue) << "mode " << mode << " fromTop " << c.fromTop;
            EXPECT_EQ(out[2], c.firstValue + 1);
            StopSound(h);
        }
        // A play that ran to its end starts again from the top, whatever fromTop says.
        StartSound(h, SoundPlayBackground, 1);
        // 4100 frames is more than the 4000-frame ramp, so this play reaches its end.
        Render(4100);
        StartSound(h, SoundPlayBackground, 0);
        EXPECT_EQ(Render(1)[0], 1) << mode;
        DeleteSound(h);
    }
}

TEST_F(SoundKitTest, IntroPlaysOnceAndTheLoopRepeatsSampleExactly)
{
    // Both parts count upward from different start values, so any frame that lands in the wrong
    // place changes the output.
    std::vector<int16_t> intro = MakeRamp(2, 500, 1), loop = MakeRamp(2, 700, 1001);
    std::string introPath = Wave("intro.wav", 2, Rate, intro), loopPath = Wave("loop.wav", 2, Rate, loop);
    ExpectIntroThenLoop(introPath, loopPath, intro, loop, 500 + 700 * 40 + 123);
}

// Decoded at load, parts longer than a decode window grow the sound's buffer several times, the
// loop's growth starting from what the intro left.
TEST_F(SoundKitTest, PartsLongerThanADecodeWindowKeepEveryFrame)
{
    std::vector<int16_t> intro = MakeRamp(2, 100000, 7), loop = MakeRamp(2, 150000, 20011);
    std::string introPath = Wave("long_intro.wav", 2, Rate, intro), loopPath = Wave("long_loop.wav", 2, Rate, loop);
    // The loop runs twice through and then 321 frames more, so both the intro-to-loop seam and the
    // loop-to-loop seam are checked.
    ExpectIntroThenLoop(introPath, loopPath, intro, loop, 100000 + 150000 * 2 + 321);
}

TEST_F(SoundKitTest, VorbisIntroAndLoopMeetWithoutAGap)
{
    // A tone whose period does not divide either part, so a dropped or doubled frame would show.
    Bytes intro = EncodeVorbis(2, Rate, MakeTone(2, 7001, 97.3, 9000));
    Bytes loop = EncodeVorbis(2, Rate, MakeTone(2, 5003, 61.7, 9000));
    std::string introPath = folder.Write("01_1.bgm", intro), loopPath = folder.Write("01_1b.bgm", loop);
    // The expected PCM comes from decoding the same bytes, so the comparison does not depend on
    // how closely the encoder kept the tone. The size checks show that decoding keeps the exact
    // frame count.
    std::vector<int16_t> introPcm = DecodeSoundBytes(intro).samples, loopPcm = DecodeSoundBytes(loop).samples;
    ASSERT_EQ(introPcm.size(), 2u * 7001);
    ASSERT_EQ(loopPcm.size(), 2u * 5003);
    ExpectIntroThenLoop(introPath, loopPath, introPcm, loopPcm, 7001 + 5003 * 5 + 77);
}

TEST_F(SoundKitTest, LoopPlayRepeatsTheWholeSound)
{
    std::vector<int16_t> ramp = MakeRamp(1, 300, 1);
    for (int mode : StorageModes) {
        SetSoundStorageMode(mode);
        int h = LoadSoundFile(Wave("ramp.wav", 1, Rate, ramp).c_str(), 1, -1);
        StartSound(h, SoundPlayLoop, 1);
        std::vector<int16_t> out = RenderInPieces(300 * 7 + 5);
        // Seven whole turns of the 300-frame ramp plus 5 frames; frame i must equal ramp[i % 300].
        for (int i = 0; i < 300 * 7 + 5; i++) ASSERT_EQ(out[2 * i], ramp[i % 300]) << "mode " << mode << " at " << i;
        DeleteSound(h);
    }
}

TEST_F(SoundKitTest, PlaysAtTheDeviceRateWhateverTheFileRate)
{
    struct Case {
        int fileRate, frames, playedFrames;
    } cases[] = {{24000, 1000, 2000}, {44100, 4410, 4800}, {96000, 4800, 2400}};
    for (int mode : StorageModes) {
        SetSoundStorageMode(mode);
        for (const Case& c : cases) {
            int h = LoadSoundFile(Wave("rate.wav", 1, c.fileRate, std::vector<int16_t>(c.frames, 500)).c_str(), 1, -1);
            StartSound(h, SoundPlayBackground, 1);
            std::vector<int16_t> out = Render(c.playedFrames + 10);
            // Probes sit 3 frames before and 2 frames after the end, leaving a few frames of slack
            // where resampling blurs the edge.
            EXPECT_EQ(out[2 * (c.playedFrames - 3)], 500) << c.fileRate << " mode " << mode;
            EXPECT_EQ(out[2 * (c.playedFrames + 2)], 0) << c.fileRate << " mode " << mode;
            DeleteSound(h);
        }
    }
}

TEST_F(SoundKitTest, VolumeScalesThePlayAndIsClamped)
{
    int h = LoadSoundFile(Wave("level.wav", 1, Rate, std::vector<int16_t>(48000, 10000)).c_str(), 3, -1);
    struct Case {
        int volume, level;
    } cases[] = {{255, 10000}, {63, 303}, {0, 0}, {1, 0}, {300, 10000}, {-20, 0}};
    for (const Case& c : cases) {
        StopSound(h);
        SetSoundVolume(h, c.volume);
        StartSound(h, SoundPlayBackground, 1);
        EXPECT_EQ(Render(10)[0], c.level) << c.volume;
    }
    // A change during a play fades in over one block and then holds.
    SetSoundVolume(h, 63);
    // After 2048 frames the change has settled, so the first frame that follows holds the new
    // level.
    Render(2048);
    EXPECT_EQ(Render(1)[0], 303);
}

TEST_F(SoundKitTest, FailedLoadGivesMinusOneAndItsOperationsDoNothing)
{
    Bytes wave = MakeWave(1, 16, Rate, MakeTone(1, 400, 40, 5000));
    Bytes ogg = EncodeVorbis(1, Rate, MakeTone(1, 9000, 40, 5000));
    Bytes noise;
    // A fixed pattern made by multiplying the index, the same on every run, that no format's
    // header matches.
    for (int i = 0; i < 3000; i++) noise.push_back((uint8_t)(i * 2654435761u >> 13));
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"noise", noise},
        {"empty", Bytes()},
        {"wave without frames", MakeWave(1, 16, Rate, {})},
        {"wave cut in its header", Bytes(wave.begin(), wave.begin() + 40)},
        {"ogg cut in its headers", Bytes(ogg.begin(), ogg.begin() + 300)},
        {"ogg headers alone", Bytes(ogg.begin(), ogg.begin() + 3900)},
    };
    for (int mode : StorageModes) {
        SetSoundStorageMode(mode);
        for (const Case& c : cases) {
            std::string path = folder.Write("bad.wav", c.bytes);
            EXPECT_EQ(LoadSoundFile(path.c_str(), 3, -1), -1) << c.name << " mode " << mode;
            // Each bad file is also tried as both parts of an intro and loop pair, which must fail
            // the same way.
            EXPECT_EQ(LoadSoundIntroLoop(path.c_str(), path.c_str()), -1) << c.name << " mode " << mode;
        }
        EXPECT_EQ(LoadSoundFile((folder.path + "/missing.wav").c_str(), 3, -1), -1);
    }
    // The -1 that a failed load returns makes every other operation return -1 and leaves the
    // output silent.
    EXPECT_EQ(StartSound(-1, SoundPlayBackground, 1), -1);
    EXPECT_EQ(SetSoundVolume(-1, 255), -1);
    EXPECT_EQ(StopSound(-1), -1);
    EXPECT_EQ(DeleteSound(-1), -1);
    EXPECT_EQ(Render(16)[0], 0);
}

TEST_F(SoundKitTest, IntroAndLoopOfDifferentRatesAreRefused)
{
    std::string intro = Wave("intro.wav", 1, 44100, std::vector<int16_t>(100, 1));
    std::string loop = Wave("loop.wav", 1, 48000, std::vector<int16_t>(100, 1));
    // The 44100 intro and the 48000 loop do not match, so the pair gets no handle.
    EXPECT_EQ(LoadSoundIntroLoop(intro.c_str(), loop.c_str()), -1);
}

TEST_F(SoundKitTest, FormatComesFromTheContentNotTheName)
{
    std::string oggAsWave = folder.Write("se.wav", EncodeVorbis(1, Rate, MakeTone(1, 3000, 50, 8000)));
    std::string waveAsBgm = Wave("01.bgm", 1, Rate, std::vector<int16_t>(10000, 321));
    std::string mp3AsOgg = folder.Write("x.ogg", MakeSilentMp3(8));
    for (int mode : StorageModes) {
        SetSoundStorageMode(mode);
        // Each file's name points to a format other than its content. Each one still loads and is
        // still playing after 2000 frames.
        for (const std::string& path : {oggAsWave, waveAsBgm, mp3AsOgg}) {
            int h = LoadSoundFile(path.c_str(), 1, -1);
            EXPECT_GE(h, 0) << path << " mode " << mode;
            StartSound(h, SoundPlayBackground, 1);
            Render(2000);
            EXPECT_EQ(IsSoundPlaying(h), 1) << path << " mode " << mode;
        }
    }
}

TEST_F(SoundKitTest, DeletingPlayingSoundsSilencesThemAndRetiresTheirHandles)
{
    std::vector<int16_t> level(20000, 1000);
    for (int mode : StorageModes) {
        SetSoundStorageMode(mode);
        int a = LoadSoundFile(Wave("a.wav", 1, Rate, level).c_str(), 3, -1);
        int b = LoadSoundFile(Wave("b.wav", 1, Rate, level).c_str(), 3, -1);
        StartSound(a, SoundPlayBackground, 1);
        StartSound(b, SoundPlayBackground, 1);
        // Two plays at level 1000 sum to 2000. After deleting a, only b's 1000 remains.
        EXPECT_EQ(Render(100)[0], 2000);
        DeleteSound(a);
        EXPECT_EQ(Render(100)[0], 1000);
        EXPECT_EQ(StartSound(a, SoundPlayBackground, 1), -1);
        DeleteAllSounds();
        EXPECT_EQ(Render(100)[0], 0);
        EXPECT_EQ(StartSound(b, SoundPlayBackground, 1), -1);
        // A deleted handle reports -1, while a sound that is only stopped reports 0.
        EXPECT_EQ(IsSoundPlaying(b), -1);
    }
}

TEST_F(SoundKitTest, TraceListsStartsStopsAndVolumes)
{
    int h = LoadSoundFile(Wave("se.wav", 1, Rate, std::vector<int16_t>(100, 1)).c_str(), 3, -1);
    TestTraceSounds(1);
    SetSoundVolume(h, 63);
    StopSound(h);
    StartSound(h, SoundPlayBackground, 1);
    StartSound(-1, SoundPlayBackground, 1);
    SoundTraceEntry trace[8];
    // The start on -1 leaves no entry, so three are read. The start records the volume of 63 set
    // before it.
    ASSERT_EQ(TestReadSoundTrace(trace, 8), 3);
    EXPECT_EQ(trace[0].operation, SoundTraceVolume);
    EXPECT_EQ(trace[1].operation, SoundTraceStop);
    EXPECT_EQ(trace[2].operation, SoundTraceStart);
    EXPECT_EQ(trace[2].handle, h);
    EXPECT_EQ(trace[2].volume, 63);
    TestClearSoundTrace();
    EXPECT_EQ(TestReadSoundTrace(trace, 8), 0);
}

namespace {
// A stream table over the plain files that counts what goes through it.
int TableOpens, TableReads;
FileStream CountingOpen(const char* path, void* cache, int flag, int async)
{
    TableOpens++;
    return OsFileOpen(path, cache, flag, async);
}
int64_t CountingRead(void* buffer, size_t size, size_t count, FileStream stream)
{
    TableReads++;
    return OsFileRead(buffer, size, count, stream);
}
const StreamFunctionTable* CountingTable()
{
    // Static, so the returned pointer stays valid after the call. It is refilled from the OS table
    // on every call, with only Open and Read replaced by the counting versions.
    static StreamFunctionTable table;
    table = *GetOsStreamFunctions();
    table.Open = CountingOpen;
    table.Read = CountingRead;
    return &table;
}
}   // namespace

TEST_F(SoundKitTest, FilesAreReadThroughTheKitStreamTable)
{
    // 96000 frames at 48000 is two seconds of music, so the one second rendered below stays inside
    // the file.
    std::string path = folder.Write("music.bgm", EncodeVorbis(2, Rate, MakeTone(2, 96000, 80, 8000)));
    SetKitStreamSource(CountingTable);
    struct Case {
        int mode;
        int readsWhilePlaying;
    } cases[] = {{SoundStorageDecoded, 0}, {SoundStorageCompressed, 0}, {SoundStorageStreamed, 1}};
    for (const Case& c : cases) {
        SetSoundStorageMode(c.mode);
        TableOpens = TableReads = 0;
        int h = LoadSoundFile(path.c_str(), 1, -1);
        ASSERT_GE(h, 0);
        EXPECT_EQ(TableOpens, 1);
        EXPECT_GT(TableReads, 0);
        int readsAtLoad = TableReads;
        StartSound(h, SoundPlayBackground, 1);
        Render(48000);
        // Only the streamed mode reads the file again while it plays. The other two modes take
        // everything they need during the load.
        EXPECT_EQ(TableReads > readsAtLoad, c.readsWhilePlaying == 1) << c.mode;
        DeleteSound(h);
    }
    SetKitStreamSource(nullptr);
}

// Decoded at load, a sound costs memory by its length, not by its file: a minute of Vorbis silence
// is a few kilobytes. A file that decodes to more than 128 times its bytes (real files stay well
// under: MP3 at its lowest bit rate about 100, 8-bit WAVE 2) is refused with one line, and play goes
// on without it; kept compressed or streamed it costs no more than any other and loads.
TEST_F(SoundKitTest, AFileThatDecodesFarPastItsBytesIsRefusedWithOneLine)
{
    TestRestartLog();
    Bytes silence = EncodeVorbis(1, Rate, std::vector<int16_t>((size_t)Rate * 60, 0));
    // Guards the setup: decoded, the silence is 48000 * 60 frames of 2 bytes each, and that must
    // exceed 128 times the encoded size, or this case would not reach the bound.
    ASSERT_LT(silence.size() * 128, (size_t)Rate * 60 * 2) << "the silence is not small enough to show the bound";
    std::vector<int16_t> tone = MakeTone(1, Rate, 40, 8000);
    struct Case {
        const char* name;
        Bytes bytes;
        int mode;
        bool loads;
    } cases[] = {
        {"a minute of Vorbis silence", silence, SoundStorageDecoded, false},
        {"the same kept compressed", silence, SoundStorageCompressed, true},
        {"the same streamed", silence, SoundStorageStreamed, true},
        {"a second of Vorbis tone", EncodeVorbis(1, Rate, tone), SoundStorageDecoded, true},
        {"a second of 8-bit WAVE", MakeWave(1, 8, Rate, tone), SoundStorageDecoded, true},
        {"MPEG audio of silence", MakeSilentMp3(40), SoundStorageDecoded, true},
    };
    // Taken once before the cases, so each refusal is checked against the same starting total.
    int64_t held = TestDecodedSoundBytes();
    for (const Case& c : cases) {
        std::string path = folder.Write("se.wav", c.bytes);
        SetSoundStorageMode(c.mode);
        int lines = TestLogLineCount();
        int refusals = CountLogged("se.wav: sound refused, it decodes to more than 128 times its file's bytes");
        int h = LoadSoundFile(path.c_str(), 3, -1);
        EXPECT_EQ(h >= 0, c.loads) << c.name;
        // A load that succeeds adds no log line at all, and a refused load adds exactly the
        // refusal line.
        EXPECT_EQ(TestLogLineCount() - lines, c.loads ? 0 : 1) << c.name;
        EXPECT_EQ(CountLogged("se.wav: sound refused, it decodes to more than 128 times its file's bytes") - refusals,
                  c.loads ? 0 : 1)
            << c.name;
        // A refused sound gives back all it held of the decoded total.
        if (!c.loads) {
            EXPECT_EQ(TestDecodedSoundBytes(), held) << c.name;
        }
        // Also runs for a refused load, where the handle is -1 and the call does nothing.
        DeleteSound(h);
    }
}

// Every sound held decoded shares one total: a load that would pass it is refused with one line,
// those held still play, and a deleted sound gives its room back.
TEST_F(SoundKitTest, SoundsHeldDecodedShareOneTotal)
{
    TestRestartLog();
    const int64_t limit = 1 << 20;
    TestSetDecodedSoundLimit(limit);
    int64_t before = TestDecodedSoundBytes();
    // 65536 mono 16-bit frames decode to 131072 bytes. With 1 MiB as the total, at most eight fit
    // even if nothing was held before.
    std::string path = Wave("effect.wav", 1, Rate, MakeTone(1, 65536, 40, 8000));   // 128 KB decoded
    std::vector<int> held;
    int refusedAt = -1;
    // Stops at the first refusal, so exactly one refusal line is expected.
    for (int i = 0; i < 16 && refusedAt < 0; i++) {
        int lines = TestLogLineCount();
        int h = LoadSoundFile(path.c_str(), 1, -1);
        EXPECT_LE(TestDecodedSoundBytes(), limit) << i;
        if (h >= 0) {
            held.push_back(h);
            continue;
        }
        refusedAt = i;
        EXPECT_EQ(TestLogLineCount() - lines, 1);
    }
    // The bound is loose because what was held before the test also counts toward the total.
    ASSERT_GE(refusedAt, 3) << "several sounds fit before the total is reached";
    EXPECT_EQ(CountLogged("effect.wav: sound refused, the sounds held decoded would pass their total"), 1);
    StartSound(held.back(), SoundPlayBackground, 1);
    // Index 20 is the left sample of frame 10, which is inside the tone.
    EXPECT_NE(Render(64)[20], 0);
    DeleteSound(held[0]);
    DeleteSound(held[1]);
    // Deleting two sounds gives back 256 KB, which is room for at least one more load.
    EXPECT_GE(LoadSoundFile(path.c_str(), 1, -1), 0);
    DeleteAllSounds();
    EXPECT_EQ(TestDecodedSoundBytes(), before);
}

// Music kept compressed holds its files' bytes while it lives. A file larger than any sound can
// need is refused before it is read, and every file held shares one total: a load that would pass
// it is refused with one line while what is held plays on, and a deleted sound gives its room
// back. A file streamed from its source is not held and counts for nothing.
TEST_F(SoundKitTest, SoundFilesHeldInMemoryAreBoundEachAndTogether)
{
    TestRestartLog();
    // Each file is bound to 100 KB, and the files held together are bound to 300 KB.
    const int64_t fileLimit = 100 << 10, totalLimit = 300 << 10;
    TestSetKeptSoundLimits(fileLimit, totalLimit);
    int64_t before = TestKeptSoundBytes();
    std::string small = Wave("intro.bgm", 1, Rate, MakeTone(1, 20000, 40, 8000));   // 40 KB
    std::string large = Wave("large.bgm", 1, Rate, MakeTone(1, 60000, 40, 8000));   // 120 KB
    // The exact file size including its header. A kept pair holds two of these.
    int64_t smallBytes = (int64_t)MakeWave(1, 16, Rate, MakeTone(1, 20000, 40, 8000)).size();
    const char* const tooLarge = "large.bgm: sound refused, its file is larger than any sound can need";
    struct Case {
        const char* name;
        int mode;
        const std::string* intro;
        bool loads;
        int64_t held;
    } cases[] = {
        {"a pair of files under the bound kept compressed", SoundStorageCompressed, &small, true, 2 * smallBytes},
        {"an intro past the bound kept compressed", SoundStorageCompressed, &large, false, 0},
        {"an intro past the bound decoded at load", SoundStorageDecoded, &large, false, 0},
        {"an intro past the bound streamed", SoundStorageStreamed, &large, true, 0},
    };
    for (const Case& c : cases) {
        SetSoundStorageMode(c.mode);
        int lines = TestLogLineCount(), refusals = CountLogged(tooLarge);
        int h = LoadSoundIntroLoop(c.intro->c_str(), small.c_str());
        EXPECT_EQ(h >= 0, c.loads) << c.name;
        EXPECT_EQ(TestKeptSoundBytes() - before, c.held) << c.name;
        EXPECT_EQ(TestLogLineCount() - lines, c.loads ? 0 : 1) << c.name;
        EXPECT_EQ(CountLogged(tooLarge) - refusals, c.loads ? 0 : 1) << c.name;
        DeleteSound(h);
        // Whether the load succeeded or not, the total is back where it started after the delete.
        EXPECT_EQ(TestKeptSoundBytes(), before) << c.name;
    }

    SetSoundStorageMode(SoundStorageCompressed);
    std::vector<int> held;
    int refusedAt = -1;
    for (int i = 0; i < 16 && refusedAt < 0; i++) {
        int lines = TestLogLineCount();
        // Each pair holds two files of a little over 40000 bytes. Three pairs come to about 240
        // KB, while a fourth would bring the total to about 320 KB, past the 307200-byte bound.
        int h = LoadSoundIntroLoop(small.c_str(), small.c_str());
        EXPECT_LE(TestKeptSoundBytes(), totalLimit) << i;
        if (h >= 0) {
            held.push_back(h);
            continue;
        }
        refusedAt = i;
        EXPECT_EQ(TestLogLineCount() - lines, 1);
    }
    ASSERT_EQ(refusedAt, 3) << "three pairs of 80 KB fit in 300 KB, a fourth does not";
    // The refusal line names the intro's file.
    EXPECT_EQ(CountLogged("intro.bgm: sound refused, the sound files held in memory would pass their total"), 1);
    StartSound(held.back(), SoundPlayBackground, 1);
    EXPECT_NE(Render(64)[20], 0);
    DeleteSound(held[0]);
    // Deleting one pair frees enough room for one pair to load again.
    EXPECT_GE(LoadSoundIntroLoop(small.c_str(), small.c_str()), 0);
    DeleteAllSounds();
    // Every kept byte has been given back once all the sounds are deleted.
    EXPECT_EQ(TestKeptSoundBytes(), before);
}
