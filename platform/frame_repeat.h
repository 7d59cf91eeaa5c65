// The frame's signature: a record of everything the frame sends to the GPU that can change a
// picture, written as it is sent and held against the last frame's at the present, so that a
// frame whose picture is the one already on screen (a still logo, a menu or a message window
// waiting for a key) is not presented again. Platform-private: the GL write paths report here and
// the game never knows.
//
// Each texture carries a generation that every write into it renews. The first time a frame
// touches a texture, the record takes "fresh" when the touch overwrites all of it, and its
// generation otherwise: a frame rebuilt from scratch out of unchanged pictures records what the
// last one did, while a target fed back from an earlier frame (a trail, a snapshot) never does.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/graphics_internal.h"

struct PassSettings;
struct PassRect;

// With the graphics: the first frame after a start is always presented.
void StartFrameRepeats();
// The records mapped and their first pages, which every frame writes, made resident (idle time's
// work: a frame need not fault them in).
void PrepareFrameRecords();
// A texture enters the table: a generation no texture had before.
void NoteTextureMade(int texture);
// New texels the record cannot see (a picture or glyph upload).
void NoteTextureUploaded(int texture);
// A batch drawn into the selected target from the texture of that GL name (0: plain colour); a
// batch of quads alone gives no indices, as its vertex count decides them.
void NoteBatchDrawn(const void* key, size_t keySize, GLuint texture, const BatchVertex* vertices, int vertexCount,
                    const uint32_t* indices, int indexCount);
// Every texel of the target's written channels set to one colour; alphaToo when its alpha is set too.
void NoteTargetCleared(int texture, float red, float green, float blue, float alpha, int alphaToo);
// A framebuffer blit between rectangles (x, y, width, height) of two textures.
void NoteTextureBlit(int from, const int* fromRect, int to, const int* toRect, int linear);
// A pass writing the rectangle drawn of its destination.
void NoteImagePass(const PassSettings* settings, const PassRect* source, const PassRect* second,
                   const PassRect* destination, const PassRect* drawn);
// The window may have lost what it showed: the next frame is presented whatever its signature.
void ForceNextPresent();
// At the present, after everything of the frame is sent: 1 when the frame shows the picture the
// window already holds, which is then neither presented nor swapped; a new frame starts either way.
int SkipRepeatedPresent(const double* present, int windowWidth, int windowHeight);
