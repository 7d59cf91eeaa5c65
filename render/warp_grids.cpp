// The two warp grids: a screen-sized picture sampled at undisplaced points and drawn through a
// displaced mesh, so the picture bends where the mesh does.
#include "platform/graphics.h"
#include "render/shape_vertices.h"
#include "platform/images.h"
#include "render/world_drawing.h"

namespace {

const int PolarSectors = 32;
const int PolarRings = 8;
const int GridColumns = 32;
const int GridRows = 24;

KitVertex2D PolarVertices[PolarSectors * PolarRings];
unsigned short PolarIndices[PolarSectors * (PolarRings - 1) * 6];
unsigned short PolarFanIndices[PolarSectors * 3];
int WholeWarpMeshes;
KitVertex2D GridVertices[GridColumns * GridRows];
unsigned short GridIndices[(GridColumns - 1) * (GridRows - 1) * 6];

// Cells of a mesh whose vertices run in strips of stripLength: each cell two triangles between a
// strip and the next one (the last strip joins the first when the mesh wraps round).
int BuildStripIndices(unsigned short* out, int strips, int stripLength, int wraps)
{
    int count = 0;
    int cells = wraps ? strips : strips - 1;
    for (int s = 0; s < cells; s++) {
        int next = (s + 1) % strips;
        for (int i = 0; i < stripLength - 1; i++) {
            unsigned short t = (unsigned short)(i + stripLength * s);
            unsigned short n = (unsigned short)(i + stripLength * next);
            out[count++] = t, out[count++] = (unsigned short)(t + 1), out[count++] = n;
            out[count++] = (unsigned short)(n + 1), out[count++] = n, out[count++] = (unsigned short)(t + 1);
        }
    }
    return count;
}

// The crackle of a vertex: counters that grow per vertex (ex, ey) and per strip (sx, sy) and the
// frame make a pattern within +-e / 2 that changes every frame.
void CrackleOffset(int e, int64_t ex, int64_t ey, int64_t sx, int64_t sy, float* jx, float* jy)
{
    *jx = *jy = 0;
    if (e <= 0) return;   // an amount below 1 leaves nothing to shake by
    int64_t frame = RealFrameCount;
    int64_t px = 137 * frame + ex + sx;
    int64_t py = 711 * frame + ey + sy;
    if (e <= 8) {
        *jx = (float)(px % e - e / 2);
        *jy = (float)(py % e - e / 2);
    } else {
        int64_t b = e / 2;
        *jx = (float)(px % b * 2 - b);
        *jy = (float)(py % b * 2 - b);
    }
}

struct CrackleCounters {
    int64_t ex, ey, sx, sy;
};

void NextCrackleVertex(CrackleCounters* c)
{
    c->ex += 1207;
    c->ey += 629;
}

void NextCrackleStrip(CrackleCounters* c)
{
    c->sx += 923;
    c->sy += 481;
}

// A disc of the polar mesh drawn as one triangle per sector, from the centre to the outer ring: the
// same outer edges enclose the same pixels, with no thin cells for the rasteriser to set up.
int BuildFanIndices(unsigned short* out)
{
    int count = 0;
    for (int k = 0; k < PolarSectors; k++) {
        int next = (k + 1) % PolarSectors;
        out[count++] = (unsigned short)(PolarRings * k);
        out[count++] = (unsigned short)(PolarRings * k + PolarRings - 1);
        out[count++] = (unsigned short)(PolarRings * next + PolarRings - 1);
    }
    return count;
}

// The meshes' vertices move every draw but their cells never change: their index lists are made
// once, at the first draw.
int PolarIndexCount, PolarFanIndexCount, GridIndexCount;

void EnsureMeshIndices()
{
    if (PolarIndexCount) return;
    PolarIndexCount = BuildStripIndices(PolarIndices, PolarSectors, PolarRings, 1);
    PolarFanIndexCount = BuildFanIndices(PolarFanIndices);
    GridIndexCount = BuildStripIndices(GridIndices, GridColumns, GridRows, 0);
}

}  // namespace

void TestDrawWholeWarpMeshes(int on)
{
    WholeWarpMeshes = on != 0;
}

void DrawWarpGrid8(int cx, int cy, float innerRadius, float outerRadius, float strength, int image, int jitter)
{
    int tw, th;
    if (GetImageTextureSize(image, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    EnsureMeshIndices();
    SetSamplingMode(SamplingBilinear);
    // The ring: pulled inward by up to strength, outer edge untouched.
    for (int k = 0; k < PolarSectors; k++) {
        int a = (int)(22.5f * (float)k);
        float c = CosTable[a], s = NegSinTable[a];
        for (int i = 0; i < PolarRings; i++) {
            float r = outerRadius - (float)i * (outerRadius - innerRadius) / 7;
            float sample = r + (float)i * strength / 7;
            PolarVertices[i + PolarRings * k] =
                WhiteVertex(cx + r * c, cy + r * s, (cx + sample * c) / tw, (cy + sample * s) / th);
        }
    }
    // Unpulled, a disc samples each pixel's own texel, wherever its inner vertices lie.
    if (strength == 0 && outerRadius == 0 && !WholeWarpMeshes)
        DrawPrimitivesIndexed(PolarVertices, PolarSectors * PolarRings, PolarFanIndices, PolarFanIndexCount, image, 0);
    else
        DrawPrimitivesIndexed(PolarVertices, PolarSectors * PolarRings, PolarIndices, PolarIndexCount, image, 0);
    // The core: from the inner radius in to the centre, the picture within inner + strength.
    CrackleCounters counters = {0, 0, 0, 0};
    for (int k = 0; k < PolarSectors; k++) {
        int a = (int)(22.5f * (float)k);
        float c = CosTable[a], s = NegSinTable[a];
        for (int j = 0; j < PolarRings; j++) {
            float r = innerRadius * CosTable[180 * j / 7];
            float sample = (float)(7 - j) * (innerRadius + strength) / 7;
            float jx = 0, jy = 0;
            if (jitter > 0) CrackleOffset(jitter, counters.ex, counters.ey, counters.sx, counters.sy, &jx, &jy);
            NextCrackleVertex(&counters);
            PolarVertices[j + PolarRings * k] =
                WhiteVertex(cx + r * c + jx, cy + r * s + jy, (cx + sample * c) / tw, (cy + sample * s) / th);
        }
        NextCrackleStrip(&counters);
    }
    DrawPrimitivesIndexed(PolarVertices, PolarSectors * PolarRings, PolarIndices, PolarIndexCount, image, 0);
}

void DrawWarpGrid24(int cx, int cy, float width, float height, int kind, float amount, int image)
{
    int tw, th;
    if (GetImageTextureSize(image, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    float t = (float)G_TIME;
    if (SlowMotion > 0) t += 0.25f * (float)SlowMotionPhase;
    float wave = NegSinTable[WrapHalfDegree((int)(8 * t))];
    if (amount <= 0) kind = 0;
    CrackleCounters counters = {0, 0, 0, 0};
    for (int c = 0; c < GridColumns; c++) {
        for (int r = 0; r < GridRows; r++) {
            float x = (float)cx - width / 2 + (float)c * width / 31;
            float y = (float)cy - height / 2 + (float)r * height / 23;
            float dx = 0, dy = 0;
            float cc = (float)(c - 16), rr = (float)(r - 12);
            switch (kind) {
            case 1:
            case 2:
            case 3:
                CrackleOffset((int)amount, counters.ex, counters.ey, counters.sx, counters.sy, &dx, &dy);
                break;
            case 4: dx = amount * NegSinTable[WrapHalfDegree(90 * c)] * wave; break;
            case 5: dy = amount * NegSinTable[WrapHalfDegree(180 * r)] * wave; break;
            case 6:
            case 8:   // a pincushion
                dx = 0.02f * amount * rr * rr * cc;
                dy = 0.02f * amount * cc * cc * rr;
                break;
            case 7: dy = 0.02f * amount * cc * cc * rr; break;
            default: break;
            }
            NextCrackleVertex(&counters);
            GridVertices[r + GridRows * c] = WhiteVertex(x + dx, y + dy, x / tw, y / th);
        }
        NextCrackleStrip(&counters);
    }
    EnsureMeshIndices();
    SetSamplingMode(SamplingBilinear);
    DrawPrimitivesIndexed(GridVertices, GridColumns * GridRows, GridIndices, GridIndexCount, image, 0);
}
