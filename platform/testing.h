// What tests need of the kit and a real run has no use for. The game calls the same operations in
// tests and in play; these only replace what the devices and the clock would report.
#pragma once
#include <cstdint>
#include "platform/clock.h"
#include "platform/window.h"

// Manual clock: every clock read comes from it, and frame pacing returns at once. Switching it on
// or off leaves the idle work below switched off.
void TestUseManualClock(int on);
void TestSetClockMicroseconds(int64_t now);
void TestAdvanceClock(int64_t microseconds);
// The local date and time read as the one given (null: as the system's again), so names made from
// it are known beforehand and a second never turns between two reads of it.
void TestSetLocalDateTime(const KitDate* date);
// Idle work on the manual clock: above 0, a paced frame's wait does what the kit does in a real
// frame's idle time (uploads of the pictures of the start, program warm-up), each step moving the
// manual clock on by this many microseconds, so what a frame's idle time holds is the same on any
// machine under any load. 0 leaves the manual clock's waits doing nothing.
void TestTimeIdleSteps(int64_t microsecondsEach);

// Injected input replaces the devices while switched on.
void TestUseInjectedInput(int on);
void TestSetKey(int scanCode, int down);
void TestReleaseAllKeys();
void TestSetPadButtons(int padBits);   // pad 1 alone, before the keyboard is merged in
void TestSetWindowActive(int active);
void TestSetMouse(int x, int y, int buttons, int wheelNotches);

// The display modes the adapter reports.
void TestSetDisplayModes(const DisplayModeInfo* modes, int count);
void TestClearDisplayModes();

// The video driver the kit takes to have been asked for (SDL_VIDEODRIVER, null for none) and the
// one SDL is taken to have started with, as on a machine with or without a display; a null chosen
// driver gives the environment and SDL their own word back.
void TestPretendVideoDriver(const char* asked, const char* chosen);

// What the window settings were last applied as.
struct AppliedScreenMode {
    int width, height, colorBits, windowed;
    int presentLeft, presentTop, presentRight, presentBottom, hasPresentRect;
    int vsync;
};
void TestReadScreenMode(AppliedScreenMode* out);
// Makes the next PumpWindowMessages report the window closed.
void TestRequestWindowClose();

// Drops the rasterising of draws, filters and copies (everything else of a draw still happens: state,
// the trace, the batching), so tests of game logic over thousands of frames do not spend their time
// in the software rasteriser. Tests that look at pixels leave it off. At 2 the shapes that would
// never be rasterised are not put together either: the game's own drawing code runs and its draws
// are traced as ever, but a minute of frames no longer spends most of its time filling and
// batching vertices that nothing reads.
void TestSkipRasterizing(int on);

// Leaves each loaded picture in memory until a draw first samples it or something reads its texels,
// where the game uploads every picture as it loads: tests that load whole stages but draw little
// (or nothing, while rasterising is skipped) skip laying out and uploading the rest. The pixels
// drawn are the same either way.
void TestDeferPictureUploads(int on);

// Draws plain copies of whole targets and the presented picture as sprites like every other
// image, where the kit would blit them, and opaque fills of a whole target as shaded boxes, where
// the kit would clear the target, so tests can hold the two ways against each other.
void TestUseSpriteCopies(int on);

// Presents every frame, where the kit leaves out a frame whose picture is the one the window
// already shows; the count is of the presents left out since the program started.
void TestPresentEveryFrame(int on);
int TestCountSkippedPresents();

// Runs the whole-picture passes (filters, image blends, dissolves) in their general forms: scaled
// reads, a copy of a picture filtered in place, a level computed for every pixel, small many-tap
// passes drawn where they land, where the kit would pick a cheaper form that gives the same
// pixels, so tests can hold the two ways against each other.
void TestUseGeneralPasses(int on);

// Draws every sprite over its whole quad, transparent texels and all, and sends it even when it
// lies wholly outside the target, where the kit would shade only the texels that can change a
// pixel and leave out a sprite that changes none, so tests can hold the two ways against each other.
void TestDrawWholeSprites(int on);

// Loads the pictures from now on without a colour key, as a program loads them until it sets one:
// the key outlives the kit's shutdown, so a test that follows one which started the game (the game
// keys out pure green) would otherwise see its own green pictures keyed out.
void TestForgetColorKey();

// Sends draws to the GPU in the game's order, each batched only with the one before it, where the
// kit would let a draw join an earlier batch of its state when the draws between cannot change
// the pixels it changes, so tests can hold the two ways against each other.
void TestBatchInOrder(int on);

// Stores every picture loaded from now on in four channels, where the kit would store one of a
// single colour over coverage, or of greys, in fewer, so tests can hold the two ways against each other.
void TestStorePicturesInFourChannels(int on);
// Compiles at once every program the kit would compile in the idle time of paced frames, and makes
// the storage of every target still waiting for it, as the opening and the menus leave it before
// play; how many programs are still to be compiled; how many targets still wait for their storage.
void TestFinishProgramWarmUp();
int TestProgramsLeftToWarmUp();
// The program's static memory is made resident once a process, by the first warm-up to reach it:
// the next warm-up scans it again, as in a fresh process.
void TestRestartStaticMemoryWarmUp();
int TestTargetsWaitingForStorage();
// How many textures still wait for their picture's upload (or decoding).
int TestPicturesWaiting();
// The pictures and sounds named to be read ahead for the kit's latest start (PrefetchPicture,
// PrefetchSoundFile), and how many of them loads since took.
void TestReadAheadCounts(int* named, int* taken);
// The channels the picture of an image's texture is stored in (1, 2 or 4); 0 for a bad handle.
int TestImageTextureChannels(int image);

// Sound trace: each start, stop and volume change of a sound since the last clear, with the
// sound's volume at that moment. Switching it on clears it.
enum SoundTraceOperation { SoundTraceStart = 1, SoundTraceStop = 2, SoundTraceVolume = 3 };
struct SoundTraceEntry {
    int operation;
    int handle;
    int volume;
};
void TestTraceSounds(int on);
void TestClearSoundTrace();
int TestReadSoundTrace(SoundTraceEntry* out, int max);   // entries copied
// Mixes the kit's next frames on the calling thread, for tests that run without the device.
void TestRenderSound(int16_t* out, int frames);
void TestSetSoundDeviceRate(int rate);   // the rate plays are mixed at
// The total that every sound held decoded may take together (0 puts the kit's own back), and
// what they take now.
void TestSetDecodedSoundLimit(int64_t bytes);
int64_t TestDecodedSoundBytes();
// The bounds on sound files read whole and held (one file, every file together); 0 restores each.
void TestSetKeptSoundLimits(int64_t fileBytes, int64_t totalBytes);
int64_t TestKeptSoundBytes();
int64_t TestCountSoundDeviceFrames();    // frames the device has taken since it opened

// RandomInt calls since the program started; tests take the difference across an operation.
int64_t TestCountRandomDraws();

// Lines appended to the kit's log since the start, wherever the log file itself went.
int TestLogLineCount();
void TestRestartLog();   // the next line makes "Log.txt" afresh in the current folder, as at start-up

// The draw trace: while switched on, every draw that reaches the renderer (a bad handle draws
// nothing and leaves no entry) records what it was asked to do.
enum DrawTraceOperation {
    TraceDrawImage, TraceDrawImageF, TraceDrawImageMirrored, TraceDrawImagePart, TraceDrawImagePartF,
    TraceDrawImageStretched, TraceDrawImagePartStretched, TraceDrawImageRotated, TraceDrawImageRotatedF,
    TraceDrawImagePivoted, TraceDrawImagePivotedF, TraceDrawImageWarped, TraceDrawImageWarpedF,
    TraceDrawRectangle, TraceDrawLineSegment, TraceDrawCircleShape, TraceDrawTriangleShape, TraceDrawQuadShape,
    TraceDrawTexturedTriangles, TraceDrawPrimitivesIndexed,
    TraceDrawImageDissolve, TraceDrawImageCircleGauge, TraceDrawTrianglesIndexed3D, TraceDrawModel, TraceDrawText,
    // A filter run: image is the destination, color the filter number, x[] its first four
    // parameters and pointCount how many it takes.
    TraceFilterImage,
    // A render target copied texel for texel into the selected one: image is the source.
    TraceCopyTargetPicture,
};
struct DrawTraceEntry {
    int operation;
    int target;              // the selected handle, or BackBufferTarget
    int image;               // 0 for an untextured primitive
    float x[4], y[4];        // the points as given: position, corners, or source rectangle after them
    int pointCount;
    double scale, angle;
    int transparent, mirror, filled;
    unsigned int color;
    int blendMode, blendParameter;
    int tintRed, tintGreen, tintBlue;
    int sampling;
    int clipX1, clipY1, clipX2, clipY2;
};
void TestTraceDraws(int on);   // switching on empties the trace
int TestCountTracedDraws();
const DrawTraceEntry* TestTracedDraw(int index);   // null past the end

// The vertex list of a traced list draw (textured triangles, indexed primitives, 3D triangles) as
// the caller gave it: screen points for the 2D lists, points before the camera for 3D (z 0 in 2D).
// Null with count 0 for a draw without a list or an index past the end.
struct TracedVertex {
    float x, y, z;
    unsigned char r, g, b, a;
    float u, v;
};
const TracedVertex* TestTracedVertices(int index, int* count);

// GPU draw calls made since the kit started: what the batcher merged shows here.
int TestCountDrawCalls();

// Pixels the GPU's draw calls shade (sprites and shapes within their clip box, image passes over
// their destination; blits and clears none): what a frame costs in full-screen passes. Switching
// on or off empties the count; taking it empties it too.
void TestCountShadedPixels(int on);
double TestTakeShadedPixels();
// The pixels the draws could change at all (their samples read a texel that changes the target
// under their blend), passes counted whole: the floor of what any exact drawing shades. Reads
// the textures back and samples each shaded pixel on the CPU: for untimed frames only.
void TestCountChangingPixels(int on);
double TestTakeChangingPixels();

// Read-back of an image, a render target or BackBufferTarget: RGBA rows, top row first. Targets
// without alpha read as opaque. 0, or -1 for a bad handle or a rectangle outside the image.
int TestReadPixels(int image, int x, int y, int width, int height, unsigned char* rgba);
