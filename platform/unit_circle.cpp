#include <cmath>
#include "platform/graphics_internal.h"
#include "platform/internal.h"

// A ring's points are its circle's unit points scaled and moved: the points of a count of segments
// are the same for every ring of that count, and a busy screen draws the same rings frame after
// frame. Each count's points are worked out once, by the same arithmetic a ring would use, so the
// vertices come out the same to the bit as when each ring worked out its own.
static const double FullTurn = 6.283185307179586;

// The counts CircleSegments gives: 16, three per pixel of radius from 18 to 1023, and 1024.
enum {
    FewestSegments = 16, MostSegments = 1024, SegmentsPerPixel = 3,
    FirstScaledRadius = 6, LastScaledRadius = 341,
    CircleCounts = LastScaledRadius - FirstScaledRadius + 3,
};

int CircleSegments(int radius)
{
    // Enough segments that no edge is longer than about two pixels.
    if (radius > LastScaledRadius) return MostSegments;
    return radius < FirstScaledRadius ? FewestSegments : radius * SegmentsPerPixel;
}

static int CountSlot(int segments)
{
    if (segments == FewestSegments) return 0;
    if (segments == MostSegments) return CircleCounts - 1;
    if (segments % SegmentsPerPixel != 0) return -1;
    int radius = segments / SegmentsPerPixel;
    return radius < FirstScaledRadius || radius > LastScaledRadius ? -1 : radius - FirstScaledRadius + 1;
}

static constexpr int SlotSegments(int slot)
{
    if (slot == 0) return FewestSegments;
    return slot == CircleCounts - 1 ? MostSegments : (slot - 1 + FirstScaledRadius) * SegmentsPerPixel;
}

struct SlotPlaces {
    int start[CircleCounts];   // the slot's first float: every count's points one after another
    int total;
};
static constexpr SlotPlaces PlaceSlots()
{
    SlotPlaces places = {};
    for (int slot = 0; slot < CircleCounts; slot++) {
        places.start[slot] = places.total;
        places.total += SlotSegments(slot) * 2;
    }
    return places;
}
static constexpr SlotPlaces Places = PlaceSlots();

// cos, sin of each point (in pages of their own, which the leak check at exit does not read).
static float (&UnitPoints)[Places.total] = MappedArray<float[Places.total]>();
static bool SlotMade[CircleCounts];

static const float* MakeSlot(int slot)
{
    float* points = UnitPoints + Places.start[slot];
    if (!SlotMade[slot]) {
        int segments = SlotSegments(slot);
        for (int i = 0; i < segments; i++) {
            double a = FullTurn * i / segments;
            points[i * 2] = (float)std::cos(a);
            points[i * 2 + 1] = (float)std::sin(a);
        }
        SlotMade[slot] = true;
    }
    return points;
}

const float* UnitCirclePoints(int segments)
{
    int slot = CountSlot(segments);
    return slot < 0 ? nullptr : MakeSlot(slot);
}

int PrepareUnitCircles()
{
    int made = 0;
    for (int slot = 0; slot < CircleCounts; slot++) {
        made += !SlotMade[slot];
        MakeSlot(slot);
    }
    return made > 0;
}
