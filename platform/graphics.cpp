#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/camera3d_internal.h"
#include "platform/frame_repeat.h"
#include "platform/image_pass.h"
#include "platform/internal.h"
#include "platform/log.h"

static int GraphicsReady;
static int DeviceReady;

int StartKitDevice()
{
    if (DeviceReady) return 0;
    if (epoxy_gl_version() < 33) {
        AppendKitLogFormatted("OpenGL 3.3 is needed; the context offers %d.%d\n", epoxy_gl_version() / 10,
                              epoxy_gl_version() % 10);
        return -1;
    }
    // Set first: what follows compiles and names through the calls that begin with NeedKitDevice.
    DeviceReady = 1;
    if (StartKitShaders() != 0) {
        DeviceReady = 0;
        return -1;
    }
    StartKitBatcher();
    if (NameWaitingKitTextures() != 0) AppendKitLog("a texture made before the graphics device could not be named\n");
    return 0;
}

int IsKitDeviceReady()
{
    return DeviceReady;
}

int StartKitGraphics()
{
    if (GraphicsReady) return 0;
    if (KitWindow.glContext && StartKitDevice() != 0) return -1;
    // In a window the back buffer is the game's 800 x 450; in full screen it has the screen's size
    // and the present rectangle decides which part of it fills the screen.
    int width = KitWindow.windowed ? 800 : KitWindow.width;
    int height = KitWindow.windowed ? 450 : KitWindow.height;
    GraphicsReady = 1;
    StartKitTargets(width, height);
    StartKitImages();
    StartKitModels();
    ResetKitCamera();
    return 0;
}

void StopKitGraphics()
{
    if (!GraphicsReady) return;
    StopKitModels();
    StopKitText();
    StopKitImages();
    StopKitImagePasses();
    StopKitTargets();
    if (DeviceReady) StopKitBatcher();
    DeleteAllKitTextures();
    StopKitShaders();
    ResetKitProgramWarmUp();
    ResetWaitingUploads();
    GraphicsReady = 0;
    DeviceReady = 0;
}

int IsKitGraphicsReady()
{
    return GraphicsReady;
}

void BlitToWindow(int texture, double x1, double y1, double x2, double y2, const double* present, int windowWidth,
                  int windowHeight, int linear)
{
    KitTexture* from = KitTextureAt(texture);
    if (!from) return;
    double scaleX = windowWidth / (present[2] - present[0]), scaleY = windowHeight / (present[3] - present[1]);
    int left = (int)((x1 - present[0]) * scaleX), right = (int)((x2 - present[0]) * scaleX);
    int top = (int)((y1 - present[1]) * scaleY), bottom = (int)((y2 - present[1]) * scaleY);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, windowWidth, windowHeight);
    // What the picture leaves uncovered shows black.
    if (left > 0 || top > 0 || right < windowWidth || bottom < windowHeight) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, KitTextureFramebuffer(texture));
    // One to one, every window pixel falls on a texel centre, where linear filtering gives the
    // texel itself; asked for nearest, a software rasteriser copies the rows instead of shading.
    if (right - left == from->width && bottom - top == from->height) linear = 0;
    // The window's row 0 is its bottom, the textures' their top.
    glBlitFramebuffer(0, 0, from->width, from->height, left, windowHeight - top, right, windowHeight - bottom,
                      GL_COLOR_BUFFER_BIT, linear ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

int PresentBackBuffer(int windowWidth, int windowHeight)
{
    if (!GraphicsReady) return 0;
    ServiceImageUploads();
    FlushBatch();
    KitTexture* back = KitTextureAt(BackBufferTexture());
    if (!back) return 0;
    // The present rectangle is the part of the back buffer shown on the whole window; what lies
    // outside the back buffer shows black.
    double left = 0, top = 0, right = back->width, bottom = back->height;
    if (KitWindow.hasPresentRect && KitWindow.presentRight > KitWindow.presentLeft &&
        KitWindow.presentBottom > KitWindow.presentTop) {
        left = KitWindow.presentLeft;
        top = KitWindow.presentTop;
        right = KitWindow.presentRight;
        bottom = KitWindow.presentBottom;
    }
    const double present[4] = {left, top, right, bottom};
    if (SkipRepeatedPresent(present, windowWidth, windowHeight)) return 0;
    // No draw has reached the GPU (the first that does makes the device): the window still to be
    // made would show nothing.
    if (!DeviceReady) {
        DropWaitingPicture();
        NoteFramePresented();
        return 0;
    }
    if (!PresentPendingPicture(windowWidth, windowHeight, present)) {
        SettleBackBuffer();
        BlitToWindow(BackBufferTexture(), 0, 0, back->width, back->height, present, windowWidth, windowHeight, 1);
    }
    NoteFramePresented();
    return 1;
}
