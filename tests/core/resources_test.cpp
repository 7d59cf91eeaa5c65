/*
 * Checks which files LoadSharedResources opens for each resource set, stage and scene, what it
 * logs when files are missing, that reloading sample data neither leaks handles nor touches other
 * images, and how SheetFilePath names stage-bound sheets. Opened files are recorded through
 * TracingStreamTable into OpenedFiles. Set-up installs that stream source, opens the kit windowed
 * and restores the data defaults. Tear-down deletes every image and sound, shuts the kit down and
 * removes the source.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "core/resources.h"
#include "platform/files.h"
#include "platform/handles.h"
#include "platform/hooks.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "player/player.h"
#include "platform/sound.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "stage/stage.h"
#include "tests/log_text.h"
#include "tests/opened_files.h"
#include "tests/sample_data_fixture.h"

namespace {
// Refers to the shared OpenedFiles list, which is cleared before each case so only one load is
// recorded.
std::vector<std::string>& Opened = OpenedFiles;

struct ResourcesTest : testing::Test {
    void SetUp() override
    {
        SetKitStreamSource(TracingStreamTable);
        SetWindowed(1);
        ASSERT_EQ(InitializeKit(), 0);
        SetDataBlockDefaults();
        Opened.clear();
    }
    void TearDown() override
    {
        DeleteAllImages();
        DeleteAllSounds();
        ShutdownKit();
        SetKitStreamSource(nullptr);
    }
    // Compares whole strings, so a path must match exactly, backslashes included.
    static bool WasOpened(const char* path) { return std::find(Opened.begin(), Opened.end(), path) != Opened.end(); }
};
}   // namespace

TEST_F(ResourcesTest, EachSetStageAndSceneAsksForItsFiles)
{
    struct Case {
        const char* name;
        ResourceSet set;
        int stage, scene;
        std::vector<const char*> opened, notOpened;
    } cases[] = {
        {"menus at start-up", ResourcesMenus, 0, SceneOpening,
         {"Resource\\t_ef_00.dat", "Resource\\fade01_1.dat", "Resource\\fade01_2.dat", "Resource\\bg00_10.dat",
          "Resource\\block_00_1.dat", "Resource\\SE\\select.wav", "Resource2\\SE\\shot22.wav",
          "Resource3\\Player\\PSTD.dat", "Resource\\cut_99a.dat", "Resource\\cut_9912.dat", "Resource\\load.dat"},
         {"Resource\\bld00.dat", "Resource\\p_ef_00.dat", "Resource\\edcg00.dat", "Resource\\bg00_11.dat"}},
        {"stage 6", ResourcesStage, 6, SceneStage,
         {"Resource1\\spn_06.dat", "Resource1\\velta_ken.dat", "Resource1\\bg06_06.dat", "Resource1\\block_06_1.dat",
          "Resource1\\bossface06.dat", "Resource\\bld00.dat", "Resource\\bld01.dat", "Resource\\p_ef_00.dat"},
         {"Resource\\fade01_8.dat", "Resource\\bld02.dat", "Resource\\SE\\select.wav", "Resource\\t_ef_00.dat"}},
        {"prologue", ResourcesStage, 9, SceneStage,
         {"Resource1\\opcg00.dat", "Resource\\bg09_00.dat", "Resource\\fade01_1.dat", "Resource\\tit00.dat"},
         {"Resource\\cut_99a.dat", "Resource\\spn_09.dat", "Resource\\block_09_1.dat", "Resource\\bg09_01.dat",
          "Resource\\bossface09.dat", "Resource\\fade01_10.dat"}},
        {"stage 0 start", ResourcesStage, 0, SceneStage,
         {"Resource\\bld02.dat", "Resource\\e_ef_04.dat", "Resource\\trap00.dat"}, {"Resource\\e_ef_16.dat"}},
        {"menus for the ending", ResourcesMenus, 3, SceneEnding,
         {"Resource\\edcg00.dat", "Resource1\\edf26.dat", "Resource\\staff13.dat", "Resource\\bg03_13.dat"},
         {"Resource\\opcg00.dat"}},
    };
    // The notOpened lists show what each set leaves out. For example, the stage set opens no menu
    // sound effect, and the prologue opens no block or boss-face sheet.
    for (const Case& c : cases) {
        StageNumber = c.stage;
        SceneNumber = c.scene;
        Opened.clear();
        LoadSharedResources(c.set);
        for (const char* path : c.opened) EXPECT_TRUE(WasOpened(path)) << c.name << ": " << path;
        for (const char* path : c.notOpened) EXPECT_FALSE(WasOpened(path)) << c.name << ": " << path;
    }
}

TEST_F(ResourcesTest, MissingSheetIsLoggedOnceAndLeftEmpty)
{
    StageNumber = 0;
    SceneNumber = SceneOpening;
    // No sample data is installed here, so every file this load asks for is missing.
    LoadSharedResources(ResourcesMenus);
    // Only tile sheets log: sprite sheets, player motions and the chips, each once.
    int sheets = 0;
    // Only the rows that SheetIsLoaded reports for this set, stage and scene take part in the
    // expected log count.
    for (int row = 0; row < SpriteSheetRowCount; row++) sheets += SheetIsLoaded(row, ResourcesMenus, 0, SceneOpening);
    EXPECT_EQ(CountLogged("ImageLoadError!! : "), sheets + PlayerMotionCount + 1);
    EXPECT_EQ(CountLogged("ImageLoadError!! : Resource\\t_ef_00.dat\n"), 1);
    // A sheet that failed to load keeps handle -1.
    EXPECT_EQ(SpriteSheetTable[Sheet_t_ef_00][0].handle, -1);
    EXPECT_EQ(CutInImages[0].handle, -1);
}

TEST_F(ResourcesTest, SampleDataLoadsWithoutLeaksAndSparesTheTargets)
{
    InstallSampleData();
    // The render target and capture image are made before loading, so the reload can be shown to
    // leave them alive.
    int target = CreateRenderTarget(800, 450, 0);
    int capture = CreateImage(800, 450, 0);
    Config.seVolume = 1;
    StageNumber = 0;
    SceneNumber = SceneOpening;
    TestTraceSounds(1);
    LoadSharedResources(ResourcesMenus);
    EXPECT_EQ(CountLogged("Error"), 0);   // every file of the menu set is in the sample data
    EXPECT_GT(SpriteSheetTable[Sheet_t_ef_00][0].handle, 0);
    EXPECT_GT(PlayerMotionImages[0][0].width, 0);
    EXPECT_EQ(ChipTable[255].width, 32);
    EXPECT_GT(SkyDomeModel, 0);
    SoundTraceEntry trace[256];
    int traced = TestReadSoundTrace(trace, 256);
    int quietVolumes = 0;
    for (int i = 0; i < traced; i++) quietVolumes += trace[i].operation == SoundTraceVolume && trace[i].volume == 1;
    // SoundEffectCount volume changes at level 1 show that each effect was set quietly rather than
    // skipped.
    EXPECT_EQ(quietVolumes, SoundEffectCount);   // setting 1 plays quietly, not muted

    int images = CountHandles(HandleTypeImage);
    int sounds = CountHandles(HandleTypeSound);
    // A second load of the same set keeps the image and sound handle counts unchanged, so the
    // earlier handles were released first.
    LoadSharedResources(ResourcesMenus);
    EXPECT_EQ(CountHandles(HandleTypeImage), images);
    EXPECT_EQ(CountHandles(HandleTypeSound), sounds);
    // The tables were emptied before the reload, so nothing stale can reach a live image.
    int width = 0, height = 0;
    // 0 from GetImageSize means the image still exists.
    EXPECT_EQ(GetImageSize(target, &width, &height), 0);
    EXPECT_EQ(GetImageSize(capture, &width, &height), 0);

    StageNumber = 2;
    SceneNumber = SceneStage;
    LoadSharedResources(ResourcesStage);
    EXPECT_EQ(CountLogged("Error"), 0);
    EXPECT_GT(DissolveImages[1], 0);
    // The stage set loads its own sheets but leaves the sound effect handles as they were.
    EXPECT_EQ(CountHandles(HandleTypeSound), sounds);   // effects survive a stage set
}

TEST(SheetFilesTest, StageBoundNamesFollowTheStage)
{
    struct Case {
        int row, stage;
        const char* path;
    } cases[] = {
        {Sheet_spn, 3, "Resource\\spn_03.dat"},           {Sheet_spn, 6, "Resource1\\spn_06.dat"},
        {Sheet_spn, 9, nullptr},                           {Sheet_bossname00, 2, "Resource\\bossname02.dat"},
        {Sheet_bosshuta00, 6, "Resource1\\bosshuta06.dat"}, {Sheet_fade01, 0, "Resource\\fade01_1.dat"},
        {Sheet_fade01, 9, nullptr},                        {Sheet_fade02, 4, "Resource\\fade01_6.dat"},
        {Sheet_fade02, 6, nullptr},                        {Sheet_fade02, 9, "Resource\\fade01_1.dat"},
        {Sheet_fade04, 2, "Resource4\\fade04.dat"},        {Sheet_p_ef_42, 0, "Resource1\\p_ef_42.dat"},
        {-1, 0, nullptr},                                  {SpriteSheetRowCount, 0, nullptr},
    };
    // A null path means the row has no file for that stage, or is outside 0 to SpriteSheetRowCount
    // - 1, and SheetFilePath returns -1.
    for (const Case& c : cases) {
        char path[64] = "";
        int result = SheetFilePath(c.row, c.stage, path, sizeof path);
        if (!c.path) {
            EXPECT_EQ(result, -1) << c.row << " on " << c.stage;
            continue;
        }
        // 0 means the name was written into the 64-byte buffer.
        EXPECT_EQ(result, 0);
        EXPECT_STREQ(path, c.path) << c.row << " on " << c.stage;
    }
}
