// What the idle frame's presentation costs on this rasteriser, and why. The finished 800 x 450
// picture reaches the window in one blit that turns GL's rows over; the window's rows lie top
// first in memory, as the pictures' do, so for the driver that blit is a straight copy, and it is
// a plain copy (no shaded pass) when the picture is stored in the window's byte order (BGRA) and
// sampled nearest. Timed side by side, round after round, with the process's CPU per present (the
// rasteriser's threads included): blits into the window and into a target, flipped and not; the
// kit's present against the linear blit from RGBA storage it made before; a texture stored RGBA
// into the window; a screen quad of one texture read (no fast path: it shades like any pass), and
// one of 16 x 9 pixels for what a pass costs whatever its size. The label holds the formats.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include "bench/bench_ratio.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/window.h"
#include "support/wall_clock.h"

namespace {
enum { Rounds = 9, BlitsPerRound = 40 };

// A framebuffer over a texture of the given storage, sized as the picture.
struct Probe {
    GLuint texture, framebuffer;
};

Probe MakeProbe(GLenum internal, GLenum format, GLenum type)
{
    Probe p = {};
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, 800, 450, 0, format, type, nullptr);
    glGenFramebuffers(1, &p.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, p.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.texture, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return p;
}

void FreeProbe(Probe* p)
{
    glDeleteFramebuffers(1, &p->framebuffer);
    glDeleteTextures(1, &p->texture);
}

// The window's framebuffer as the context made it, or a target's: colour encoding, samples, the
// read-back format and type, the bits of each channel, of depth and of stencil.
std::string FramebufferFormat(GLuint framebuffer)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLint format = 0, type = 0, samples = 0, encoding = 0, bits[6] = {};
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &format);
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &type);
    glGetIntegerv(GL_SAMPLES, &samples);
    GLenum color = framebuffer ? GL_COLOR_ATTACHMENT0 : GL_BACK_LEFT;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, color, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING, &encoding);
    const GLenum names[6] = {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE,   GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                             GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE,  GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                             GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE};
    for (int i = 0; i < 4; i++) glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, color, names[i], &bits[i]);
    if (!framebuffer) {
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, names[4], &bits[4]);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, names[5], &bits[5]);
    }
    while (glGetError() != GL_NO_ERROR) {}
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    char text[200];
    snprintf(text, sizeof text, "%s, %d samples, read %#x/%#x, rgba %d/%d/%d/%d, depth %d, stencil %d",
             encoding == GL_SRGB ? "sRGB" : "linear", samples, format, type, bits[0], bits[1], bits[2], bits[3],
             bits[4], bits[5]);
    return text;
}

// The present drawn as one screen quad (two triangles) with one texture read per pixel, no blend.
const char* QuadVertexSource = R"(#version 330 core
uniform vec4 uTexels;
noperspective out vec2 vTexel;
void main()
{
    const vec2 corners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(0, 1), vec2(1, 0), vec2(1, 1));
    vec2 corner = corners[gl_VertexID];
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
    vTexel = mix(uTexels.xy, uTexels.zw, corner);
}
)";
const char* QuadFragmentSource = R"(#version 330 core
uniform sampler2D uPicture;
noperspective in vec2 vTexel;
out vec4 fragColor;
void main()
{
    fragColor = texture(uPicture, vTexel);
}
)";

struct Quad {
    GLuint program, vertexArray, samplers[2];
    GLint texels;
};

Quad MakeQuad()
{
    Quad q = {};
    q.program = CompileKitProgram(QuadVertexSource, QuadFragmentSource, "present probe");
    q.texels = glGetUniformLocation(q.program, "uTexels");
    glGenVertexArrays(1, &q.vertexArray);
    glGenSamplers(2, q.samplers);
    for (int i = 0; i < 2; i++) {
        GLint filter = i ? GL_LINEAR : GL_NEAREST;
        glSamplerParameteri(q.samplers[i], GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(q.samplers[i], GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(q.samplers[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(q.samplers[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return q;
}

void FreeQuad(Quad* q)
{
    glDeleteProgram(q->program);
    glDeleteVertexArrays(1, &q->vertexArray);
    glDeleteSamplers(2, q->samplers);
}

// What one round measures of a way: its median wall time and the process's CPU, per present.
struct Timing {
    double wall, cpu;
};

// Runs one present of a way BlitsPerRound times, each ended by a one-pixel read-back of the
// framebuffer it drew into.
template <typename Present>
Timing Time(GLuint into, Present present)
{
    std::vector<double> times;
    unsigned char pixel[4];
    double cpuStart = BenchProcessCpuMicroseconds();
    for (int i = 0; i < BlitsPerRound; i++) {
        double start = WallMicroseconds();
        present();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, into);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        times.push_back(WallMicroseconds() - start);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return {MedianOf(times), (BenchProcessCpuMicroseconds() - cpuStart) / (double)BlitsPerRound};
}

// A whole-picture blit; flipped turns GL's rows over, as the present into the window does.
void Blit(GLuint from, GLuint into, bool flipped, bool linear)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
    glBlitFramebuffer(0, 0, 800, 450, 0, flipped ? 450 : 0, 800, flipped ? 0 : 450, GL_COLOR_BUFFER_BIT,
                      linear ? GL_LINEAR : GL_NEAREST);
}

// A whole-picture quad over a box of the window from its corner, size wide (the picture's aspect),
// rows turned over as a present turns them.
void DrawQuad(const Quad& q, GLuint texture, bool linear, int size)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size, size * 450 / 800);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(q.program);
    glUniform4f(q.texels, 0, 1, 1, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindSampler(0, q.samplers[linear]);
    glBindVertexArray(q.vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindSampler(0, 0);
}

void BM_PresentFlipAgainstCopy(benchmark::State& state)
{
    SetWindowed(1);
    SetVsyncWait(0);
    if (InitializeKit() != 0) {
        state.SkipWithError("the kit did not start");
        return;
    }
    int picture = CreateRenderTarget(800, 450, 0);
    SetRenderTarget(picture);
    DrawRectangle(0, 0, 800, 450, MakeColor(30, 60, 90), 1);
    DrawRectangle(100, 100, 300, 200, MakeColor(200, 10, 10), 1);
    FlushBatch();
    ImageRecord* record = FindImage(picture);
    int second = CreateRenderTarget(800, 450, 0);
    ImageRecord* other = FindImage(second);
    if (!record || !other) {
        state.SkipWithError("no target");
        return;
    }
    GLuint source = KitTextureFramebuffer(record->texture), target = KitTextureFramebuffer(other->texture);
    GLuint sourceTexture = KitTextureAt(record->texture)->id;
    // The storage targets had before: RGBA, whatever the upload's layout with a sized format.
    Probe rgba = MakeProbe(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
    Probe sizedBgra = MakeProbe(GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE);
    Blit(source, rgba.framebuffer, false, false);
    Quad quad = MakeQuad();
    state.SetLabel("window: " + FramebufferFormat(0) + "; target: " + FramebufferFormat(target));
    // The kit's present of a picture held for the window, two pictures in turn so that none is
    // the one already on screen.
    int presents = 0;
    auto present = [&] {
        SetRenderTarget(BackBufferTarget);
        SetBlendMode(BlendNone, 255);
        SetSamplingMode(SamplingBilinear);
        DrawImageStretched(0, 0, 800, 450, presents++ % 2 ? second : picture, 0);
        PresentBackBuffer(800, 450);
    };
    struct Way {
        const char* name;
        GLuint into;
        std::function<void()> present;
    } ways[] = {
        {"window_flip", 0, [&] { Blit(source, 0, true, false); }},
        {"window_copy", 0, [&] { Blit(source, 0, false, false); }},
        {"target_flip", target, [&] { Blit(source, target, true, false); }},
        {"target_copy", target, [&] { Blit(source, target, false, false); }},
        // The present as the kit made it before: linear filtering one to one, from RGBA storage.
        {"rgba_window_linear", 0, [&] { Blit(rgba.framebuffer, 0, true, true); }},
        {"present", 0, present},
        // Nearest from RGBA storage, and linear from the targets' own: either alone shades.
        {"rgba_window", 0, [&] { Blit(rgba.framebuffer, 0, true, false); }},
        {"window_linear", 0, [&] { Blit(source, 0, true, true); }},
        // A sized format uploaded as BGRA is still stored RGBA: its copy to a target shades.
        {"sized_bgra_to_target", target, [&] { Blit(sizedBgra.framebuffer, target, false, false); }},
        {"quad_nearest", 0, [&] { DrawQuad(quad, sourceTexture, false, 800); }},
        {"quad_linear", 0, [&] { DrawQuad(quad, sourceTexture, true, 800); }},
        {"rgba_quad_nearest", 0, [&] { DrawQuad(quad, rgba.texture, false, 800); }},
        {"quad_16x9", 0, [&] { DrawQuad(quad, sourceTexture, false, 16); }},
    };
    enum { Ways = sizeof ways / sizeof ways[0] };
    std::vector<double> walls[Ways], cpus[Ways], flipRatios, formatRatios, presentRatios, presentCpuRatios;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; round++) {
            for (int way = 0; way < Ways; way++) {
                Timing t = Time(ways[way].into, ways[way].present);
                walls[way].push_back(t.wall);
                cpus[way].push_back(t.cpu);
            }
            flipRatios.push_back(walls[0].back() / walls[1].back());
            formatRatios.push_back(walls[1].back() / walls[3].back());
            presentRatios.push_back(walls[5].back() / walls[4].back());
            presentCpuRatios.push_back(cpus[5].back() / cpus[4].back());
        }
    }
    // The window's flip over the window's copy; the window's copy over a copy between equal
    // formats; the kit's present over the linear blit it made before, in wall time and in CPU.
    ReportRatio(state, "window_flip_over_copy", flipRatios);
    ReportRatio(state, "window_copy_over_target_copy", formatRatios);
    ReportRatio(state, "present_over_linear", presentRatios);
    ReportRatio(state, "present_cpu_over_linear", presentCpuRatios);
    for (int way = 0; way < Ways; way++) {
        state.counters[std::string(ways[way].name) + "_us"] = MedianOf(walls[way]);
        state.counters[std::string(ways[way].name) + "_cpu_us"] = MedianOf(cpus[way]);
    }
    FreeQuad(&quad);
    FreeProbe(&rgba);
    FreeProbe(&sizedBgra);
    ShutdownKit();
}
BENCHMARK(BM_PresentFlipAgainstCopy)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
