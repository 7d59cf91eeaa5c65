#include <cstdio>
#include <string>
#include "platform/graphics_internal.h"
#include "platform/log.h"

// One program per need: the blend mode's output shape, wrapping per axis, the transparency flag,
// perspective (warped quads) and clamping inside a part of a texture are fixed when each is
// compiled, so the software rasteriser interpolates and computes only what the draw needs.
static SpriteShader SpritePrograms[SpriteVariantCount];

// Positions are target pixels, y down; texel row 0 is the top of every picture, so the target's
// row 0 maps to clip y -1 and no flip is needed anywhere but at presentation. Texture coordinates
// arrive in texels and leave normalised, with the image's rectangle when the fragment needs it.
static const char* SpriteVertexSource = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec3 aTexel;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aRect;
uniform vec2 uTargetSize;
uniform vec2 uTexelScale;
#if PROJECTIVE
noperspective out vec3 vTexel;
#else
noperspective out vec2 vTexel;
#endif
noperspective out vec4 vColor;
#if CLAMPED
flat out vec4 vBounds;
#endif
#if WRAP_U || WRAP_V
flat out vec4 vRect;
#endif
void main()
{
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
#if PROJECTIVE
    vTexel = vec3(aTexel.xy * uTexelScale, aTexel.z);
#else
    vTexel = aTexel.xy * uTexelScale;
#endif
    vColor = aColor;
#if CLAMPED
    vBounds = vec4((aRect.xy + 0.5) * uTexelScale, (aRect.xy + aRect.zw - 0.5) * uTexelScale);
#endif
#if WRAP_U || WRAP_V
    vRect = vec4(aRect.xy * uTexelScale, aRect.zw * uTexelScale);
#endif
}
)";

// Samples stay inside the image's rectangle when it shares its texture without a border, and
// wrapping repeats the image rather than the whole texture.
static const char* SpriteFragmentSource = R"(
#if PROJECTIVE
noperspective in vec3 vTexel;
#else
noperspective in vec2 vTexel;
#endif
noperspective in vec4 vColor;
#if CLAMPED
flat in vec4 vBounds;
#endif
#if WRAP_U || WRAP_V
flat in vec4 vRect;
#endif
uniform sampler2D uTexture;
out vec4 fragColor;
void main()
{
#if UNTEXTURED
    vec4 texel = vec4(1.0);
#else
#if PROJECTIVE
    vec2 t = vTexel.xy / vTexel.z;
#else
    vec2 t = vTexel;
#endif
#if WRAP_U
    t.x = vRect.x + mod(t.x - vRect.x, vRect.z);
#elif CLAMPED
    t.x = clamp(t.x, vBounds.x, vBounds.z);
#endif
#if WRAP_V
    t.y = vRect.y + mod(t.y - vRect.y, vRect.w);
#elif CLAMPED
    t.y = clamp(t.y, vBounds.y, vBounds.w);
#endif
    vec4 texel = texture(uTexture, t);
#endif
#if TRANSPARENT
    float a = texel.a;
#if EFFECT == 3 || EFFECT == 5
    if (a <= 0.0) discard;
#endif
#else
    float a = 1.0;
#endif
    vec3 s = texel.rgb * vColor.rgb;
    float k = a * vColor.a;
#if EFFECT == 1
    fragColor = vec4((1.0 - texel.rgb) * vColor.rgb, k);
#elif EFFECT == 2
    fragColor = vec4(mix(vec3(1.0), s, k), 1.0);
#elif EFFECT == 3
    fragColor = vec4(mix(vec3(1.0), s, vColor.a), 1.0);
#elif EFFECT == 4
    fragColor = vec4(s * k, k);
#elif EFFECT == 5
    fragColor = vec4(s, a);
#else
    fragColor = vec4(s, k);
#endif
}
)";

static GLuint CompileShader(GLenum kind, const char* source, const char* name)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024];
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        AppendKitLogFormatted("shader %s did not compile: %s\n", name, text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint CompileKitProgram(const char* vertexSource, const char* fragmentSource, const char* name)
{
    if (NeedKitDevice() != 0) return 0;
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentSource, name);
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char text[1024];
            glGetProgramInfoLog(program, sizeof text, nullptr, text);
            AppendKitLogFormatted("shader %s did not link: %s\n", name, text);
            glDeleteProgram(program);
            program = 0;
        }
    }
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return program;
}

// The program of the variant, compiled when it is not made yet; null when it cannot be built.
// Shapes of one colour draw with a white texel of their own: their programs read no texture, so
// wrapping, clamping and perspective do not apply and one program per output shape serves them.
static const SpriteShader* MakeSpriteProgram(int effect, int features, int untextured)
{
    if (effect < 0 || effect >= SpriteEffectCount || features < 0 || features > SpriteFeatureAll) return nullptr;
    if (untextured) features = 0;
    SpriteShader& s = SpritePrograms[untextured ? SpriteProgramCount + effect : effect << 5 | features];
    if (s.program) return &s;
    char header[256];
    snprintf(header, sizeof header,
             "#version 330 core\n#define EFFECT %d\n#define WRAP_U %d\n#define WRAP_V %d\n#define TRANSPARENT %d\n"
             "#define PROJECTIVE %d\n#define CLAMPED %d\n#define UNTEXTURED %d\n",
             effect, (features & SpriteWrapU) != 0, (features & SpriteWrapV) != 0, (features & SpriteTransparent) != 0,
             (features & SpriteProjective) != 0, (features & SpriteClamped) != 0, untextured != 0);
    std::string vertex = std::string(header) + SpriteVertexSource;
    std::string fragment = std::string(header) + SpriteFragmentSource;
    s.program = CompileKitProgram(vertex.c_str(), fragment.c_str(), "sprite");
    if (!s.program) return nullptr;
    s.targetSize = glGetUniformLocation(s.program, "uTargetSize");
    s.texelScale = glGetUniformLocation(s.program, "uTexelScale");
    glUseProgram(s.program);
    glUniform1i(glGetUniformLocation(s.program, "uTexture"), 0);
    return &s;
}

const SpriteShader* UseSpriteProgram(int effect, int features, int untextured)
{
    const SpriteShader* s = MakeSpriteProgram(effect, features, untextured);
    if (s) glUseProgram(s->program);
    return s;
}

int PrepareSpriteProgram(int variant)
{
    if (variant < 0 || variant >= SpriteVariantCount) return -1;
    if (SpritePrograms[variant].program) return 0;
    const SpriteShader* s = variant >= SpriteProgramCount ? MakeSpriteProgram(variant - SpriteProgramCount, 0, 1)
                                                          : MakeSpriteProgram(variant >> 5, variant & SpriteFeatureAll, 0);
    return s ? 1 : -1;
}

int StartKitShaders()
{
    // The programs of the blend modes the opening's first frames draw with (alpha, adding and
    // subtracting share them) are made at once, and a driver that cannot compile them fails the
    // start. Every other, drawing without a blend too, comes first in the warm-up of the idle
    // frames (program_warm_up.cpp), or is made on first use.
    for (int transparent = 0; transparent < 2; transparent++)
        if (!UseSpriteProgram(SpriteEffectPlain, transparent ? SpriteTransparent : 0, 0)) return -1;
    return 0;
}

void StopKitShaders()
{
    for (SpriteShader& s : SpritePrograms) {
        if (s.program) glDeleteProgram(s.program);
        s = SpriteShader{};
    }
}
