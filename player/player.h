// The player's records, tables and globals: everything other subsystems read or write of the
// player, the shot array, the gauge slots and the special state.
#pragma once
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Action and frame tables. Every animated actor (player, enemy types, bosses, story actors) is
// driven by one table of each shape; durations and steps count the owner's step counter.

struct ActionRow {
    uint8_t archive;           // picture folder: 0 "Resource", n "Resource%d"
    uint8_t imageCount;        // cells cut from the picture, and frames of the action
    uint8_t columns;
    uint8_t rows;
    uint16_t hitStun;          // player rows: the enemy's stunTime; enemy rows: the player's hurtKnockTime
    uint16_t hitStopTime;      // target freezes value / 2; a shot that does not move also freezes the world
    uint16_t juggleTime;       // player rows only; nothing depends on it
    uint16_t damage;
    uint16_t hitGain;          // player rows: gauge and points; enemy rows: added to the player's stunTotal
    uint16_t reactParam;       // enemy rows: which hurt reaction the player takes
    uint16_t spareWord;
    uint8_t hitReaction;
    uint8_t spareByte;
    uint8_t shotMoves;         // 0: the shot rides on its shooter; nonzero: it flies on its own
    uint8_t shotHitsTerrain;
    uint16_t shotAngle;        // HalfDegree, mirrored when the shooter faces left
    float shotSpeed;
    uint8_t noAttackerStop;
};

// The hit values of an action row: what its shot deals and how the one it strikes reacts.
struct ActionHit {
    uint16_t damage, hitStun, hitStopTime, hitGain, reactParam;
    uint8_t hitReaction;
};
constexpr void SetActionHit(ActionRow& row, const ActionHit& hit)
{
    row.damage = hit.damage;
    row.hitStun = hit.hitStun;
    row.hitStopTime = hit.hitStopTime;
    row.hitGain = hit.hitGain;
    row.reactParam = hit.reactParam;
    row.hitReaction = hit.hitReaction;
}

struct FrameRow {
    uint16_t duration;         // 9999 holds the frame until other code moves the actor on
    uint16_t cellWidth;        // frame 0's value sizes the cells; 0 in frame 0 ends an enemy's images
    uint16_t cellHeight;
    uint16_t pivotX;
    uint16_t pivotY;
    uint16_t shotOffsetX;      // read unsigned, then mirrored by facing
    int16_t shotOffsetY;
    uint16_t shotWidth;
    uint16_t shotHeight;
    uint8_t spareFlag;
    uint8_t shotFlag;          // 1: the frame spawns the action's shot at shotStep
    uint16_t shotStep;
    uint16_t shotLife;         // a shot that rides on its shooter ends once its age exceeds this
    uint16_t comboStep;        // player rows only
    uint16_t cancelStep;       // player rows only
    uint8_t chargeWindow;      // player rows: charge; enemy rows: the step of a second, harmless shot
};

constexpr int PlayerActionCount = 96;
constexpr int ActionFrameCount = 32;

// ---------------------------------------------------------------------------------------------
// Player record.

enum PlayerState : uint8_t {
    PlayerStateStand = 0,
    PlayerStateWalk = 1,
    PlayerStateCrouch = 2,     // also the air hover
    PlayerStateAir = 3,
    PlayerStateAttack = 4,
    PlayerStateAirAttack = 5,
    // 6 is never used
    PlayerStateDash = 7,
    PlayerStateHurt = 8,
    PlayerStateKnockedDown = 9,
    PlayerStateBlownAway = 10,
};

// The move names are the motion-file names of their actions; action = move + 8.
enum PlayerMove : uint8_t {
    PlayerMoveA1 = 0, PlayerMoveA2, PlayerMoveA3, PlayerMoveA4, PlayerMoveAF1, PlayerMoveAD1,
    PlayerMoveAD2, PlayerMoveJA1, PlayerMoveJA2, PlayerMoveJA3, PlayerMoveJAD1, PlayerMoveJAD2,
    PlayerMoveA2C, PlayerMoveA3C, PlayerMoveA3_2C, PlayerMoveA4C, PlayerMoveAF1C, PlayerMoveAD2C,
    PlayerMoveJA3C, PlayerMoveJAD1C, PlayerMoveJAD2C, PlayerMoveB1, PlayerMoveB2, PlayerMoveB3,
    PlayerMoveB3_2, PlayerMoveBD1, PlayerMoveJB1, PlayerMoveJBD1, PlayerMoveC1,
    PlayerMoveS1 = 29, PlayerMoveS2, PlayerMoveS3, PlayerMoveS4, PlayerMoveS5, PlayerMoveS6,
    PlayerMoveS7, PlayerMoveS8, PlayerMoveS9, PlayerMoveS10, PlayerMoveS11, PlayerMoveS12,
    PlayerMoveEMO = 41,
    PlayerMoveFirstSkill = 51,  // moves 51..68 are the skills, numbered by their SkillId
    PlayerMoveLastSkill = 68,
};

// Rows of the action and frame tables; an attack object's kind is the action that spawned it.
enum PlayerAction : uint8_t {
    PlayerActionPSTD = 0,      // stand
    PlayerActionPMOV = 1,      // walk
    PlayerActionPCRH = 2,      // crouch
    PlayerActionPJMP = 3,      // air
    PlayerActionPBST = 4,      // dash
    PlayerActionPCHG = 5,
    PlayerActionPDMG = 6,      // hurt
    PlayerActionPDWN = 7,      // down
    PlayerActionFirstMove = 8, // action = move + 8
};

// An attack object's kind is the action that spawned it: the moves' kinds are their move + 8,
// and the objects that other objects, gimmicks and special states throw have rows of their own.
enum AttackObjectKind : uint8_t {
    AttackKindA1 = 8, AttackKindA2, AttackKindA3, AttackKindA4, AttackKindAF1, AttackKindAD1,
    AttackKindAD2, AttackKindJA1, AttackKindJA2, AttackKindJA3, AttackKindJAD1, AttackKindJAD2,
    AttackKindA2C, AttackKindA3C, AttackKindA3_2C, AttackKindA4C, AttackKindAF1C, AttackKindAD2C,
    AttackKindJA3C, AttackKindJAD1C, AttackKindJAD2C, AttackKindB1, AttackKindB2, AttackKindB3,
    AttackKindB3_2, AttackKindBD1, AttackKindJB1, AttackKindJBD1, AttackKindC1,
    AttackKindS1 = 37, AttackKindS2, AttackKindS3, AttackKindS4, AttackKindS5, AttackKindS6,
    AttackKindS7, AttackKindS8, AttackKindS9, AttackKindS10, AttackKindS11, AttackKindS12,
    AttackKindSweep = 54,          // the blade that A4, JA3, AD2 and their charged forms swing
    AttackKindJAD1CFollowUp = 55,
    AttackKindLandingImpact = 56,  // JAD2C coming down on the ground
    AttackKindS4Shard = 57,
    AttackKindS5Shot = 58,
    AttackKindSkill51 = 59, AttackKindSkill52, AttackKindSkill53, AttackKindSkill54,
    AttackKindSkill55, AttackKindSkill56, AttackKindSkill57, AttackKindSkill58, AttackKindSkill59,
    AttackKindSkill60, AttackKindSkill61, AttackKindSkill62, AttackKindSkill63, AttackKindSkill64,
    AttackKindSkill65, AttackKindSkill66, AttackKindSkill67, AttackKindSkill68,
    AttackKindBambooSpears = 81,   // 81, 83, 84: thrown by the stage gimmicks
    AttackKindTargetStrike = 82,   // the strike that the target move starts
    AttackKindRollingRock = 83,
    AttackKindMagma = 84,
    AttackKindPillar = 85,         // the special states' pillars and the wave along the water
    AttackKindS8Strike = 86,
    AttackKindS11Drop = 87,
    AttackKindS11Impact = 88,      // the drop landing
};

constexpr int PlayerHistoryLength = 32;  // quarter-step histories of position, action, pose, angle
constexpr int PlayerAimHistoryLength = 8;

// The player's y is the centre of its 24 x 64 body box: the feet are at y + 32, and the water
// test uses y + 36. The whole record, tables included, is copied when gimmicks and effects spawn
// attack objects "as the player", so every field stays a plain value.
struct PlayerRecord {
    uint8_t playerType;        // sprite set, always 0; copied into every attack object
    float x;
    float y;
    float dx;                  // per quarter step
    float dy;
    float px[PlayerHistoryLength];
    float py[PlayerHistoryLength];
    float orbitRadius;
    int16_t muteki;
    int32_t time;
    int32_t stanceTime;
    int16_t LIFE;              // 0..500
    int16_t stunTotal;         // 100 or more knocks the player down
    uint8_t state;             // PlayerState
    uint8_t move;              // PlayerMove
    uint8_t queuedMove;
    uint8_t moveQueued;
    uint8_t action;            // PlayerAction
    uint8_t actionHistory[PlayerHistoryLength];
    uint8_t knockKind;         // reaction of the last hit taken (16: the all-life grab)
    uint16_t flightAngle;      // HalfDegree of the last flight input or dash launch
    uint16_t flightAngleHistory[PlayerHistoryLength];
    uint8_t frame;
    uint8_t poseHistory[PlayerHistoryLength];
    uint8_t pose;
    uint8_t commandWindow;
    uint8_t commands[3];       // newest first: 0 none, 1 down, 2 left, 3 right, 4 up
    uint8_t ownerTag;
    uint16_t riseTime;
    uint8_t jumpSquat;
    uint8_t j_num;
    uint16_t stun;
    uint16_t hurtKnockTime;
    uint8_t dashKind;
    uint8_t airDashCount;
    uint8_t chargeCount;
    uint8_t facing;            // 0 right, 1 left
    uint8_t jumpf;             // 1 while airborne
    uint8_t bounced;
    uint8_t moveHit;
    uint8_t launchHit;
    uint8_t superJump;
    uint8_t hidden;
    uint8_t crouching;
    uint8_t skillStance;
    uint8_t hitBurstDone;      // while set the hit-burst spawners place no ring
    uint8_t slopef;            // 1 while standing on any terrain line
    uint8_t k_landf;           // air hover: no gravity while set
    uint8_t lowLife;
    uint8_t noTerrain;
    uint16_t reviveTime;
    uint16_t regenTime;
    uint16_t slopenum;         // terrain line under the player, 255 = none
    uint8_t skill;             // SkillId 51..68 of the current slot
    uint16_t standTime;
    uint16_t land;
    int16_t hexTime;
    uint16_t hoverTime;
    uint16_t guardAuraTime;
    int32_t tmp1;              // scripts and moves; 777 keeps a knocked-down player lying
    int32_t tmp2;
    uint8_t gateGroup;
    uint8_t previousGateGroup;
    int8_t skillCooldown;
    float aimX;
    float aimY;
    uint16_t KRAD;             // skill aim angle, HalfDegree
    int16_t aimXHistory[PlayerAimHistoryLength];
    int16_t aimYHistory[PlayerAimHistoryLength];
    uint16_t kradHistory[PlayerAimHistoryLength];
    uint16_t escape;
    int16_t markTime;
    int16_t markedEnemy;
    int16_t markShowTime;      // 53 when a mark is set
    uint8_t markUsed;
    uint8_t slot;              // equipment slot 0..3
    uint8_t previousSlot;
    int16_t slotShowTime;      // 48 after a slot change
    uint8_t targetTouch;
    uint16_t targetTouchTime;
    int16_t zoomTime;
    uint8_t targetIsGimmick;
    int32_t targetIndex;
    uint8_t lockOnBlocked;
    uint8_t inWater;
    int32_t splashX;
    int32_t soundX;
    int16_t slotCooldown[4];   // the slot in use is held at 960
    int16_t switchBonusTime;   // 192 after a change to a rested slot
    uint8_t switchBonusUsed;
    uint8_t nearSwitch;
    int16_t switchPromptTime;
    uint8_t switchIndex;
    uint8_t defeatCause;       // 0 hit or fall, 1 drowned, 2 the white fuzzball's wave, 3 the grab
    uint8_t flying;
    ActionRow PlayerActionTable[PlayerActionCount];
    FrameRow PlayerFrameTable[PlayerActionCount][ActionFrameCount];

    // Script and drawing state that the stage, story and frame drawing keep on the player.
    union {
        uint8_t forcedCrouch;  // the script-forced crouch, cleared together with k_landf
        uint8_t scriptedFlag;  // the same byte, as the boss scripts clear it
    };
    uint8_t scriptJump;        // set by the scenario's jump
    uint16_t knockAngle;       // HalfDegree along which a hit throws the player
    uint8_t trailAlways;       // after-images in any state
    uint8_t clipToFloor;       // clip the drawing at the area floor
    uint8_t ringAura;
    uint16_t ringAuraTimer;
    uint16_t violetGlow;       // violet copy of the body while above 0
    uint16_t attackPowerUp;    // red additive copy of the body while above 0
    uint8_t windowPopupShown;
    uint16_t windowPopupTimer;
};

extern PlayerRecord Player;

// Actions 0..49 each have a motion picture, "%s\Player\%s.dat" by folder and action name.
constexpr int PlayerMotionCount = 50;
extern const char* const PlayerMotionNames[PlayerMotionCount];

// The shared resource loader rebuilds the player's tables on every load, in this order, before
// it cuts the motion pictures by the new rows; every rebuild gives the same tables.
void DefinePlayerActions(PlayerRecord& player);
void DefinePlayerFrames();

// ---------------------------------------------------------------------------------------------
// Shot array: every projectile and hit body. Records 0..255 are the player's attack objects,
// 256..767 the enemy and boss shots.

enum ShotOwner : uint8_t {
    ShotOwnerPlayer = 0,
    ShotOwnerEnemy = 1,
    // Other values are never driven; the homing code borrows 2 and 11..14 as steering targets.
};

constexpr int ShotCapacity = 768;
constexpr int PlayerShotFirst = 0;
constexpr int PlayerShotCount = 256;
constexpr int EnemyShotFirst = 256;
constexpr int EnemyShotCount = ShotCapacity - EnemyShotFirst;
constexpr int ShotHistoryLength = 16;
constexpr int ShotHitFlagCount = 64;   // one per enemy record

struct ShotRecord {
    uint8_t shooterType;       // enemy shots: EnemyTypeId; player objects: the player's first byte
    uint8_t owner;             // ShotOwner
    float x;
    float y;
    float vx;                  // per quarter step
    float vy;
    int16_t xHistory[ShotHistoryLength];
    int16_t yHistory[ShotHistoryLength];
    float speed;
    uint16_t width;            // full hit box; every test uses half of each
    uint16_t height;
    int32_t age;
    uint8_t spawnFrame;
    int16_t param;
    int16_t work;
    uint8_t active;            // 0 free, 1 hitting, 2..4 live without hits, 9 touched terrain
    uint16_t angle;
    int16_t angleHistory[ShotHistoryLength];
    uint8_t kind;              // player: AttackObjectKind (the spawning action); enemy: shooter's action
    uint16_t shooterIndex;     // enemy record of the shooter, 999 = none
    uint16_t recordIndex;
    uint8_t charged;
    uint16_t groundLine;
    uint8_t onGround;
    uint8_t moves;             // copy of the spawning row's shotMoves
    uint8_t falling;
    uint8_t facing;
    uint8_t piercing;
    uint8_t hitFlags[ShotHitFlagCount];
    uint8_t guardPiercing;
    uint8_t pointHit;          // hit tests by radius instead of box overlap
    uint8_t harmless;          // never hits or grazes the player
    uint8_t noOrb;
    uint8_t unmarkedGraze;
    uint8_t noTerrain;
};

extern ShotRecord ShotArray[ShotCapacity];

// Spawns one attack object from the source's current action and frame. Returns the record index, or
// PlayerShotCount when all 256 player records are live and nothing was spawned.
int SpawnPlayerAttackObject(const PlayerRecord& source, int32_t parameter);
// The same as from a whole copy of the source whose action, frame and charge counter are the
// given ones (everything else is the source's); the same result.
int SpawnPlayerAttackObjectAs(const PlayerRecord& source, uint8_t action, uint8_t frame, uint8_t charge,
                              int32_t parameter);
// The same again with the copy standing at (x, y): what a gimmick or an effect spawns "as the
// player" standing there, without copying the whole record (its tables) for each spawn.
int SpawnPlayerAttackObjectAt(const PlayerRecord& source, float x, float y, uint8_t action, uint8_t frame,
                              uint8_t charge, int32_t parameter);
// A skill shot: a copy of the player whose action is move + 8, at frame 0 and without a charge.
int SpawnPlayerAttackObjectForMove(const PlayerRecord& player, uint8_t move, int32_t parameter);
// The kind's own set-up of an object the spawn has just filled (placement, heading, sound).
void InitPlayerAttackObject(int32_t parameter, ShotRecord& object);
// One frame of motion of an object that flies on its own (moves nonzero).
void MovePlayerAttackObject(ShotRecord& object);
// Frees every record of both owners mid-flight.
void ClearAllShots();
extern int32_t SHOT;               // live records counted by the last driver run
extern int32_t SlowMotionRequest;  // slow motion asked for by shot code during the frame

// ---------------------------------------------------------------------------------------------
// Skills and spells.

constexpr int SkillCount = 18;     // skills 51..68, row = skill - 51
constexpr int FirstSkillId = 51;

struct SkillRow {
    uint16_t cost;             // gauge per shot
    uint16_t minStance;        // frames before releasing A ends the stance
    uint16_t stanceLength;
    uint16_t armourPercent;
    uint16_t price;            // 0 for the skills owned from the start
    uint16_t nextRow;          // the next level's row, 0 at the third level
};

extern const SkillRow SkillTable[SkillCount];

constexpr int SpellCount = 12;     // spell s is move S1 + s

struct SpellRow {
    uint8_t cost;              // gauge in units of 500
    uint16_t duration;
    uint16_t armourPercent;
    uint16_t price;            // 0 = owned from the start
    uint16_t number;           // the row's own spell number
    uint16_t spare[2];
};

extern SpellRow SpellTable[SpellCount];
void DefineSpellTable();
// Declares spell 0..11 through gauge slot 0: pays its cost and opens its 92-frame declaration.
// The spell moves call it on their timeline once the move has tested the cost.
void ActivateSpell(int spell);

// ---------------------------------------------------------------------------------------------
// Gauge slots: slot 0 runs a declared spell, slot 2 the boss phase; slot 1 is never filled.

constexpr int GaugeSlotCount = 3;
constexpr int GaugeSlotSpell = 0;
constexpr int GaugeSlotBossPhase = 2;

struct GaugeSlot {
    uint8_t active;
    uint8_t row;               // spell 0..11, or the boss phase row
    uint16_t timeLeft;
    uint16_t timeTotal;
    uint16_t BOSS_LOOPTIME;    // ticks since the declaration ended; boss scripts set it back to loop
    uint16_t declarationCountdown;
    uint16_t phaseFrames;      // like BOSS_LOOPTIME, but never set back
    int32_t bonusLeft;
    int32_t bonusFull;
    uint8_t bars;
    uint8_t barsMax;           // 8
};

extern GaugeSlot GaugeSlots[GaugeSlotCount];

// ---------------------------------------------------------------------------------------------
// The kinds of special state, named after the enemy types whose strike starts them (the first of
// each kind's list); the last is the final battle's own, also started when that battle opens.
enum SpecialStateKind {
    SpecialKindWhiteFuzzball = 0,     // also the black fairy, earth spirit two, rocks, boss summons
    SpecialKindBlueFuzzball = 1,      // also the kappa
    SpecialKindRedFuzzball = 2,       // also the plain fairy
    SpecialKindRedGhost = 3,
    SpecialKindWhiteGhost = 4,        // also hell raven one
    SpecialKindGreenFairy = 5,        // also hell raven two
    SpecialKindGreenFuzzball = 6,     // the whirlwind
    SpecialKindWhiteFairy = 7,
    SpecialKindBlackFuzzball = 8,     // also the tengu
    SpecialKindEarthSpiritOne = 9,
    SpecialKindBlueFairy = 10,        // the walkable water surface
    SpecialKindVeteranFairyTwo = 11,  // every enemy frozen
    SpecialKindYellowFuzzball = 12,   // pillars
    SpecialKindVeteranFairyOne = 13,  // more pillars
    SpecialKindYinYangOrb = 14,       // also the oni
    SpecialKindYoukaiRabbit = 15,     // also the ufo
    SpecialKindBossMip = 16,
    SpecialKindBossRax = 17,          // also the story actors
    SpecialKindBossGol = 18,
    SpecialKindBossBep = 19,
    SpecialKindBossKav = 20,
    SpecialKindBossZor = 21,
    SpecialKindFinalBattle = 22,
};

// The one special state of the stage, earned by striking the marked enemy.

struct SpecialStateRecord {
    uint8_t active;
    uint8_t type;              // SpecialStateKind 0..22
    uint16_t time;             // ticks since the start
    uint16_t duration;
    uint16_t frameCount;       // frames since the start, ticks or not
    uint16_t sourceEnemy;
    uint8_t stopWaves;         // enemy waves end, wildfires stop
    uint8_t quickFire;         // wildfires fire every 6 steps instead of 8
    uint8_t gimmickCue;        // opens the stage-4 lifts of lock code 2
    uint8_t spawnCue;          // opens the stage-4 lifts of lock code 1
    uint8_t slowEnemies;       // enemy motion halved
    uint8_t waterChange;       // biased by 32: above rises, below sinks
};

extern SpecialStateRecord SpecialState;
extern int8_t WaterShift;          // net change of the water surface made by special states

// ---------------------------------------------------------------------------------------------
// Player globals.

extern uint16_t PlayerMeter;       // 0..PlayerMeterMax x 100; whole hundreds are usable levels
extern uint16_t PlayerMeterMax;
extern uint16_t MeterSpendMark;    // the meter value at the last spend; selects the refill speed
extern uint16_t MeterShowTime;
extern uint16_t SkillGauge;        // 0..4500
extern uint16_t SkillGaugeLastFrame;
extern int16_t GaugeFlashTimer;
extern uint16_t LockedEnemy;
constexpr uint16_t NoLockedEnemy = 999;
extern int16_t ComboDamage;
extern int16_t ComboHits;
extern uint16_t ComboDamageShown;  // totals of the last finished combo, shown by the HUD
extern uint16_t ComboHitsShown;
extern uint16_t ComboHitShowTime;
extern uint16_t ComboResultShowTime;
extern float ComboDamageScale;     // 1.0 from every stage start
extern int32_t RecoveryGraceTime;  // enemy shots pass through a player who just got up
extern int32_t DropThrough;        // 1 for the frame of a drop through a bridge line
extern int32_t CrackleTimer;       // frames of the electric crackle drawn around the player

// Boss guard break, phase bonus and the phase grade.
extern int32_t GuardBreakWindow;   // counted down by the stage; at 0 the boss's armour refills
extern int32_t GuardBreakWindowLength;
extern int32_t GuardBreakBanner;
extern uint8_t GuardBreakHintShown;
extern uint8_t PhaseTimeFreeze;    // while nonzero the boss phase time stands still
extern int32_t BonusShowTime;
extern int32_t BonusShown;
extern int32_t PhaseGrade;         // grade of the phase just ended
extern int32_t PhaseHitCount;      // hits the player took in the running phase

// Stage counters that the player code raises and the stage result reads. Entries 0..27 of
// ActionUseCounts count the first hit of each move; entries 28..31 are the spells' counters of the
// four equipment slots, so that the result's move variety sees both.
constexpr int ActionUseCountSize = 32;
constexpr int SpellUseCountFirst = 28;
extern uint16_t ActionUseCounts[ActionUseCountSize];
inline uint16_t* const SpellUseCounts = ActionUseCounts + SpellUseCountFirst;
extern int32_t EDAMAGE_SUM;        // damage dealt in the attempt; read unsigned
extern uint16_t SpecialStateStarts;
extern uint16_t WindowHitCount;    // fresh-slot windows in which a hit landed
extern uint16_t DashCount;

// Strictly inside the radius, comparing the truncated points in integers.
bool WithinRadius(float ax, float ay, float bx, float by, int32_t radius);
// Whether the box of half sizes (hwa, hha) about a and the box (hwb, hhb) about b overlap on both
// axes; boxes whose edges only touch do not.
bool BoxesOverlap(float ax, float ay, float bx, float by, int32_t hwa, int32_t hha, int32_t hwb, int32_t hhb);
// Moves (x, y) toward (qx, qy) by the weights: x = (d qx + c x) / (c + d), and y likewise.
void BlendPoint(float& x, float& y, float qx, float qy, int32_t c, int32_t d);
// The lock-on search: the live enemy record (mode 1: with life left) whose hit box lies nearest to
// (x, y) within range, ignoring those more than 16 px behind the player. Writes its index, or 9999
// when none is found.
bool FindNearestEnemy(int32_t range, float x, float y, int32_t* out, uint8_t mode);
// The skill's aim: mode 1 at the stance start sets KRAD at once, mode 0 turns it each frame;
// both place the aim point 48 px out along it.
void AimPlayerSkill(PlayerRecord& player, int mode);
// Turns a shot toward the target the kind names (0 the locked enemy, 1 the player, 2 past the
// skill's aim point, 11..14 around the shot record in param) while its age is below the limit;
// a weights the old velocity against k for the new heading. The shot's owner byte is left alone,
// so an enemy shot stays one while it steers around another shot.
void SteerShotToTarget(ShotRecord& shot, int32_t ageLimit, int16_t a, int16_t k, uint8_t target);
// The same toward the target the shot's owner byte names: the player's objects and the homing
// shots of the bosses that steer toward the player.
inline void SteerShotToTarget(ShotRecord& shot, int32_t ageLimit, int16_t a, int16_t k)
{
    SteerShotToTarget(shot, ageLimit, a, k, shot.owner);
}

// ---------------------------------------------------------------------------------------------
// The player's steps that the stage frame drives, and its starters.

struct EnemyRecord;
struct PickupOrbRecord;

// The player's y is its body centre; positions the stage gives as feet are this much lower.
constexpr float PlayerFeetOffset = 32.0f;
// tmp1 of a knocked-down player that a scripted scene keeps lying until it changes the state.
constexpr int32_t PlayerKeepLying = 777;

void UpdatePlayer(PlayerRecord& player);
// The step of the free states (stand, walk, crouch and hover, air; flight while flying) and the
// gravity of every state that falls.
void UpdatePlayerFreeState(PlayerRecord& player);
void UpdatePlayerVerticalMotion(PlayerRecord& player);
// Fits the moved body box to the terrain lines; then, late in the frame, the event lines.
void UpdatePlayerGroundContact(PlayerRecord& player);
void CheckPlayerEventTile(PlayerRecord& player);
// Ends play: the player is blown away and the stage's defeat sequence starts (cause: defeatCause).
void DefeatPlayer(PlayerRecord& player, uint8_t cause);
// The puff trio of a jump, a landing and some dashes at the player's feet; parameterBase 8 or 10.
void SpawnJumpDust(const PlayerRecord& player, int parameterBase);
// The image of the player's state for this drawing; also writes pose, frame and, for some states
// and moves, action (the drawing restores frame alone).
uint8_t SelectPlayerPose(PlayerRecord& player);
// One easing step is v = (steps x v + target) / (steps + 1): four a frame, one in slow motion.
float ApproachValue(float value, float target, int32_t steps);
// Whether the spell of the current slot may start now (gauge, boss, declaration, place).
bool PlayerSpellAllowed(const PlayerRecord& player);
// The later player steps: the dash, the hurt states, the attack buttons and step, the skills,
// the target move and the slot change.
void StartPlayerDash(PlayerRecord& player);
void UpdatePlayerDash(PlayerRecord& player);
void UpdatePlayerHurt(PlayerRecord& player);
void UpdatePlayerKnockedDown(PlayerRecord& player);
void UpdatePlayerBlownAway(PlayerRecord& player);
void ReadPlayerAttackButtons(PlayerRecord& player);
// The combo input of a running attack: button 0 A, 1 B, 2 spell. The choice is queued once the
// frame takes combo input (or at once under hit stun) and started at the frame's cancel step.
enum ComboButton { ComboButtonA = 0, ComboButtonB = 1, ComboButtonSpell = 2 };
constexpr uint16_t NoMoveRequest = 999;
void QueuePlayerComboMove(int button, PlayerRecord& player);
// The follow-up of the current move for the button, or NoMoveRequest; a B follow-up pays its
// meter and the A follow-up of A2C its gauge here.
uint16_t ChooseNextPlayerMove(int button, PlayerRecord& player);
void StepPlayerAttackState(PlayerRecord& player);
// What a move does beyond its tables: the attack moves' lunges, dives, bursts and spawns, and
// (RunPlayerSpellMoveBehaviour) the spells', the gesture's and the scripted moves' timelines.
void RunPlayerMoveBehaviour(PlayerRecord& player);
void RunPlayerSpellMoveBehaviour(PlayerRecord& player);
// The gesture's image: the low byte of tmp1 that its starter chose, held to the gesture's ten.
uint8_t GestureImage(const PlayerRecord& player);
// Spends the meter down to its whole hundreds less an amount (never below empty) and shows it.
void SpendPlayerMeter(int below, uint16_t showTime);
// The meter counts 100 higher, and B moves cost nothing, in the special states of kind 1 and 14.
bool PlayerMeterIsFree();
// The skill's row, or null for a value outside 51..68.
const SkillRow* SkillRowOf(int skill);
void FirePlayerSkill(PlayerRecord& player);
void TryPlayerTargetMove(PlayerRecord& player);
void SelectEquipmentSlot(PlayerRecord& player, int slot);
void RunSpecialState();
void StartSpecialState(EnemyRecord& enemy, int kind);
// Holds the record frozen as the veteran fairy's special state does: struck down in place, with
// its ice (effect 120); the defeat step keeps it still until the state ends.
void FreezeEnemy(EnemyRecord& enemy);
void UpdateShotRecords();
// One frame of a player attack object: its placement, then its terrain and hit steps
// (RunPlayerAttackObjectHits), then its age and end of life.
void UpdatePlayerAttackObject(ShotRecord& object);
// The terrain step and the hits on every enemy with all their consequences. False when the
// terrain ended the object's update: its age then stands still for the frame.
bool RunPlayerAttackObjectHits(ShotRecord& object);
// The damage of a hit on enemy record index after the mark, the auras, the special state and
// the difficulty; a row with damage never deals less than 1.
int32_t ScalePlayerAttackDamage(int32_t damage, int32_t index, const ShotRecord& object);
// The kind's own answer to a hit, after the common damage, knock-back and freezes.
void HitPlayerAttackObject(ShotRecord& object, EnemyRecord& enemy);
void UpdateGaugeSlots();
void RecordPlayerDirectionInput(PlayerRecord& player);
void UpdateZoomFactor(PlayerRecord& player);
// Starts a move: 999 none, 100 the meter attack, 555 the equipped spell, 0 the A attack, else that move.
void StartPlayerAttack(PlayerRecord& player, uint16_t request);
void EnterBoss(EnemyRecord& boss, int row);
void SteerOrbToPlayer(PickupOrbRecord& orb, int16_t weight);

// One player attack object (owner 0) by its kind, into the current render target.
void DrawPlayerAttackObject(ShotRecord& shot);
// The declarations of the gauge slots whose countdown runs, the last pass of the game frame.
void DrawGaugeSlots();
