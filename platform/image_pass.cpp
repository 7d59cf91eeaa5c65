#include "platform/image_pass.h"
#include <cstdio>
#include <cstring>
#include "platform/frame_repeat.h"
#include "platform/internal.h"
#include "platform/log.h"

// The vertex shader draws the destination rectangle as a strip of four corners made from the
// vertex number; texel row 0 is the top of every texture, as in the sprite shader.
static const char* PassVertexSource = R"(#version 330 core
uniform vec4 uDestination;
uniform vec2 uTextureSize;
void main()
{
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vec2 p = uDestination.xy + corner * uDestination.zw;
    gl_Position = vec4(p / uTextureSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Every mode reads exact texels (texelFetch, clamped to the source rectangle), so a filter never
// bleeds in the neighbours of a tile and the results follow the formulas to the rounding.
static const char* PassFragmentSource = R"(
uniform sampler2D uSource;
uniform sampler2D uSecond;
uniform ivec4 uSourceRect;
uniform ivec4 uSecondRect;
uniform ivec4 uDestRect;
uniform float uWeights[33];
uniform float uOffsets[33];
uniform int uTaps;
uniform vec4 uParam0;
uniform vec4 uParam1;
uniform ivec4 uSelect;
out vec4 fragColor;

vec4 Fetch(sampler2D t, ivec4 rect, ivec2 p)
{
    return texelFetch(t, rect.xy + clamp(p, ivec2(0), rect.zw - 1), 0);
}

ivec2 DestPixel()
{
    return ivec2(gl_FragCoord.xy) - uDestRect.xy;
}

ivec2 Scaled(ivec4 rect)
{
    return DestPixel() * rect.zw / uDestRect.zw;
}

// The pixel of a rectangle as large as the destination: the scaling and the clamp leave it as
// it is, and a software rasteriser pays dearly for a division per pixel.
vec4 FetchSameSize(sampler2D t, ivec4 rect)
{
    return texelFetch(t, rect.xy + DestPixel(), 0);
}

float Luma(vec3 c)
{
    return dot(c, vec3(0.299, 0.587, 0.114));
}

vec3 RgbToHsv(vec3 c)
{
    float high = max(c.r, max(c.g, c.b)), low = min(c.r, min(c.g, c.b)), d = high - low;
    float h = 0.0;
    if (d > 0.0) {
        if (high == c.r) h = mod((c.g - c.b) / d, 6.0);
        else if (high == c.g) h = (c.b - c.r) / d + 2.0;
        else h = (c.r - c.g) / d + 4.0;
    }
    return vec3(h * 60.0, high > 0.0 ? d / high : 0.0, high);
}

vec3 HsvToRgb(vec3 hsv)
{
    vec3 k = mod(vec3(5.0, 3.0, 1.0) + hsv.x / 60.0, 6.0);
    return hsv.z - hsv.z * hsv.y * clamp(min(k, 4.0 - k), 0.0, 1.0);
}

// Pairs of taps share one bilinear sample placed between them by their weights, so the blur
// takes half the fetches; samples stay inside the source rectangle, as clamping would.
vec4 Gauss()
{
    vec2 step = uParam0.xy;
    vec2 size = vec2(textureSize(uSource, 0));
#if SOURCE_SAME_SIZE
    vec2 centre = vec2(uSourceRect.xy + DestPixel()) + 0.5;
#else
    vec2 centre = vec2(uSourceRect.xy + Scaled(uSourceRect)) + 0.5;
#endif
    vec2 low = vec2(uSourceRect.xy) + 0.5, high = vec2(uSourceRect.xy + uSourceRect.zw) - 0.5;
    vec4 sum = uWeights[0] * texture(uSource, centre / size);
    for (int i = 1; i < uTaps; i++) {
        vec2 offset = step * uOffsets[i];
        sum += uWeights[i] * (texture(uSource, clamp(centre + offset, low, high) / size) +
                              texture(uSource, clamp(centre - offset, low, high) / size));
    }
    return sum;
}

// The source drawn larger without blocks: each pixel's centre, scaled, falls between texels and
// the sampler mixes the four around it; the scale comes in so that a source rounded up to whole
// texels keeps its texels' places.
vec4 Stretch()
{
    vec2 size = vec2(textureSize(uSource, 0));
    vec2 at = vec2(uSourceRect.xy) + (vec2(DestPixel()) + 0.5) * uParam0.xy;
    vec2 low = vec2(uSourceRect.xy) + 0.5, high = vec2(uSourceRect.xy + uSourceRect.zw) - 0.5;
    return texture(uSource, clamp(at, low, high) / size);
}

// An even block is read as 2 x 2 quarters, each one bilinear sample at the meeting point of its
// four texels (a quarter of the fetches); an odd one texel by texel.
vec4 DownScale()
{
    int d = int(uParam0.x);
    ivec2 origin = DestPixel() * d;
    vec4 sum = vec4(0.0);
    if (d % 2 == 0) {
        vec2 size = vec2(textureSize(uSource, 0));
        vec2 low = vec2(uSourceRect.xy) + 0.5, high = vec2(uSourceRect.xy + uSourceRect.zw) - 0.5;
        for (int y = 0; y < d; y += 2)
            for (int x = 0; x < d; x += 2) {
                vec2 at = vec2(uSourceRect.xy + origin + ivec2(x, y)) + 1.0;
                sum += 4.0 * texture(uSource, clamp(at, low, high) / size);
            }
    } else {
        for (int y = 0; y < d; y++)
            for (int x = 0; x < d; x++) sum += Fetch(uSource, uSourceRect, origin + ivec2(x, y));
    }
    return sum / float(d * d);
}

vec4 BrightClip(vec4 c)
{
    float brightness = floor(Luma(c.rgb) * 255.0 + 0.5);
    bool below = brightness < uParam0.y;
    bool hit = uParam0.x == 2.0 ? below : !below;
    if (!hit) return c;
    return uParam0.z != 0.0 ? vec4(uParam1.rgb, uParam0.w) : vec4(0.0);
}

// The clip's texel as its pass stores it, in steps of 1/255.
ivec4 ClippedTexel(ivec2 p)
{
    return ivec4(BrightClip(Fetch(uSource, uSourceRect, p)) * 255.0 + 0.5);
}

// What the sampler gives halfway between two 8-bit texels: the software rasteriser mixes them in
// 8-bit steps, the difference's half rounded half up.
ivec4 MixHalf(ivec4 u, ivec4 v)
{
    return u + (((v - u) * 128 + 128) >> 8);
}

// The clip shrunk in one pass, without its picture at full size: each 2 x 2 quarter of the block
// mixed as the down-scale's bilinear sample mixes the stored clip (across, then down), then
// summed as it sums them. A block's last texels repeat past the edge, as the sample's clamp does.
// The sampler scales its 8-bit result by the reciprocal of 255: a division rounds a few sums to
// the other side of the final rounding's halves.
vec4 BrightDownScale()
{
    int d = int(uParam1.w);
    ivec2 origin = DestPixel() * d;
    vec4 sum = vec4(0.0);
    for (int y = 0; y < d; y += 2)
        for (int x = 0; x < d; x += 2) {
            ivec2 p = origin + ivec2(x, y);
            ivec4 top = MixHalf(ClippedTexel(p), ClippedTexel(p + ivec2(1, 0)));
            ivec4 bottom = MixHalf(ClippedTexel(p + ivec2(0, 1)), ClippedTexel(p + ivec2(1, 1)));
            sum += 4.0 * (vec4(MixHalf(top, bottom)) * (1.0 / 255.0));
        }
    return sum / float(d * d);
}

vec4 Hsb(vec4 c)
{
    vec3 hsv = RgbToHsv(c.rgb);
    hsv.x = uParam0.x != 0.0 ? uParam0.y : hsv.x + uParam0.y;
    vec3 rgb = HsvToRgb(vec3(mod(hsv.x, 360.0), hsv.y, hsv.z));
    float grey = Luma(rgb);
    rgb = clamp(grey + (rgb - grey) * (1.0 + uParam0.z / 255.0), 0.0, 1.0);
    float b = uParam0.w / 255.0;
    rgb = b >= 0.0 ? mix(rgb, vec3(1.0), b) : rgb * (1.0 + b);
    return vec4(clamp(rgb, 0.0, 1.0), c.a);
}

vec4 Level(vec4 c)
{
    float low = uParam0.x / 255.0, high = uParam0.y / 255.0;
    vec3 t = high > low ? clamp((c.rgb - low) / (high - low), 0.0, 1.0) : step(vec3(low), c.rgb);
    t = pow(t, vec3(1.0 / uParam0.z));
    return vec4(mix(vec3(uParam0.w / 255.0), vec3(uParam1.x / 255.0), t), c.a);
}

float Channel(int code, vec4 a, vec4 b)
{
    return code < 4 ? a[code] : b[code - 4];
}

vec3 Overlay(vec3 a, vec3 b)
{
    return mix(2.0 * a * b, 1.0 - 2.0 * (1.0 - a) * (1.0 - b), step(0.5, a));
}

void main()
{
#if MODE == 2
    fragColor = Gauss();
#elif MODE == 3
    fragColor = DownScale();
#elif MODE == 14
    fragColor = Stretch();
#elif MODE == 16
    fragColor = BrightDownScale();
#else
#if SOURCE_SAME_SIZE
    vec4 c = FetchSameSize(uSource, uSourceRect);
#else
    vec4 c = Fetch(uSource, uSourceRect, Scaled(uSourceRect));
#endif
#if MODE >= 8 && MODE <= 12 && SECOND_SAME_SIZE
    vec4 other = FetchSameSize(uSecond, uSecondRect);
#elif MODE >= 8 && MODE <= 12
    vec4 other = Fetch(uSecond, uSecondRect, Scaled(uSecondRect));
#endif
#if MODE >= 8 && MODE <= 12
    float ratio = uParam1.w;
#endif
#if MODE == 1
    float y = Luma(c.rgb), cb = uParam0.x / 255.0, cr = uParam0.y / 255.0;
    fragColor = vec4(clamp(vec3(y + 1.402 * cr, y - 0.344136 * cb - 0.714136 * cr, y + 1.772 * cb), 0.0, 1.0), c.a);
#elif MODE == 4
    fragColor = BrightClip(c);
#elif MODE == 5
    fragColor = Hsb(c);
#elif MODE == 6
    fragColor = vec4(1.0 - c.rgb, c.a);
#elif MODE == 7
    fragColor = Level(c);
#elif MODE == 8
    fragColor = mix(c, other, ratio);
#elif MODE == 9
    vec4 picked = vec4(Channel(uSelect.x, c, other), Channel(uSelect.y, c, other), Channel(uSelect.z, c, other),
                       Channel(uSelect.w, c, other));
    fragColor = mix(c, picked, ratio);
#elif MODE == 10
    fragColor = vec4(mix(c.rgb, Overlay(c.rgb, other.rgb), ratio), c.a);
#elif MODE == 11
    vec3 soft = (1.0 - 2.0 * other.rgb) * c.rgb * c.rgb + 2.0 * other.rgb * c.rgb;
    fragColor = vec4(mix(c.rgb, soft, ratio), c.a);
#elif MODE == 12
    float p = Luma(other.rgb) * 255.0;
    float visible = clamp((p + uParam0.y - uParam0.x) / uParam0.y, 0.0, 1.0);
    fragColor = vec4(c.rgb, (uParam0.z != 0.0 ? c.a : 1.0) * visible);
#elif MODE == 13 || MODE == 15
    ivec4 v = ivec4(c * 255.0 + 0.5);
#if MODE == 15
    float alpha = texelFetch(uSecond, uSecondRect.xy + ivec2(v.a, 0), 0).a;
#else
    float alpha = c.a;
#endif
    fragColor = vec4(texelFetch(uSecond, uSecondRect.xy + ivec2(v.r, 0), 0).r,
                     texelFetch(uSecond, uSecondRect.xy + ivec2(v.g, 0), 0).g,
                     texelFetch(uSecond, uSecondRect.xy + ivec2(v.b, 0), 0).b, alpha);
#else
    fragColor = c;
#endif
#endif
}
)";

struct PassProgram {
    GLuint program;
    GLint destination, textureSize, source, second, sourceRect, secondRect, destRect, param0, param1, select;
    GLint weights, offsets, taps;
};

// One program per mode and per input that matches the destination's size, each compiled with
// only its own arithmetic on first use: a software rasteriser pays for every branch a shared
// program would carry.
enum { PassSourceSameSize = 1, PassSecondSameSize = 2, PassSizeVariants = 4 };
static_assert(PassProgramCount == (int)PassModeCount * (int)PassSizeVariants, "every pass program has its number");
static PassProgram Programs[PassModeCount][PassSizeVariants];
static GLuint PassVertexArray, LinearSampler;

enum { ScratchSlots = 16 };
struct PassScratchEntry {
    int texture;
    int width, height, slot;
};
static PassScratchEntry Scratch[ScratchSlots];
static int ScratchCount, NextEviction;

// The program of the mode and size variant, compiled when it is not made yet; null when it cannot be built.
static const PassProgram* MakePassProgram(int mode, int sizes)
{
    if (mode < 0 || mode >= PassModeCount || sizes < 0 || sizes >= PassSizeVariants) return nullptr;
    PassProgram& p = Programs[mode][sizes];
    if (!p.program) {
        char fragment[16384];
        snprintf(fragment, sizeof fragment,
                 "#version 330 core\n#define MODE %d\n#define SOURCE_SAME_SIZE %d\n#define SECOND_SAME_SIZE %d\n%s", mode,
                 (sizes & PassSourceSameSize) != 0, (sizes & PassSecondSameSize) != 0, PassFragmentSource);
        p.program = CompileKitProgram(PassVertexSource, fragment, "image pass");
        if (!p.program) return nullptr;
        GLuint id = p.program;
        p.destination = glGetUniformLocation(id, "uDestination");
        p.textureSize = glGetUniformLocation(id, "uTextureSize");
        p.source = glGetUniformLocation(id, "uSource");
        p.second = glGetUniformLocation(id, "uSecond");
        p.sourceRect = glGetUniformLocation(id, "uSourceRect");
        p.secondRect = glGetUniformLocation(id, "uSecondRect");
        p.destRect = glGetUniformLocation(id, "uDestRect");
        p.param0 = glGetUniformLocation(id, "uParam0");
        p.param1 = glGetUniformLocation(id, "uParam1");
        p.select = glGetUniformLocation(id, "uSelect");
        p.weights = glGetUniformLocation(id, "uWeights");
        p.offsets = glGetUniformLocation(id, "uOffsets");
        p.taps = glGetUniformLocation(id, "uTaps");
    }
    if (!PassVertexArray) {
        glGenVertexArrays(1, &PassVertexArray);
        glGenSamplers(1, &LinearSampler);
        glSamplerParameteri(LinearSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(LinearSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(LinearSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(LinearSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return &p;
}

static const PassProgram* UsePassProgram(int mode, int sizes)
{
    const PassProgram* p = MakePassProgram(mode, sizes);
    if (p) glUseProgram(p->program);
    return p;
}

int PreparePassProgram(int variant)
{
    if (variant < 0 || variant >= PassProgramCount) return -1;
    int mode = variant / PassSizeVariants, sizes = variant % PassSizeVariants;
    if (Programs[mode][sizes].program) return 0;
    return MakePassProgram(mode, sizes) ? 1 : -1;
}

// The ramp every table is made from, and the tables of the last few settings, oldest replaced.
enum { ChannelTables = 4 };
struct ChannelTableEntry {
    int texture;
    int made;
    float param0[4], param1[4];
};
static int RampTexture = -1;
static ChannelTableEntry Tables[ChannelTables];
static int NextTable;

static int MatchesTable(const ChannelTableEntry& t, const PassSettings* settings)
{
    return t.made && memcmp(t.param0, settings->param0, sizeof t.param0) == 0 &&
           memcmp(t.param1, settings->param1, sizeof t.param1) == 0;
}

int ChannelTable(const PassSettings* settings, PassRect* out)
{
    // A table made while rasterising is skipped would hold nothing.
    if (KitTest.generalPasses || KitTest.skipRasterizing) return -1;
    for (const ChannelTableEntry& t : Tables)
        if (MatchesTable(t, settings)) {
            *out = {t.texture, 0, 0, 256, 1};
            return 0;
        }
    if (RampTexture < 0) {
        uint8_t ramp[256 * 4];
        for (int v = 0; v < 256; v++) ramp[v * 4] = ramp[v * 4 + 1] = ramp[v * 4 + 2] = ramp[v * 4 + 3] = (uint8_t)v;
        RampTexture = NewKitTexture(256, 1, ramp, 0, 1);
        if (RampTexture < 0) return -1;
    }
    ChannelTableEntry& t = Tables[NextTable];
    if (!t.texture) t.texture = NewKitTexture(256, 1, nullptr, 1, 1);
    if (t.texture <= 0) {
        t.texture = 0;
        return -1;
    }
    t.made = 0;
    const PassRect ramp = {RampTexture, 0, 0, 256, 1};
    *out = {t.texture, 0, 0, 256, 1};
    if (RunImagePass(settings, &ramp, nullptr, out) != 0) return -1;
    t.made = 1;
    memcpy(t.param0, settings->param0, sizeof t.param0);
    memcpy(t.param1, settings->param1, sizeof t.param1);
    NextTable = (NextTable + 1) % ChannelTables;
    return 0;
}

void StopKitImagePasses()
{
    for (PassProgram(&variants)[PassSizeVariants] : Programs)
        for (PassProgram& p : variants) {
            if (p.program) glDeleteProgram(p.program);
            p = PassProgram{};
        }
    if (PassVertexArray) glDeleteVertexArrays(1, &PassVertexArray);
    if (LinearSampler) glDeleteSamplers(1, &LinearSampler);
    PassVertexArray = LinearSampler = 0;
    // The textures themselves go with the kit's texture table.
    ScratchCount = NextEviction = 0;
    ForgetKeptPasses();
    ForgetKeptDrawings();
    ForgetFillFilterTables();
    RampTexture = -1;
    memset(Tables, 0, sizeof Tables);
    NextTable = 0;
}

// With a texture barrier a pass may read the very texel its fragment writes, and nothing else of
// its destination: the per-pixel modes then filter a picture in place without a copy of it.
enum BarrierKind { BarrierUnknown = -1, BarrierNone = 0, BarrierCore = 1, BarrierNv = 2 };

static int TextureBarrierKind()
{
    static int kind = BarrierUnknown;
    if (kind == BarrierUnknown) {
        if (epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_texture_barrier")) kind = BarrierCore;
        else if (epoxy_has_gl_extension("GL_NV_texture_barrier")) kind = BarrierNv;
        else kind = BarrierNone;
    }
    return kind;
}

int PassReadsInPlace(int mode, const PassRect* source, const PassRect* destination)
{
    // Skipped before the device is made, the pass reads and writes no texel.
    if (KitTest.skipRasterizing && !IsKitDeviceReady()) return 1;
    if (KitTest.generalPasses || mode == PassGauss || mode == PassDownScale || mode == PassStretch ||
        mode == PassBrightDownScale || TextureBarrierKind() == BarrierNone)
        return 0;
    return source->texture == destination->texture && source->x == destination->x && source->y == destination->y &&
           source->width == destination->width && source->height == destination->height;
}

static void TextureBarrier()
{
    if (TextureBarrierKind() == BarrierCore) glTextureBarrier();
    else if (TextureBarrierKind() == BarrierNv) glTextureBarrierNV();
}

static int SameSize(const PassRect* a, const PassRect* b)
{
    return a->width == b->width && a->height == b->height;
}

// Which inputs the destination reads pixel for pixel; a test switch keeps the scaled reads.
static int PassSizes(const PassRect* source, const PassRect* second, const PassRect* destination)
{
    if (KitTest.generalPasses) return 0;
    return (SameSize(source, destination) ? PassSourceSameSize : 0) |
           (SameSize(second, destination) ? PassSecondSameSize : 0);
}

int PreparePassOver(int mode, const PassRect* source, const PassRect* second, const PassRect* destination)
{
    // Compiled at the first pass rasterised, which makes the device.
    if (KitTest.skipRasterizing && !IsKitDeviceReady()) return 0;
    return PreparePassProgram(mode * PassSizeVariants + PassSizes(source, second ? second : source, destination));
}

// A small destination of a many-tap pass covers one or two of the software rasteriser's 64-pixel
// tiles, and so runs on one or two of its threads while the rest wait. Such a pass is drawn as
// bands of rows, each in a tile row of its own in a scratch, every pixel computing what it would
// in place, and the bands are then copied exactly into the destination.
enum { RasterTile = 64, PassBands = 8, ScratchBands = 4 };

struct PassBanding {
    int bands, rows;   // 0 bands: drawn in place
    PassRect scratch;
};

static void PlanBands(int mode, const PassRect* destination, PassBanding* out)
{
    out->bands = 0;
    if (KitTest.generalPasses || (mode != PassGauss && mode != PassDownScale && mode != PassBrightDownScale)) return;
    int w = destination->width, h = destination->height;
    int tiles = ((w + RasterTile - 1) / RasterTile) * ((h + RasterTile - 1) / RasterTile);
    if (tiles >= PassBands || h < PassBands || w * h < RasterTile * RasterTile) return;
    int rows = (h + PassBands - 1) / PassBands;
    int bands = (h + rows - 1) / rows;
    if (PassScratch(w, RasterTile * (bands - 1) + rows, ScratchBands, &out->scratch) != 0) return;
    out->bands = bands;
    out->rows = rows;
}

// Band k of the destination's rows; the shader's destination rectangle is placed so that every
// pixel of the band reads as the pixel it stands for.
static void DrawBand(const PassProgram* p, const PassRect* destination, const PassBanding& banding, int k)
{
    int first = k * banding.rows;
    int rows = destination->height - first < banding.rows ? destination->height - first : banding.rows;
    int top = k * RasterTile;
    glUniform4f(p->destination, 0, (float)top, (float)destination->width, (float)rows);
    glUniform4i(p->destRect, 0, top - first, destination->width, destination->height);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

static void PlaceBands(const PassRect* destination, const PassBanding& banding)
{
    for (int k = 0; k < banding.bands; k++) {
        int first = k * banding.rows;
        int rows = destination->height - first < banding.rows ? destination->height - first : banding.rows;
        PassRect band = {banding.scratch.texture, 0, k * RasterTile, destination->width, rows};
        PassRect place = {destination->texture, destination->x, destination->y + first, destination->width, rows};
        CopyPassRect(&band, &place);
    }
}

static int64_t PassesDrawn;

int64_t CountImagePassesDrawn()
{
    return PassesDrawn;
}

// The stretch of a whole texture by a whole factor goes as a filtered blit: the rasteriser has a
// fast path for plain bilinear copies that a pass's program never takes, and the blit samples the
// very places the pass would, clamped at the texture's edges as the pass clamps; the scissor keeps
// it to the rectangle drawn. 0: the factor is no whole number.
static int WholeStretchFactor(float scale)
{
    if (scale <= 0) return 0;
    float f = 1.0f / scale;
    int k = (int)(f + 0.5f);
    return (float)k == f ? k : 0;
}

static int BlitStretch(const PassSettings* settings, const PassRect* source, const PassRect* destination,
                       const PassRect* drawn)
{
    KitTexture* from = KitTextureAt(source->texture);
    if (KitTest.generalPasses || !from || source->texture == destination->texture || source->x != 0 ||
        source->y != 0 || source->width != from->width || source->height != from->height)
        return 0;
    int fx = WholeStretchFactor(settings->param0[0]), fy = WholeStretchFactor(settings->param0[1]);
    if (!fx || !fy) return 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, KitTextureFramebuffer(source->texture));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, KitTextureFramebuffer(destination->texture));
    glEnable(GL_SCISSOR_TEST);
    glScissor(drawn->x, drawn->y, drawn->width, drawn->height);
    glBlitFramebuffer(0, 0, source->width, source->height, destination->x, destination->y,
                      destination->x + source->width * fx, destination->y + source->height * fy, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glDisable(GL_SCISSOR_TEST);
    return 1;
}

int RunImagePass(const PassSettings* settings, const PassRect* source, const PassRect* second,
                 const PassRect* destination)
{
    return RunImagePassOver(settings, source, second, destination, destination);
}

static int PassesOnlyPrepared;

void PreparePassesOnly(int on)
{
    PassesOnlyPrepared = on != 0;
}

int PassesArePreparedOnly()
{
    return PassesOnlyPrepared;
}

// What the pass makes on its first run, made without drawing: its bands' scratch, its program, and
// its destination's storage and framebuffer.
static int PreparePass(const PassSettings* settings, const PassRect* source, const PassRect* second,
                       const PassRect* destination)
{
    PassBanding banding;
    PlanBands(settings->mode, destination, &banding);
    const PassRect* s2 = second ? second : source;
    if (!KitTextureAt(source->texture) || !KitTextureAt(s2->texture) || !KitTextureAt(destination->texture)) return -1;
    // A device still to be made (TestDeferWindow) is not made only to compile into: the first run
    // makes what it needs.
    if (!IsKitDeviceReady()) return 0;
    if (!MakePassProgram(settings->mode, PassSizes(source, s2, destination))) return -1;
    KitTextureFramebuffer(destination->texture);
    if (banding.bands) KitTextureFramebuffer(banding.scratch.texture);
    return 0;
}

int RunImagePassOver(const PassSettings* settings, const PassRect* source, const PassRect* second,
                     const PassRect* destination, const PassRect* drawn)
{
    if (PassesOnlyPrepared) return PreparePass(settings, source, second, destination);
    // Draws still in the batch may write an input: they count as written before the pass looks.
    FlushBatch();
    // A pass over part of its destination leaves the rest as it was: it is neither kept nor
    // remembered, and its destination's new generation tells any record of it apart.
    int whole = SamePassRect(drawn, destination);
    if (whole && PassIsKept(settings, source, second, destination)) return 0;
    if (drawn->width <= 0 || drawn->height <= 0) return 0;
    // The scratch first: making it may move the texture table.
    PassBanding banding;
    PlanBands(settings->mode, destination, &banding);
    if (!whole) banding.bands = 0;
    const PassRect* s2 = second ? second : source;
    if (banding.bands && (banding.scratch.texture == source->texture || banding.scratch.texture == s2->texture))
        banding.bands = 0;
    KitTexture* from = KitTextureAt(source->texture);
    KitTexture* other = KitTextureAt(second ? second->texture : source->texture);
    int target = banding.bands ? banding.scratch.texture : destination->texture;
    KitTexture* to = KitTextureAt(target);
    if (!from || !other || !to) return -1;
    // Skipped, a pass reads and writes no texel: it waits for the device no more than a draw does.
    if (KitTest.skipRasterizing && !IsKitDeviceReady()) {
        CountShadedBox(drawn->width, drawn->height);
        return 0;
    }
    const PassProgram* p = UsePassProgram(settings->mode, PassSizes(source, s2, destination));
    if (!p) return -1;
    glBindFramebuffer(GL_FRAMEBUFFER, KitTextureFramebuffer(target));
    glViewport(0, 0, to->width, to->height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUniform4f(p->destination, (float)drawn->x, (float)drawn->y, (float)drawn->width, (float)drawn->height);
    glUniform2f(p->textureSize, (float)to->width, (float)to->height);
    glUniform1i(p->source, 0);
    glUniform1i(p->second, 1);
    glUniform4i(p->sourceRect, source->x, source->y, source->width, source->height);
    glUniform4i(p->secondRect, s2->x, s2->y, s2->width, s2->height);
    glUniform4i(p->destRect, destination->x, destination->y, destination->width, destination->height);
    glUniform4fv(p->param0, 1, settings->param0);
    glUniform4fv(p->param1, 1, settings->param1);
    glUniform4iv(p->select, 1, settings->select);
    if (settings->mode == PassGauss) {
        glUniform1fv(p->weights, settings->taps, settings->weights);
        glUniform1fv(p->offsets, settings->taps, settings->offsets);
        glUniform1i(p->taps, settings->taps);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, other->id);
    glBindSampler(1, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from->id);
    int linear = settings->mode == PassGauss || settings->mode == PassDownScale || settings->mode == PassStretch;
    glBindSampler(0, linear ? LinearSampler : 0);
    glBindVertexArray(PassVertexArray);
    CountShadedBox(drawn->width, drawn->height);
    if (KitTest.skipRasterizing) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return 0;
    }
    uint64_t sourceGeneration = PassInputGeneration(source->texture);
    uint64_t secondGeneration = PassInputGeneration(s2->texture);
    NoteImagePass(settings, source, second, destination, drawn);
    if (source->texture == destination->texture) TextureBarrier();
    int blitted = settings->mode == PassStretch && BlitStretch(settings, source, destination, drawn);
    if (!blitted && !banding.bands) glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    for (int k = 0; k < banding.bands; k++) DrawBand(p, destination, banding, k);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (banding.bands) PlaceBands(destination, banding);
    PassesDrawn++;
    if (whole) RememberPass(settings, source, second, destination, sourceGeneration, secondGeneration);
    return 0;
}

int PassScratch(int width, int height, int slot, PassRect* out)
{
    int found = -1;
    for (int i = 0; i < ScratchCount; i++)
        if (Scratch[i].width == width && Scratch[i].height == height && Scratch[i].slot == slot &&
            KitTextureAt(Scratch[i].texture))
            found = i;
    if (found < 0) {
        int texture = NewKitTexture(width, height, nullptr, 1, 1);
        if (texture < 0) return -1;
        if (ScratchCount < ScratchSlots) {
            found = ScratchCount++;
        } else {
            // More sizes than slots: the oldest goes (the game uses a handful of sizes).
            found = NextEviction;
            NextEviction = (NextEviction + 1) % ScratchSlots;
            ReleaseKitTexture(Scratch[found].texture);
        }
        Scratch[found] = {texture, width, height, slot};
    }
    *out = {Scratch[found].texture, 0, 0, width, height};
    return 0;
}

void CopyPassRect(const PassRect* source, const PassRect* destination)
{
    FlushBatch();
    if (NeedKitDevice() != 0) return;
    const int fromRect[4] = {source->x, source->y, source->width, source->height};
    const int toRect[4] = {destination->x, destination->y, destination->width, destination->height};
    NoteTextureBlit(source->texture, fromRect, destination->texture, toRect, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, KitTextureFramebuffer(source->texture));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, KitTextureFramebuffer(destination->texture));
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlitFramebuffer(source->x, source->y, source->x + source->width, source->y + source->height, destination->x,
                      destination->y, destination->x + destination->width, destination->y + destination->height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

int ImagePassRect(int image, PassRect* out)
{
    DrawSource source;
    if (ImageDrawSource(image, &source) != 0) return -1;
    *out = {source.texture, source.x, source.y, source.width, source.height};
    return 0;
}
