#include <cmath>
#include "core/core.h"
#include "player/player.h"
#include "stage/stage.h"

// A seesaw line of this group lies idle while the tested centre is left of this x.
constexpr int SeesawIdleGroup = 128;
constexpr float SeesawIdleBelowX = 768;
// Lines of this group and above are passed through by callers that ask (shots, attack objects).
constexpr int HighGroup = 100;

// Line ends are read as unsigned values, as the map files are made.
static float LineCoordinate(int32_t value)
{
    return (float)(uint32_t)value;
}

static int Sign(float value)
{
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

int WholePixels(float value)
{
    if (!(value > -1e9f)) return -1000000000;
    if (value > 1e9f) return 1000000000;
    return (int)value;
}

bool IntersectSegments(const Vector3* P, const Vector3* D, const Vector3* Q, const Vector3* E, float* tP,
                       float* tQ, Vector3* point)
{
    float den = D->x * E->y - D->y * E->x;
    if (den == 0) return false;
    float wx = Q->x - P->x, wy = Q->y - P->y;
    float p = (wx * E->y - wy * E->x) / den;
    float q = (wx * D->y - wy * D->x) / den;
    if (tP) *tP = p;
    if (tQ) *tQ = q;
    const float low = -0.00001f, high = 1.00001f;
    if (!(p >= low && p <= high && q >= low && q <= high)) return false;
    if (point) *point = {P->x + p * D->x, P->y + p * D->y, P->z + p * D->z};
    return true;
}

// The tested box as the probes see it.
struct ProbeBox {
    float x, y, L, R, T, B;       // current centre and edges
    float pX, pL, pR, pT, pB;     // previous centre x and edges
    float dx, dy;
    int sx, sy;
    int hh;
};

static ProbeBox MakeProbeBox(float x, float y, float prevX, float prevY, int w, int h)
{
    int hw = w / 2, hh = h / 2;
    ProbeBox b;
    b.x = x;
    b.y = y;
    b.L = x - hw;
    b.R = x + hw;
    b.T = y - hh;
    b.B = y + hh;
    b.pX = prevX;
    b.pL = prevX - hw;
    b.pR = prevX + hw;
    b.pT = prevY - hh;
    b.pB = prevY + hh;
    b.dx = x - prevX;
    b.dy = y - prevY;
    b.sx = Sign(b.dx);
    b.sy = Sign(b.dy);
    b.hh = hh;
    return b;
}

// Probes from start along direction against the line; on a hit the intersection point.
static bool ProbeLine(const TerrainLine* line, float startX, float startY, float dirX, float dirY, Vector3* at)
{
    Vector3 P = {startX, startY, 0}, D = {dirX, dirY, 0};
    float x1 = LineCoordinate(line->X1), y1 = LineCoordinate(line->Y1);
    Vector3 Q = {x1, y1, 0};
    Vector3 E = {LineCoordinate(line->X2) - x1, LineCoordinate(line->Y2) - y1, 0};
    return IntersectSegments(&P, &D, &Q, &E, nullptr, nullptr, at);
}

static bool PassesDirectionFilter(const TerrainLine* line, const ProbeBox* b)
{
    switch (line->TYPE) {
    case LineRight: return b->sx < 0;
    case LineLeft: return b->sx > 0;
    case LineTop:
    case LineBridge: return b->sy >= 0;
    case LineBottom: return b->sy < 0;
    case LineFloat: return b->sy >= 0 || line->angle != 0;
    case LineUp:
    case LineDown:
    case LineCircle:
    case LineEvent:
    case LineSeesaw: return true;
    default: return false;   // LineNone, and no other kind exists
    }
}

// A seesaw is landed on from above; it also catches a box rising less steeply than its own tilt
// in the same direction, so a box walking up the tilted board stays on it.
static bool SeesawAllowsRise(const TerrainLine* line, const ProbeBox* b, float prevY)
{
    if (StageNumber == 4) return line->nextLine == 9;
    int m = AngleToPoint(WholePixels(b->pX), WholePixels(prevY), WholePixels(b->x), WholePixels(b->y));
    if (m < 180) return line->angle < 180 && m < line->angle;
    if (m > 180) return line->angle > 540 && m + 360 > line->angle;
    return false;
}

// The stage-4 board of area 4 (line 2) also catches a falling player just below it. It looks at
// the player's record whoever the tested object is, so an enemy or a shot there lands on the
// board while the player happens to be falling; the board has always behaved that way.
static bool CatchOnStage4Seesaw(const TerrainLine* line, int index, const ProbeBox* b)
{
    if (StageNumber != 4 || AreaNumber != 4 || index != 2 || b->sy <= 0) return false;
    float x1 = LineCoordinate(line->X1), x2 = LineCoordinate(line->X2), y2 = LineCoordinate(line->Y2);
    if (!(x1 < b->R && b->L < x2 && y2 < b->B && b->B < y2 + 25)) return false;
    return Player.jumpf && !Player.slopef && Player.dy > 0;
}

static bool ProbeSeesaw(const TerrainLine* line, int index, const ProbeBox* b, float prevY, Vector3* push)
{
    if (line->group == SeesawIdleGroup && b->x < SeesawIdleBelowX) return false;
    if (b->sy < 0 && !SeesawAllowsRise(line, b, prevY)) return false;
    Vector3 at;
    if (ProbeLine(line, b->pX, b->pB, b->dx, b->dy, &at)) {
        *push = {at.x - b->x, at.y - b->B, 0};
        return true;
    }
    if (CatchOnStage4Seesaw(line, index, b)) {
        *push = {0, LineCoordinate(line->Y1) - b->B, 0};
        return true;
    }
    return false;
}

// Finds a float line up to 32 px above the feet: the probe ends at the current bottom centre.
static bool ProbeFloat(const TerrainLine* line, const ProbeBox* b, Vector3* push)
{
    Vector3 at;
    if (!ProbeLine(line, b->pX, b->B - 32, b->dx, 32, &at)) return false;
    *push = {at.x - b->x, at.y - b->B, 0};
    return true;
}

enum Corner { CornerTopLeft = 1, CornerTopRight = 2, CornerBottomRight = 4, CornerBottomLeft = 8 };

static int CornersLeftOut(const TerrainLine* line, const ProbeBox* b)
{
    int out = 0;
    switch (line->TYPE) {
    case LineRight: out = CornerTopRight | CornerBottomRight; break;
    case LineLeft: out = CornerTopLeft | CornerBottomLeft; break;
    case LineTop:
    case LineBridge: out = CornerTopLeft | CornerTopRight; break;
    case LineBottom: out = CornerBottomRight | CornerBottomLeft; break;
    default: break;
    }
    // The trailing corner of a diagonal move cannot meet anything the others miss.
    if (b->sx > 0 && b->sy > 0) out |= CornerTopLeft;
    if (b->sx < 0 && b->sy > 0) out |= CornerTopRight;
    if (b->sx < 0 && b->sy < 0) out |= CornerBottomRight;
    if (b->sx > 0 && b->sy < 0) out |= CornerBottomLeft;
    return out;
}

// Each corner probes from where it was; the deepest crossing sets the push.
static bool ProbeCorners(const TerrainLine* line, const ProbeBox* b, Vector3* push)
{
    struct {
        int corner;
        float x, y, prevX, prevY;
    } corners[4] = {
        {CornerTopLeft, b->L, b->T, b->pL, b->pT},
        {CornerTopRight, b->R, b->T, b->pR, b->pT},
        {CornerBottomRight, b->R, b->B, b->pR, b->pB},
        {CornerBottomLeft, b->L, b->B, b->pL, b->pB},
    };
    int leftOut = CornersLeftOut(line, b);
    bool hit = false;
    float deepest = 0;
    for (const auto& c : corners) {
        Vector3 at;
        if ((leftOut & c.corner) || !ProbeLine(line, c.prevX, c.prevY, b->dx, b->dy, &at)) continue;
        Vector3 candidate = {at.x - c.x, at.y - c.y, 0};
        float depth = candidate.x * candidate.x + candidate.y * candidate.y;
        if (!hit || depth > deepest) {
            *push = candidate;
            deepest = depth;
            hit = true;
        }
    }
    return hit;
}

static bool ProbeTerrainLine(TerrainLine* line, int index, const ProbeBox* b, float prevY, Vector3* push)
{
    switch (line->TYPE) {
    case LineSeesaw: return ProbeSeesaw(line, index, b, prevY, push);
    case LineFloat: return ProbeFloat(line, b, push);
    default: return ProbeCorners(line, b, push);
    }
}

// The result code of a line that was hit. A crossed event line turns into no line, so it starts
// its event once until the area file is read again.
static int HitCode(TerrainLine* line, int index, bool allLines)
{
    switch (line->TYPE) {
    case LineRight: return TerrainHitWallMovingLeft;
    case LineLeft: return TerrainHitWallMovingRight;
    case LineBottom: return TerrainHitCeiling;
    case LineUp:
    case LineDown: return TerrainHitSlope;
    case LineCircle: return TerrainHitFloor;
    case LineSeesaw: return TerrainHitPlatform;
    case LineTop:
    case LineBridge: return allLines ? TerrainHitLandedBase + index : TerrainHitFloor;
    case LineFloat: return allLines ? TerrainHitLandedBase + index : TerrainHitPlatform;
    case LineEvent: {
        int code = TerrainHitEventBase + line->prevLine;
        line->TYPE = LineNone;
        return code;
    }
    default: return TerrainHitNone;
    }
}

int TestTerrainLines(float x, float y, float prevX, float prevY, int w, int h, int line, uint8_t eventProbe,
                     Vector3* push)
{
    bool allLines = line == NoLine;
    int first = allLines ? 0 : line;
    int count = CurrentLineCount();
    if (first < 0 || first >= count) return TerrainHitNone;
    int last = allLines ? count - 1 : first;
    TerrainLine* lines = CurrentArea()->lines;
    ProbeBox box = MakeProbeBox(x, y, prevX, prevY, w, h);
    int result = TerrainHitNone;
    for (int i = first; i <= last; i++) {
        TerrainLine* l = &lines[i];
        bool isEvent = l->TYPE == LineEvent;
        if (!PassesDirectionFilter(l, &box) || isEvent != (eventProbe != 0)) continue;
        Vector3 candidate;
        if (!ProbeTerrainLine(l, i, &box, prevY, &candidate)) continue;
        *push = candidate;
        result = HitCode(l, i, allLines);
        if (result >= TerrainHitEventBase) return result;
    }
    return result;
}

int ResolveTerrainCollision(float* x, float* y, float prevX, float prevY, int w, int h, int dropThrough,
                            uint8_t airborne, uint8_t* landed, uint16_t* groundLine, int* wallLine,
                            uint8_t skipHighGroups)
{
    *wallLine = NoLine;
    int count = CurrentLineCount();
    const TerrainLine* lines = CurrentArea()->lines;
    // The walls at the two ends of the line stood on do not stop a walking object.
    const TerrainLine* standing = *groundLine < count ? &lines[*groundLine] : nullptr;
    int result = TerrainHitNone;
    for (int i = 0; i < count; i++) {
        const TerrainLine* l = &lines[i];
        if (skipHighGroups && l->group >= HighGroup) continue;
        if ((l->TYPE == LineLeft || l->TYPE == LineRight) && !airborne && standing &&
            (i == standing->prevLine || i == standing->nextLine))
            continue;
        Vector3 push = {0, 0, 0};
        int code = TestTerrainLines(*x, *y, prevX, prevY, w, h, i, 0, &push);
        if (code == TerrainHitNone || (push.x == 0 && push.y == 0)) continue;
        if (dropThrough == 1 && code == TerrainHitFloor && l->TYPE == LineBridge) continue;
        switch (code) {
        case TerrainHitFloor:
            *landed = 1;
            *groundLine = (uint16_t)i;
            *y += push.y - 1;
            break;
        case TerrainHitSlope:
        case TerrainHitPlatform:
            *landed = 1;
            *groundLine = (uint16_t)i;
            *x += push.x;
            *y += push.y - 1;
            break;
        case TerrainHitCeiling: *y += push.y; break;
        case TerrainHitWallMovingRight:
        case TerrainHitWallMovingLeft:
            *x += push.x;
            *wallLine = i;
            break;
        }
        if (result != TerrainHitFloor) result = code;
    }
    return result;
}

// The height of a line at x, or false when the line does not hold a box there: outside its span,
// or a line standing straight up, which has no height to stand on.
static bool LineHeightAt(const TerrainLine* line, float x, float* height)
{
    float x1 = LineCoordinate(line->X1), x2 = LineCoordinate(line->X2);
    if (!(x1 <= x && x <= x2) || x1 == x2) return false;
    float y1 = LineCoordinate(line->Y1), y2 = LineCoordinate(line->Y2);
    *height = y1 + (y2 - y1) * (x - x1) / (x2 - x1);
    return true;
}

static bool SpansBox(const TerrainLine* line, float L, float R)
{
    return LineCoordinate(line->X1) <= R && LineCoordinate(line->X2) >= L;
}

// Walking off an end steps to the neighbour on that side.
static uint16_t NeighbourPast(const TerrainLine* line, float edge)
{
    return LineCoordinate(line->X1) > edge ? line->prevLine : line->nextLine;
}

// A float line driven by a gimmick into its states 900 to 4500 holds nothing.
static bool FloatHolds(const TerrainLine* line)
{
    return line->angle < 900 || line->angle > 4500;
}

int FollowGroundLine(float x, float* y, int w, int h, uint16_t* groundLine)
{
    int count = CurrentLineCount();
    const TerrainLine* lines = CurrentArea()->lines;
    // A line index past the lines in use names no line.
    if (*groundLine >= count) return 0;
    float xi = truncf(x);
    int hw = w / 2, hh = h / 2;
    float L = xi - hw, R = xi + hw;
    const TerrainLine* line = &lines[*groundLine];
    float height;
    switch (line->TYPE) {
    case LineTop:
    case LineBridge:
        if (SpansBox(line, L, R)) *y = LineCoordinate(line->Y1) - hh;
        else *groundLine = NeighbourPast(line, R);
        break;
    case LineUp:
        if (LineHeightAt(line, R, &height)) {
            *y = height - hh - 1;
            return LineUp;
        }
        *groundLine = NeighbourPast(line, R);
        break;
    case LineDown:
        if (LineHeightAt(line, L, &height)) {
            *y = height - hh;
            return LineDown;
        }
        *groundLine = NeighbourPast(line, L);
        break;
    case LineFloat:
    case LineSeesaw: {
        bool active = line->TYPE == LineFloat ? FloatHolds(line)
                                              : line->group != SeesawIdleGroup || xi >= SeesawIdleBelowX;
        if (active && LineHeightAt(line, xi, &height)) {
            *y = height - hh - (line->Y1 > line->Y2 ? 1 : 0);
            return line->TYPE;
        }
        if (line->TYPE == LineFloat) *groundLine = NeighbourPast(line, R);
        break;
    }
    default: break;
    }
    // The second look: the neighbour just stepped to, or the same line.
    if (*groundLine >= count) return 0;
    line = &lines[*groundLine];
    switch (line->TYPE) {
    case LineTop:
    case LineBridge:
        if (SpansBox(line, L, R)) *y = LineCoordinate(line->Y1) - hh;
        return 0;
    case LineUp:
        if (!LineHeightAt(line, R, &height)) return 0;
        *y = height - hh;
        return LineUp;
    case LineDown:
        if (!LineHeightAt(line, L, &height)) return 0;
        *y = height - hh;
        return LineDown;
    default: return 0;
    }
}
