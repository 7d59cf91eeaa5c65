#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <jerror.h>
#include "platform/graphics_internal.h"

// libjpeg reports errors by calling error_exit, which must not return; it jumps back here.
struct JpegErrorTrap {
    jpeg_error_mgr manager;
    jmp_buf back;
};

static void LeaveJpegOnError(j_common_ptr info)
{
    longjmp(((JpegErrorTrap*)info->err)->back, 1);
}

static void IgnoreJpegMessage(j_common_ptr) {}

// A file that ends before its picture does makes libjpeg warn and pad with grey; that file is
// refused like any other truncated one.
static void NoteJpegWarning(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) longjmp(((JpegErrorTrap*)info->err)->back, 1);
}

int DecodeJpeg(const uint8_t* data, size_t size, DecodedImage* out)
{
    out->pixels = nullptr;
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) return -1;
    jpeg_decompress_struct info;
    JpegErrorTrap trap;
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = LeaveJpegOnError;
    trap.manager.output_message = IgnoreJpegMessage;
    trap.manager.emit_message = NoteJpegWarning;
    uint8_t* volatile row = nullptr;
    if (setjmp(trap.back)) {
        jpeg_destroy_decompress(&info);
        free(row);
        FreeDecodedImage(out);
        return -1;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, (unsigned char*)data, (unsigned long)size);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return -1;
    }
    info.out_color_space = JCS_RGB;
    if (AllocateDecodedImage((int)info.image_width, (int)info.image_height, out) != 0) {
        jpeg_destroy_decompress(&info);
        return -1;
    }
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || (int)info.output_width != out->width ||
        (int)info.output_height != out->height) {
        jpeg_destroy_decompress(&info);
        FreeDecodedImage(out);
        return -1;
    }
    row = (uint8_t*)malloc((size_t)info.output_width * 3);
    if (!row) longjmp(trap.back, 1);
    while (info.output_scanline < info.output_height) {
        int y = (int)info.output_scanline;
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) longjmp(trap.back, 1);
        uint8_t* dest = out->pixels + (size_t)y * out->width * 4;
        for (int x = 0; x < out->width; x++) {
            dest[x * 4 + 0] = row[x * 3 + 0];
            dest[x * 4 + 1] = row[x * 3 + 1];
            dest[x * 4 + 2] = row[x * 3 + 2];
            dest[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    free(row);
    return 0;
}
