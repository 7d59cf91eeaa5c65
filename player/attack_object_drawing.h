// What the drawings of the attack object kinds share: the frame's shake, the smooth age and the
// flicker bit read once per object, screen points of the object and of its history, headings as
// the kit's clockwise radians, and the after-image pass.
#pragma once
#include "core/resources.h"
#include "platform/graphics.h"
#include "player/player.h"

struct ObjectDrawState {
    int shake;          // vertical screen shake of this frame
    float t;            // the age, advancing a quarter per slowed frame so sizes grow smoothly
    int flicker;        // 0 or 1, two frames each: from the age, or from the slowed frame
    int cameraX;        // the camera truncated to whole pixels
    int cameraY;
};

// Sets the bilinear sampling every object is drawn with and reads the frame's state.
ObjectDrawState BeginObjectDrawing(const ShotRecord& object);

// Screen points (truncated world point minus the truncated camera, plus the shake on y): the object
// itself, or history entry i (a j-step-old copy is entry 4j: four entries per frame at normal speed).
int ObjectScreenX(const ObjectDrawState& d, const ShotRecord& object);
int ObjectScreenY(const ObjectDrawState& d, const ShotRecord& object);
int HistoryScreenX(const ObjectDrawState& d, const ShotRecord& object, int entry);
int HistoryScreenY(const ObjectDrawState& d, const ShotRecord& object, int entry);

// Headings turn counter-clockwise on screen, the kit's rotations clockwise: heading a is drawn
// turned by 720 - a half-degrees. A spin is a clockwise turn handed over as it is.
double HeadingRadians(int heading);
double SpinRadians(int halfDegrees);

// The size pulse's term, driven by param as a half-degree angle: 0.1 (1 - 2 facing) cos(param);
// the pulse s is 1 plus it.
float SizePulseTerm(const ShotRecord& object);
// A three-cell animation that steps every n ticks.
int ThreeCellFrame(const ShotRecord& object, int n);

// A sheet picture stretched to w x h, w along the heading, centred on the object, or on history
// entry i at the angle recorded there.
void DrawObjectQuad(const ShotRecord& object, const ObjectDrawState& d, int heading, ImageCell image, float w,
                    float h, int reversed);
void DrawHistoryQuad(const ShotRecord& object, const ObjectDrawState& d, int entry, ImageCell image, float w,
                     float h, int reversed);

// Copies j = 0 .. count - 1 of the object along its history, each added at its own alpha and
// drawn only once the object is old enough to have left it (age >= j + firstAge).
template <typename DrawCopy>
void DrawAfterImages(const ShotRecord& object, const uint8_t* alpha, int count, int firstAge, DrawCopy drawCopy)
{
    for (int j = 0; j < count; j++) {
        if (object.age < j + firstAge) continue;
        SetBlendMode(BlendAdd, alpha[j]);
        drawCopy(j, 4 * j);
    }
}

// The skill shots' three layers (after-images, body, glow) by kind; false for a kind that is not
// a skill shot.
bool DrawSkillShot(const ShotRecord& object, const ObjectDrawState& d);
