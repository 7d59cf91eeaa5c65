// The enemies' per-frame driver and the clearing of the records.
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "enemies/enemy_type_table.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/render.h"
#include "stage/stage.h"

constexpr int WaterDepth = 36;            // an actor is under water once E_Y + 36 lies below the surface
constexpr int SplashSpacing = 40;         // a swimmer splashes again after moving this far
constexpr int SplashLife = 40;
constexpr int FallOutMargin = 32;
constexpr int ThrownUpSpeed = -12;        // the final stage has no floor to lose enemies through
constexpr int FallOutDefeatTime = 48;     // the defeat step removes a record at this time at once
constexpr int DefeatAction = 4;
constexpr int ClearBlastRadius = 800;
constexpr int SparkleGroupFrames = 4;

// One moving front effect of a splash; the draws are taken in this order for each effect.
static void SplashEffect(float x, int baseAngle, float baseSpeed, int paramBonus, int xSide, int type, float y)
{
    int drawAngle = RandomInt(719);
    int param = RandomInt(16) + paramBonus;
    int angleOffset = RandomInt(20);
    int speed = RandomInt(16);
    int xOffset = xSide != 0 ? RandomInt(8) : 0;
    SpawnMovingFrontEffect(baseAngle + angleOffset, x + (float)(xSide * (8 + xOffset)), y,
                           baseSpeed + 0.02f * (float)speed, type, SplashLife, param, drawAngle);
}

static void Splash(const EnemyRecord& e)
{
    // The stage-3 lake splashes at its surface; elsewhere the spray starts a little lower.
    int type = StageNumber == 3 ? EffectFallingSpark : EffectFallingSparkLong;
    float y = (float)(StageNumber == 3 ? water : water + 16);
    SplashEffect(e.E_X, 110, 0.7f, 4, -1, type, y);
    SplashEffect(e.E_X, 170, 0.5f, 0, 0, type, y);
    SplashEffect(e.E_X, 230, 0.7f, 4, 1, type, y);
}

static void UpdateWater(EnemyRecord& e)
{
    if (water <= 0) {
        e.inWater = 0;
        return;
    }
    bool under = e.E_Y + WaterDepth > (float)water;
    if (!e.inWater) {
        if (!under) return;
        e.inWater = 1;
        e.splashX = WholePixels(e.E_X);
        Splash(e);
    } else if ((float)water > e.E_Y + WaterDepth) {
        e.inWater = 0;
        Splash(e);
    } else if (e.E_X - (float)e.splashX > SplashSpacing || (float)e.splashX - e.E_X > SplashSpacing) {
        e.splashX = WholePixels(e.E_X);
        Splash(e);
    }
}

// Below the map an enemy is lost, except in stage 3's other areas (their floors lie below the
// map's edge), during a boss battle, and on the final stage, which throws it back up.
static void FallOut(EnemyRecord& e)
{
    if (StageNumber == 3 && AreaNumber != 2) return;
    if (e.E_LIFE <= 0 || BOSS_BATTLETIME != 0 || e.E_Y - FallOutMargin <= (float)MapHeight) return;
    if (StageNumber == 6) {
        if (e.E_DY > 0) e.E_DY = ThrownUpSpeed;
        return;
    }
    e.E_LIFE = 0;
    e.E_TIME = FallOutDefeatTime;
    e.airborne = 1;
    e.state = EnemyStateDefeat;
    e.action = DefeatAction;
}

static void CountDownTimers(EnemyRecord& e)
{
    // A boss's armour shows its return with the mark effect.
    if (e.phaseActive && e.guardFlashPrev != e.guardFlash && e.guardFlash == 0) SpawnEnemyMarkEffect(e);
    e.guardFlashPrev = e.guardFlash;
    if (!IsTick()) return;
    if (e.hitStop != 0) {
        e.hitStop--;
    } else {
        e.E_TIME++;
        if (e.guardFlash > 0) e.guardFlash--;
        else if (e.guardFlash < 0) e.guardFlash++;
        if (e.noTerrainTimer != 0) e.noTerrainTimer--;
    }
    if (e.lifeDropTimer > 0) e.lifeDropTimer--;
    if (e.landingTimer != 0) e.landingTimer--;
}

void UpdateEnemies()
{
    if (SceneNumber == SceneStageEditor) return;
    SpawnPlacedEnemiesNearCamera();
    ENEMY = 0;
    int capacity = EnemyCapacity < EnemyRecordCount ? EnemyCapacity : EnemyRecordCount;
    for (int i = 0; i < capacity; i++) {
        EnemyRecord& e = EnemyRecords[i];
        if (e.state == EnemyStateFree) continue;
        switch (e.state) {
        case EnemyStateAttack: RunEnemyAttack(e); break;
        case EnemyStateKnockback: RunEnemyKnockback(e); break;
        case EnemyStateDefeat: RunEnemyDefeat(e, 0); break;
        default: RunEnemyAct(e); break;
        }
        // A record its own step freed still counts this frame; the waves see it gone on the next.
        if (!EnemyModule(e.typeId).scenery) ENEMY++;
        UpdateWater(e);
        FallOut(e);
        CountDownTimers(e);
    }
    int marked = Player.markedEnemy;
    if (Player.markTime != 0 && marked >= 0 && marked < EnemyRecordCount &&
        EnemyRecords[marked].state != EnemyStateFree && IsTick() && G_TIME % SparkleGroupFrames == 1)
        SpawnAmbientEffect(AmbientEnemySpark, marked);
}

void ClearEnemies(int all)
{
    int64_t playerX = WholePixels(Player.x), playerY = WholePixels(Player.y);
    for (EnemyRecord& e : EnemyRecords) {
        if (e.state == EnemyStateFree) continue;
        if (!all) {
            if (EnemyModule(e.typeId).scenery) continue;
            int64_t dx = WholePixels(e.E_X) - playerX, dy = WholePixels(e.E_Y) - playerY;
            if (dx * dx + dy * dy < (int64_t)ClearBlastRadius * ClearBlastRadius) SpawnDefeatExplosion(e);
        }
        e.state = EnemyStateFree;
    }
    LockedEnemy = NoLockedEnemy;
}
