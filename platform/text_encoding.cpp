/*
 * Converts NUL-terminated text between Shift-JIS (CP932) and UTF-8 with iconv, and reads UTF-8 one
 * code point at a time. Each direction lazily opens one descriptor, kept with its own mutex in
 * function statics. Convert bounds and always terminates its output and puts '?' in place of each
 * undecodable byte.
 */
#include "platform/text_encoding.h"
#include <iconv.h>
#include <cerrno>
#include <cstring>
#include <mutex>

int IsShiftJisLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9f) || (byte >= 0xe0 && byte <= 0xfc);
}

// iconv descriptors keep shift state, so each direction is used under its own lock.
static size_t Convert(const char* from, const char* to, std::mutex& lock, iconv_t& cd, const char* text,
                      char* out, size_t outSize)
{
    if (outSize == 0) return 0;
    if (!text) text = "";
    std::lock_guard<std::mutex> hold(lock);
    if (!cd) cd = iconv_open(to, from);
    char* dst = out;
    // One byte is held back for the terminator: outSize 4 gives at most 3 bytes of text.
    size_t dstLeft = outSize - 1;
    size_t srcLeft = strlen(text);
    char* src = (char*)text;
    // Without a descriptor the text is copied unconverted, truncated to fit; cd stays -1, so
    // opening is not tried again.
    if (cd == (iconv_t)-1) {
        size_t n = srcLeft < dstLeft ? srcLeft : dstLeft;
        memcpy(out, text, n);
        out[n] = 0;
        return n;
    }
    // Clears shift state left by an earlier call.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (srcLeft > 0 && dstLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != (size_t)-1) break;
        // E2BIG means the output is full, so the text is cut there.
        if (errno == E2BIG) break;
        // An undecodable or cut sequence: one '?' for its first byte, and go on.
        *dst++ = '?';
        dstLeft--;
        src++;
        srcLeft--;
    }
    *dst = 0;
    return (size_t)(dst - out);
}

size_t ShiftJisToUtf8(const char* text, char* out, size_t outSize)
{
    static std::mutex lock;
    static iconv_t cd;
    return Convert("CP932", "UTF-8", lock, cd, text, out, outSize);
}

size_t Utf8ToShiftJis(const char* text, char* out, size_t outSize)
{
    static std::mutex lock;
    static iconv_t cd;
    return Convert("UTF-8", "CP932", lock, cd, text, out, outSize);
}

// The next code point of UTF-8 text; malformed bytes come out as '?'.
uint32_t NextUtf8CodePoint(const char** text)
{
    const unsigned char* s = (const unsigned char*)*text;
    // extra counts continuation bytes; a stray continuation byte gives -1. E.g. E3 81 82: extra 2,
    // code 3, then 0xC1, then 0x3042.
    int extra = s[0] < 0x80 ? 0 : s[0] >= 0xf0 ? 3 : s[0] >= 0xe0 ? 2 : s[0] >= 0xc0 ? 1 : -1;
    uint32_t code = extra == 0 ? s[0] : extra == 1 ? s[0] & 0x1f : extra == 2 ? s[0] & 0x0f : s[0] & 0x07;
    int i = 1;
    for (; extra > 0 && i <= extra; i++) {
        // A NUL fails this test too, so a sequence cut by the terminator never reads past it.
        if ((s[i] & 0xc0) != 0x80) break;
        code = code << 6 | (s[i] & 0x3f);
    }
    if (extra < 0 || i <= extra) {
        *text += 1;
        return '?';
    }
    *text += i;
    return code;
}
