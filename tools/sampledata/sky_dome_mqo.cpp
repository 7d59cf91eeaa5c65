/*
 * Writes a sky dome as Metasequoia MQO text into a caller's buffer. Put appends formatted text and
 * latches a failure once something does not fit. The vertex list runs top pole, rings, bottom
 * pole, and RingPoint maps a ring and side to those vertex numbers for the face list. Poles become
 * triangles and the rest quads, each with UVs; the result is the length written or -1.
 */
#include "tools/sampledata/sky_dome_mqo.h"
#include <cmath>
#include <cstdarg>
#include <cstdio>

struct TextOut {
    char* out;
    size_t size, used;
    int failed;
};

static void Put(TextOut* t, const char* format, ...)
{
    if (t->failed) return;
    va_list arguments;
    va_start(arguments, format);
    int n = vsnprintf(t->out + t->used, t->size - t->used, format, arguments);
    va_end(arguments);
    // vsnprintf returns the length it wanted, so a length reaching the room left means the text
    // was cut (the terminator needs a byte), and every later Put is skipped.
    if (n < 0 || (size_t)n >= t->size - t->used) t->failed = 1;
    else t->used += (size_t)n;
}

// Vertex numbers: 0 the top pole, then rings - 1 circles of sides points from the top down, then
// the bottom pole.
static int RingPoint(int ring, int side, int sides, int rings)
{
    if (ring == 0) return 0;
    if (ring == rings) return 1 + (rings - 1) * sides;
    // Sides wrap: with 8 sides and 4 rings, side 8 of ring 1 is vertex 1 again, and the bottom
    // pole is 1 + 3 × 8 = 25.
    return 1 + (ring - 1) * sides + side % sides;
}

int WriteSkyDomeMqo(char* out, size_t outSize, float radius, int sides, int rings, const char* textureName)
{
    if (!out || outSize == 0 || sides < 3 || rings < 2 || !textureName) return -1;
    TextOut t = {out, outSize, 0, 0};
    const double pi = 3.14159265358979323846;
    Put(&t, "Metasequoia Document\r\nFormat Text Ver 1.0\r\n\r\nScene {\r\n\tambient 0.250 0.250 0.250\r\n}\r\n");
    Put(&t, "Material 1 {\r\n\t\"sky\" col(1.000 1.000 1.000 1.000) dif(0.800) amb(0.600) emi(0.000) spc(0.000) "
            "power(5.00) tex(\"%s\")\r\n}\r\n", textureName);
    Put(&t, "Object \"dome\" {\r\n\tvisible 15\r\n\tvertex %d {\r\n", 2 + (rings - 1) * sides);
    for (int ring = 0; ring <= rings; ring++) {
        double polar = pi * ring / rings;
        int count = ring == 0 || ring == rings ? 1 : sides;
        for (int side = 0; side < count; side++) {
            // y is the up axis: ring 0 gives y = radius, the top pole, and the sine of polar
            // shrinks each circle toward the poles.
            double around = 2 * pi * side / sides, r = radius * std::sin(polar);
            Put(&t, "\t\t%.4f %.4f %.4f\r\n", r * std::sin(around), radius * std::cos(polar), r * std::cos(around));
        }
    }
    Put(&t, "\t}\r\n\tface %d {\r\n", sides * rings);
    // Each cell runs top-left, top-right, bottom-right, bottom-left seen from the centre, which
    // turns its face inward; at the poles two of those corners are the pole itself.
    for (int ring = 0; ring < rings; ring++)
        for (int side = 0; side < sides; side++) {
            int a = RingPoint(ring, side, sides, rings), b = RingPoint(ring, side + 1, sides, rings);
            int c = RingPoint(ring + 1, side + 1, sides, rings), d = RingPoint(ring + 1, side, sides, rings);
            float u0 = (float)side / sides, u1 = (float)(side + 1) / sides;
            float v0 = (float)ring / rings, v1 = (float)(ring + 1) / rings;
            // On ring 0, a and b are both the top pole, so the triangle drops b and puts the
            // pole's u at the cell's middle; on the last ring, c and d are both the bottom pole.
            if (ring == 0)
                Put(&t, "\t\t3 V(%d %d %d) M(0) UV(%.5f %.5f %.5f %.5f %.5f %.5f)\r\n", a, c, d, (u0 + u1) / 2, v0, u1,
                    v1, u0, v1);
            else if (ring == rings - 1)
                Put(&t, "\t\t3 V(%d %d %d) M(0) UV(%.5f %.5f %.5f %.5f %.5f %.5f)\r\n", a, b, c, u0, v0, u1, v0,
                    (u0 + u1) / 2, v1);
            else
                Put(&t, "\t\t4 V(%d %d %d %d) M(0) UV(%.5f %.5f %.5f %.5f %.5f %.5f %.5f %.5f)\r\n", a, b, c, d, u0,
                    v0, u1, v0, u1, v1, u0, v1);
        }
    Put(&t, "\t}\r\n}\r\nEof\r\n");
    return t.failed ? -1 : (int)t.used;
}
