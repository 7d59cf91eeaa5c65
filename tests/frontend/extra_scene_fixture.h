// The extra modes' screens on the sample data: a cleared game with an empty extra-mode record,
// and the helpers their tests share.
#pragma once
#include <algorithm>
#include <cstring>
#include <vector>
#include "core/resources.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "tests/frontend/menu_scene_fixture.h"

struct ExtraSceneTest : MenuSceneTest {
    void SetUp() override
    {
        MenuSceneTest::SetUp();
        Play.clearCount = 1;
        Play.furthestStage = 0;
        memset(&ExtraModes, 0, sizeof ExtraModes);
        memset(&ExtraRunRecord, 0, sizeof ExtraRunRecord);
        memset(NewUnlockQueue, 0, sizeof NewUnlockQueue);
        NoticeIndex = NoticeTimer = 0;
        ExtraMenuCursor = ExtraMenuPrevCursor = ExtraMenuCursorSlide = ExtraMenuFadeTimer = 0;
        ExtraMenuNoticeMode = 0;
        ViewerCursor = ViewerPrevCursor = 0;
        ViewerSlide = ViewerFrames = 0;
        BonusPictureOpen = 0;
    }
    static void Unlock(std::initializer_list<int> ids)
    {
        for (int id : ids) ExtraModes.collectionFlags[id - 1] = 1;
    }
    // The saved extra-mode record, as the game wrote it.
    static ExtraModeRecord SavedExtra()
    {
        ExtraModeRecord saved;
        memset(&saved, 0xee, sizeof saved);
        EXPECT_TRUE(ReadSaved("Data/playdata2.sav", &saved));
        return saved;
    }
    // How many times the sheet's cell was drawn in the trace.
    static int DrawsOf(int sheet, int cell)
    {
        int n = 0;
        for (int i = 0; i < TestCountTracedDraws(); i++) n += TestTracedDraw(i)->image == SpriteSheetTable[sheet][cell].handle;
        return n;
    }
    // Where the visible pixels (alpha at least half) of a picture drawn centred at (x, y) land.
    struct InkBox {
        int image;
        float left, top, right, bottom;
        bool Meets(const InkBox& other) const
        {
            return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
        }
    };
    static InkBox InkBoxAt(int image, float x, float y)
    {
        InkBox box = {image, 0, 0, 0, 0};
        int w = 0, h = 0;
        if (GetImageSize(image, &w, &h) != 0) return box;
        std::vector<unsigned char> rgba((size_t)w * h * 4);
        if (TestReadPixels(image, 0, 0, w, h, rgba.data()) != 0) return box;
        int x0 = w, y0 = h, x1 = 0, y1 = 0;
        for (int py = 0; py < h; py++)
            for (int px = 0; px < w; px++)
                if (rgba[((size_t)py * w + px) * 4 + 3] >= 128) {
                    x0 = std::min(x0, px), y0 = std::min(y0, py);
                    x1 = std::max(x1, px + 1), y1 = std::max(y1, py + 1);
                }
        if (x1 == 0) return box;
        float left = x - (float)w / 2, top = y - (float)h / 2;
        return {image, left + (float)x0, top + (float)y0, left + (float)x1, top + (float)y1};
    }
    // The pictures of the traced frame drawn plainly (alpha blend at alpha minAlpha or more, unturned,
    // at scale 1), each picture and place once: the flicker and glow copies are left out.
    static std::vector<InkBox> PlainInkDrawn(int minAlpha)
    {
        std::vector<InkBox> boxes;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
            if (e->operation != TraceDrawImageRotated || e->blendMode != BlendAlpha || e->blendParameter < minAlpha ||
                e->angle != 0 || e->scale != 1)
                continue;
            InkBox box = InkBoxAt(e->image, e->x[0], e->y[0]);
            bool seen = false;
            for (const InkBox& b : boxes) seen |= b.image == box.image && b.left == box.left && b.top == box.top;
            if (!seen && box.right > box.left) boxes.push_back(box);
        }
        return boxes;
    }
    // One frame traced.
    static void RunTracedFrame()
    {
        TestTraceDraws(1);
        RunMainLoopFrame();
        TestTraceDraws(0);
    }
};
