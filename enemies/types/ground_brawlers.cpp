// What the two ground brawlers, the youkai rabbit and the oni, do alike: their sense of where the
// player stands, the ledge probe, the leap from a crouch with its dust, and their own motion.
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

constexpr int DustEffect = 20;
constexpr int DustLife = 24;
constexpr int FlashEffect = 116;
constexpr int AlertEffect = 42;
constexpr float HighLeapRise = -2.75f, ShortLeapRise = -2.0f, WaterLeapRise = -3.5f;
constexpr float HighLeapReach = 184, ShortLeapReach = 168, WaterLeapReach = 224;
constexpr float LeapSpeedCap = 1.5f;

const BrawlerHitRow BrawlerPoseHit = {4, 24, 2, 0, 3, 0};

void DefineBrawlerAction(ActionRow& row, uint8_t cells, uint8_t columns, uint8_t rows, const BrawlerHitRow& hit)
{
    row.imageCount = cells;
    row.columns = columns;
    row.rows = rows;
    SetActionHit(row, hit);
}

void FillBrawlerFrame(FrameRow& row, uint16_t duration, uint16_t width, uint16_t height, uint16_t pivotX,
                      uint16_t pivotY)
{
    row.duration = duration;
    row.cellWidth = width;
    row.cellHeight = height;
    row.pivotX = pivotX;
    row.pivotY = pivotY;
}

int ClampPose(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

float TowardFacing(const EnemyRecord& e, float speed)
{
    return e.facing == 0 ? speed : -speed;
}

uint8_t FacingTowardPlayer(const EnemyRecord& e)
{
    return Player.x - e.E_X <= 0 ? 1 : 0;
}

bool PlayerInFront(const EnemyRecord& e)
{
    float dx = Player.x - e.E_X;
    // At the same x, the player counts as in front only for facing 0, since the left-facing test
    // needs dx strictly below zero.
    return e.facing == 0 ? dx >= 0 : dx < 0;
}

bool BrawlerFloorMissing(const EnemyRecord& e, int side, int below)
{
    // The probe stands 24 px ahead of the facing; side -1 moves it 24 px behind instead.
    int ahead = e.facing == 0 ? 24 : -24;
    float x = (float)(WholePixels(e.E_X) + side * ahead);
    int y = WholePixels(e.E_Y);
    Vector3 push;
    // Tests a segment from `below` px under the feet to 16 px above them; the floor counts as
    // missing only when no terrain line crosses it.
    return TestTerrainLines(x, (float)(y + below), x, (float)(y - 16), 4, 64, NoLine, 0, &push) == TerrainHitNone;
}

void BrawlerRisingDust(const EnemyRecord& e)
{
    // Dust rises only on ticks while moving upward, on even steps 0..14, its param shrinking from
    // 8 at step 0 to 1 at step 14.
    if (!IsTick() || e.E_DY >= 0 || e.E_TIME >= 16 || e.E_TIME % 2 != 0) return;
    int angle = RandomInt(255);
    SpawnBackEffect(0, e.E_X, e.E_Y + 30, DustEffect, DustLife, 8 - e.E_TIME / 2, angle);
}

void BrawlerFlash(const EnemyRecord& e)
{
    SpawnBackEffect(0, e.E_X, e.E_Y, FlashEffect, 16, e.index, 16);
}

void BrawlerAlertSign(const EnemyRecord& e, int param)
{
    SpawnFrontEffect(0, 0, 0, AlertEffect, 64, param, e.index);
}

void TakeOffDust(const EnemyRecord& e)
{
    // Two puffs drift out at directions 0 and 360, set 8 px to either side, beside one still puff
    // in the middle.
    const int directions[2] = {0, 360};
    const float sides[2] = {8, -8};
    for (int k = 0; k < 2; k++) {
        int drawAngle = RandomInt(255);
        int param = 8 + RandomInt(4);
        SpawnMovingBackEffect(directions[k], e.E_X + sides[k], e.E_Y + 30, 0.1f, DustEffect, DustLife, 1, param,
                              drawAngle);
    }
    int angle = RandomInt(255);
    int param = 8 + RandomInt(4);
    SpawnBackEffect(0, e.E_X, e.E_Y + 30, DustEffect, DustLife, param, angle);
}

void BrawlerTakeOff(EnemyRecord& e, bool waterLeap)
{
    float dx = Player.x - e.E_X;
    e.onGroundLine = 0;
    e.airborne = 1;
    e.E_TIME = 0;
    if (waterLeap) {
        e.E_DY = WaterLeapRise;
        e.E_DX = dx / WaterLeapReach;
    } else if (e.E_Y - Player.y > 100 || (dx < 0 ? -dx : dx) > 220) {
        e.E_DY = HighLeapRise;
        e.E_DX = dx / HighLeapReach;
    } else {
        e.E_DY = ShortLeapRise;
        // param 2 marks the short leap for the flight code.
        e.param = 2;
        e.E_DX = dx / ShortLeapReach;
    }
    // Too fast a leap keeps only the cap and takes its sign from the facing, not from dx: dx = 300
    // on a high leap gives 300 / 184 ≈ 1.63, which becomes 1.5 toward the facing.
    if (e.E_DX > LeapSpeedCap || e.E_DX < -LeapSpeedCap) e.E_DX = TowardFacing(e, LeapSpeedCap);
    TakeOffDust(e);
    PlaySoundEffect(SoundJump);
}

void BrawlerFall(EnemyRecord& e, float gravity, float cap)
{
    // While slowed, gravity adds only a quarter per call, and the cap still holds.
    e.E_DY += IsSlowed() ? gravity / 4 : gravity;
    if (e.E_DY > cap) e.E_DY = cap;
}

void MoveBrawler(EnemyRecord& e)
{
    float steps = EnemyMotionSteps();
    e.E_X += steps * e.E_DX;
    e.E_Y += steps * e.E_DY;
    // Terrain collision is skipped while noTerrainTimer is nonzero, so the record can pass through
    // lines.
    if (e.noTerrainTimer == 0) CollideEnemyWithTerrain(e);
}
