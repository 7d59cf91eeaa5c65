#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "platform/files.h"
#include "platform/folder_walk.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/images.h"
#include "platform/internal.h"
#include "platform/log.h"
#include "platform/png_encode.h"

// The rectangle of the current render target as PNG bytes from malloc, or null.
static unsigned char* EncodeScreenRectangle(int x1, int y1, int x2, int y2, int compression, size_t* size)
{
    int width = x2 - x1, height = y2 - y1;
    if (!IsKitGraphicsReady() || width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
    uint8_t* rgba = (uint8_t*)malloc((size_t)width * height * 4);
    if (!rgba) return nullptr;
    unsigned char* png = nullptr;
    if (ReadImagePixels(GetRenderTarget(), x1, y1, width, height, rgba) == 0)
        png = EncodePngImage(rgba, width, height, compression, size);
    free(rgba);
    return png;
}

int SaveScreenPng(int x1, int y1, int x2, int y2, const char* path, int compression)
{
    if (!path) return -1;
    size_t size = 0;
    unsigned char* png = EncodeScreenRectangle(x1, y1, x2, y2, compression, &size);
    int result = png ? WriteWholeGameFile(path, png, size) : -1;
    free(png);
    return result;
}

// A picture the player asked for is never written over another file: each name is taken only when
// nothing stands there, so a second picture within the same second, or a file another program
// makes meanwhile, moves it on to the next name.

enum { NameTaken = 1 };
// "<stem>.png", then "<stem>_2.png" up to this suffix: far more pictures than a hand can ask for
// in one second, and a folder filled up to it costs no more than this many tries.
static const int LastNameSuffix = 100;

// 0 when every byte went out, else the system's reason.
static int WriteAllBytes(int fd, const unsigned char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        data += n;
        size -= (size_t)n;
    }
    return 0;
}

// Creates the file only when no file, link or anything else has its name (NameTaken then). A file
// that could not be written whole is taken away again, so no broken picture stays behind. No sync
// to the disk: a picture is not worth a frame's wait.
static int WriteNewGameFile(const char* gamePath, const unsigned char* data, size_t size)
{
    GamePlace place;
    if (WalkGamePath(gamePath, WalkForWrite, &place) != 0) {
        CloseGamePlace(&place);   // the refusal has said itself
        return -1;
    }
    if (place.folder < 0) {
        SayGameFileNotWritten(gamePath, "cannot be created", errno);
        return -1;
    }
    int fd = openat(place.folder, place.name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        int error = errno;
        CloseGamePlace(&place);
        if (error == EEXIST) return NameTaken;
        SayGameFileNotWritten(gamePath, "cannot be created", error);
        return -1;
    }
    int error = WriteAllBytes(fd, data, size);
    if (close(fd) != 0 && !error) error = errno;
    if (error) {
        unlinkat(place.folder, place.name, 0);
        SayGameFileNotWritten(gamePath, "its contents could not be written", error);
    }
    CloseGamePlace(&place);
    return error ? -1 : 0;
}

int SaveNewScreenPng(int x1, int y1, int x2, int y2, const char* stem, int compression)
{
    if (!stem) return -1;
    char path[512];
    size_t size = 0;
    unsigned char* png = EncodeScreenRectangle(x1, y1, x2, y2, compression, &size);
    int result = png ? NameTaken : -1;
    if (!png) AppendKitLogFormatted("%s.png: the screen could not be read, not written\n", stem);
    for (int suffix = 1; suffix <= LastNameSuffix && result == NameTaken; suffix++) {
        int length = suffix == 1 ? snprintf(path, sizeof path, "%s.png", stem)
                                 : snprintf(path, sizeof path, "%s_%d.png", stem, suffix);
        if (length > 0 && (size_t)length < sizeof path) {
            result = WriteNewGameFile(path, png, size);
        } else {
            LogPathTooLong(stem);
            result = -1;
        }
    }
    if (result == NameTaken) {
        AppendKitLogFormatted("%s.png: every name up to %s_%d.png is taken, not written\n", stem, stem, LastNameSuffix);
        result = -1;
    }
    free(png);
    return result;
}
