#include "platform/graphics_internal.h"
#include "platform/internal.h"

// Pictures loaded while the kit starts, before its first frame is shown, wait to be uploaded: the
// software rasteriser clears every new texture before an upload fills it, and most of what the
// game loads at its start is not drawn for seconds. Each is uploaded at its first read, in the
// time a paced frame would sleep, or with the first load after the first frame, whichever comes
// first, so no play frame waits for a picture of the start.

// An upload is begun only with this much time left before the frame's deadline, and a microsecond
// more for every kilobyte the upload clears and copies, so no frame starts late for it.
enum { UploadMarginMicroseconds = 4000 };

// A picture of the start this large (the message fonts' pages) waits for its decoding too: it
// takes longer than a frame's idle time, and the game reads it by rectangles, glyph by glyph, not
// as a sprite whose visible bounds trim its draws.
static const int64_t WaitingDecodePixels = 1 << 20;

static int FirstFrameShown;
static int MaybeWaiting;   // a picture was left waiting since a scan last found none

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
    return PictureDecodesMayWait() && (int64_t)width * height >= WaitingDecodePixels;
}

void NotePictureWaiting()
{
    // The tests' switch leaves its pictures to their first read.
    if (!KitTest.deferPictureUploads) MaybeWaiting = 1;
}

// Uploads the waiting pictures that the deadline allows (-1: every one); a file still to decode is
// left to its first read or to the first load after the first frame.
static void UploadWaitingPictures(int64_t deadline)
{
    if (!MaybeWaiting || !IsKitGraphicsReady() || KitTest.deferPictureUploads) return;
    int left = 0;
    for (int i = 0; i < KitTextureSlots(); i++) {
        KitTexture* t = KitTextureAt(i);
        if (!t || !KitTextureWaits(t)) continue;
        int64_t cost = UploadMarginMicroseconds + (int64_t)t->width * t->height * 4 / 1024;
        if (deadline >= 0 && (t->encoded || deadline - KitRealMicroseconds() < cost)) {
            left = 1;
            continue;
        }
        SettleKitTexture(i);
    }
    MaybeWaiting = left;
}

void UploadWaitingPicturesUntil(int64_t deadline)
{
    UploadWaitingPictures(deadline);
}

void UploadAllWaitingPictures()
{
    UploadWaitingPictures(-1);
}

void NoteKitFrameShown()
{
    FirstFrameShown = 1;
}

void ResetWaitingUploads()
{
    FirstFrameShown = 0;
    MaybeWaiting = 0;
}
