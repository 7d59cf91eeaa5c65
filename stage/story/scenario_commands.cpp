// The '<' commands of the scenario scripts: the camera, facings, emotion balloons, hints, warps,
// the story actors, the boss and the player steered through a scene, effects and music.
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"

enum {
    BalloonLife = 64,          // an emotion balloon over the player or an actor
    NoScriptAttack = -1,
    BlastBurstCount = 12,
    WindowSlideFrames = 12,
};

// The enemy record of story actor A (slot 1) or B (slot 2), or null while the slot names no live record.
static EnemyRecord* StoryActor(int slot)
{
    int index = EnemyRegistry[slot];
    if (index < 0 || index >= EnemyRecordCount || EnemyRecords[index].state == EnemyStateFree) return nullptr;
    return &EnemyRecords[index];
}

static void SetFacing(uint8_t& facing, int value)
{
    facing = value == 1 ? 1 : 0;
}

// Waits hold the next page for value - 1 frames; a broken value below zero would hold it for ever.
static void HoldPage(int autoMove, int value)
{
    AutoMove_R[autoMove] = value;
    ScriptWait = value > 0 ? value : 0;
}

// A wait that also takes the window away while the scene plays.
static void HoldPageHidden(int autoMove, int value)
{
    HoldPage(autoMove, value);
    MessageWindowSlide = -WindowSlideFrames;
}

static void SetEnemyAir(EnemyRecord& enemy, int16_t param)
{
    enemy.state = EnemyStateAir;
    enemy.param = param;
    enemy.E_TIME = 0;
}

static void SetEnemyGround(EnemyRecord& enemy)
{
    enemy.state = EnemyStateGround;
    enemy.action = 0;
    enemy.E_TIME = 0;
}

// Value 9 brings an actor back to standing; any other value starts its scripted attack with it.
static void ActorPose(int slot, int value)
{
    EnemyRecord* actor = StoryActor(slot);
    if (!actor) return;
    if (value == 9) {
        SetEnemyGround(*actor);
        return;
    }
    StartEnemyAttack(*actor, 0);
    actor->param = (int16_t)value;
}

static void ActorBalloon(int slot, int value)
{
    EnemyRecord* actor = StoryActor(slot);
    if (actor) SpawnFrontEffect(0, 0, 0, EffectActorGlow, BalloonLife, value, EnemyRegistry[slot]);
}

// The boss's scripted attack differs per stage; the last stages have none.
static int BossScriptAttack()
{
    switch (StageNumber) {
    case 0: return 15;
    case 1:
    case 4:
    case 5:
    case 9: return 11;
    case 2: return 10;
    case 3: return 13;
    default: return NoScriptAttack;
    }
}

static void BossPose(int value)
{
    EnemyRecord& boss = EnemyRecords[0];
    if (value == 9) {
        SetEnemyGround(boss);
    } else {
        int attack = BossScriptAttack();
        if (attack != NoScriptAttack) StartEnemyAttack(boss, (uint8_t)attack);
    }
    boss.param = (int16_t)value;
}

static void BossLeapsIn()
{
    EnemyRecord& boss = EnemyRecords[0];
    StartEnemyAttack(boss, 5);
    boss.subPattern = 6;
    boss.E_TIME = 43;
    boss.noTerrainTimer = 96;
    boss.scripted = 1;
    SpawnEnemyShot(boss, 100, 0);
}

// The player put into a state by the script, its state clock and move parameter from zero.
static void PutPlayer(uint8_t state, uint8_t action)
{
    Player.state = state;
    Player.action = action;
    Player.time = 0;
    Player.tmp1 = 0;
}

static void PlayerCrouches()
{
    PutPlayer(PlayerStateCrouch, PlayerActionPCRH);
    Player.forcedCrouch = 1;
}

static void PlayerStands()
{
    PutPlayer(PlayerStateStand, PlayerActionPSTD);
    Player.forcedCrouch = 0;
    Player.standTime = 12;
}

static void PlayerJumps()
{
    PutPlayer(PlayerStateAir, PlayerActionPJMP);
    Player.jumpSquat = 6;
    Player.scriptJump = 1;
}

// Value 9 brings the player back to standing; any other value runs the scripted move with it.
static void PlayerMove(uint16_t move, int value)
{
    if (value == 9) {
        Player.state = PlayerStateStand;
        Player.action = PlayerActionPSTD;
        Player.time = 0;
        return;
    }
    StartPlayerAttack(Player, move);
    Player.tmp1 = value;
}

// The blast that throws the player back: a flash, a shake and a spray of bursts in front of it.
static void PlayerBlownBack()
{
    ScreenFlashFrames = ScreenFlashLength = 16;
    ScreenShakeCounter = 28;
    PlaySoundEffect(SoundShot03);
    Player.dx = -8;
    PlayerCrouches();
    for (int i = 0; i < BlastBurstCount; i++) {
        int angle = RandomInt(719);
        float y = Player.y - 72 + (float)RandomInt(64);
        float x = Player.x + 32 + (float)RandomInt(64);
        int param = ((i % 3) * 400 + 1210 + i / 2) * 20;
        SpawnBackEffect(0, x, y, EffectZorSpreadBurst, 16, param, angle);
    }
}

static void BossStruck()
{
    EnemyRecords[0].param = 99;
    ScreenFlashFrames = ScreenFlashLength = 24;
    SlowMotion = 48;
    ScreenShakeCounter = 24;
    PlaySoundEffect(SoundShot03);
}

static void BossThrownIn()
{
    EnemyRecord& boss = EnemyRecords[0];
    boss.param = 30;
    boss.E_Y = 200;
    boss.state = EnemyStateAir;
    boss.E_TIME = 0;
    boss.E_DX = -6;
    boss.E_DY = 7;
}

static void SidePanelsClose()
{
    ScreenFlashFrames = 48;
    ScreenFlashLength = 36;
    SpawnScreenEffect(0, 0, ScreenEffectSidePanels, 9000);
    for (int i = 0; i < 3; i++) EnemyRecords[i].scripted = 1;
}

static void ActorThrownUp()
{
    EnemyRecord* actor = StoryActor(2);
    if (!actor) return;
    SetEnemyAir(*actor, 9);
    actor->E_DX = 1.5f;
    actor->E_DY = 0;
    actor->E_Y -= 120;
    actor->airborne = 1;
    actor->terrainContact = 0;
}

static void SpawnStoryActor(uint8_t type, float x, float y, int slot)
{
    SpawnEnemy(type, 1, x, y, 0, 1, slot, 0);
}

int RunEventCommand(int command, int value)
{
    EnemyRecord& boss = EnemyRecords[0];
    switch (command) {
    case 0: StartPlayerAttack(Player, 21); break;
    case 1: HoldPageHidden(0, value); return 0;
    case 2: HoldPageHidden(4, value); return 0;
    case 3: SetFacing(Player.facing, value); break;
    case 4: SetFacing(boss.facing, value); break;
    case 5: SpawnFrontEffect(0, 0, 0, EffectEventFlash, BalloonLife, value, 0); break;
    case 6: RequestHintCutIn(0, value); break;   // refuses numbers outside the hint table
    case 7:
        CameraTargetX = (float)(10 * value);
        CameraMode = CameraFollowY;
        break;
    case 8: HudNoticeTimer = 60; break;
    case 9: WarpToArea(0, 32, (float)value); break;
    case 10: CameraMode = CameraFollow; break;
    case 11:
        if (EnemyRecord* actor = StoryActor(1)) SetFacing(actor->facing, value);
        break;
    case 12:
        if (EnemyRecord* actor = StoryActor(2)) SetFacing(actor->facing, value);
        break;
    case 13: HoldPage(0, value); break;
    case 14: SetEnemyAir(boss, 9); break;
    case 15: ActorBalloon(1, value); break;
    case 16: ActorBalloon(2, value); break;
    case 17: ActorPose(1, value); break;
    case 18: HoldPage(2, value); break;
    case 19: HoldPage(4, value); break;
    case 20: HoldPage(6, value); break;
    case 21: SpawnFrontEffect(0, 0, 0, EffectActorGlow, BalloonLife, value, 0); break;
    case 22: SpawnStoryActor(EnemyTypeActorPlo, 1100, 360, 1); break;
    case 23: BossLeapsIn(); break;
    case 24: PlayerCrouches(); break;
    case 25: PlayerStands(); break;
    case 26: SetEnemyAir(boss, 1); break;
    case 27: BossPose(value); break;
    case 28: SetEnemyAir(boss, 20); break;
    case 29:
        if (StageNumber == 2) SpawnStoryActor(EnemyTypeActorDax, 820, 448, 2);
        else SpawnStoryActor(EnemyTypeActorDax, 792, 416, 1);
        break;
    case 30: WarpToArea(0, 320, (float)value); break;
    case 31: SpawnStoryActor(EnemyTypeActorGol, 570, 600, 1); break;
    case 32: SpawnFrontEffect(0, 0, 0, EffectStoryQuake, 150, 0, 0); break;
    case 33: BossThrownIn(); break;
    case 34: PlayerBlownBack(); break;
    case 35: BossStruck(); break;
    case 36: PlayerJumps(); break;
    case 37: ActorPose(2, value); break;
    case 38: PlayerMove(71, value); break;
    case 39: PlayStageBgm(94, 1); break;
    case 40: BgmFadeTimer = 90; break;
    case 41: PlayStageBgm(StageNumber, 1); break;
    case 42: SpawnFrontEffect(0, 0, 0, EffectStoryQuakeLoop, 1000, 0, 0); break;
    case 43: SpawnBackEffect(0, Player.x, Player.y - 12, EffectStoryDrift, 1000, 0, 0); break;
    case 44: SidePanelsClose(); break;
    case 45: ActorThrownUp(); break;
    case 46: Stage9SequenceFlag = 1; break;
    case 47: SetEnemyAir(boss, 9); break;
    case 48: PlayerMove(41, value); break;
    default:   // unknown commands stop the page
        SayScriptFault(ScriptFaultUnknownCommand, command);
        return 0;
    }
    return 1;
}
