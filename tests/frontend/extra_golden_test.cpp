// The extra modes' screens on the sample data, compared with reference pictures: the extra menu
// with a notice over it, both result screens, the records' stage and game-clear pages, the extra
// records, the gallery and an open bonus picture.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "platform/async.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/frontend/extra_scene_fixture.h"
#include "tests/golden_pictures.h"

namespace {
struct ExtraGoldenTest : ExtraSceneTest {
    void SetUp() override
    {
        ExtraSceneTest::SetUp();
        StageRecordRow& row = Play.stageRecords[0][0];
        row = {};
        row.bestTotal = 123456;
        row.bestClearTime = 60 * 60 * 5 + 60 * 17 + 30;
        row.fewestContinues = 2;
        row.mostDamageDealt = 9876;
        row.leastDamageTaken = 151;
        row.bestCollectibleShare = 625;
        row.mostMoveVariety = 14;
        row.bestBalance = 321;
        row.mostSpecialStates = 4;
        row.bestDashRatio = 87;
        Play.bestAllTime[0] = 60 * 60 * 42 + 60 * 3;
        Play.fewestCredits[0] = 3;
        Play.bestAllScore[0] = 1234567;
        ExtraModes.scoreAttackPlays = 2;
        ExtraModes.scoreAttackScore = 52000;
        ExtraModes.scoreAttackHits = 140;
        ExtraModes.rushPlays[0] = 2;
        ExtraModes.rushClears[0] = 1;
        ExtraModes.rushStages[0] = 6;
        // The menus and the gallery draw these entries as unlocked, so changing this set changes
        // the reference pictures.
        Unlock({1, 2, 3, 9, 10, 25, 26, 40, 41});
    }
    // Runs the frames unrasterised up to the last one, which is drawn and compared.
    static void ExpectScreenAfter(int frames, const std::string& name)
    {
        // Every frame but the last runs without rasterising, so only the compared frame pays for
        // drawing.
        RunFrames(frames - 1);
        TestSkipRasterizing(0);
        RunFrames(1);
        // The buffer holds 800 × 450 RGBA pixels, 4 bytes each: 1,440,000 bytes for the whole
        // screen target.
        Picture drawn{800, 450, std::vector<uint8_t>(800 * 450 * 4)};
        ASSERT_EQ(TestReadPixels(ScreenTarget, 0, 0, 800, 450, drawn.rgba.data()), 0);
        ExpectMatchesGolden(name, drawn);
        // Rasterising is switched off again, so later frames run the same way as those before the
        // compared one.
        TestSkipRasterizing(1);
    }
    static void EnterViewer(int scene)
    {
        EnterScene(scene);
        ViewerFrames = 0;
    }
};
}   // namespace

TEST_F(ExtraGoldenTest, ExtraMenuWithANotice)
{
    ExtraMenuCursor = ExtraItemScoreAttack;
    EnterScene(SceneExtraMenu);
    ExpectScreenAfter(70, "extra_menu.png");
    // Ten slow cancels meet the threshold for entry 6, so entering after a practice run puts its
    // notice over the menu.
    ExtraModes.practiceSlowCancels = 10;   // unlocks entry 6
    ExtraMode = ExtraModeBossPractice;
    EnterScene(SceneExtraMenu);
    ExpectScreenAfter(30, "extra_menu_notice.png");
}

TEST_F(ExtraGoldenTest, ResultScreensWithTheirFigures)
{
    ExtraRunRecord.scoreAttackScore = 23456;
    ExtraRunRecord.scoreAttackHits = 77;
    // The result screens are entered by setting SceneNumber and loading the menu resources
    // directly, with G_TIME at 1 for the screen's first frame.
    SceneNumber = SceneExtraResult;
    LoadSharedResources(ResourcesMenus);
    G_TIME = 1;
    ExpectScreenAfter(40, "extra_score_attack_result.png");

    memset(&ExtraRunRecord, 0, sizeof ExtraRunRecord);
    ExtraRunRecord.rushStages[0] = 6;
    ExtraRunRecord.rushTime[0] = 60 * 60 * 12 + 60 * 34 + 15;
    ExtraRunRecord.rushScore[0] = 45600;
    ExtraRunRecord.rushDamage[0] = 1280;
    ExtraRunRecord.rushPerfectPhases[0] = 17;
    // Difficulty 0 picks index 0 of the rush arrays, the only index filled in above.
    Difficulty = 0;
    SceneNumber = SceneExtraRunResult;
    G_TIME = 1;
    ExpectScreenAfter(40, "extra_rush_result.png");
}

TEST_F(ExtraGoldenTest, RecordsPages)
{
    EnterViewer(SceneRecords);
    ExpectScreenAfter(40, "records_game_clear.png");
    Tap(KeyRight);
    ExpectScreenAfter(40, "records_stage_0.png");
    EnterViewer(SceneExtraRecords);
    ExpectScreenAfter(40, "extra_records_score_attack.png");
}

TEST_F(ExtraGoldenTest, GalleryAndABonusPicture)
{
    EnterViewer(SceneGallery);
    RunFrames(30);
    Tap(KeyRight);
    ExpectScreenAfter(30, "gallery.png");
    // The cursor is set to entry 40, which SetUp unlocked, so decide opens its bonus picture.
    ViewerCursor = 40;
    Tap(KeyZ);
    // The picture loads asynchronously, so the test waits for it to finish before the compared
    // frame is drawn.
    WaitAsyncRequestsDone();
    ExpectScreenAfter(40, "gallery_bonus_picture.png");
}
