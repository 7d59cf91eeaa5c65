// The per-type modules of the ordinary enemies and the story actors, reached only through the
// type table (enemy_type_table.cpp). A function shared by several types bears the name of the lowest-numbered
// type that uses it (the white fuzzball's pose serves every fuzzball, the ghosts and the spirit).
#pragma once
#include <cstdint>
#include "enemies/enemies.h"

struct PlacementEntry;

// Table builders: each fills the 32 action rows (or 32 x 32 frame rows) of the slot it is passed.
void WhiteFuzzballDefineActions(int32_t slot);
void WhiteFuzzballDefineFrames(int32_t slot);
void RedFuzzballDefineActions(int32_t slot);
void RedFuzzballDefineFrames(int32_t slot);
void GreenFuzzballDefineActions(int32_t slot);
void GreenFuzzballDefineFrames(int32_t slot);
void BlueFuzzballDefineActions(int32_t slot);
void BlueFuzzballDefineFrames(int32_t slot);
void YellowFuzzballDefineActions(int32_t slot);
void YellowFuzzballDefineFrames(int32_t slot);
void BlackFuzzballDefineActions(int32_t slot);
void BlackFuzzballDefineFrames(int32_t slot);
void YoukaiRabbitDefineActions(int32_t slot);
void YoukaiRabbitDefineFrames(int32_t slot);
void PlainFairyDefineActions(int32_t slot);
void PlainFairyDefineFrames(int32_t slot);
void GreenFairyDefineActions(int32_t slot);
void GreenFairyDefineFrames(int32_t slot);
void BlueFairyDefineActions(int32_t slot);
void BlueFairyDefineFrames(int32_t slot);
void WhiteFairyDefineActions(int32_t slot);
void WhiteFairyDefineFrames(int32_t slot);
void VeteranFairyOneDefineActions(int32_t slot);
void VeteranFairyOneDefineFrames(int32_t slot);
void VeteranFairyTwoDefineActions(int32_t slot);
void VeteranFairyTwoDefineFrames(int32_t slot);
void WhiteGhostDefineActions(int32_t slot);
void WhiteGhostDefineFrames(int32_t slot);
void RedGhostDefineActions(int32_t slot);
void RedGhostDefineFrames(int32_t slot);
void EarthSpiritOneDefineActions(int32_t slot);
void EarthSpiritOneDefineFrames(int32_t slot);
void UfoDefineActions(int32_t slot);
void UfoDefineFrames(int32_t slot);
void OniDefineActions(int32_t slot);
void OniDefineFrames(int32_t slot);
void BreakableRockDefineActions(int32_t slot);
void BreakableRockDefineFrames(int32_t slot);
void BossGolSummonDefineActions(int32_t slot);
void BossGolSummonDefineFrames(int32_t slot);
void BossKavSummonDefineActions(int32_t slot);
void BossKavSummonDefineFrames(int32_t slot);
void ActorPloDefineActions(int32_t slot);
void ActorPloDefineFrames(int32_t slot);
void ActorDaxDefineActions(int32_t slot);
void ActorDaxDefineFrames(int32_t slot);
void ActorGolDefineActions(int32_t slot);
void ActorGolDefineFrames(int32_t slot);
void ActorKavDefineActions(int32_t slot);
void ActorKavDefineFrames(int32_t slot);

// Acts: one step of every state but attack, knock-back and defeat.
void WhiteFuzzballAct(EnemyRecord& enemy);
void RedFuzzballAct(EnemyRecord& enemy);
void GreenFuzzballAct(EnemyRecord& enemy);
void BlueFuzzballAct(EnemyRecord& enemy);
void YellowFuzzballAct(EnemyRecord& enemy);
void BlackFuzzballAct(EnemyRecord& enemy);
void YoukaiRabbitAct(EnemyRecord& enemy);
void PlainFairyAct(EnemyRecord& enemy);
void GreenFairyAct(EnemyRecord& enemy);
void BlueFairyAct(EnemyRecord& enemy);
void WhiteFairyAct(EnemyRecord& enemy);
void VeteranFairyOneAct(EnemyRecord& enemy);
void VeteranFairyTwoAct(EnemyRecord& enemy);
void WhiteGhostAct(EnemyRecord& enemy);
void RedGhostAct(EnemyRecord& enemy);
void EarthSpiritOneAct(EnemyRecord& enemy);
void UfoAct(EnemyRecord& enemy);
void OniAct(EnemyRecord& enemy);
void BreakableRockAct(EnemyRecord& enemy);
void BossGolSummonAct(EnemyRecord& enemy);
void BossKavSummonAct(EnemyRecord& enemy);
void ActorPloAct(EnemyRecord& enemy);
void ActorDaxAct(EnemyRecord& enemy);
void ActorGolAct(EnemyRecord& enemy);
void ActorKavAct(EnemyRecord& enemy);

// Attacks: one step of the running attack, before the framework moves the record.
void WhiteFuzzballAttack(EnemyRecord& enemy);
void RedFuzzballAttack(EnemyRecord& enemy);
void GreenFuzzballAttack(EnemyRecord& enemy);
void BlueFuzzballAttack(EnemyRecord& enemy);
void YellowFuzzballAttack(EnemyRecord& enemy);
void BlackFuzzballAttack(EnemyRecord& enemy);
void YoukaiRabbitAttack(EnemyRecord& enemy);
void PlainFairyAttack(EnemyRecord& enemy);
void GreenFairyAttack(EnemyRecord& enemy);
void BlueFairyAttack(EnemyRecord& enemy);
void WhiteFairyAttack(EnemyRecord& enemy);
void VeteranFairyOneAttack(EnemyRecord& enemy);
void VeteranFairyTwoAttack(EnemyRecord& enemy);
void OniAttack(EnemyRecord& enemy);
void ActorPloAttack(EnemyRecord& enemy);
void ActorDaxAttack(EnemyRecord& enemy);
void ActorGolAttack(EnemyRecord& enemy);

// Poses: the image of the current action to draw; they may rewrite action for the drawing alone.
uint8_t WhiteFuzzballPose(EnemyRecord& enemy);
uint8_t YoukaiRabbitPose(EnemyRecord& enemy);
uint8_t PlainFairyPose(EnemyRecord& enemy);
uint8_t BlueFairyPose(EnemyRecord& enemy);
uint8_t VeteranFairyOnePose(EnemyRecord& enemy);
uint8_t OniPose(EnemyRecord& enemy);
uint8_t ActorPloPose(EnemyRecord& enemy);
uint8_t ActorDaxPose(EnemyRecord& enemy);
uint8_t ActorGolPose(EnemyRecord& enemy);
uint8_t ActorKavPose(EnemyRecord& enemy);

// Shot set-ups, right after SpawnEnemyShot filled the shot; pattern is the spawner's second argument.
void WhiteFuzzballShotInit(ShotRecord& shot, int pattern);
void RedFuzzballShotInit(ShotRecord& shot, int pattern);
void GreenFuzzballShotInit(ShotRecord& shot, int pattern);
void BlueFuzzballShotInit(ShotRecord& shot, int pattern);
void YellowFuzzballShotInit(ShotRecord& shot, int pattern);
void BlackFuzzballShotInit(ShotRecord& shot, int pattern);
void BlueFairyShotInit(ShotRecord& shot, int pattern);
void WhiteFairyShotInit(ShotRecord& shot, int pattern);
void VeteranFairyOneShotInit(ShotRecord& shot, int pattern);
void VeteranFairyTwoShotInit(ShotRecord& shot, int pattern);
void WhiteGhostShotInit(ShotRecord& shot, int pattern);
void RedGhostShotInit(ShotRecord& shot, int pattern);
void EarthSpiritOneShotInit(ShotRecord& shot, int pattern);
void UfoShotInit(ShotRecord& shot, int pattern);
void YoukaiRabbitShotInit(ShotRecord& shot, int pattern);
void PlainFairyShotInit(ShotRecord& shot, int pattern);
void GreenFairyShotInit(ShotRecord& shot, int pattern);
void OniShotInit(ShotRecord& shot, int pattern);

// Shot motion of the types that steer their own shots (UpdateEnemyShots calls it every step of
// a moving shot; it ends the shot itself). False ends the shot's step with its motion.
bool WhiteFuzzballShotMove(ShotRecord& shot);
bool GreenFuzzballShotMove(ShotRecord& shot);
bool BlueFuzzballShotMove(ShotRecord& shot);
bool YellowFuzzballShotMove(ShotRecord& shot);
bool BlueFairyShotMove(ShotRecord& shot);
bool WhiteFairyShotMove(ShotRecord& shot);
bool VeteranFairyOneShotMove(ShotRecord& shot);
bool VeteranFairyTwoShotMove(ShotRecord& shot);
bool WhiteGhostShotMove(ShotRecord& shot);
bool RedGhostShotMove(ShotRecord& shot);
bool EarthSpiritOneShotMove(ShotRecord& shot);
bool UfoShotMove(ShotRecord& shot);
bool RedFuzzballShotMove(ShotRecord& shot);
bool PlainFairyShotMove(ShotRecord& shot);
bool GreenFairyShotMove(ShotRecord& shot);
// What a shot does on touching terrain, given its velocity before the collision.
void WhiteFuzzballShotTerrain(ShotRecord& shot, float vxBefore, float vyBefore);
void VeteranFairyTwoShotTerrain(ShotRecord& shot, float vxBefore, float vyBefore);
void UfoShotTerrain(ShotRecord& shot, float vxBefore, float vyBefore);
// The type's own reaction after its shot hit the player and the common damage was applied.
void WhiteFuzzballShotHit(PlayerRecord& player, ShotRecord& shot);
void RedFuzzballShotHit(PlayerRecord& player, ShotRecord& shot);
void GreenFuzzballShotHit(PlayerRecord& player, ShotRecord& shot);
void BlueFuzzballShotHit(PlayerRecord& player, ShotRecord& shot);
void YellowFuzzballShotHit(PlayerRecord& player, ShotRecord& shot);
void BlackFuzzballShotHit(PlayerRecord& player, ShotRecord& shot);
void YoukaiRabbitShotHit(PlayerRecord& player, ShotRecord& shot);
void GreenFairyShotHit(PlayerRecord& player, ShotRecord& shot);
void BlueFairyShotHit(PlayerRecord& player, ShotRecord& shot);
void VeteranFairyOneShotHit(PlayerRecord& player, ShotRecord& shot);
void VeteranFairyTwoShotHit(PlayerRecord& player, ShotRecord& shot);
void UfoShotHit(PlayerRecord& player, ShotRecord& shot);
void OniShotHit(PlayerRecord& player, ShotRecord& shot);
void BossGolSummonShotHit(PlayerRecord& player, ShotRecord& shot);
// One live shot in world space; no game state changes.
void WhiteFuzzballShotDraw(ShotRecord& shot);
void RedFuzzballShotDraw(ShotRecord& shot);
void GreenFuzzballShotDraw(ShotRecord& shot);
void BlueFuzzballShotDraw(ShotRecord& shot);
void YellowFuzzballShotDraw(ShotRecord& shot);
void PlainFairyShotDraw(ShotRecord& shot);
void GreenFairyShotDraw(ShotRecord& shot);
void BlueFairyShotDraw(ShotRecord& shot);
void WhiteFairyShotDraw(ShotRecord& shot);
void VeteranFairyOneShotDraw(ShotRecord& shot);
void VeteranFairyTwoShotDraw(ShotRecord& shot);
void WhiteGhostShotDraw(ShotRecord& shot);
void RedGhostShotDraw(ShotRecord& shot);
void EarthSpiritOneShotDraw(ShotRecord& shot);
void UfoShotDraw(ShotRecord& shot);
// A type's own end when the player's blow defeats it, before the score and the orbs.
void RedFuzzballDefeat(const ShotRecord& blow, EnemyRecord& enemy);
void EarthSpiritOneDefeat(const ShotRecord& blow, EnemyRecord& enemy);
void BreakableRockDefeat(const ShotRecord& blow, EnemyRecord& enemy);
void BossGolSummonDefeat(const ShotRecord& blow, EnemyRecord& enemy);

// The stage-4 boss's summons answer the player's blows for the boss: a struck part hands its
// freeze on, a guarded blow hurts the boss.
void BossKavSummonStruck(EnemyRecord& summon);
void BossKavSummonGuardedHit(EnemyRecord& summon, int32_t d);
// The white fuzzball's boulder, which rolls with a larger terrain box.
bool WhiteFuzzballShotIsBoulder(const ShotRecord& shot);
// The red fuzzball's burst as its defeat explodes.
void RedFuzzballExplode(EnemyRecord& enemy);
// The third story actor fades in as it appears and as its first attack starts.
bool ActorDaxBlend(const EnemyRecord& enemy);

// The pose rows every fuzzball, the orb and the rock share: actions 0..2 of six images, 3..5 of one,
// 48 x 48 cells pivoted on their centre.
void DefineFuzzballPoseActions(int32_t slot);
void DefineFuzzballPoseFrames(int32_t slot);

// The hover-and-drift steps of the white, red and black fuzzballs, with each type's numbers:
// windows are strict distances from the fuzzball to the player, the player in front of it.
struct DriftingFuzzballRule {
    float speed;                           // speedParam of a drift
    int hoverAlertX, hoverAlertY;          // alert window while hovering
    int driftAlertX, driftAlertY;          // alert window while drifting
    int attackX, attackY;                  // attack window
    int calmX, calmY;                      // calm when either distance exceeds its figure
    uint8_t keepsTargetBetweenTicks;       // 1: the drift target holds on sub-steps 1 to 3, 0: it is 0
    uint8_t staysAlertInAttack;            // 1: the alert flag survives the start of the attack
};
void RunDriftingFuzzball(EnemyRecord& enemy, const DriftingFuzzballRule& rule);

// The home of a fuzzball: its placement's corner in the current area, or, for one spawned without
// a placement (or with an index past the area's placements), the point where it entered play.
// True when the home is a placement's.
bool FuzzballHomePoint(const EnemyRecord& enemy, int* x, int* y);

// The attack and shot actions 6.. of a fuzzball: an attack action has ten 80 x 80 images pivoted
// on (40, 40) and an eleventh, unreachable frame of 36 steps; a shot-only action one frame of
// four steps without an image. The shot box is the same on every frame.
struct FuzzballActionRow {
    uint16_t damage, hitGain, hitStun, hitStopTime, reactParam;
    uint8_t hitReaction, moves, terrain;
    float speed;
    uint16_t width, height;
    int16_t offsetY;
    uint16_t durations[10];   // all 0 for a shot-only action
    uint16_t shotLife;        // > 0: the action's own shot spawns on frame 6, step 1, and rides this long
};
// Fills actions 6 .. 6 + count - 1 of the slot (after the shared pose rows; all other rows empty).
void DefineFuzzballActions(int32_t slot, const FuzzballActionRow* rows, int count);
void DefineFuzzballFrames(int32_t slot, const FuzzballActionRow* rows, int count);

// The small steps the fuzzballs' acts and attacks share.
// Out of the spawn wait (8 steps): hovering with 24 steps already counted. True on that step.
bool FuzzballLeavesSpawn(EnemyRecord& enemy);
// A hover of 25 steps or more sets off moving, at once or on a 1 in 17 draw per tick. True on that step.
bool FuzzballSetsOff(EnemyRecord& enemy, bool atRandom);
// Starts attack 0 keeping param and subPattern, which the attack start clears.
void StartFuzzballAttack(EnemyRecord& enemy);
// A shot of action 7 from a copy of the fuzzball at frame 0, step 0, with the pattern.
void FireFuzzballCopyShot(const EnemyRecord& enemy, int pattern);
// Velocity applied for one step: four quarter steps a frame, one in slow motion, halved while a
// slow-down special state runs when the type obeys it; then the terrain pass unless suspended.
void MoveFuzzball(EnemyRecord& enemy, bool obeysSlowDown);
// Braking by k per quarter step.
void BrakeFuzzball(EnemyRecord& enemy, float k);
// The slow bob of the sprayer and the dropper once their vertical speed has settled.
void BobFuzzball(EnemyRecord& enemy);
// The flash that announces a fuzzball's strike, at its position.
void FlashFuzzballStrike(const EnemyRecord& enemy);
// Squared distance between the truncated positions of the fuzzball and of a point.
int64_t FuzzballDistanceSquared(const EnemyRecord& enemy, float x, float y);
// The shooter of an enemy shot, or null when it was fired from a scratch record.
EnemyRecord* FuzzballShotShooter(const ShotRecord& shot);
// Straight flight of a shot: four quarter steps a frame, one in slow motion.
void FlyFuzzballShot(ShotRecord& shot);
// Velocity of the shot from its speed and angle.
void AimFuzzballShot(ShotRecord& shot, float speed, int angle);

// The fairy family's common rows: actions 0..5 are poses whose rows carry hit data no shot uses;
// the attack rows (action 6 on) are given per type, the look-back (action 7) is shared.
struct FairyPoseRow {
    uint8_t images, columns, rows;
    uint16_t cellWidth, pivotX;            // every pose cell is 96 high, pivoted 64 down
};
struct FairyAttackRow {
    uint8_t images, columns, rows;
    uint16_t cellWidth, pivotX, pivotY;    // cells are 96 high
    uint16_t hitStun, hitStopTime, damage, hitGain, reactParam;
    uint8_t hitReaction, shotMoves, shotHitsTerrain;
    float shotSpeed;
    uint16_t durations[8];
    uint8_t shotFrame;                     // frame with shotFlag set, or NoShotFrame
    uint16_t shotStep, shotLife;
    uint16_t shotOffsetX;
    int16_t shotOffsetY;
    uint16_t shotWidth, shotHeight;
};
constexpr uint8_t NoShotFrame = 0xff;
extern const FairyPoseRow PlainFairyPoses[6];
extern const FairyPoseRow VeteranFairyPoses[6];
extern const FairyAttackRow FairyLookBackRow;
// Fill the slot's 32 action rows (or 32 x 32 frame rows): the six poses, then attacks 6.. in order.
void DefineFairyActions(int32_t slot, const FairyPoseRow* poses, const FairyAttackRow* const* attacks, int attackCount);
void DefineFairyFrames(int32_t slot, const FairyPoseRow* poses, const FairyAttackRow* const* attacks, int attackCount);

// The fairy Act, which the plain, green, white and veteran fairies share with their own numbers.
enum FairyChoice : uint8_t {
    FairyChoiceWalk,       // the hover's random turn: behind -> look back, else walk
    FairyChoiceBomb,       // behind -> look back, else attack 2
    FairyChoiceByLife,     // behind -> look back; healthy -> attack 0; near -> attack 2; far -> look back
};
struct FairyActRule {
    int attackWindow;                      // last hover E_TIME at which the box attack may start
    int boxX, boxY;                        // the box in front (strict bounds)
    uint8_t boxAttack;                     // the attack the box starts
    int turnChance;                        // RandomInt(turnChance) == 1 on a tick from E_TIME 24
    FairyChoice choice;
    int walkBackY;                         // a walk's 1-in-9 return needs |dy| below this
    int patrolRange;                       // half range about the placement's X
    uint8_t nearBottomClimb;               // the green fairy climbs back up near the map's bottom
    uint8_t guards;                        // the veterans guard on every step
    uint8_t airSlides;                     // the white fairy moves twice per Air step, undamped
};
void RunFairyAct(EnemyRecord& enemy, const FairyActRule& rule);
// The pieces of the fairy Act that the blue fairy and the attacks share.
bool FairyPlayerInFront(const EnemyRecord& enemy);
bool FairyPlayerBehind(const EnemyRecord& enemy);
// The placement the fairy guards, or null for one spawned by code or with an index past the area's count.
const PlacementEntry* FairyPost(const EnemyRecord& enemy);
// Velocity x 4 per frame (x 1 in slow motion), halved while the special state slows the enemies.
void MoveFairy(EnemyRecord& enemy, bool halvedWhenSlowed);
void StartFairyWalk(EnemyRecord& enemy);
void FairyBackToHover(EnemyRecord& enemy);
// The 24-step wait after the spawn, and the drift in the air (damped, back to the hover after
// 33..64 ticks) that the blue fairy makes without the special state's slowing.
void FairySpawnWait(EnemyRecord& enemy);
void FairyAirDrift(EnemyRecord& enemy, bool halvedWhenSlowed);
// The terrain pass of every state, skipped while noTerrainTimer runs.
void CollideFairyWithTerrain(EnemyRecord& enemy);
void FairyTurnToPlayer(EnemyRecord& enemy);
// 1 for a fairy facing right, -1 facing left.
float FairyForward(const EnemyRecord& enemy);
// The bob of a hovering fairy: a new small vertical speed once the last has died down.
void BobFairy(EnemyRecord& enemy);
// The look-back of attack 1: after 120 steps a walk, at once the given attack on a player in front.
void RunFairyLookBack(EnemyRecord& enemy, uint8_t attackOnSight);
// The wind-up glow every fairy attack shows once.
void SpawnFairyWindUp(const EnemyRecord& enemy);
// The pose of every fairy: cycles gives the hover and air cells (12, or 10 for the veterans) and
// attack2ShowsFrame whether attack 2 plays its frames like attack 0.
uint8_t FairyPose(const EnemyRecord& enemy, int cycles, bool attack2ShowsFrame);

// The blue fairy's ball, which the second veteran fairy's meteors share.
struct FormingBallRule {
    uint8_t launchesAtPlayer;              // the ball is lobbed at the player; the meteor falls from rest
    float gravity;                         // per frame at normal speed (a quarter in slow motion)
    uint8_t explosionSound;
};
void RunFormingBall(ShotRecord& shot, const FormingBallRule& rule);
void DrawFormingBall(const ShotRecord& shot);

// The steps the two ground brawlers (the youkai rabbit and the oni) share.
// The hit data of an attack row (the player takes it when the attack's shot hits).
using BrawlerHitRow = ActionHit;
// An action row cut into cells (columns x rows) that carries this hit data.
void DefineBrawlerAction(ActionRow& row, uint8_t cells, uint8_t columns, uint8_t rows, const BrawlerHitRow& hit);
// The hit data every pose row (actions 0..5) carries.
extern const BrawlerHitRow BrawlerPoseHit;
// One frame row's timing, cell size and pivot.
void FillBrawlerFrame(FrameRow& row, uint16_t duration, uint16_t width, uint16_t height, uint16_t pivotX,
                      uint16_t pivotY);
// A pose index held within low..high.
int ClampPose(int value, int low, int high);
// +speed toward the side the brawler faces.
float TowardFacing(const EnemyRecord& enemy, float speed);
// 1 (left) when the player stands at or left of the brawler, else 0.
uint8_t FacingTowardPlayer(const EnemyRecord& enemy);
// The player is on the side the brawler faces (dx < 0 facing left, dx >= 0 facing right).
bool PlayerInFront(const EnemyRecord& enemy);
// No terrain line under a 4 x 64 probe moved from 16 px above to `below` px under the brawler's
// feet, 24 px to one side: ahead (side 1) or behind (side -1).
bool BrawlerFloorMissing(const EnemyRecord& enemy, int side, int below);
// The dust puff left on the ticks of a rising jump.
void BrawlerRisingDust(const EnemyRecord& enemy);
// Three puffs kicked up at a take-off (the brawlers' and the bosses'): two drifting apart along
// the ground and one in place. Each puff draws its angle before its size.
void TakeOffDust(const EnemyRecord& enemy);
// The wind-up glint before a blow or a dive.
void BrawlerFlash(const EnemyRecord& enemy);
// The exclamation mark over a brawler that notices the player.
void BrawlerAlertSign(const EnemyRecord& enemy, int param);
// Leaves the crouch: a high leap, or a short one (param 2) at a player near and not far above,
// or in water the deep leap when allowed; then the dust and the jump sound.
void BrawlerTakeOff(EnemyRecord& enemy, bool waterLeap);
// Gravity of a frame (a quarter of it per call in slow motion), up to the cap.
void BrawlerFall(EnemyRecord& enemy, float gravity, float cap);
// A frame of the brawler's own motion, halved in the special states that slow enemies, then its
// terrain pass.
void MoveBrawler(EnemyRecord& enemy);

// The story actors (types 37..40): characters of the story that stand, walk on the story's walk
// counters, hop in, fall and hold gestures; the story layer writes the rest of their record.
// One action's picture strip: archive folder, cells cut as columns x rows, cell size and pivot.
struct ActorStrip {
    uint8_t archive, cells, columns, rows;
    uint16_t width, height, pivotX, pivotY;
};
// Actions 0..5 are the poses, action 6 the gesture strip.
constexpr int ActorStripCount = 7;
void DefineStoryActorActions(int32_t slot, const ActorStrip (&strips)[ActorStripCount]);
void DefineStoryActorFrames(int32_t slot, const ActorStrip (&strips)[ActorStripCount]);
// How one actor differs from the common Act.
enum ActorAirRule : uint8_t {
    ActorAirFalls,        // gravity once a frame
    ActorAirHangs,        // no gravity: the hop drifts to a halt and the actor hangs
    ActorAirFallsTwice,   // gravity added twice a frame
};
struct StoryActorRule {
    float groundDamping;          // per quarter step while standing
    ActorAirRule air;
    uint8_t entersWithGesture;    // spawned still; param 1 starts the appear gesture, not a hop
};
void RunStoryActorAct(EnemyRecord& actor, const StoryActorRule& rule);
// A held gesture: the drift damped and E_TIME held at 64.
void HoldStoryActorGesture(EnemyRecord& actor);
// The air pose of the hop and fall; capped at the strip's last cell only when param is set.
uint8_t StoryActorAirPose(const EnemyRecord& actor);
// The gesture cells of the two actors that share one gesture strip layout.
uint8_t StoryActorGesturePose(const EnemyRecord& actor);

// The boss summons (types 27 and 28): placeholder tables shared by both, and the ends they share.
void DefineSummonPlaceholderActions(int32_t slot);
void DefineSummonPlaceholderFrames(int32_t slot);
// The boss (record 0) counts its summons down in param while it is positive.
void LowerSummonCount();
// Freed with the defeat explosion; a lock on it is dropped.
void EndSummonWithExplosion(EnemyRecord& summon);

// The floating spirits (the white and red ghosts, the earth spirit): no body image, a cloud of
// particles, a bob or a steady rise, and barrages on their own clocks while the player is near.
// Their shot actions 6 and 7 carry these hit values; every shot starts at the spirit's centre.
struct GhostShotRow {
    uint16_t hitStun, hitStopTime, damage, hitGain, reactParam;
    uint8_t hitsTerrain;
    float speed;
    uint16_t box;                          // square shot box on every frame
};
// Fill the slot's 32 action rows (or 32 x 32 frame rows): the fuzzballs' pose rows, then the two
// shot actions 6 and 7.
void DefineGhostActions(int32_t slot, const GhostShotRow rows[2]);
void DefineGhostFrames(int32_t slot, const GhostShotRow rows[2]);
struct GhostRule {
    int wakeWidth, wakeHeight;             // strict: both distances below wake the spirit
    int restWidth, restHeight;             // strict: both distances beyond put it to rest
    uint8_t canRise;                       // from subPattern 2 it rises and leaves over the map, and
                                           // its clock runs in rounds of 720 ticks
    int particleFirst, particleSecond;     // effect types of its cloud
    void (*fire)(EnemyRecord& enemy);      // the firing schedule of a tick while awake
};
void RunGhostAct(EnemyRecord& enemy, const GhostRule& rule);
// The wind-up glow before a barrage, at the spirit.
void SpawnGhostWindUp(const EnemyRecord& enemy);
// Shots of action 6 from the spirit's centre, patterns first .. first + count - 1.
void FireGhostVolley(EnemyRecord& enemy, int first, int count);
// The shot's trail (four fading copies along its history) and its core, cell of "e_ef_36" at the scale.
void DrawGhostShotTrail(const ShotRecord& shot, int cell, double scale);
