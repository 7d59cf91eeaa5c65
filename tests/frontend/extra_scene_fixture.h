// The extra modes' screens on the sample data: a cleared game with an empty extra-mode record,
// and the helpers their tests share.
#pragma once
#include <cstring>
#include "core/resources.h"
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
    // One frame traced.
    static void RunTracedFrame()
    {
        TestTraceDraws(1);
        RunMainLoopFrame();
        TestTraceDraws(0);
    }
};
