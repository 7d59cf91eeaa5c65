// State the graphics files of the platform share: textures, image records, render targets, the
// global drawing state, the batcher and the shaders. The game never includes this.
#pragma once
#include <epoxy/gl.h>
#include <cstdint>

struct DecodedImage {
    int width, height;
    uint8_t* pixels;   // RGBA, top row first, malloc'd or mapped
    size_t mapped;     // 0, or the bytes mapped read-only when the pixels are a shared picture's
    int anonymous;     // mapped memory of its own (a large picture), writable, not a shared picture
    int reused;        // lent by the buffer the main thread decodes pictures of the start into
};

// How a texture's texels are stored: in fewer channels than four, the sampler's swizzle shows the
// shader the picture's RGBA.
struct TexelForm {
    int channels;        // 1, 2 or 4
    GLint swizzle[4];    // what the sampler reads as red, green, blue and alpha
};

// A texture holds one decoded file (all tiles of a sheet share it), one made image or one render
// target. Rows are stored top row first, so texel row 0 is the top of the picture everywhere.
struct KitTexture {
    GLuint id;            // 0 until the GPU's objects are made (TestDeferWindow)
    int live;             // the slot holds a texture
    GLuint framebuffer;   // made on first need: drawing into it, capturing into it, reading it
    int width, height;
    int users;            // image handles that show part of it; the texture goes with the last
    int drawable;
    int alpha;
    char* source;         // the file it was decoded from, for ReloadAllImages; null for made images
    int keyed;            // the colour key applied at load
    uint32_t keyColor;
    int tileColumns, tileRows, tileWidth, tileHeight;   // the grid of a tile sheet, 0 otherwise
    int stored;           // its storage is made: the picture was uploaded, or it was made or drawn into
    int storageWaits;     // made empty, its storage still to be made at its first use
    // The decoded file (a tile sheet before its borders) until the texture is first read: tests
    // that never draw a picture never pay for laying it out and uploading it.
    DecodedImage picture;
    // A large picture loaded while the kit starts: its file's bytes, decoded at its first read.
    uint8_t* encoded;
    size_t encodedSize;
    // The stored form of its decoded picture; channels 0 for a texture made empty, which holds
    // four, as does a picture read as a target or loaded under the tests' four-channel switch.
    TexelForm form;
    // The frame signature's view (frame_repeat.h): renewed by every write, and the last frame that touched it.
    uint64_t generation;
    uint64_t touchedFrame;
    // The visible rectangles of its images were found in the picture it was made from; once that
    // picture is uploaded they describe the generation in visibleGeneration (0: none, a texture
    // written since shows other texels).
    int visibleFound;
    uint64_t visibleGeneration;
};

struct ImageRecord {
    int texture;   // index into the texture table; -1 while an asynchronous load is pending
    int x, y, width, height;   // the image's rectangle inside the texture
    int dissolve;
    // Where its texels are not transparent (after the colour key), inside its own rectangle: x, y,
    // width, height; width 0 when every texel is. Known only for images cut from a loaded picture.
    int visibleKnown;
    int visible[4];
    // The same for its texels that are not black, whatever their alpha (known with visible).
    int lit[4];
    // A rectangle of transparent texels inside the visible ones (FindHole), known with them.
    int hole[4];
    // The reach of the visible and of the lit texels along the diagonals (FindTexelBounds).
    int diagonals[8];
};

// graphics.cpp
// The kit's records of textures, targets and images; the GPU's objects too when the context is
// made already (else StartKitDevice makes them later): 0 or -1.
int StartKitGraphics();
void StopKitGraphics();   // before the context goes
int IsKitGraphicsReady();
// The GPU's objects of the kit, once the context is made: programs, buffers, the names of the
// textures made before it. 0 or -1.
int StartKitDevice();
int IsKitDeviceReady();
// window.cpp: makes the window, the context and the GPU's objects if they are still to be made
// (TestDeferWindow): every use of the GPU begins with it. 0, or -1 when they cannot be made.
int NeedKitDevice();
// 0 when nothing reached the window: a repeated frame, or no graphics.
int PresentBackBuffer(int windowWidth, int windowHeight);
// The whole texture into the box (x1, y1)-(x2, y2) of the back buffer's space as the window shows
// it: present holds the back buffer's left, top, right and bottom that fill the window.
void BlitToWindow(int texture, double x1, double y1, double x2, double y2, const double* present, int windowWidth,
                  int windowHeight, int linear);

// textures.cpp
int NewKitTexture(int width, int height, const uint8_t* pixels, int drawable, int alpha);   // index or -1
// A texture made empty (as NewKitTexture without pixels) whose storage is made at its first
// settling, which every read and every write of its texels begins with: index or -1.
int NewEmptyKitTexture(int width, int height, int drawable, int alpha);
// A texture of a decoded file that holds it until its first read; takes the picture over when it
// succeeds (index), leaves it to the caller when not (-1).
int NewPictureKitTexture(int width, int height, DecodedImage* picture);
// A texture of the given size for a file's bytes, decoded at its first read; takes the bytes over
// when it succeeds (index).
int NewEncodedKitTexture(int width, int height, uint8_t* bytes, size_t size);
// Whether the texture still holds a picture or a file to upload.
int KitTextureWaits(const KitTexture* t);
// Decodes, lays out and uploads the picture a texture still holds; 0, or -1 when the driver cannot
// hold it or the file does not decode to its size (the texture then shows transparent texels).
// Every read of a texture's texels (a draw that samples it, its framebuffer) settles it first.
int SettleKitTexture(int index);
// Puts a new picture of the same layout in place of the texture's own (taking it over); a texture
// already uploaded gets it at once.
void RefillKitTexture(int index, DecodedImage* picture);
KitTexture* KitTextureAt(int index);
KitTexture* KitTextureWithId(GLuint id);   // null when no texture has the GL name
// RGBA texels (rows packed) into a rectangle of a texture made empty, or of one still holding its picture.
void WriteKitTexels(int index, int x, int y, int width, int height, const uint8_t* rgba);
void HoldKitTexture(int index);
void ReleaseKitTexture(int index);
GLuint KitTextureFramebuffer(int index);
int CountKitTextures();
int KitTextureSlots();   // indices 0..slots-1, some of them free
// The storage of one texture made empty that still waits for it (the lowest index first): 1 when one
// was made, 0 when none waits. How many wait.
int MakeNextWaitingStorage();
int CountWaitingStorages();
// resident_memory.cpp: the next slice of the program's static memory (the first step: the frame
// records' first pages) made resident: 1 when one was, 0 when none is left; the pages of a range
// made resident, their contents kept (nothing, where the kernel cannot).
int MakeNextMemoryResident();
void MakeMemoryResident(const void* start, size_t bytes);
// The scan from its first step again, as a fresh process begins it.
void RestartMemoryResidentScan();
// Names the textures made before the context: 0, or -1 when the driver refuses one.
int NameWaitingKitTextures();
void DeleteAllKitTextures();
int MaxKitTextureSize();

// texel_forms.cpp: the fewest channels the texels fit (TexelForm), the texels packed into them,
// and packed texels as the sampler shows them.
void FindTexelForm(const uint8_t* rgba, size_t count, TexelForm* out);
void PackTexels(const uint8_t* rgba, size_t count, const TexelForm& form, uint8_t* out);
void WidenTexels(const uint8_t* stored, size_t count, const TexelForm& form, uint8_t* rgba);

// images.cpp
ImageRecord* FindImage(int handle);   // null for a bad handle or one still loading
void StartKitImages();
void StopKitImages();
void ServiceImageUploads();   // main thread: uploads what the loader threads decoded
// Whether a tile grid lies within a sheet, and the sheet laid out in place with a border around
// each tile: 0, or -1 with the sheet as it was, or in a buffer of its own when it was shared.
int TilesFitSheet(const DecodedImage* sheet, const KitTexture* layout);
int LayOutTileAtlas(DecodedImage* sheet, const KitTexture* layout);

// image_decode.cpp: the decoders by content, in the kit's fixed order.
struct StreamFunctionTable;
int DecodeImageFile(const StreamFunctionTable* table, const char* path, DecodedImage* out);   // 0 or -1
// The same from the file's bytes, which stay the caller's; the path names the file in the log.
int DecodeImageBytes(const char* path, const uint8_t* data, size_t size, DecodedImage* out);
// The same into the buffer that this thread's pictures of the start take turns in, when it is
// free (else into memory of the picture's own); the picture is freed before the next is decoded.
int DecodeImageBytesReused(const char* path, const uint8_t* data, size_t size, DecodedImage* out);
// The buffer made ready for a picture of bytes, before one is decoded into it: 0 or -1.
int ReservePictureBuffer(size_t bytes);
// A picture in the buffer given room for bytes, its own bytes kept: 0 or -1.
int GrowReusedPicture(DecodedImage* image, size_t bytes);
// Its memory given back, once no picture waits to be decoded into it.
void ReleasePictureBuffer();
// shared_pictures.cpp: a file decoded (and colour-keyed when keyed) as DecodeImageFile and
// ApplyColorKey would, through the folder of pictures the test processes share.
// Its name in the folder goes to name (when it fits in nameSize; else name is left empty).
int DecodeSharedPicture(const char* folder, const StreamFunctionTable* table, const char* path, int keyed,
                        uint32_t keyColor, DecodedImage* out, char* name, size_t nameSize);
// The texel bounds (FindTexelBounds) of count tiles of a shared picture cut in the given grid,
// kept beside it by the process that found them first: 1 when read whole into bounds, else 0.
int ReadSharedTileBounds(const char* name, int columns, int tileWidth, int tileHeight, int count, int* bounds);
void StoreSharedTileBounds(const char* name, int columns, int tileWidth, int tileHeight, int count,
                           const int* bounds);
// The whole file through the table (malloc'd, size in *sizeOut); null when it cannot be read or is
// above the image file limit.
uint8_t* ReadWholeStream(const StreamFunctionTable* table, const char* path, size_t* sizeOut);
int ReadWholeStreamInto(const StreamFunctionTable* table, const char* path, uint8_t** buffer, size_t* capacity,
                        size_t* sizeOut);
int DecodeImageMemory(const uint8_t* data, size_t size, DecodedImage* out);
int DecodedImageSizeAllowed(int width, int height);
int AllocateDecodedImage(int width, int height, DecodedImage* out);   // refuses absurd sizes
// For a picture of a file: refuses, with a reason for the load's log line, one above the picture
// limit of the game (4096 x 4096), then allocates.
int AllocateDecodedPicture(int64_t width, int64_t height, DecodedImage* out);
extern const char* const DeclaredSizeTooLarge;   // the reason for a size the file cannot hold
// The largest picture a file may hold is MaxPictureSide a side; while it is decoded a pixel of it
// takes at most four 16-bit channels.
enum { MaxPictureSide = 4096, MaxPictureBytesPerPixel = 8 };
// What a decoder may hold of a picture of this size at once: its pixels at the most bytes each,
// and a filter byte for each row of each of up to eight passes.
int64_t PictureOutputBound(int64_t width, int64_t height);
// Notes why a decoder refused the picture it was given (the first reason counts); returns -1.
int RefusePicture(const char* reason);
void FreeDecodedImage(DecodedImage* image);
void ApplyColorKey(DecodedImage* image, uint32_t keyColor);
// visible_bounds.cpp: the rectangle (x, y, width, height, relative to the part) of the texels of
// alpha above 0 in the part (x, y, width, height) of the picture; width 0 when there are none.
void FindVisibleBounds(const DecodedImage* picture, int x, int y, int width, int height, int* out);
// The same for the texels whose colour is not black, whatever their alpha.
void FindLitBounds(const DecodedImage* picture, int x, int y, int width, int height, int* out);
// Within the visible bounds (relative to the part at x, y), the rectangle of transparent texels
// round their centre, when it is large: x, y, width, height relative to the part, width 0 when none.
void FindHole(const DecodedImage* picture, int x, int y, const int* visible, int* out);
// All three: the visible bounds in out[0..3], the lit ones in out[4..7], the hole in out[8..11];
// then the reach of the visible texels along the diagonals in out[12..15] (the least and most of
// x + y, the least and most of x - y, relative to the part; unbounded for small pictures), and
// of the lit ones in out[16..19].
enum { TexelBoundsInts = 20 };
void FindTexelBounds(const DecodedImage* picture, int x, int y, int width, int height, int* out);
// images.cpp: what the check of a picture of the start found: its size; whether its decoding
// waits for its first read (a large one, measured by its header alone); its texel bounds when
// not. 0, or -1 when it does not decode.
struct PictureLook {
    int width, height, decodeWaits;
    int bounds[TexelBoundsInts];
};
int LookAtPicture(const char* path, const uint8_t* bytes, size_t size, int keyed, uint32_t keyColor, PictureLook* out);
// The texel bounds of a sheet's count tiles in the layout's grid (TexelBoundsInts each), from its
// check: 0, or -1 when it does not decode or the tiles do not fit it.
int LookAtSheet(const char* path, const uint8_t* bytes, size_t size, int keyed, uint32_t keyColor,
                const KitTexture* layout, int count, int* bounds);
// picture_prefetch.cpp: the pictures the game named for its start, read and checked, and its
// sounds, decoded, on two threads of their own while the kit makes its window and graphics device.
// Started once the archive layer is up; ended (joined, what was not taken freed) at the first
// frame, at shutdown, or when the kit fails to start.
void StartPicturePrefetch();
void EndPicturePrefetch();
// A load of the start takes over the bytes and check of the picture read ahead for it (same
// path, same tiles, same colour key, same stream table), waiting for it when it is not read yet:
// 1, or 0 when none was read ahead or its read or check failed (the load then does its own, so it
// fails and logs just as it would have).
int TakePrefetchedPicture(const char* path, int keyed, uint32_t keyColor, uint8_t** bytes, size_t* size,
                          PictureLook* look);
int TakePrefetchedSheet(const char* path, int keyed, uint32_t keyColor, const KitTexture* layout, int count,
                        uint8_t** bytes, size_t* size, int* bounds);

// The decoders; each refuses (-1) what is not its format or is truncated, never reading past size.
int DecodeBmp(const uint8_t* data, size_t size, DecodedImage* out);
int DecodeJpeg(const uint8_t* data, size_t size, DecodedImage* out);
int DecodePng(const uint8_t* data, size_t size, DecodedImage* out);
// The size a PNG file's header gives, when the header reads as DecodePng would take it: 0 or -1.
int PeekPngSize(const uint8_t* data, size_t size, int* width, int* height);
int DecodeTga(const uint8_t* data, size_t size, DecodedImage* out);
int DecodeDds(const uint8_t* data, size_t size, DecodedImage* out);
int DecodeTiff(const uint8_t* data, size_t size, DecodedImage* out);
int DecodeRawBgra(const uint8_t* data, size_t size, DecodedImage* out);

// render_targets.cpp
struct TargetView {
    int texture;   // index into the texture table
    int width, height;
    int alpha;
};
void StartKitTargets(int backWidth, int backHeight);
void StopKitTargets();
int CurrentTargetTexture();   // the texture drawn into now
// Draws go into a texture of the kit's own (a table it makes by drawing) until a target is selected
// again; the selected handle reads as none meanwhile. 0, or -1 when it cannot be drawn into.
enum { NoTargetHandle = -1 };
int SelectKitTexture(int texture);
void CurrentTargetView(TargetView* out);
int CopyToScratch(int texture);   // a scratch texture holding a copy of the texture's picture
// The whole width x height picture of one texture onto another, pixel for pixel.
void CopyTexturePicture(int from, int to, int width, int height);
// Sets every pixel of the selected target to the colour, alpha opaque where the target has one,
// after what is batched for it; a clear, with no shaded pass.
void FillRenderTarget(int red, int green, int blue);
void ForgetDeletedTarget(int texture);
int BackBufferTexture();
// Rows top first, RGBA, of an image or BackBufferTarget; targets without alpha read opaque.
int ReadImagePixels(int image, int x, int y, int width, int height, uint8_t* rgba);

// draw_state.cpp
struct KitDrawState {
    int blendMode, blendParameter;
    int tintRed, tintGreen, tintBlue;
    int sampling;
    int clipX1, clipY1, clipX2, clipY2;
    int addressU, addressV;
    int target;   // the selected handle, or BackBufferTarget
};
extern KitDrawState DrawState;
void ResetDrawState();
// 1 when a textured draw under the current blend changes no pixel whatever it samples: every
// mode but the plain copy weighs the source by the parameter, so at 0 each leaves d as it was.
int BlendLeavesTargetAlone();

// shaders.cpp
// The sprite program's output shapes, one per family of blend equations (the batcher's recipes).
enum SpriteEffect {
    SpriteEffectPlain, SpriteEffectInvertedSource, SpriteEffectMultiplyMasked, SpriteEffectMultiply,
    SpriteEffectInvertTarget, SpriteEffectReplace, SpriteEffectCount,
};
struct SpriteShader {
    GLuint program;
    GLint targetSize, texelScale;
};
enum SpriteFeature {
    SpriteWrapU = 1, SpriteWrapV = 2, SpriteTransparent = 4, SpriteProjective = 8, SpriteClamped = 16,
    SpriteFeatureAll = 31,
};
// Makes the program current (compiling it on first use); null when it cannot be built. An
// untextured program (a shape of one colour) takes the colour alone, whatever the features.
const SpriteShader* UseSpriteProgram(int effect, int features, int untextured);
// Compiles the sprite program numbered variant (effect << 5 | features, then the untextured ones
// by effect from SpriteProgramCount) unless it is made: 1 when it was compiled now, 0 when it was
// made already, -1 when it cannot be.
constexpr int SpriteProgramCount = (int)SpriteEffectCount << 5;
constexpr int SpriteVariantCount = SpriteProgramCount + (int)SpriteEffectCount;
int PrepareSpriteProgram(int variant);
int StartKitShaders();
void StopKitShaders();
GLuint CompileKitProgram(const char* vertexSource, const char* fragmentSource, const char* name);

// unit_circle.cpp: how many segments a ring of the radius is drawn with; the cos, sin pairs of
// that many points round the unit circle, from angle 0 (null for a count no radius gives); every
// count's points made at once, 1 when any were made now.
int CircleSegments(int radius);
const float* UnitCirclePoints(int segments);
int PrepareUnitCircles();

// batcher.cpp: draws with equal texture, blend, sampling, clip, addressing, target and
// transparency go to the GPU as one call, in order, or before draws made earlier that cannot
// change the pixels they change.
struct BatchVertex {
    float x, y;
    float u, v, q;         // texel units times q, and q (projective for warped quads)
    uint8_t r, g, b, a;    // tint times colour, blend parameter
    uint16_t rect[4];      // the image's rectangle in texels: x, y, width, height
};
struct DrawSource {
    int texture;   // index into the texture table, or -1 for plain colour
    int x, y, width, height;
    int clamped;   // samples must be kept inside the rectangle (it has no border of its own)
    // The texels that are not transparent, in texture texels (x, y, width, height), when known:
    // the texture still holds the picture they were found in. lit: those that are not black;
    // hole: transparent texels inside the visible ones, width 0 when none; diagonals: the least
    // and most of x + y and of x - y over the visible texels, then over the lit ones.
    int visibleKnown;
    int visible[4];
    int lit[4];
    int hole[4];
    int diagonals[8];
};
int StartKitBatcher();
// Step 0 to BatchStorageSteps - 1 of making the batcher's storage ready ahead of the frames that
// first reach into it: 1 when the step did something, 0 when it was done already.
constexpr int BatchStorageSteps = 5;
int PrepareBatchStorage(int step);
void StopKitBatcher();
// Room for vertexCount vertices and indexCount indices under the current state; the indices the
// caller writes add base to its own vertex numbers; box as for ReserveBoxedQuad. Null when the
// shape can never fit. The shape must be filled in before the next call into the batcher, which
// places it.
BatchVertex* ReserveBatch(const DrawSource* source, int transparent, int projective, int vertexCount,
                          int indexCount, uint32_t** indices, uint32_t* base, const int* box = nullptr);
// Room for a quad, four corners in turn round it, drawn as the triangles (0, 1, 2) and (0, 2, 3).
BatchVertex* ReserveQuad(const DrawSource* source, int transparent, int projective);
// The same, shaded only within box (x1, y1, x2, y2) of the clip box.
BatchVertex* ReserveBoxedQuad(const DrawSource* source, int transparent, int projective, const int* box);
void FlushBatch();
// The shaded-pixel count of the benchmarks: a batch's triangles within their box, an image pass's box.
void CountShadedTriangles(const BatchVertex* vertices, const uint32_t* indices, int indexCount, int x1, int y1,
                          int x2, int y2);
void CountShadedBox(int width, int height);
// A batch as the changing-pixel counter sees it: its texture (0: plain colour) and the state that
// decides which of its texels can change the target.
struct ChangingDraw {
    GLuint texture;
    int textureWidth, textureHeight;
    int blendMode, sampling, features, wrapU, wrapV;
};
void CountChangingTriangles(const ChangingDraw& draw, const BatchVertex* vertices, const uint32_t* indices,
                            int indexCount, const int* box);
void PutBatchColor(BatchVertex* vertex, int red, int green, int blue, int alpha);

// sprite_trim.cpp: a quad (texels s0, t0, s1, t1, s0 > s1 mirrored; corners in turn round it, a
// parallelogram) whose transparent texels change nothing under the current state is cut to its
// visible texels and a border that sampling reads: in place when drawn one texel to a pixel,
// upright; otherwise box (x1, y1, x2, y2, the clip box on entry) gets the pixels it may shade.
// hole gets the texels (x1, y1, x2, y2) of the quad cut in place that change no pixel round which
// it can be drawn in parts (QuadAroundHole); x2 <= x1 when there are none.
// 0 when it is still drawn, -1 when nothing of it can show.
int TrimQuadToVisible(const DrawSource& source, int transparent, float* texels, float* xs, float* ys, int* box,
                      float* hole);
// The quad (drawn one texel to a pixel, upright) in up to four parts round the hole: for each, its
// texels (s0, t0, s1, t1), its corners' xs and its corners' ys. The count of parts.
int QuadAroundHole(const float* texels, const float* xs, const float* ys, const float* hole, float parts[][3][4]);
// The texel rectangle (x1, y1, x2, y2 in texture texels) outside which no sample of the source can
// change the target under the current state; wrapInside: the draw's texel coordinates stay within
// the image along a wrapped axis. 0 when nothing narrows it, 1 when rect holds it, -1 when no
// texel can change a pixel.
int TexelsThatChange(const DrawSource& source, int transparent, int wrapInside, float* rect);
// Whether a draw's transparent texels (byVisible) and its black ones (byLit) leave the target as
// it was, under the blend mode, the transparency flag and the target's alpha.
void TexelsKeptUnder(int blendMode, int transparent, int targetAlpha, int* byVisible, int* byLit);
// Where TexelsThatChange narrows the texels (1), the least and most of s + t and of s - t (in
// texture texels) outside which no sample can change the target; far beyond the texels when
// nothing narrows them along the diagonals.
void DiagonalsThatChange(const DrawSource& source, int transparent, float* limits);
// The pixels a shape must be spared to pay for a draw call of its own: about what a call costs.
enum { BoxedSavingAtLeast = 96 * 96 };
// The box (x1, y1, x2, y2) of pixels round bounds (left, top, right, bottom), within the clip box,
// put in box only where it saves enough of the whole shape's area to pay for a draw call of its
// own; -1 when no pixel of it lies within the clip box.
int ShadingBox(const float* bounds, double whole, int* box);
// 1 when the quad covers no pixel inside box (x1, y1, x2, y2) of the selected target.
int QuadMissesTarget(const float* xs, const float* ys, const int* box);
// seen_through_holes.cpp: where a draw of source may be left out for seeing only its hole of
// transparent texels, which the current state leaves unchanged: 1, with the pixel centres (x1, y1,
// x2, y2) that bound those of box (x1, y1, x2, y2) within the selected target; 0 when the source,
// the state or an empty box rules it out.
int HolePixelCentres(const DrawSource& source, int transparent, const int* box, double* centres);
// 1 when a sample at texture texel (s, t) reads only texels of the source's hole.
int SampleInHole(const DrawSource& source, double s, double t);
// 1 when every pixel of box (x1, y1, x2, y2) within the selected target
// samples the quad (corners in turn round it, texels s0, t0, s1, t1 at its first and third) only
// inside the source's hole of transparent texels, which the current state leaves unchanged.
int BoxSeenThroughHole(const DrawSource& source, int transparent, const float* texels, const float* xs,
                       const float* ys, const int* box);

// draw_images.cpp: the whole source over an axis-aligned box, under the current state.
int DrawSourceBox(const DrawSource& source, float x1, float y1, float x2, float y2);

// direct_copies.cpp: a plain copy of a whole opaque target (no blend, tint, transparency, turn or
// clip, integer corners) skips the sprite pipeline; 1 when it was done that way. texels: s0, t0,
// s1, t1 of the quad.
int TryDirectCopy(const DrawSource& source, const float* xs, const float* ys, const float* texels, int transparent);
// The back buffer's life between presents: a drawing into it first settles a waiting picture.
void NoteBackBufferDraw();
void NoteBackBufferCleared();
void SettleBackBuffer();
void SettleBackBufferFrom(int texture);   // before the texture goes
// Presents a waiting picture straight into the window (present as for BlitToWindow); 0 when there
// is none and the back buffer must be shown.
int PresentPendingPicture(int windowWidth, int windowHeight, const double* present);
void NoteFramePresented();
// The waiting picture the present will show (1), for the frame signature; 0 when it shows the back buffer.
int WaitingPicture(DrawSource* source, float* box, int* sampling);
// A repeated frame is not presented: its waiting picture goes as a present would take it.
void DropWaitingPicture();

// Source of an image for drawing; 0, or -1 when the handle is bad.
int ImageDrawSource(int image, DrawSource* out);
// draw_primitives.cpp: an indexed triangle list cut to whole triangles; 1 when it may be drawn, 0
// when there is nothing to draw, -1 when an index lies past the vertices.
int CheckTriangleIndices(const void* vertices, int vertexCount, const unsigned short* indices, int* indexCount);

// text.cpp: lets go of the glyph atlas before the textures go.
void StopKitText();
