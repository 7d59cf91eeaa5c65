// The boss fighter's threat prediction: a shot flying on as it flies now, tested against the hit
// box the enemy shots test (centred 6 px above the player, 14 x 24 half sizes).
#include <gtest/gtest.h>
#include "player/player.h"
#include "tests/e2e/boss_fighter.h"
#include "tests/e2e/fighter_test_shot.h"

namespace {

struct CourseCase {
    const char* what;
    float x, y;     // the shot, relative to the player's position
    float vx, vy;   // per quarter step
    int frames;
    bool onCourse;
};

const CourseCase CourseCases[] = {
    {"on the hit box's centre, standing", 0, -6, 0, 0, 0, true},
    {"just inside the box's top edge", 0, -6 - 24 - 5 + 1, 0, 0, 0, true},
    {"just below the box, which sits above the position", 0, -6 + 24 + 5 + 1, 0, 0, 8, false},
    {"closing in from the right, reached within the look-ahead", 100, -6, -4, 0, 8, true},
    {"closing in from the right, not yet reached", 100, -6, -4, 0, 4, false},
    {"flying away", 30, -6, 4, 0, 8, false},
    {"passing over the player's head", -100, -60, 4, 0, 8, false},
    {"falling onto the player", 0, -120, 0, 4, 8, true},
};

TEST(BossFighterTest, AShotIsOnCourseWhenItsPathMeetsTheHitBox)
{
    PlayerRecord saved = Player;
    Player.x = 400;
    Player.y = 300;
    for (const CourseCase& c : CourseCases)
        EXPECT_EQ(ShotOnCourse(ShotNearPlayer(c.x, c.y, c.vx, c.vy, 10), c.frames, 0), c.onCourse) << c.what;
    Player = saved;
}

}   // namespace
