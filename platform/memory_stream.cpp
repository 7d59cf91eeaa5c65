/*
 * Serves a caller's byte buffer through the same six stream operations a file has.
 * OpenKitMemoryStream allocates a position record that points at the bytes without copying them,
 * so the buffer must outlive the stream. GetKitMemoryStreamOps hands out the table whose
 * operations cast the stream back to that record, and MemoryClose frees only the record.
 */
#include <cstdlib>
#include <cstring>
#include "platform/files.h"

// A loader that was handed bytes instead of a file reads them through the same six operations.
// The stream is the address of its record; a loader only ever gets it back from the open.
struct MemoryStream {
    const unsigned char* data;
    int64_t size;
    int64_t position;
    int hitEnd;
};

FileStream OpenKitMemoryStream(const void* data, size_t size)
{
    // A null buffer is accepted only when empty; calloc leaves position and hitEnd at zero.
    if (!data && size > 0) return 0;
    MemoryStream* m = (MemoryStream*)calloc(1, sizeof(MemoryStream));
    if (!m) return 0;
    m->data = (const unsigned char*)data;
    m->size = (int64_t)size;
    return (FileStream)m;
}

static int64_t MemoryTell(FileStream stream)
{
    return stream ? ((MemoryStream*)stream)->position : -1;
}

static int MemorySeek(FileStream stream, int64_t offset, int origin)
{
    MemoryStream* m = (MemoryStream*)stream;
    if (!m) return -1;
    int64_t base = origin == SeekFromCurrent ? m->position : origin == SeekFromEnd ? m->size : 0;
    int64_t to = base + offset;
    // Seeks clamp into 0..size rather than fail, and clear the end flag; e.g. size 10, offset -4
    // from the end gives 6.
    m->position = to < 0 ? 0 : to > m->size ? m->size : to;
    m->hitEnd = 0;
    return 0;
}

static int64_t MemoryRead(void* buffer, size_t size, size_t count, FileStream stream)
{
    MemoryStream* m = (MemoryStream*)stream;
    if (!m || !buffer) return -1;
    if (size == 0 || count == 0) return 0;
    int64_t left = m->size - m->position;
    // Only whole items are copied: 10 bytes left with size 4 and count 3 gives 2 items (8 bytes),
    // leaves 2 bytes unread and sets hitEnd.
    size_t whole = (size_t)left / size < count ? (size_t)left / size : count;
    memcpy(buffer, m->data + m->position, whole * size);
    m->position += (int64_t)(whole * size);
    if (whole < count) m->hitEnd = 1;
    return (int64_t)whole;
}

static int MemoryEof(FileStream stream)
{
    if (!stream) return -1;
    // -1 reports that a short read hit the end, not merely that the position equals the size.
    return ((MemoryStream*)stream)->hitEnd ? -1 : 0;
}

static int MemoryIdle(FileStream stream)
{
    return stream ? 1 : -1;
}

static int MemoryClose(FileStream stream)
{
    if (!stream) return -1;
    free((MemoryStream*)stream);
    return 0;
}

const StreamOps* GetKitMemoryStreamOps()
{
    static const StreamOps ops = {MemoryTell, MemorySeek, MemoryRead, MemoryEof, MemoryIdle, MemoryClose};
    return &ops;
}
