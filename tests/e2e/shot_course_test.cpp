// The shot-path prediction the walk and the boss fighter dodge by: a shot flying on as it flies
// now, tested against the hit box the enemy shots test (standing: centred 6 px above the player,
// 14 x 24 half sizes; crouching: 4 px below it, 14 x 16).
#include <gtest/gtest.h>
#include "player/player.h"
#include "tests/e2e/fighter_test_shot.h"
#include "tests/e2e/shot_course.h"

namespace {

struct CourseCase {
    const char* what;
    bool crouching;
    float x, y;     // the shot (10 x 10), relative to the player's position
    float vx, vy;   // per quarter step
    int frames;
    float margin;
    bool onCourse;
};

// Reach on y, standing: 24 + 5 around y - 6, so from y - 35 to y + 23 (exclusive); on x 14 + 5.
const CourseCase CourseCases[] = {
    {"on the hit box's centre, standing", false, 0, -6, 0, 0, 0, 0, true},
    {"just inside the box's top edge", false, 0, -6 - 24 - 5 + 1, 0, 0, 0, 0, true},
    {"just below the box, which sits above the position", false, 0, -6 + 24 + 5 + 1, 0, 0, 8, 0, false},
    {"closing in from the right, reached within the look-ahead", false, 100, -6, -4, 0, 8, 0, true},
    {"closing in from the right, not yet reached", false, 100, -6, -4, 0, 4, 0, false},
    // 16 px a frame against a reach of 19: 20 px off after frame 5, 4 px after frame 6.
    {"closing in, reached on the look-ahead's last frame", false, 100, -6, -4, 0, 6, 0, true},
    {"closing in, one frame short", false, 100, -6, -4, 0, 5, 0, false},
    // 80 px a frame: from 640 it is on the player at frame 8; from 700 it is still 60 px off.
    {"a fast shot from far off, reached within the look-ahead", false, 640, -6, -20, 0, 8, 0, true},
    {"a fast shot from further off, not yet reached", false, 700, -6, -20, 0, 8, 0, false},
    {"flying away", false, 30, -6, 4, 0, 8, 0, false},
    {"passing over the player's head", false, -100, -60, 4, 0, 8, 0, false},
    {"falling onto the player", false, 0, -120, 0, 4, 8, 0, true},
    {"coming in diagonally", false, -60, -66, 6, 6, 8, 0, true},
    // The margin widens the box on both axes: 19 + 10 on x.
    {"beside the box, within the margin", false, 25, -6, 0, 0, 0, 10, true},
    {"beside the box, beyond the margin", false, 30, -6, 0, 0, 0, 10, false},
    // Crouching: 16 + 5 around y + 4, so from y - 17 to y + 25.
    {"at a standing head's height, over a crouching player", true, 0, -20, 0, 0, 0, 0, false},
    {"at a standing head's height, standing", false, 0, -20, 0, 0, 0, 0, true},
    {"just above a crouching player's feet, below a standing one's box", true, 0, 24, 0, 0, 0, 0, true},
};

TEST(ShotCourseTest, AShotIsOnCourseWhenItsPathMeetsTheHitBox)
{
    PlayerRecord saved = Player;
    Player.x = 400;
    Player.y = 300;
    for (const CourseCase& c : CourseCases) {
        Player.crouching = c.crouching;
        ShotRecord shot = ShotNearPlayer(c.x, c.y, c.vx, c.vy, 10);
        EXPECT_EQ(ShotOnCourse(shot, c.frames, c.margin), c.onCourse) << c.what;
    }
    Player = saved;
}

}   // namespace
