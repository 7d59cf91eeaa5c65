// Hand-run figures of what crafted data costs the game in memory, kept out of the timed runs:
//   ./quenvary_tests_archive --gtest_also_run_disabled_tests --gtest_filter='MemoryFigures.*'
// Each prints the growth of the process's peak resident memory over the step it measures.
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <string>
#include "platform/hooks.h"
#include "platform/sound.h"
#include "platform/testing.h"
#include "tests/archive/archive_fixture.h"

using namespace archive_test;

namespace {
// Peak resident memory in kilobytes since the last reset.
long PeakKilobytes()
{
    FILE* f = fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1;
    while (f && fgets(line, sizeof line, f))
        if (sscanf(line, "VmHWM: %ld", &kb) == 1) break;
    if (f) fclose(f);
    return kb;
}

void ResetPeak()
{
    int fd = open("/proc/self/clear_refs", O_WRONLY);
    if (fd >= 0) {
        (void)!write(fd, "5", 1);
        close(fd);
    }
}

// A 16-bit stereo WAVE of silence with `bytes` bytes of samples.
Bytes SilentWave(uint32_t bytes)
{
    Bytes w(44 + (size_t)bytes, 0);
    auto put = [&w](size_t at, uint32_t v, int n) {
        for (int i = 0; i < n; i++) w[at + (size_t)i] = (uint8_t)(v >> (8 * i));
    };
    memcpy(&w[0], "RIFF", 4);
    put(4, 36 + bytes, 4);
    memcpy(&w[8], "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, 2, 2);
    put(24, 44100, 4);
    put(28, 44100 * 4, 4);
    put(32, 4, 2);
    put(34, 16, 2);
    memcpy(&w[36], "data", 4);
    put(40, bytes, 4);
    return w;
}

struct MemoryFigures : ArchiveFolderTest {};
}   // namespace

// Four 250 MB silent WAVs as the music that plays and the music read ahead, compressed in their archive.
TEST_F(MemoryFigures, DISABLED_MusicKeptCompressed)
{
    Bytes silence = SilentWave(250u << 20);
    std::vector<ArchivePackItem> items;
    for (const char* path : {"BGM\\00_1.bgm", "BGM\\00_1b.bgm", "BGM\\01_1.bgm", "BGM\\01_1b.bgm"})
        items.push_back({path, silence.data(), silence.size(), 1});
    ArchivePackOptions options = {6, nullptr, 0, 932, 0};
    ArchiveImage image;
    ASSERT_EQ(PackArchive(items.data(), (int)items.size(), &options, &image), 0);
    silence = Bytes();
    printf("archive of four silent WAVs: %zu KB\n", (size_t)(image.size >> 10));
    ASSERT_TRUE(WriteFileBytes("Resource.qzd", Bytes(image.bytes, image.bytes + image.size)));
    FreeArchiveImage(&image);
    SetKitStreamSource(GetStreamFunctionTable);
    for (int bound = 0; bound < 2; bound++) {
        TestSetKeptSoundLimits(bound ? 0 : 1ll << 40, bound ? 0 : 1ll << 40);
        SetSoundStorageMode(SoundStorageCompressed);
        ResetPeak();
        long start = PeakKilobytes();
        int a = LoadSoundIntroLoop("Resource\\BGM\\00_1.bgm", "Resource\\BGM\\00_1b.bgm");
        int b = LoadSoundIntroLoop("Resource\\BGM\\01_1.bgm", "Resource\\BGM\\01_1b.bgm");
        printf("%s: handles %d %d, peak grew by %ld MB\n", bound ? "bounded" : "unbounded", a, b, (PeakKilobytes() - start) >> 10);
        DeleteAllSounds();
    }
    TestSetKeptSoundLimits(0, 0);
    SetSoundStorageMode(SoundStorageDecoded);
    SetKitStreamSource(nullptr);
}

// An archive whose head block is grown by 1 GB of sparse zeros after its tables.
TEST_F(MemoryFigures, DISABLED_SparseHeadBlock)
{
    std::vector<FileEntry> files = {{"a.dat", PatternBytes(1000, 1, true), 1}};
    Bytes archive = Pack(files, 6, nullptr);
    ArchiveKey key;
    DeriveArchiveKey(nullptr, &key);
    XorArchiveKey(archive.data(), 8, &key, 0);
    uint32_t head = (uint32_t)archive[4] | (uint32_t)archive[5] << 8 | (uint32_t)archive[6] << 16 | (uint32_t)archive[7] << 24;
    head += 1u << 30;
    for (int i = 0; i < 4; i++) archive[4 + i] = (uint8_t)(head >> (8 * i));
    XorArchiveKey(archive.data(), 8, &key, 0);
    ASSERT_TRUE(WriteFileBytes("grown.qzd", archive));
    ASSERT_EQ(truncate("grown.qzd", (off_t)archive.size() + (1ll << 30)), 0);
    ResetPeak();
    long start = PeakKilobytes();
    ArchiveContext context = {};
    int opened = OpenArchiveFile(&context, "grown.qzd", nullptr);
    printf("open gave %d (%s), peak grew by %ld MB\n", opened, context.refusal ? context.refusal : "", (PeakKilobytes() - start) >> 10);
    CloseArchive(&context);
}

// A 500 MB scenario compressed in its archive, read as the scenario reader reads it.
TEST_F(MemoryFigures, DISABLED_HugeScenario)
{
    std::vector<FileEntry> files = {{"Srd\\11.srd", Bytes(500u << 20, '_'), 1}};
    Bytes archive = Pack(files, 6, nullptr);
    files.clear();
    printf("archive: %zu KB\n", archive.size() >> 10);
    ASSERT_TRUE(WriteFileBytes("Resource4.qzd", archive));
    archive = Bytes();
    ArchiveContext context = {};
    ASSERT_EQ(OpenArchiveFile(&context, "Resource4.qzd", nullptr), 0);
    ResetPeak();
    long start = PeakKilobytes();
    ArchiveEntryStream stream;
    ASSERT_EQ(OpenArchiveEntry(&stream, &context, "Srd\\11.srd", 0), 0);
    Bytes buffer(32767);
    char beyond;
    int64_t got = ReadArchiveEntry(&stream, buffer.data(), buffer.size());
    int64_t more = ReadArchiveEntry(&stream, &beyond, 1);
    printf("read %lld and %lld, peak grew by %ld MB\n", (long long)got, (long long)more, (PeakKilobytes() - start) >> 10);
    CloseArchiveEntry(&stream);
    CloseArchive(&context);
}
