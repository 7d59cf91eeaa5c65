#include "platform/graphics_internal.h"
#include "platform/internal.h"

// Pictures loaded while the kit starts, before its first frame is shown, wait to be uploaded: the
// software rasteriser clears every new texture before an upload fills it, and most of what the
// game loads at its start is not drawn for seconds. Each keeps its file's bytes and is decoded and
// uploaded at its first read, in the time a paced frame would sleep, or with the first load after
// the first frame, whichever comes first, so no play frame waits for a picture of the start.

// An upload is begun only with this much time left before the frame's deadline, and a microsecond
// more for every kilobyte the upload clears and copies (five more when the picture is still to be
// decoded), so no frame starts late for it.
enum { UploadMarginMicroseconds = 4000 };

// A picture of the start this large (the message fonts' pages) is not decoded at its load at all:
// it takes longer than a frame's idle time, and the game reads it by rectangles, glyph by glyph,
// not as a sprite whose visible bounds trim its draws. Idle time leaves it alone.
static const int64_t WaitingDecodePixels = 1 << 20;

static int FirstFrameShown;
static int MaybeWaiting;   // a picture was left waiting since a walk last found none
// Pictures that idle time may upload, at most: those drawn since were uploaded by their draw, and
// every walk counts again the ones it leaves.
static int IdleUploadsWaiting;

int PictureUploadWaits()
{
    return KitTest.deferPictureUploads || !FirstFrameShown;
}

int PictureDecodesMayWait()
{
    return !KitTest.deferPictureUploads && !KitTest.sharedPictures && !FirstFrameShown;
}

int PictureDecodeWaits(int width, int height)
{
    return PictureDecodesMayWait() && PictureTooLargeToCheck(width, height);
}

int PictureTooLargeToCheck(int width, int height)
{
    return (int64_t)width * height >= WaitingDecodePixels;
}

static int IdleTimeMayUpload(const KitTexture* t)
{
    return !t->encoded || (int64_t)t->width * t->height < WaitingDecodePixels;
}

void NotePictureWaiting(const KitTexture* t)
{
    // The tests' switch leaves its pictures to their first read.
    if (KitTest.deferPictureUploads) return;
    MaybeWaiting = 1;
    IdleUploadsWaiting += IdleTimeMayUpload(t);
}

void UploadWaitingPicturesUntil(int64_t deadline)
{
    if (!MaybeWaiting || !IsKitGraphicsReady() || KitTest.deferPictureUploads) return;
    if (deadline >= 0 && !IdleUploadsWaiting) return;
    int left = 0, idleLeft = 0;
    for (int i = 0; i < KitTextureSlots(); i++) {
        KitTexture* t = KitTextureAt(i);
        if (!t || !KitTextureWaits(t)) continue;
        int64_t kilobytes = (int64_t)t->width * t->height * 4 / 1024;
        int64_t cost = UploadMarginMicroseconds + kilobytes * (t->encoded ? 6 : 1);
        if (deadline >= 0 && (!IdleTimeMayUpload(t) || deadline - IdleClockMicroseconds() < cost)) {
            left = 1;
            idleLeft += IdleTimeMayUpload(t);
            continue;
        }
        SettleKitTexture(i);
        if (deadline >= 0) NoteIdleStepDone();
    }
    MaybeWaiting = left;
    IdleUploadsWaiting = idleLeft;
    // The buffer the pictures were decoded in has no more use once every one is uploaded.
    if (!left && FirstFrameShown) ReleasePictureBuffer();
}

void UploadAllWaitingPictures()
{
    UploadWaitingPicturesUntil(-1);
}

void NoteKitFrameShown()
{
    // What the game named for its start and has not loaded by now is of no more use.
    if (!FirstFrameShown) EndPicturePrefetch();
    FirstFrameShown = 1;
}

void ResetWaitingUploads()
{
    FirstFrameShown = 0;
    MaybeWaiting = 0;
    IdleUploadsWaiting = 0;
    ReleasePictureBuffer();
}
