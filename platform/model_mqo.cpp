#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "platform/model_internal.h"

// Metasequoia's text form, line by line: a header, then chunks ("Material n {", "Object "name" {",
// and others that are skipped whole), ending with "Eof". Every count is checked against what the
// file really holds, so a cut or lying file is refused rather than read past.
enum {
    MaxLineLength = 4096, MaxModelPoints = 1 << 20, MaxModelFaces = 1 << 20, MaxMaterials = 1024,
    MaxFaceCorners = 64,
};

struct MqoReader {
    const char* p;
    const char* end;
    char line[MaxLineLength];
};

// The next line, without its line break and leading blanks; 1, 0 at the end, -1 when too long.
static int NextLine(MqoReader* r)
{
    if (r->p >= r->end) return 0;
    const char* start = r->p;
    while (r->p < r->end && *r->p != '\n') r->p++;
    size_t length = (size_t)(r->p - start);
    if (r->p < r->end) r->p++;
    while (length && (*start == ' ' || *start == '\t')) start++, length--;
    while (length && (start[length - 1] == '\r' || start[length - 1] == ' ' || start[length - 1] == '\t')) length--;
    if (length >= MaxLineLength) return -1;
    memcpy(r->line, start, length);
    r->line[length] = 0;
    return 1;
}

static int StartsWithWord(const char* line, const char* word)
{
    size_t n = strlen(word);
    return strncmp(line, word, n) == 0 && (line[n] == ' ' || line[n] == '\t' || line[n] == '{' || line[n] == 0);
}

static int OpensBlock(const char* line)
{
    size_t n = strlen(line);
    return n && line[n - 1] == '{';
}

static int SkipBlock(MqoReader* r)
{
    for (int depth = 1; depth > 0;) {
        if (NextLine(r) != 1) return -1;
        for (const char* c = r->line; *c; c++) depth += *c == '{' ? 1 : *c == '}' ? -1 : 0;
    }
    return 0;
}

static int ExpectClose(MqoReader* r)
{
    return NextLine(r) == 1 && strcmp(r->line, "}") == 0 ? 0 : -1;
}

// The count after the chunk's word, 0..limit; -1 otherwise.
static int ChunkCount(const char* line, const char* word, int limit)
{
    char* after;
    long n = strtol(line + strlen(word), &after, 10);
    if (after == line + strlen(word) || n < 0 || n > limit || !OpensBlock(line)) return -1;
    return (int)n;
}

// Where "key(" starts as a word of its own ("V(" is not the end of "UV(", nor "col(" of
// "vcol("), or null.
static const char* FindKey(const char* line, const char* key)
{
    for (const char* p = strstr(line, key); p; p = strstr(p + 1, key))
        if (p == line || p[-1] == ' ' || p[-1] == '\t' || p[-1] == ')') return p;
    return nullptr;
}

// n integers after "key(", into values; -1 when any is missing.
static int ReadInts(const char* line, const char* key, int n, int* values)
{
    const char* p = FindKey(line, key);
    if (!p) return -1;
    p += strlen(key);
    for (int i = 0; i < n; i++) {
        char* after;
        long v = strtol(p, &after, 10);
        if (after == p || v < -1 || v > MaxModelPoints) return -1;
        values[i] = (int)v;
        p = after;
    }
    return 0;
}

static int ReadFloats(const char* line, const char* key, int n, float* values)
{
    const char* p = FindKey(line, key);
    if (!p) return -1;
    p += strlen(key);
    for (int i = 0; i < n; i++) {
        char* after;
        values[i] = strtof(p, &after);
        if (after == p || !std::isfinite(values[i])) return -1;
        p = after;
    }
    return 0;
}

static unsigned char ColorByte(float v)
{
    return (unsigned char)(v <= 0 ? 0 : v >= 1 ? 255 : (int)(v * 255 + 0.5f));
}

// A material line: its name, then attributes of which the colour and the texture are used; the
// rest (shader, vcol, dif, amb, emi, spc, power, uid, aplane, bump ...) are passed over.
static int ParseMaterial(const char* line, ModelMaterial* m)
{
    if (line[0] != '"') return -1;
    *m = {255, 255, 255, 255, "", -1};
    if (FindKey(line, "col(")) {
        float c[4];
        if (ReadFloats(line, "col(", 4, c) != 0) return -1;
        m->r = ColorByte(c[0]);
        m->g = ColorByte(c[1]);
        m->b = ColorByte(c[2]);
        m->a = ColorByte(c[3]);
    }
    if (const char* tex = FindKey(line, "tex(\"")) {
        tex += 5;
        const char* close = strchr(tex, '"');
        if (!close || close - tex >= (long)sizeof m->texture) return -1;
        memcpy(m->texture, tex, (size_t)(close - tex));
        m->texture[close - tex] = 0;
    }
    return 0;
}

static int ParseMaterials(MqoReader* r, ModelData* out)
{
    int count = ChunkCount(r->line, "Material", MaxMaterials);
    if (count < 0) return -1;
    for (int i = 0; i < count; i++) {
        ModelMaterial m;
        if (NextLine(r) != 1 || ParseMaterial(r->line, &m) != 0) return -1;
        out->materials.push_back(m);
    }
    return ExpectClose(r);
}

// One face line into triangles (a fan from its first corner); faces of two corners are lines,
// which a model drawing has no use for.
static int ParseFace(const char* line, int pointCount, int base, std::vector<ModelTriangle>* out)
{
    char* after;
    long n = strtol(line, &after, 10);
    if (after == line || n < 2 || n > MaxFaceCorners) return -1;
    int corners[MaxFaceCorners], material = -1;
    float uv[MaxFaceCorners * 2] = {};
    if (ReadInts(line, "V(", (int)n, corners) != 0) return -1;
    for (int i = 0; i < n; i++)
        if (corners[i] < 0 || corners[i] >= pointCount) return -1;
    if (FindKey(line, "M(") && ReadInts(line, "M(", 1, &material) != 0) return -1;
    if (FindKey(line, "UV(") && ReadFloats(line, "UV(", (int)n * 2, uv) != 0) return -1;
    for (int k = 1; k + 1 < n; k++) {
        ModelTriangle t;
        // Turning z over mirrors the model, so the corners are taken in reverse to keep each
        // face facing the way the file meant.
        const int pick[3] = {0, k + 1, k};
        for (int j = 0; j < 3; j++) {
            t.corner[j] = base + corners[pick[j]];
            t.u[j] = uv[pick[j] * 2];
            t.v[j] = uv[pick[j] * 2 + 1];
        }
        t.material = material;
        out->push_back(t);
    }
    return 0;
}

// Turning z over makes the file's z point away from the viewer, as the kit's 3D space does.
static int AddPoint(ModelData* out, float x, float y, float z)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return -1;
    out->points.push_back({x, y, -z});
    return 0;
}

static int ParseVertices(MqoReader* r, ModelData* out, int* pointCount)
{
    int count = ChunkCount(r->line, "vertex", MaxModelPoints);
    if (count < 0 || *pointCount >= 0 || out->points.size() + count > MaxModelPoints) return -1;
    for (int i = 0; i < count; i++) {
        float x, y, z;
        if (NextLine(r) != 1 || sscanf(r->line, "%f %f %f", &x, &y, &z) != 3 || AddPoint(out, x, y, z) != 0)
            return -1;
    }
    *pointCount = count;
    return ExpectClose(r);
}

// The points in binary: a line "Vector n [bytes]", then n times x, y, z as little-endian floats
// right after its line break, then the chunk's close.
static int ParseBinaryVertices(MqoReader* r, ModelData* out, int* pointCount)
{
    long count, bytes;
    if (*pointCount >= 0 || NextLine(r) != 1 || sscanf(r->line, "Vector %ld [%ld]", &count, &bytes) != 2) return -1;
    if (count < 0 || count > MaxModelPoints || bytes != count * 12 || r->end - r->p < bytes ||
        out->points.size() + count > MaxModelPoints)
        return -1;
    for (long i = 0; i < count; i++) {
        float v[3];
        memcpy(v, r->p + i * 12, sizeof v);
        if (AddPoint(out, v[0], v[1], v[2]) != 0) return -1;
    }
    r->p += bytes;
    *pointCount = (int)count;
    for (;;) {
        if (NextLine(r) != 1) return -1;
        if (r->line[0]) return strcmp(r->line, "}") == 0 ? 0 : -1;
    }
}

// An object's chunks: the points (as text or binary) and the faces are read; every other chunk
// (vertexattr, uid, weights ...) and attribute (mirror, shading, colour ...) is passed over.
static int ParseObject(MqoReader* r, ModelData* out)
{
    int visible = 1, pointCount = -1;
    size_t base = out->points.size(), firstTriangle = out->triangles.size();
    for (;;) {
        if (NextLine(r) != 1) return -1;
        const char* line = r->line;
        if (strcmp(line, "}") == 0) break;
        if (StartsWithWord(line, "visible")) {
            visible = atoi(line + 7) != 0;
        } else if (StartsWithWord(line, "vertex")) {
            if (ParseVertices(r, out, &pointCount) != 0) return -1;
        } else if (StartsWithWord(line, "BVertex")) {
            if (!OpensBlock(line) || ParseBinaryVertices(r, out, &pointCount) != 0) return -1;
        } else if (StartsWithWord(line, "face")) {
            int count = ChunkCount(line, "face", MaxModelFaces);
            if (count < 0 || pointCount < 0 || out->triangles.size() + count > MaxModelFaces) return -1;
            for (int i = 0; i < count; i++)
                if (NextLine(r) != 1 || ParseFace(r->line, pointCount, (int)base, &out->triangles) != 0) return -1;
            if (ExpectClose(r) != 0) return -1;
        } else if (OpensBlock(line)) {
            if (SkipBlock(r) != 0) return -1;
        }
    }
    if (!visible) {
        out->points.resize(base);
        out->triangles.resize(firstTriangle);
    }
    return 0;
}

int ParseMqoText(const char* text, size_t size, ModelData* out)
{
    MqoReader r = {text, text + size, {}};
    if (size >= 3 && memcmp(text, "\xEF\xBB\xBF", 3) == 0) r.p += 3;
    if (NextLine(&r) != 1 || strncmp(r.line, "Metasequoia Document", 20) != 0) return -1;
    if (NextLine(&r) != 1 || strncmp(r.line, "Format Text", 11) != 0) return -1;
    for (;;) {
        if (NextLine(&r) != 1) return -1;   // a model ends with "Eof"; without it, it was cut short
        const char* line = r.line;
        if (StartsWithWord(line, "Eof")) break;
        int result = 0;
        if (StartsWithWord(line, "Material")) result = ParseMaterials(&r, out);
        else if (StartsWithWord(line, "Object")) result = OpensBlock(line) ? ParseObject(&r, out) : -1;
        else if (OpensBlock(line)) result = SkipBlock(&r);
        if (result != 0) return -1;
    }
    for (ModelTriangle& t : out->triangles)
        if (t.material >= (int)out->materials.size()) t.material = -1;
    return 0;
}
