// Ribbons behind a shot: param is the shot's record. The last copy leads on the shot; the others
// trail it, spaced by the row's distance or placed by the chain step. The bosses' shot ribbons and
// the player's attack ribbon all follow these rows.
#include "player/player.h"
#include "render/effects/effect_rules.h"

namespace {

struct ShotTrackerRow {
    uint16_t type;
    uint8_t playerObject;   // follows a player attack object instead of an enemy shot
    uint8_t shooterType;    // EnemyTypeId of the shot's shooter
    uint8_t kinds[2];       // shot kinds it follows
    int16_t spacingMax;     // 0: the chain step places the trailing records
    int16_t spacingLife;    // the spacing grows from 0 as the life falls below this
    int16_t slowSpacing;    // the spacing's factor in slow motion
    int16_t wobble;         // wobble frequency, 0 for none
    int16_t loopLife;       // a life of 16 starts again here, 0 for no loop
};

const ShotTrackerRow ShotTrackerTable[] = {
    // Boss 32's shots of kinds 7 and 21: up to 6 px apart, wobbling (faster in its last phase).
    {EffectGolShotTracker, 0, EnemyTypeBossGol, {7, 21}, 6, 960, 1, 48, 0},
    // Boss 34's shots of kind 12: up to 3 px apart, wobbling fast, for as long as the shot lives.
    {EffectKavShotTracker, 0, EnemyTypeBossKav, {12, 12}, 3, 960, 4, 96, 496},
    // Boss 35's shots of kind 13: up to 2 px apart, straight.
    {EffectZorShotTracker, 0, EnemyTypeBossZor, {13, 13}, 2, 360, 4, 0, 328},
    // The player's attack objects of kind 64: the chain step lays the ribbon.
    {EffectAttackTracker, 1, 0, {64, 64}, 0, 0, 1, 0, 328},
};

const ShotTrackerRow& ShotTrackerRowOf(uint16_t type)
{
    for (const ShotTrackerRow& row : ShotTrackerTable)
        if (row.type == type) return row;
    return ShotTrackerTable[0];
}

bool TrackedShotMatches(const ShotTrackerRow& row, const ShotRecord& shot)
{
    if (!shot.active || (shot.kind != row.kinds[0] && shot.kind != row.kinds[1])) return false;
    return row.playerObject ? shot.owner == ShotOwnerPlayer : shot.shooterType == row.shooterType;
}

int TrackerWobble(const ShotTrackerRow& row)
{
    bool lastGolPhase = Boss().phaseGroup == 1 && GaugeSlots[GaugeSlotBossPhase].row == 5;
    return row.type == EffectGolShotTracker && lastGolPhase ? 64 : row.wobble;
}

void LeadOnShot(EffectRecord& e, const ShotTrackerRow& row, const ShotRecord& shot)
{
    e.x = shot.x;
    e.y = shot.y;
    int wobble = TrackerWobble(row);
    if (wobble == 0) {
        e.angle = shot.angle;
        return;
    }
    float t = SlowFrame() ? (float)e.life - 0.25f * (float)SlowMotionPhase : (float)e.life;
    float swing = -48.0f * CosTable[WrapIndex((int64_t)((float)wobble * t))];
    e.angle = (uint16_t)WrapIndex((int64_t)shot.angle - (int)swing + 720);
}

// Ends the record and the trailing records after it, up to the leader, which ends itself.
void EndTrail(int index)
{
    int r = index;
    for (int step = 0; step < 64; step++) {
        Effects[r].life = 1;
        int n = NextChainLink(Effects[r]);
        if (n < 0 || Effects[n].chainLength == 0) return;
        r = n;
    }
}

}  // namespace

void FollowShotWithRibbon(int index)
{
    EffectRecord& e = Effects[index];
    if (e.param < 0 || e.param >= ShotCapacity) return;
    const ShotTrackerRow& row = ShotTrackerRowOf(e.type);
    const ShotRecord& shot = ShotArray[e.param];
    bool matches = TrackedShotMatches(row, shot);
    if (e.chainLength == 0) {
        if (e.life > 8) LeadOnShot(e, row, shot);
        if (!matches) e.life = 1;
    } else {
        e.vx = e.vy = 0.0f;
        int n = NextChainLink(e);
        if (e.life != 1 && row.spacingMax != 0 && n >= 0) {
            int64_t spacing = ((int64_t)row.spacingLife - e.life) * row.spacingMax / 32;
            if (spacing > row.spacingMax) spacing = row.spacingMax;
            if (SlowFrame()) spacing *= row.slowSpacing;
            int a = WrapIndex(e.angle);
            e.x = Effects[n].x - (float)spacing * CosTable[a];
            e.y = Effects[n].y - (float)spacing * NegSinTable[a];
        }
        if (!matches) EndTrail(index);
    }
    // A looping ribbon lasts as long as its shot.
    if (row.loopLife != 0 && TickFrame() && e.life == 16) e.life = row.loopLife;
}
