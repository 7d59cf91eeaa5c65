/*
 * Checks SelectPlayerPose against hand-built player records. Each case zeroes the global Player
 * and copies in only the fields the pose depends on. It presets the action to 99, then expects the
 * returned pose to be written into both pose and frame, and the action to be either left at 99 or
 * switched to the action whose pictures the pose comes from. The first test varies state and
 * timers. The second holds the state at attack and varies the move, its timeline and the
 * slow-motion globals.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <utility>
#include <vector>
#include "core/core.h"
#include "player/player.h"

namespace {
// One row of the table: the record fields a case sets, then the action and pose it expects. The
// member order is the order the brace list in Case fills.
struct PoseCase {
    const char* name;
    int state, move, time, frame;
    int standTime, land;
    float dy;
    int jumpf, jumpSquat, flying, stance, dashKind;
    int action;     // after the pose
    int pose;
};

// Unless a case says otherwise the player stands still on the ground with action 99, so that
// the cases that leave the action show it.
PoseCase Case(const char* name, int state)
{
    // The braces fill every member in declaration order: move through dashKind are zero, action is
    // the 99 sentinel and pose is 0 until the case sets it.
    return {name, state, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 99, 0};
}
}   // namespace

TEST(PlayerPoseTest, PoseByStateAndTimer)
{
    std::vector<PoseCase> cases;
    // Standing up out of a crouch shows the crouch rising: 4, 4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1.
    const int rise[12] = {1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4};
    for (int standTime = 1; standTime <= 12; standTime++) {
        PoseCase c = Case("crouch rise", PlayerStateStand);
        c.standTime = standTime;
        c.action = PlayerActionPCRH;
        // standTime 1 reads rise[0] = 1 and standTime 12 reads rise[11] = 4, so the sequence in
        // the comment above runs from standTime 12 down to 1.
        c.pose = rise[standTime - 1];
        cases.push_back(c);
    }
    // The case is taken by value, so each push stores a snapshot and the caller can keep changing
    // the same c for the next row.
    auto add = [&](PoseCase c, int action, int pose) {
        c.action = action;
        c.pose = pose;
        cases.push_back(c);
    };
    // Only land changes between the three rows; all keep the name "landing 12", so a failure at
    // land 8 or 1 is told apart by the expected pose.
    PoseCase c = Case("landing 12", PlayerStateStand);
    c.land = 12;
    add(c, PlayerActionPJMP, 11);
    c.land = 8;
    add(c, PlayerActionPJMP, 12);
    c.land = 1;
    add(c, PlayerActionPJMP, 13);
    // Reassigning from Case resets every field, so nothing from the landing rows carries over.
    c = Case("idle", PlayerStateStand);
    c.time = 13;
    add(c, PlayerActionPSTD, 2);
    // Same state and timer as the row before; only the stance flag changes the expected pose, from
    // 2 to 8.
    c.stance = 1;
    add(c, PlayerActionPSTD, 8);
    c = Case("walk", PlayerStateWalk);
    c.time = 20;
    add(c, 99, 5);
    c.stance = 1;
    add(c, 99, 13);
    c = Case("crouch", PlayerStateCrouch);
    add(c, 99, 1);
    c.time = 30;
    add(c, 99, 4);
    c.stance = 1;
    add(c, 99, 6);
    // The air by vertical speed: the rising loop, 6 and 7 at the top, the falling loop.
    c = Case("air", PlayerStateAir);
    c.jumpf = 1;
    c.time = 8;
    // Each threshold is tried on both sides: 0.24 gives 5 and 0.25 gives 6, 0.74 gives 6 and 0.75
    // gives 7, 1.49 gives 7 and 1.5 gives 10.
    for (auto [dy, pose] : {std::pair{-1.0f, 5}, {0.24f, 5}, {0.25f, 6}, {0.74f, 6}, {0.75f, 7}, {1.49f, 7}, {1.5f, 10}}) {
        c.dy = dy;
        add(c, 99, pose);
    }
    // c.dy is still 1.5 from the loop's last pair, which alone would give pose 10. Expecting 0 and
    // 2 here shows the jump squat takes precedence over the speed bands.
    c.jumpSquat = 6;
    add(c, 99, 0);
    c.jumpSquat = 2;
    add(c, 99, 2);
    // While flying, the pose depends on both the timer and the sign of dy. Each pair of rows keeps
    // one and changes the other.
    c = Case("flying", PlayerStateAir);
    c.flying = 1;
    c.jumpf = 1;
    c.dy = 1;
    c.time = 4;
    add(c, 99, 7);
    c.time = 8;
    add(c, 99, 10);
    c.dy = -1;
    c.time = 0;
    add(c, 99, 7);
    c.time = 12;
    add(c, 99, 3);
    c = Case("attack frame", PlayerStateAttack);
    c.frame = 3;
    add(c, 99, 3);
    // Every dash kind.
    struct Dash {
        // A dash row: kind, timer, air flag and landing counter in, then the expected action and
        // pose. Rows expecting 99 are the ones where the action must stay untouched.
        int kind, time, jumpf, land, action, pose;
    } dashes[] = {
        {0, 2, 0, 0, 2, 1},  {0, 5, 0, 0, 2, 4},   {0, 8, 0, 0, 2, 3},   {1, 6, 0, 0, 2, 3},
        {1, 7, 0, 0, 99, 2}, {5, 12, 0, 0, 99, 1}, {2, 8, 0, 0, 2, 3},   {2, 14, 1, 0, 3, 7},
        {2, 20, 1, 0, 3, 8}, {2, 20, 0, 6, 3, 13}, {3, 12, 1, 0, 3, 4},  {6, 12, 0, 12, 3, 11},
        {4, 2, 1, 0, 18, 1}, {4, 4, 1, 0, 18, 2},  {4, 8, 1, 0, 18, 2},  {4, 10, 1, 0, 18, 1},
        {7, 8, 1, 0, 3, 7},  {7, 15, 1, 0, 3, 10}, {7, 15, 0, 9, 3, 12},
    };
    for (const Dash& d : dashes) {
        // A fresh Case per row, so no dash row inherits jumpf or land from the one before.
        c = Case("dash", PlayerStateDash);
        c.dashKind = d.kind;
        c.time = d.time;
        c.jumpf = d.jumpf;
        c.land = d.land;
        add(c, d.action, d.pose);
    }
    c = Case("hurt", PlayerStateHurt);
    c.time = 30;
    add(c, 99, 0);
    // Lying: from 6 at time 500 up to 10; in the air by the fall speed.
    for (auto [time, pose] : {std::pair{100, 6}, {500, 6}, {510, 8}, {600, 10}}) {
        c = Case("down", PlayerStateKnockedDown);
        c.time = time;
        add(c, 99, pose);
    }
    // Blown-away poses fall off with the fall speed. A negative dy and 0.1 both give 2, so 2 is
    // the floor.
    for (auto [dy, pose] : {std::pair{0.6f, 5}, {0.3f, 4}, {0.2f, 3}, {0.1f, 2}, {-1.0f, 2}}) {
        c = Case("blown away", PlayerStateBlownAway);
        c.jumpf = 1;
        c.dy = dy;
        c.time = 12;
        add(c, 99, pose);
    }
    for (const PoseCase& p : cases) {
        // Zeroing the whole record clears every field the table does not set, so one case cannot
        // leak into the next.
        memset(&Player, 0, sizeof Player);
        Player.state = (uint8_t)p.state;
        Player.move = (uint8_t)p.move;
        Player.time = p.time;
        Player.frame = (uint8_t)p.frame;
        Player.standTime = (uint16_t)p.standTime;
        Player.land = (uint16_t)p.land;
        Player.dy = p.dy;
        Player.jumpf = (uint8_t)p.jumpf;
        Player.jumpSquat = (uint8_t)p.jumpSquat;
        Player.flying = (uint8_t)p.flying;
        Player.skillStance = (uint8_t)p.stance;
        Player.dashKind = (uint8_t)p.dashKind;
        // 99 is the sentinel: a row expecting 99 proves the selector left the action alone.
        Player.action = 99;
        // The timer is printed because many rows share one name.
        EXPECT_EQ(SelectPlayerPose(Player), p.pose) << p.name << " t " << p.time;
        EXPECT_EQ(Player.pose, p.pose) << p.name;
        // The selector also overwrites frame with the pose. The "attack frame" row feeds frame 3
        // and expects 3 back.
        EXPECT_EQ(Player.frame, p.pose) << p.name;
        EXPECT_EQ(Player.action, p.action) << p.name << " t " << p.time;
    }
}

// Moves with a timeline of their own (the action stays the move's, 99 here, unless the move shows
// another action's pictures).
TEST(PlayerPoseTest, MoveTimelines)
{
    // A local struct named Case hides the namespace function Case inside this test body.
    struct Case {
        const char* name;
        // slowPhase drives both slow-motion globals below. tmp1 feeds the EMO rows, chargeCount
        // the AF1C rows.
        int move, time, frame, jumpf, land, tmp1, chargeCount, slowPhase;
        int action, pose;
    } cases[] = {
        {"AF1C charging", PlayerMoveAF1C, 0, 9, 0, 0, 0, 0, 0, 99, 2},
        {"AF1C charged", PlayerMoveAF1C, 0, 9, 0, 0, 0, 3, 0, 99, 6},
        {"AF1C charge cap", PlayerMoveAF1C, 0, 9, 0, 0, 0, 9, 0, 99, 9},
        {"AF1C other frame", PlayerMoveAF1C, 0, 4, 0, 0, 0, 3, 0, 99, 4},
        {"B3 shaking low", PlayerMoveB3, 3, 2, 0, 0, 0, 0, 0, 99, 3},
        {"B3 shaking high", PlayerMoveB3, 7, 2, 0, 0, 0, 0, 0, 99, 5},
        {"B3 release", PlayerMoveB3, 45, 2, 0, 0, 0, 0, 0, 99, 7},
        {"S1", PlayerMoveS1, 90, 0, 0, 0, 0, 0, 0, 33, 9},
        {"S2 ground", PlayerMoveS2, 30, 0, 0, 0, 0, 0, 0, 11, 5},
        {"S2 air", PlayerMoveS2, 30, 0, 1, 0, 0, 0, 0, 17, 5},
        {"S3 swing", PlayerMoveS3, 10, 0, 1, 0, 0, 0, 0, 10, 3},
        {"S3 leap", PlayerMoveS3, 40, 0, 1, 0, 0, 0, 0, 3, 2},
        {"S3 strike", PlayerMoveS3, 54, 0, 1, 0, 0, 0, 0, 15, 5},
        {"S3 strike slowed", PlayerMoveS3, 54, 0, 1, 0, 0, 0, 2, 15, 6},
        {"S3 strike end", PlayerMoveS3, 55, 0, 1, 0, 0, 0, 0, 15, 7},
        {"S3 after", PlayerMoveS3, 60, 0, 1, 0, 0, 0, 0, 16, 2},
        {"S3 falling", PlayerMoveS3, 70, 0, 1, 0, 0, 0, 0, 16, 5},
        {"S3 landed", PlayerMoveS3, 70, 0, 0, 12, 0, 0, 0, 2, 1},
        {"S4 first action", PlayerMoveS4, 44, 0, 0, 0, 0, 0, 0, 12, 10},
        {"S4 second action", PlayerMoveS4, 45, 0, 0, 0, 0, 0, 0, 36, 0},
        {"S5 late", PlayerMoveS5, 230, 0, 0, 0, 0, 0, 0, 35, 8},
        {"S6", PlayerMoveS6, 20, 0, 0, 0, 0, 0, 0, 34, 5},
        {"S7 ground", PlayerMoveS7, 40, 0, 0, 0, 0, 0, 0, 29, 9},
        {"S7 air", PlayerMoveS7, 40, 0, 1, 0, 0, 0, 0, 34, 9},
        {"S8 loop", PlayerMoveS8, 7, 9, 0, 0, 0, 0, 0, 99, 8},
        {"S9", PlayerMoveS9, 30, 0, 0, 0, 0, 0, 0, 36, 6},
        {"S11 start", PlayerMoveS11, 20, 0, 0, 0, 0, 0, 0, 24, 9},
        {"S11 end", PlayerMoveS11, 250, 0, 0, 0, 0, 0, 0, 2, 0},
        {"S12 air", PlayerMoveS12, 60, 0, 1, 0, 0, 0, 0, 17, 6},
        {"EMO image", PlayerMoveEMO, 0, 0, 0, 0, 3, 0, 0, 99, 3},
        {"EMO breathing", PlayerMoveEMO, 0, 0, 0, 0, 5, 0, 0, 99, 5},
        {"EMO breathing out", PlayerMoveEMO, 180, 0, 0, 0, 5, 0, 0, 99, 6},
        {"EMO breathing in", PlayerMoveEMO, 360, 0, 0, 0, 5, 0, 0, 99, 5},
        {"EMO image from a scenario past the last", PlayerMoveEMO, 0, 0, 0, 0, 300, 0, 0, 99, 9},
        {"69 air", 69, 8, 0, 1, 0, 0, 0, 0, 3, 5},
        {"69 ground", 69, 30, 0, 0, 0, 0, 0, 0, 36, 7},
        {"70 air", 70, 30, 0, 1, 0, 0, 0, 0, 3, 10},
        {"70 crouch", 70, 5, 0, 0, 0, 0, 0, 0, 2, 2},
        {"70 landing", 70, 20, 0, 0, 4, 0, 0, 0, 3, 13},
        {"70 standing", 70, 20, 0, 0, 0, 0, 0, 0, 0, 0},
        {"71 hurt picture", 71, 20, 0, 0, 0, 1, 0, 0, 6, 0},
        {"71 own picture", 71, 20, 0, 0, 0, 2, 0, 0, 99, 0},
        {"72", 72, 0, 4, 0, 0, 0, 0, 0, 3, 4},
        {"74", 74, 0, 4, 0, 0, 0, 0, 0, 29, 4},
    };
    for (const Case& c : cases) {
        memset(&Player, 0, sizeof Player);
        // The state is fixed to attack. Moves 69 to 74 are given by raw number.
        Player.state = PlayerStateAttack;
        Player.move = (uint8_t)c.move;
        Player.time = c.time;
        Player.frame = (uint8_t)c.frame;
        Player.jumpf = (uint8_t)c.jumpf;
        Player.land = (uint16_t)c.land;
        Player.tmp1 = c.tmp1;
        Player.chargeCount = (uint8_t)c.chargeCount;
        Player.action = 99;
        // SlowMotion is nonzero only when a phase is given, so phase-0 rows run at normal speed.
        // "S3 strike slowed" differs from "S3 strike" only by phase 2, and its pose moves from 5
        // to 6.
        SlowMotion = c.slowPhase ? 10 : 0;
        SlowMotionPhase = c.slowPhase;
        EXPECT_EQ(SelectPlayerPose(Player), c.pose) << c.name;
        EXPECT_EQ(Player.action, c.action) << c.name;
    }
    // Both globals are reset so later tests in the same binary do not start slowed.
    SlowMotion = SlowMotionPhase = 0;
}
