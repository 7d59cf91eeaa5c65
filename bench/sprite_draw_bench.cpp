// Sprites per frame into an 800 x 450 target: rotated, in runs of alternating blend modes, 64
// different images cut from four sheets, drawn at 32 pixels (fill-bound on a software
// rasteriser) and at 8 pixels (bound by the cost of each draw). The same frame is drawn through the kit's batcher and
// through SDL2's own renderer on its OpenGL back end, the peer figure. Each frame ends with a
// one-pixel read-back so the GPU work is inside the time. The goal is the main thread's CPU time
// per sprite against SDL's, which decides on a real GPU where the rasteriser does not wait; the
// two run in turn, round after round, beside their wall-time ratio. SDL batches its own draws only
// when asked once a render driver is named, so it is asked: a peer drawing one call per sprite
// would flatter the kit about twice over.
// On a software rasteriser the main thread also runs the driver's vertex stage, triangle setup and
// binning, so the kit's share is measured apart as well: the same frames with rasterising skipped
// cost only the kit's own code (building vertices, state checks; the copy into the driver's
// buffer is left out with the draw).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "bench/bench_ratio.h"
#include "bench/start_up_probe.h"
#include "support/wall_clock.h"

namespace {

enum { SheetCount = 4, TilesPerSheet = 16, TileSize = 32, SheetSize = TileSize * 4 };

struct Sprite {
    int sheet, tile;
    float x, y, angle;
    int additive, alpha;
};

std::vector<uint8_t> SheetPixels(int sheet)
{
    std::vector<uint8_t> p(SheetSize * SheetSize * 4);
    for (int y = 0; y < SheetSize; y++)
        for (int x = 0; x < SheetSize; x++) {
            uint8_t* q = &p[(y * SheetSize + x) * 4];
            int dx = x % TileSize - TileSize / 2, dy = y % TileSize - TileSize / 2;
            q[0] = (uint8_t)(x * 2 + sheet * 60);
            q[1] = (uint8_t)(y * 2);
            q[2] = (uint8_t)(255 - sheet * 50);
            q[3] = dx * dx + dy * dy < 15 * 15 ? 255 : 0;
        }
    return p;
}

// The frame's sprites, as effect passes draw them: runs of one blend mode, sheets in turn.
std::vector<Sprite> MakeFrame(int count)
{
    std::vector<Sprite> sprites(count);
    for (int i = 0; i < count; i++) {
        Sprite& s = sprites[i];
        s.sheet = i / 48 % SheetCount;
        s.tile = i * 7 % TilesPerSheet;
        s.x = (float)((i * 37) % 800);
        s.y = (float)((i * 53) % 450);
        s.angle = (float)(i % 360) * 0.0174533f;
        s.additive = i / 96 % 2;
        s.alpha = 128 + i % 128;
    }
    return sprites;
}

// The kit wants image files; a raw "BGRA" file is the quickest to write.
void WriteSheetFile(const char* path, const std::vector<uint8_t>& rgba)
{
    FILE* f = fopen(path, "wb");
    if (!f) return;
    const uint32_t header[4] = {0x41524742u, 0x08080808u, SheetSize, SheetSize};
    fwrite(header, 4, 4, f);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const uint8_t bgra[4] = {rgba[i + 2], rgba[i + 1], rgba[i], rgba[i + 3]};
        fwrite(bgra, 1, 4, f);
    }
    fclose(f);
}

// The main thread's CPU time and the wall time of a number of frames, in microseconds.
struct FrameCost {
    double cpu, wall;
};

// Frames drawn by the kit's batcher, or only its own part of the work when ownCodeOnly; -1 in cpu
// when the kit does not start.
FrameCost KitFrames(int count, int size, int frames, int* callsPerFrame, int ownCodeOnly = 0)
{
    double scale = size / (double)TileSize;
    SetWindowed(1);
    SetVsyncWait(0);
    if (InitializeKit() != 0) return {-1, 0};
    // The sheets go into the working folder: the kit opens nothing outside its data folder, which
    // is the working folder (the game's benchmarks run in a sample data folder of their own).
    int tiles[SheetCount][TilesPerSheet];
    for (int s = 0; s < SheetCount; s++) {
        char path[64];
        snprintf(path, sizeof path, "quenvary-bench-sheet%d.dat", s);
        WriteSheetFile(path, SheetPixels(s));
        int loaded = LoadImageTiles(path, TilesPerSheet, 4, 4, TileSize, TileSize, tiles[s]);
        remove(path);
        if (loaded != 0) {
            ShutdownKit();
            return {-1, 0};
        }
    }
    int target = CreateRenderTarget(800, 450, 0);
    std::vector<Sprite> frame = MakeFrame(count);
    SetSamplingMode(SamplingBilinear);
    TestSkipRasterizing(ownCodeOnly);
    unsigned char pixel[4];
    int calls = TestCountDrawCalls();
    double cpu = BenchThreadCpuMicroseconds(), wall = WallMicroseconds();
    for (int f = 0; f < frames; f++) {
        SetRenderTarget(target);
        ClearRenderTarget();
        for (const Sprite& s : frame) {
            SetBlendMode(s.additive ? BlendAdd : BlendAlpha, s.alpha);
            DrawImageRotated((int)s.x, (int)s.y, scale, s.angle, tiles[s.sheet][s.tile], 1, 0);
        }
        TestReadPixels(target, 0, 0, 1, 1, pixel);
    }
    FrameCost cost = {BenchThreadCpuMicroseconds() - cpu, WallMicroseconds() - wall};
    if (callsPerFrame) *callsPerFrame = (TestCountDrawCalls() - calls) / frames;
    TestSkipRasterizing(0);
    ShutdownKit();
    return cost;
}

// The same frames through SDL2's own renderer on its OpenGL back end; -1 in cpu when it does not start.
FrameCost SdlFrames(int count, int size, int frames)
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return {-1, 0};
    SDL_Window* window = SDL_CreateWindow("peer", 0, 0, 800, 450, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) {
        SDL_Quit();
        return {-1, 0};
    }
    // Bilinear like the kit's sprites; SDL reads the hint when each texture is made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Texture* sheets[SheetCount];
    for (int s = 0; s < SheetCount; s++) {
        sheets[s] = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, SheetSize, SheetSize);
        std::vector<uint8_t> pixels = SheetPixels(s);
        SDL_UpdateTexture(sheets[s], nullptr, pixels.data(), SheetSize * 4);
    }
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 800, 450);
    std::vector<Sprite> frame = MakeFrame(count);
    uint32_t pixel;
    SDL_Rect one = {0, 0, 1, 1};
    const float side = (float)size;
    double cpu = BenchThreadCpuMicroseconds(), wall = WallMicroseconds();
    for (int f = 0; f < frames; f++) {
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Sprite& s : frame) {
            SDL_Texture* sheet = sheets[s.sheet];
            SDL_SetTextureBlendMode(sheet, s.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_SetTextureAlphaMod(sheet, (Uint8)s.alpha);
            SDL_Rect from = {s.tile % 4 * TileSize, s.tile / 4 * TileSize, TileSize, TileSize};
            SDL_FRect to = {s.x - side / 2, s.y - side / 2, side, side};
            SDL_RenderCopyExF(renderer, sheet, &from, &to, s.angle * 57.29578, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }
    FrameCost cost = {BenchThreadCpuMicroseconds() - cpu, WallMicroseconds() - wall};
    SDL_DestroyTexture(target);
    for (SDL_Texture* sheet : sheets) SDL_DestroyTexture(sheet);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return cost;
}

void KitSprites(benchmark::State& state)
{
    int calls = 0;
    double cpu = 0;
    for (auto _ : state) {
        FrameCost cost = KitFrames((int)state.range(0), (int)state.range(1), 10, &calls);
        if (cost.cpu < 0) {
            state.SkipWithError("the kit did not start");
            return;
        }
        state.SetIterationTime(cost.wall / 1e6 / 10);
        cpu += cost.cpu;
    }
    state.counters["main_cpu_us_per_sprite"] = cpu / (10.0 * state.range(0) * state.iterations());
    state.counters["gl_calls_per_frame"] = calls;
}

void SdlRendererSprites(benchmark::State& state)
{
    double cpu = 0;
    for (auto _ : state) {
        FrameCost cost = SdlFrames((int)state.range(0), (int)state.range(1), 10);
        if (cost.cpu < 0) {
            state.SkipWithError("no SDL renderer");
            return;
        }
        state.SetIterationTime(cost.wall / 1e6 / 10);
        cpu += cost.cpu;
    }
    state.counters["main_cpu_us_per_sprite"] = cpu / (10.0 * state.range(0) * state.iterations());
}

// The goal: the kit's main-thread CPU per sprite at most half of SDL's (cpu_ratio), beside the
// wall-time ratio of the same frames and the kit's own code against SDL's whole main thread
// (own_cpu_ratio; the rest of cpu_ratio is the driver's work on the main thread). A first round of
// each is not counted: the C library's heap grows to its steady size in the first frames of a
// process (the driver allocates and frees per draw), and whichever side ran first would pay for it.
void SpritesAgainstSdlRenderer(benchmark::State& state)
{
    int count = (int)state.range(0), size = (int)state.range(1);
    std::vector<double> cpuRatios, ownRatios, wallRatios;
    for (auto _ : state) {
        for (int round = 0; round < 6; round++) {
            FrameCost kit = KitFrames(count, size, 20, nullptr);
            FrameCost sdl = SdlFrames(count, size, 20);
            FrameCost own = KitFrames(count, size, 20, nullptr, 1);
            if (kit.cpu < 0 || sdl.cpu < 0 || own.cpu < 0) {
                state.SkipWithError("a renderer did not start");
                return;
            }
            if (round == 0) continue;
            cpuRatios.push_back(kit.cpu / sdl.cpu);
            ownRatios.push_back(own.cpu / sdl.cpu);
            wallRatios.push_back(kit.wall / sdl.wall);
        }
    }
    ReportRatio(state, "cpu_ratio", cpuRatios);
    ReportRatio(state, "own_cpu_ratio", ownRatios);
    ReportRatio(state, "wall_ratio", wallRatios);
}

BENCHMARK(KitSprites)->ArgsProduct({{1000, 5000, 10000}, {32, 8}})->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(SdlRendererSprites)->ArgsProduct({{1000, 5000, 10000}, {32, 8}})->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(SpritesAgainstSdlRenderer)->ArgsProduct({{5000}, {32, 8}})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (argc == 3 && strcmp(argv[1], StartUpProbeSwitch) == 0) return RunStartUpProbe(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
