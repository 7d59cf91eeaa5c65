#include <cstring>
#include "enemies/enemies.h"
#include "platform/log.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"

// The camera looks 48 pixels ahead of the player; 400 and 300 put the player's y (the box centre)
// at the screen's centre column and two thirds down, as the camera's own rule places it on a
// stage's first frame.
constexpr float CameraLookAhead = 48, ScreenHalfWidth = 400, CameraAbovePlayer = 300;

void WarpToArea(int area, float x, float y)
{
    // Scenario scripts name areas too: one outside the table is refused rather than followed.
    if (area < 0 || area >= AreaCapacity) {
        AppendKitLogFormatted("warp to area %d refused: areas are 0 to %d\n", area, AreaCapacity - 1);
        return;
    }
    Player.x = x;
    Player.y = y - PlayerFeetOffset;
    AreaNumber = area;
    water = 0;
    WaterShift = 0;
    Player.inWater = 0;
    float lookAhead = Player.facing == 0 ? CameraLookAhead : -CameraLookAhead;
    CameraX = x + lookAhead - ScreenHalfWidth;
    CameraY = Player.y - CameraAbovePlayer;
    if (CameraX < 0) CameraX = 0;
    if (CameraY < 0) CameraY = 0;
    // Rereading restores the event lines already used and undoes the events' terrain edits.
    ReadAreaFile();
    for (EnemyRecord& enemy : EnemyRecords)
        if (enemy.state > EnemyStateFree) enemy.state = EnemyStateFree;
    LockedEnemy = NoLockedEnemy;
    for (ShotRecord& shot : ShotArray) shot.active = 0;
    for (PickupOrbRecord& orb : PickupOrbTable) orb.active = 0;
    // The gates of the new area stand as group 0 selects them.
    Player.gateGroup = Player.previousGateGroup = 0;
    BuildAreaGimmicks(area);
}
