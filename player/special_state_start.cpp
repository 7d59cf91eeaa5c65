// The start of a special state: striking the marked enemy with a B move grants its type's state.
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "render/effects/effects.h"
#include "stage/gimmicks.h"
#include "stage/stage.h"

namespace {

// How long each kind lasts and the stage rules it switches on from its first frame.
struct SpecialKindRow {
    uint16_t duration;
    uint8_t stopWaves;
    uint8_t quickFire;
    uint8_t slowEnemies;
    uint8_t waterChange;       // biased by 32
};

constexpr int SpecialKindCount = 23;
constexpr SpecialKindRow SpecialKindTable[SpecialKindCount] = {
    {600, 1, 0, 0, 48},    // 0: waves end, the water rises 16 px
    {600, 1, 0, 0, 64},    // 1: waves end, the water rises 32 px
    {600, 0, 0, 0, 16},    // 2: the water sinks 16 px
    {600, 0, 0, 0, 0},     // 3: the water sinks 32 px, air dashes counted afresh
    {600, 0, 0, 0, 32},    // 4
    {600, 0, 0, 0, 32},    // 5
    {600, 0, 0, 0, 32},    // 6: the whirlwind (1200 on stage 4)
    {600, 0, 1, 0, 32},    // 7: wildfires fire faster
    {600, 0, 1, 0, 32},    // 8: wildfires fire faster
    {600, 0, 0, 1, 32},    // 9: enemies at half speed
    {600, 1, 0, 1, 32},    // 10: the walkable water, waves end, enemies at half speed
    {960, 1, 0, 0, 32},    // 11: every enemy frozen, waves end
    {120, 0, 0, 0, 32},    // 12: one pillar
    {150, 0, 0, 0, 32},    // 13: five pillars
    {600, 0, 0, 0, 32},    // 14
    {600, 0, 0, 0, 32},    // 15
    {600, 0, 0, 0, 32},    // 16..21: the bosses' own
    {600, 0, 0, 0, 32},    // 17
    {600, 0, 0, 0, 32},    // 18
    {600, 0, 0, 0, 32},    // 19
    {600, 0, 0, 0, 32},    // 20
    {600, 0, 0, 0, 32},    // 21
    {9999, 0, 0, 0, 32},   // 22: the final battle's, held short of its end for good
};

constexpr int WhirlwindStage = 4;
constexpr uint16_t WhirlwindStageDuration = 1200;
constexpr int16_t StartHitStop = 24;
constexpr int StartFlashLife = 16;
constexpr int UpdraftLife = 9999;

// The mark is spent by its first state; stage 0's first area, the lesson, grants none.
bool MarkAllowsStart(const EnemyRecord& enemy)
{
    const PlayerRecord& p = Player;
    return p.markUsed == 0 && p.markTime != 0 && p.markedEnemy == enemy.index &&
           (StageNumber != 0 || AreaNumber != 0);
}

// The green fuzzball's whirlwind lifts the airborne player and, on stage 4, wakes the whirlwind
// platforms and switches that its placement names.
void StartWhirlwind(const EnemyRecord& enemy)
{
    SpawnBackEffect(0, enemy.E_X, enemy.E_Y, EffectSpecialUpdraft, UpdraftLife, 0, 0);
    if (StageNumber != WhirlwindStage) return;
    for (GimmickRecord& g : GimmickTable) {
        bool whirlwind = g.type == GimmickWhirlwindPlatform || g.type == GimmickWhirlwindSwitch;
        if (whirlwind && g.state == 1 && g.link == (int)enemy.placementIndex) {
            g.state = 2;
            g.timer = 0;
        }
    }
    if (AreaNumber == 1) StartGimmickTalkOnce(4, 0);
}

}   // namespace

void StartSpecialState(EnemyRecord& enemy, int kind)
{
    if (!MarkAllowsStart(enemy) || kind < 0 || kind >= SpecialKindCount) return;
    const SpecialKindRow& row = SpecialKindTable[kind];
    SpecialStateRecord& s = SpecialState;
    s.type = (uint8_t)kind;
    s.active = 1;
    s.time = 0;
    s.frameCount = 0;
    s.sourceEnemy = (uint16_t)enemy.index;
    s.gimmickCue = s.spawnCue = 0;
    s.duration = row.duration;
    s.stopWaves = row.stopWaves;
    s.quickFire = row.quickFire;
    s.slowEnemies = row.slowEnemies;
    s.waterChange = row.waterChange;
    if (kind == SpecialKindRedGhost) Player.airDashCount = 0;
    if (kind == SpecialKindGreenFuzzball) {
        if (StageNumber == WhirlwindStage) s.duration = WhirlwindStageDuration;
        StartWhirlwind(enemy);
    }
    // In the final battle the mark stays: every strike restarts the state without ceremony.
    if (Player.flying) return;
    SpecialStateStarts++;
    Player.markUsed = 1;
    if (enemy.hitStop < StartHitStop) enemy.hitStop = StartHitStop;
    GlobalHitStop = StartHitStop;
    SpawnBackEffect(0, enemy.E_X, enemy.E_Y, EffectSpecialStateFlash, StartFlashLife, 0, 0);
    PlaySoundEffect(SoundWeather);
}
