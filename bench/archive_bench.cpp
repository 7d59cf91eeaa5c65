// Archive reader figures: every entry of a 50 MB archive of mixed compressed and stored files,
// the same bytes read as plain files in the same run, and the LZ decoder and key XOR alone. The
// goals are ratios of speeds taken side by side, round after round: archive reads against plain
// reads of the same files, and the decoder against memcpy of the same output.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "archive/archive.h"
#include "bench/bench_ratio.h"
#include "support/wall_clock.h"
#include "tools/archive_writer/archive_writer.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace {
enum { FileCount = 100, FileSize = 512 * 1024, ChunkSize = 64 * 1024 };

std::vector<uint8_t> MakeFile(int index)
{
    std::vector<uint8_t> bytes(FileSize);
    uint32_t x = (uint32_t)index * 2654435761u + 7;
    for (size_t i = 0; i < bytes.size(); i++) {
        x = x * 1103515245u + 12345u;
        // Even files look like pictures with flat runs and repeats; odd ones like noise.
        bytes[i] = index % 2 == 0 ? (uint8_t)((i / 64) % 23 + ((x >> 28) == 0 ? (x >> 20) : 0)) : (uint8_t)(x >> 24);
    }
    return bytes;
}

std::string BenchFolder;

void RemoveBenchFolder()
{
    RemoveScratchFolder(BenchFolder);
}

// Built once per run: Resource.qzd (version 6, keyed) and the same files under Plain/. Each
// benchmark opens the archive layer on this folder and closes it when done (ArchiveBenchScope), so
// the game benchmarks after it find their own data folder's archives.
void PrepareData()
{
    if (!BenchFolder.empty()) {
        if (chdir(BenchFolder.c_str()) != 0) abort();
        InitializeArchiveTables();
        return;
    }
    BenchFolder = MakeScratchFolder("bench");
    if (BenchFolder.empty() || chdir(BenchFolder.c_str()) != 0) abort();
    atexit(RemoveBenchFolder);
    mkdir("Plain", 0755);
    std::vector<std::vector<uint8_t>> files;
    std::vector<std::string> names;
    for (int i = 0; i < FileCount; i++) {
        files.push_back(MakeFile(i));
        char name[64];
        snprintf(name, sizeof name, "f%03d.dat", i);
        names.push_back(name);
        if (!WriteFileBytes("Plain/" + names.back(), files.back())) abort();
    }
    std::vector<ArchivePackItem> items;
    for (int i = 0; i < FileCount; i++) items.push_back({names[(size_t)i].c_str(), files[(size_t)i].data(), FileSize, i % 2 == 0});
    ArchivePackOptions options = {6, "benchkey", 0, 932, 0};
    ArchiveImage image;
    if (PackArchive(items.data(), FileCount, &options, &image) != 0) abort();
    if (!WriteFileBytes("Resource.qzd", image.bytes, image.size)) abort();
    FreeArchiveImage(&image);
    SetArchiveKeyString("benchkey");
    SetArchiveExtension("qzd");
    InitializeArchiveTables();
}

struct ArchiveBenchScope {
    ArchiveBenchScope() { PrepareData(); }
    ~ArchiveBenchScope() { TerminateArchiveTables(); }
};

// Which files a run reads: all of them, only the stored (odd) ones or only the compressed (even) ones.
enum { ReadMixed = 0, ReadStored = 1, ReadCompressed = 2 };

bool ReadsFile(int which, int index)
{
    return !((which == ReadStored && index % 2 == 0) || (which == ReadCompressed && index % 2 == 1));
}

// Reads the files of a run through the archive layer in 64 KB pieces, as the sound streams do;
// the bytes read, or -1 when a file does not open.
int64_t ReadFiles(const char* folder, int which)
{
    static std::vector<uint8_t> buffer(ChunkSize);
    int64_t total = 0;
    for (int i = 0; i < FileCount; i++) {
        if (!ReadsFile(which, i)) continue;
        char path[64];
        snprintf(path, sizeof path, "%s\\f%03d.dat", folder, i);
        FileStream s = ArchiveAwareOpen(path, nullptr, 1, 0);
        if (!s) return -1;
        int64_t n;
        while ((n = ArchiveAwareRead(buffer.data(), 1, ChunkSize, s)) > 0) total += n;
        ArchiveAwareClose(s);
    }
    return total;
}

// The same files read as a program without archives reads them: straight from the disk in the
// same pieces, with no archive probed before each open.
int64_t ReadPlainFilesDirectly(int which)
{
    static std::vector<uint8_t> buffer(ChunkSize);
    int64_t total = 0;
    for (int i = 0; i < FileCount; i++) {
        if (!ReadsFile(which, i)) continue;
        char path[64];
        snprintf(path, sizeof path, "Plain/f%03d.dat", i);
        FILE* f = fopen(path, "rb");
        if (!f) return -1;
        size_t n;
        while ((n = fread(buffer.data(), 1, ChunkSize, f)) > 0) total += (int64_t)n;
        fclose(f);
    }
    return total;
}

void ReadAll(benchmark::State& state, int64_t (*read)(int which))
{
    int which = (int)state.range(0);
    ArchiveBenchScope scope;
    int64_t total = 0;
    for (auto _ : state) {
        int64_t n = read(which);
        if (n < 0) {
            state.SkipWithError("open failed");
            return;
        }
        total += n;
    }
    state.SetBytesProcessed(total);
}

int64_t ReadArchiveFiles(int which)
{
    return ReadFiles("Resource", which);
}

void ReadArchiveEntries(benchmark::State& state)
{
    ReadAll(state, ReadArchiveFiles);
}

void ReadPlainFiles(benchmark::State& state)
{
    ReadAll(state, ReadPlainFilesDirectly);
}

// The goal: each kind of archive read as fast as a quarter (compressed) or 0.8 (stored) of the
// plain files it holds; the ratio is plain time over archive time, per round.
void ArchiveReadsAgainstPlainFiles(benchmark::State& state)
{
    ArchiveBenchScope scope;
    std::vector<double> ratios[3];
    for (auto _ : state) {
        for (int which : {ReadMixed, ReadStored, ReadCompressed}) {
            double start = WallMicroseconds();
            int64_t plain = ReadPlainFilesDirectly(which);
            double plainTime = WallMicroseconds() - start;
            start = WallMicroseconds();
            int64_t archive = ReadFiles("Resource", which);
            double archiveTime = WallMicroseconds() - start;
            if (plain < 0 || archive != plain) {
                state.SkipWithError("the archive and the plain files differ");
                return;
            }
            ratios[which].push_back(plainTime / archiveTime);
        }
    }
    ReportRatio(state, "mixed", ratios[ReadMixed]);
    ReportRatio(state, "stored", ratios[ReadStored]);
    ReportRatio(state, "compressed", ratios[ReadCompressed]);
}

// The goal: decoding a picture-like file at a quarter of memcpy's speed for the same output.
void DecodeLzAgainstMemcpy(benchmark::State& state)
{
    std::vector<uint8_t> data = MakeFile(0);
    std::vector<uint8_t> encoded(ArchiveEncodeBound(data.size()));
    int64_t n = EncodeArchiveData(data.data(), data.size(), encoded.data(), encoded.size());
    std::vector<uint8_t> out(data.size());
    std::vector<double> ratios, copyTimes, decodeTimes;
    for (auto _ : state) {
        double start = WallMicroseconds();
        for (int i = 0; i < 20; i++) {
            memcpy(out.data(), data.data(), data.size());
            benchmark::ClobberMemory();
        }
        double copyTime = WallMicroseconds() - start;
        start = WallMicroseconds();
        for (int i = 0; i < 20; i++)
            benchmark::DoNotOptimize(DecodeArchiveData(encoded.data(), (uint64_t)n, out.data(), out.size()));
        double decodeTime = WallMicroseconds() - start;
        ratios.push_back(copyTime / decodeTime);
        copyTimes.push_back(copyTime / 20);
        decodeTimes.push_back(decodeTime / 20);
    }
    ReportRatio(state, "of_memcpy", ratios);
    // The times behind the ratio, per file: the decoder's cost is mostly per token, not per byte.
    state.counters["memcpy_us"] = MedianOf(copyTimes);
    state.counters["decode_us"] = MedianOf(decodeTimes);
    state.counters["encoded_share"] = (double)n / (double)data.size();
}

void XorKey(benchmark::State& state)
{
    std::vector<uint8_t> data(4 << 20, 0x5A);
    ArchiveKey key;
    DeriveArchiveKey("benchkey", &key);
    for (auto _ : state) {
        XorArchiveKey(data.data() + 1, data.size() - 1, &key, 7);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)(data.size() - 1));
}
}   // namespace

BENCHMARK(ReadArchiveEntries)->Arg(ReadMixed)->Arg(ReadStored)->Arg(ReadCompressed)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadPlainFiles)->Arg(ReadMixed)->Unit(benchmark::kMillisecond);
BENCHMARK(ArchiveReadsAgainstPlainFiles)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeLzAgainstMemcpy)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(XorKey)->Unit(benchmark::kMicrosecond);
