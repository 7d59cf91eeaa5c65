#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <jerror.h>
#include "platform/graphics_internal.h"

// No encoder writes more scans than this; a progressive file that repeats a scan without end
// would cost a pass over every block of the picture per scan.
enum { MaxJpegScans = 64 };

// libjpeg reports errors by calling error_exit, which must not return; it jumps back here.
struct JpegErrorTrap {
    jpeg_error_mgr manager;
    jpeg_progress_mgr progress;
    jmp_buf back;
};

static void LeaveJpeg(j_common_ptr info, const char* reason)
{
    RefusePicture(reason);
    longjmp(((JpegErrorTrap*)info->err)->back, 1);
}

static void LeaveJpegOnError(j_common_ptr info)
{
    LeaveJpeg(info, "its data are broken");
}

static void IgnoreJpegMessage(j_common_ptr) {}

// A warning about broken data (a cut file, a marker inside a scan, bad codes) refuses the picture
// instead of letting libjpeg fill it with grey; only those about extra information it ignores
// (an unknown JFIF revision or colour transform, a bad colour profile) are let pass.
static void NoteJpegWarning(j_common_ptr info, int level)
{
    int code = info->err->msg_code;
    if (level >= 0 || code == JWRN_ADOBE_XFORM || code == JWRN_JFIF_MAJOR || code == JWRN_BOGUS_ICC) return;
    LeaveJpeg(info, "its data are broken");
}

static void CountJpegScans(j_common_ptr info)
{
    if (((j_decompress_ptr)info)->input_scan_number > MaxJpegScans) LeaveJpeg(info, "too many scans");
}

// Every 8 x 8 block of the picture costs at least one bit of Huffman code, so a smaller file
// claims a size it cannot hold. Arithmetic coding has no such floor (a few hundred bytes can
// claim any size), and no picture of the game's uses it, so such files are refused outright.
static const char* JpegCostProblem(const jpeg_decompress_struct* info, size_t size)
{
    if (info->arith_code) return "its arithmetic coding is not supported";
    uint64_t blocks = (uint64_t)((info->image_width + 7) / 8) * ((info->image_height + 7) / 8);
    return (uint64_t)size * 8 >= blocks ? nullptr : DeclaredSizeTooLarge;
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
    trap.progress.progress_monitor = CountJpegScans;
    uint8_t* volatile row = nullptr;
    if (setjmp(trap.back)) {
        jpeg_destroy_decompress(&info);
        free(row);
        FreeDecodedImage(out);
        return -1;
    }
    jpeg_create_decompress(&info);
    info.progress = &trap.progress;
    jpeg_mem_src(&info, (unsigned char*)data, (unsigned long)size);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return -1;
    }
    info.out_color_space = JCS_RGB;
    const char* problem = JpegCostProblem(&info, size);
    int refused = problem ? RefusePicture(problem) : AllocateDecodedPicture(info.image_width, info.image_height, out);
    if (refused != 0) {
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
