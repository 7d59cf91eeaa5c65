// The debugging display: figures of the player, the boss and the run printed over the frame, and
// the hit box of every live shot. Nothing in the game switches it on.
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "render/frame_chain.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"

void DrawShotHitBox(const ShotRecord& shot)
{
    SetBlendMode(BlendNone, 255);
    // Yellow when active is over 1; otherwise magenta for player shots and red for all others.
    unsigned int colour = shot.active > 1 ? ColorYellow : shot.owner == ShotOwnerPlayer ? ColorMagenta : ColorRed;
    // The camera is truncated to whole pixels separately from the shot's position before the two
    // are subtracted.
    int x = (int)shot.x - (int)CameraX, y = (int)shot.y - (int)CameraY;
    if (shot.pointHit) {
        // Point-hit shots show a circle whose radius is half the width, with the height ignored.
        DrawCircleShape(x, y, shot.width / 2, colour, 0);
        return;
    }
    // The other shots show a rectangle of width by height centred on the shot.
    DrawRectangle(x - shot.width / 2, y - shot.height / 2, x + shot.width / 2, y + shot.height / 2, colour, 0);
}

// A column of "label: %d" lines 16 px apart.
static void DrawCountColumn(int x, int y, const char* const* formats, const int* values, int count)
{
    // formats and values must each hold count entries, and every format receives exactly one int.
    for (int i = 0; i < count; i++) DrawTextFormatted(x, y + 16 * i, ColorWhite, formats[i], values[i]);
}

static void DrawPlayerFigures()
{
    const PlayerRecord& p = Player;
    // Text is laid in rows 16 px apart, in columns starting at x 232, 616 and 32.
    DrawTextFormatted(232, 16, ColorWhite, " jumpf : %03d  slopef  : %03d  slopenum: %03d", p.jumpf, p.slopef,
                      p.slopenum);
    DrawTextFormatted(232, 32, ColorWhite, " j_num : %03d  land    : %03d  k_landf : %03d", p.j_num, p.land, p.k_landf);
    // The line's label for tmp2 has no figure after it.
    DrawTextFormatted(232, 48, ColorWhite, " time  : %03d  muteki  : %03d  tmp1 : %03d  tmp2 :", p.time, p.muteki,
                      p.tmp1);
    DrawTextFormatted(232, 64, ColorWhite, " escape: %03d  escape  : %03d", p.escape, p.escape);
    DrawTextFormatted(616, 16, ColorWhite, " water : %d", water);
    DrawTextFormatted(616, 32, ColorWhite, " (type:%02d time:%03d)", SpecialState.type, SpecialState.time);
    DrawTextFormatted(32, 32, ColorWhite, " x, y: %5.2f,%5.2f", (double)p.x, (double)p.y);
    DrawTextFormatted(32, 48, ColorWhite, "px,py: %5.2f,%5.2f", (double)p.px[0], (double)p.py[0]);
    DrawTextFormatted(32, 64, ColorWhite, "dx,dy: %5.2f,%5.2f", (double)p.dx, (double)p.dy);
    DrawTextFormatted(32, 80, ColorWhite, " LIFE: %03d", p.LIFE);
    DrawTextFormatted(32, 96, ColorWhite, " KRAD: %03d", p.KRAD);
    DrawTextFormatted(320, 168, ColorWhite, " AutoMove_R[2]: %03d", AutoMove_R[2]);
}

static void DrawBossFigures()
{
    // EnemyRecords[0] is read as the boss here.
    const EnemyRecord& boss = EnemyRecords[0];
    DrawTextFormatted(680, 104, ColorWhite, "E_TIME : %d", boss.E_TIME);
    DrawTextFormatted(680, 120, ColorWhite, "E_X    : %4.2f", (double)boss.E_X);
    DrawTextFormatted(680, 136, ColorWhite, "E_Y    : %4.2f", (double)boss.E_Y);
    DrawTextFormatted(680, 152, ColorWhite, "E_DX   : %4.2f", (double)boss.E_DX);
    DrawTextFormatted(680, 168, ColorWhite, "E_DY   : %4.2f", (double)boss.E_DY);
    DrawTextFormatted(680, 184, ColorWhite, "E_LIFE : %d", boss.E_LIFE);
    DrawTextFormatted(680, 200, ColorWhite, "E_AMOR : %d", boss.E_AMOR);
    DrawTextFormatted(680, 216, ColorWhite, "ENBU   : %d", ENBU);
}

static void DrawRunFigures()
{
    // Labels and values are paired by position, so the two lists must stay in the same order.
    static const char* const Counts[] = {"ENEMY : %d", "EFFECT: %d", "ITEM  : %d", "SHOT  : %d"};
    const int counts[] = {ENEMY, EFFECT, ITEM, SHOT};
    DrawCountColumn(700, 232, Counts, counts, 4);
    DrawTextFormatted(500, 232, ColorWhite, "EDAMAGE_SUM : %d", EDAMAGE_SUM);
    DrawTextFormatted(32, 260, ColorWhite, "ALL TIME   : %d", AllTime);
    DrawTextFormatted(32, 240, ColorWhite, "ALL SCORE  : %d", AllScore);
    DrawTextFormatted(32, 220, ColorWhite, "ALL CREDIT : %d", AllCredit);
    static const char* const Clocks[] = {"G_TIME : %d", "CHAPTER_TIME : %d", "STORY_EVENTTIME : %d",
                                         "BOSS_BATTLETIME : %d", "BOSS_LOOPTIME : %d", "ACT_TEXT_COUNT : %d",
                                         "EVENT_TIME : %d"};
    // BOSS_LOOPTIME comes from the boss phase gauge slot, not a global.
    const int clocks[] = {G_TIME,          CHAPTER_TIME, STORY_EVENTTIME, BOSS_BATTLETIME,
                          GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME, ACT_TEXT_COUNT, EVENT_TIME};
    DrawCountColumn(32, 300, Clocks, clocks, 7);
}

// The extra-mode statistics under their working names; PARAM3 on are bytes of the saved record.
static void DrawParameterBytes()
{
    DrawTextFormatted(200, 100, ColorWhite, "PARAM1 : [%03d]", ExtraRunStats.PARAM1);
    DrawTextFormatted(200, 116, ColorWhite, "PARAM2 : [%03d]", ExtraRunStats.PARAM2);
    static const char* const Labels[] = {"PARAM3 : [%03d]", "PARAM4 : [%03d]", "PARAM5 : [%03d]", "PARAM6 : [%03d]",
                                         "PARAM7 : [%03d]", "PARAM8 : [%03d]", "PARAM9 : [%03d]", "PARAM0 : [%03d]"};
    static const int Rows[] = {132, 148, 160, 176, 192, 208, 224, 240};
    // ExtraModes is read as raw bytes and bytes 60 to 67 are printed, so any change to that
    // record's layout changes what these lines show.
    const uint8_t* bytes = (const uint8_t*)&ExtraModes;
    for (int i = 0; i < 8; i++) DrawTextFormatted(200, Rows[i], ColorWhite, Labels[i], bytes[60 + i]);
}

void DrawDebugOverlay()
{
    // Blending is turned off at full strength once, before all the text is drawn.
    SetBlendMode(BlendNone, 255);
    DrawPlayerFigures();
    DrawBossFigures();
    DrawRunFigures();
    DrawParameterBytes();
}
