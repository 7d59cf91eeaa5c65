// The declarations drawn on the software rasteriser over a striped stage picture and compared with
// reference pictures, so the inverting band, the darkening overlay and the additive echoes show.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "../platform/graphics_fixture.h"
#include "tests/golden_pictures.h"
#include "bosses/bosses.h"
#include "core/resources.h"
#include "enemies/enemies.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "player/player.h"
#include "stage/stage.h"

namespace {

struct DeclarationGoldenTest : GraphicsTest {
    // Loads flat pictures with a contrasting frame into the cut-in and effect sheet tables that
    // DrawGaugeSlots reads, and clears the gauge slots so each test draws only the slot it turns
    // on.
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // Cut-ins with a lighter frame, so their scale reads at their edges.
        const uint8_t colours[3][3] = {{230, 120, 40}, {30, 40, 120}, {60, 200, 90}};
        // The three cut-ins are 400 by 150 with a half-transparent frame of alpha 200.
        for (int i = 0; i < 3; i++) CutInImages[i] = Load("cut" + std::to_string(i), 400, 150, colours[i], 200);
        const uint8_t yellow[3] = {250, 230, 60};
        CutInImages[3 + 4] = Load("name", 300, 40, yellow, 255);
        StageCutInImages[0] = Load("stage_a", 400, 150, colours[0], 200);
        StageCutInImages[1] = Load("stage_b", 400, 150, colours[1], 200);
        StageCutInImages[7] = Load("stage_c", 400, 150, colours[2], 200);
        StageCutInImages[2 + 1] = Load("title", 300, 40, yellow, 255);
        const uint8_t grey[3] = {120, 120, 140};
        ImageCell overlay = Load("overlay", 200, 113, grey, 255);
        // Each of the eight cells of the overlay sheet shares the one handle, so any cell the code
        // picks shows the same picture.
        for (int c = 0; c < 8; c++) SpriteSheetTable[Sheet_spef_00][c] = overlay;
        const uint8_t white[3] = {240, 240, 240};
        ImageCell word = Load("word", 80, 64, white, 60);
        for (int c = 0; c < 10; c++) SpriteSheetTable[Sheet_spef_01][c] = word;
        const uint8_t band[3] = {250, 90, 160};
        SpriteSheetTable[Sheet_spef_02][0] = Load("band", 800, 26, band, 255);
        // Zeroing both tables leaves every slot inactive until a test sets one up.
        memset(GaugeSlots, 0, sizeof GaugeSlots);
        memset(BossPhaseTable, 0, sizeof BossPhaseTable);
        StageNumber = 5;
    }
    void TearDown() override
    {
        // A handle of -1 with zero size leaves nothing loaded in these tables for later tests.
        for (ImageCell& cell : CutInImages) cell = {-1, 0, 0};
        for (ImageCell& cell : StageCutInImages) cell = {-1, 0, 0};
        for (int sheet : {Sheet_spef_00, Sheet_spef_01, Sheet_spef_02})
            for (ImageCell& cell : SpriteSheetTable[sheet]) cell = {-1, 0, 0};
        GraphicsTest::TearDown();
    }
    // A solid picture with a frame of the given alpha around a solid middle.
    ImageCell Load(const std::string& name, int width, int height, const uint8_t* rgb, uint8_t frameAlpha)
    {
        Picture p = MakeSolidPicture(width, height, rgb[0], rgb[1], rgb[2], 255);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) {
                // Pixels inside a 6 px margin keep the solid colour; with width 400, x 6 to 393
                // stays solid and x 0 to 5 and 394 to 399 become white at frameAlpha.
                if (x >= 6 && x < width - 6 && y >= 6 && y < height - 6) continue;
                uint8_t* q = p.At(x, y);
                q[0] = q[1] = q[2] = 255;
                q[3] = frameAlpha;
            }
        // The picture is encoded as PNG and loaded under the name plus ".png", and the cell keeps
        // its handle and size.
        int handle = LoadPicture((name + ".png").c_str(), EncodePng(p));
        return {handle, width, height};
    }
    Picture DrawOverStage()
    {
        int scene = MakeFilledTarget(800, 450, 0, 40, 60, 90);
        // Stripes 25 px wide every 50 px and a cyan band at y 300 to 330 are drawn opaque, so
        // inverting, darkening and additive drawing each change them visibly.
        SetBlendMode(BlendNone, 255);
        for (int x = 0; x < 800; x += 50) DrawRectangle(x, 0, x + 25, 450, MakeColor(180, 160, 60), 1);
        DrawRectangle(0, 300, 800, 330, MakeColor(60, 200, 220), 1);
        SetSamplingMode(SamplingBilinear);
        DrawGaugeSlots();
        return ReadAll(scene, 800, 450);
    }
};

}  // namespace

TEST_F(DeclarationGoldenTest, SpellDeclarationAtFrames40And80MatchesTheReference)
{
    GaugeSlot& slot = GaugeSlots[GaugeSlotSpell];
    slot.active = 1;
    slot.row = 4;
    for (int t : {40, 80}) {
        // The frame drawn is 92 minus the countdown: t 40 sets 52 and t 80 sets 12.
        slot.declarationCountdown = (uint16_t)(92 - t);
        Picture drawn = DrawOverStage();
        ExpectMatchesGolden("spell_declaration_" + std::to_string(t) + ".png", drawn);
    }
}

TEST_F(DeclarationGoldenTest, PhaseDeclarationAtFrames20And70MatchesTheReference)
{
    // The phase slot reads entry 2 of the phase table, here a timed phase with title image 1.
    BossPhaseTable[2].kind = PhaseKindTimed;
    BossPhaseTable[2].titleImage = 1;
    GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    slot.active = 1;
    slot.row = 2;
    for (int t : {20, 70}) {
        // As above but from 142: t 20 sets 122 and t 70 sets 72.
        slot.declarationCountdown = (uint16_t)(142 - t);
        Picture drawn = DrawOverStage();
        ExpectMatchesGolden("phase_declaration_" + std::to_string(t) + ".png", drawn);
    }
}
