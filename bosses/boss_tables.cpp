// Boss action and frame tables, built from the boss's source rows into its type slot.
#include <cstring>
#include "bosses/boss_tables.h"

void BossBuildActionTable(int32_t slot, const BossTableSource& source)
{
    if (slot < 0 || slot >= TypeSlotCount) return;
    // Zeroed on the stack and copied over the slot whole, so actions at or past actionCount end up
    // empty.
    ActionRow table[EnemyActionCount] = {};
    // Sources longer than EnemyActionCount are cut off there.
    for (int a = 0; a < source.actionCount && a < EnemyActionCount; a++) {
        const BossActionSource& src = source.actions[a];
        ActionRow& row = table[a];
        row.archive = src.archive;
        row.imageCount = src.cells;
        row.columns = src.columns;
        row.rows = src.rows;
        SetActionHit(row, src.hit);
        row.spareWord = 1;
        row.shotMoves = src.moves;
        row.shotHitsTerrain = src.hitsTerrain;
        row.shotAngle = src.angle;
        row.shotSpeed = src.speed;
    }
    memcpy(ActionTable[slot], table, sizeof table);
}

static int ListedFrames(const BossActionSource& action, const BossFrameSource& frames)
{
    // An action whose frame row has no cell width and no everyCell lists one frame; otherwise one
    // per cell, capped at ActionFrameCount: cells 8 with cellWidth 0 lists 1, with cellWidth 48
    // lists 8.
    int listed = frames.cellWidth == 0 && !frames.everyCell ? 1 : action.cells;
    return listed < ActionFrameCount ? listed : ActionFrameCount;
}

void BossBuildFrameTable(int32_t slot, const BossTableSource& source)
{
    if (slot < 0 || slot >= TypeSlotCount) return;
    FrameRow (&table)[EnemyActionCount][ActionFrameCount] = FrameTable[slot];
    // Clearing first leaves every unlisted frame zero.
    memset(table, 0, sizeof table);
    for (int a = 0; a < source.actionCount && a < EnemyActionCount; a++) {
        const BossFrameSource& src = source.frames[a];
        for (int f = 0; f < ListedFrames(source.actions[a], src); f++) {
            FrameRow& row = table[a][f];
            row.duration = src.each ? src.each : src.durations[f];
            row.cellWidth = src.cellWidth;
            row.cellHeight = src.cellHeight;
            // Per-frame pivot lists must hold at least as many entries as frames listed.
            row.pivotX = src.pivotXs ? src.pivotXs[f] : src.pivotX;
            row.pivotY = src.pivotYs ? src.pivotYs[f] : src.pivotY;
            row.shotOffsetX = src.shotX;
            row.shotOffsetY = src.shotY;
            row.shotWidth = src.shotWidth;
            row.shotHeight = src.shotHeight;
        }
    }
    for (int c = 0; c < source.contactCount; c++) {
        const BossContactFrame& contact = source.contacts[c];
        // Contact entries outside the table are skipped; they are applied after the frames, so one
        // may mark an unlisted frame, which then holds only its contact fields.
        if (contact.action >= EnemyActionCount || contact.frame >= ActionFrameCount) continue;
        FrameRow& row = table[contact.action][contact.frame];
        row.shotFlag = 1;
        row.shotStep = contact.step;
        row.shotLife = contact.life;
    }
}
