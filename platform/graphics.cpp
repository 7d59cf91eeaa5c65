#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/camera3d_internal.h"
#include "platform/image_pass.h"
#include "platform/internal.h"
#include "platform/log.h"

static int GraphicsReady;

int StartKitGraphics()
{
    if (GraphicsReady) return 0;
    if (epoxy_gl_version() < 33) {
        AppendKitLogFormatted("OpenGL 3.3 is needed; the context offers %d.%d\n", epoxy_gl_version() / 10,
                              epoxy_gl_version() % 10);
        return -1;
    }
    if (StartKitShaders() != 0) return -1;
    StartKitBatcher();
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
    StopKitBatcher();
    DeleteAllKitTextures();
    StopKitShaders();
    GraphicsReady = 0;
}

int IsKitGraphicsReady()
{
    return GraphicsReady;
}

void PresentBackBuffer(int windowWidth, int windowHeight)
{
    if (!GraphicsReady) return;
    ServiceImageUploads();
    FlushBatch();
    KitTexture* back = KitTextureAt(BackBufferTexture());
    if (!back) return;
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
    double scaleX = windowWidth / (right - left), scaleY = windowHeight / (bottom - top);
    int x0 = (int)((0 - left) * scaleX), x1 = (int)((back->width - left) * scaleX);
    int y0 = (int)((0 - top) * scaleY), y1 = (int)((back->height - top) * scaleY);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, KitTextureFramebuffer(BackBufferTexture()));
    // The window's row 0 is its bottom, the back buffer's its top.
    glBlitFramebuffer(0, 0, back->width, back->height, x0, windowHeight - y0, x1, windowHeight - y1,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
