// A boss's tables built fresh into its slot, and the checks every boss's rows share.
#pragma once
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <initializer_list>
#include "bosses/bosses.h"
#include "enemies/enemies.h"

using BossTableBuilder = void (*)(int32_t);

// A frame that fires a shot through the table, with the step and life it gives that shot.
struct TableShot {
    int action, frame, step, life;
};

// An image row: the archive it comes from, its cells and tiling, and frame 0's cell size.
struct TableImages {
    int action, archive, cells, columns, rows, cellWidth, cellHeight;
};

// A row's hit on the player and its shots' motion by the table.
struct TableHit {
    int action, damage, stun, stop, gain, react, reaction, moves, terrain, angle;
    float speed;
};

template <class Base>
struct BossTablesTestOf : Base {
    int32_t slot = 0;

    // Another type's leftovers fill the slot first: none of them may survive the build.
    void Build(int32_t into, BossTableBuilder actions, BossTableBuilder frames, int32_t argument)
    {
        slot = into;
        memset(ActionTable[slot], 0x5a, sizeof ActionTable[slot]);
        memset(FrameTable[slot], 0x5a, sizeof FrameTable[slot]);
        actions(argument);
        frames(argument);
    }
    const ActionRow& Action(int a) const { return ActionTable[slot][a]; }
    const FrameRow& Frame(int a, int f) const { return FrameTable[slot][a][f]; }
    int Ticks(int a) const
    {
        int sum = 0;
        for (int f = 0; f < Action(a).imageCount; f++) sum += Frame(a, f).duration;
        return sum;
    }

    // Rows past the count are empty; a used row lists its first `listed` frames (its image count unless
    // told otherwise), each with a duration when `timed`, and leaves the rest empty.
    void ExpectRowsEndAtTheCount(int count, bool timed, const std::function<int(int)>& listed = {}) const
    {
        static const ActionRow zero{};
        static const FrameRow zeroFrame{};
        for (int a = 0; a < EnemyActionCount; a++) {
            bool used = a < count;
            EXPECT_EQ(Action(a).imageCount > 0, used) << a;
            if (!used) {
                EXPECT_EQ(memcmp(&Action(a), &zero, sizeof zero), 0) << a;
            }
            int frames = !used ? 0 : listed ? listed(a) : Action(a).imageCount;
            for (int f = 0; f < ActionFrameCount; f++) {
                if (f >= frames) {
                    EXPECT_EQ(memcmp(&Frame(a, f), &zeroFrame, sizeof zeroFrame), 0) << a << "/" << f;
                } else if (timed) {
                    EXPECT_GT(Frame(a, f).duration, 0) << a << "/" << f;
                }
            }
        }
    }

    // Of the first `count` rows only the given frames fire through the table; no frame opens a charge window.
    void ExpectOnlyTheseFramesFire(int count, std::initializer_list<TableShot> shots) const
    {
        for (int a = 0; a < count; a++)
            for (int f = 0; f < ActionFrameCount; f++) {
                const TableShot* s = nullptr;
                for (const TableShot& c : shots)
                    if (c.action == a && c.frame == f) s = &c;
                const FrameRow& row = Frame(a, f);
                EXPECT_EQ(row.shotFlag, s ? 1 : 0) << a << "/" << f;
                EXPECT_EQ(row.shotStep, s ? s->step : 0) << a << "/" << f;
                EXPECT_EQ(row.shotLife, s ? s->life : 0) << a << "/" << f;
                EXPECT_EQ(row.chargeWindow, 0) << a << "/" << f;
            }
    }

    void ExpectImages(std::initializer_list<TableImages> cases) const
    {
        for (const TableImages& c : cases) {
            EXPECT_EQ(Action(c.action).archive, c.archive) << c.action;
            EXPECT_EQ(Action(c.action).imageCount, c.cells) << c.action;
            EXPECT_EQ(Action(c.action).columns, c.columns) << c.action;
            EXPECT_EQ(Action(c.action).rows, c.rows) << c.action;
            EXPECT_EQ(Frame(c.action, 0).cellWidth, c.cellWidth) << c.action;
            EXPECT_EQ(Frame(c.action, 0).cellHeight, c.cellHeight) << c.action;
        }
    }

    void ExpectHits(std::initializer_list<TableHit> cases) const
    {
        for (const TableHit& c : cases) {
            const ActionRow& row = Action(c.action);
            EXPECT_EQ(row.damage, c.damage) << c.action;
            EXPECT_EQ(row.hitStun, c.stun) << c.action;
            EXPECT_EQ(row.hitStopTime, c.stop) << c.action;
            EXPECT_EQ(row.hitGain, c.gain) << c.action;
            EXPECT_EQ(row.reactParam, c.react) << c.action;
            EXPECT_EQ(row.hitReaction, c.reaction) << c.action;
            EXPECT_EQ(row.shotMoves, c.moves) << c.action;
            EXPECT_EQ(row.shotHitsTerrain, c.terrain) << c.action;
            EXPECT_EQ(row.shotAngle, c.angle) << c.action;
            EXPECT_EQ(row.shotSpeed, c.speed) << c.action;
        }
    }

    // The loader stops at the first row without cells.
    int RowsWithImages(int count) const
    {
        int rows = 0;
        while (rows < count && Frame(rows, 0).cellWidth != 0) rows++;
        return rows;
    }
};

using BossTablesTest = BossTablesTestOf<::testing::Test>;

constexpr bool FramesTimed = true;
constexpr bool FramesUntimed = false;
