#include "platform/graphics_internal.h"
#include "platform/log.h"

SpriteShader SpriteProgram;

// Positions are target pixels, y down; texel row 0 is the top of every picture, so the target's
// row 0 maps to clip y -1 and no flip is needed anywhere but at presentation.
static const char* SpriteVertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec3 aTexel;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aRect;
uniform vec2 uTargetSize;
out vec3 vTexel;
out vec4 vColor;
flat out vec4 vRect;
void main()
{
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
    vTexel = aTexel;
    vColor = aColor;
    vRect = aRect;
}
)";

// The image's own rectangle bounds every sample, so a tile never shows its neighbours on the
// sheet, and wrapping repeats the tile rather than the sheet.
static const char* SpriteFragmentSource = R"(#version 330 core
in vec3 vTexel;
in vec4 vColor;
flat in vec4 vRect;
uniform sampler2D uTexture;
uniform int uTransparent;
uniform int uEffect;
uniform int uAlphaTest;
uniform ivec2 uWrap;
out vec4 fragColor;
void main()
{
    vec2 t = vTexel.xy / vTexel.z;
    vec2 low = vRect.xy, size = vRect.zw;
    vec2 wrapped = low + mod(t - low, size);
    vec2 clamped = clamp(t, low + 0.5, low + size - 0.5);
    t = vec2(uWrap.x != 0 ? wrapped.x : clamped.x, uWrap.y != 0 ? wrapped.y : clamped.y);
    vec4 texel = texture(uTexture, t / vec2(textureSize(uTexture, 0)));
    float a = uTransparent != 0 ? texel.a : 1.0;
    if (uAlphaTest != 0 && a <= 0.0) discard;
    vec3 s = texel.rgb * vColor.rgb;
    float k = a * vColor.a;
    if (uEffect == 1) fragColor = vec4((1.0 - texel.rgb) * vColor.rgb, k);
    else if (uEffect == 2) fragColor = vec4(mix(vec3(1.0), s, k), 1.0);
    else if (uEffect == 3) fragColor = vec4(mix(vec3(1.0), s, vColor.a), 1.0);
    else if (uEffect == 4) fragColor = vec4(s * k, k);
    else if (uEffect == 5) fragColor = vec4(s, a);
    else fragColor = vec4(s, k);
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

int StartKitShaders()
{
    SpriteShader& s = SpriteProgram;
    s.program = CompileKitProgram(SpriteVertexSource, SpriteFragmentSource, "sprite");
    if (!s.program) return -1;
    s.targetSize = glGetUniformLocation(s.program, "uTargetSize");
    s.texture = glGetUniformLocation(s.program, "uTexture");
    s.transparent = glGetUniformLocation(s.program, "uTransparent");
    s.effect = glGetUniformLocation(s.program, "uEffect");
    s.alphaTest = glGetUniformLocation(s.program, "uAlphaTest");
    s.wrap = glGetUniformLocation(s.program, "uWrap");
    glUseProgram(s.program);
    glUniform1i(s.texture, 0);
    return 0;
}

void StopKitShaders()
{
    if (SpriteProgram.program) glDeleteProgram(SpriteProgram.program);
    SpriteProgram = SpriteShader{};
}
