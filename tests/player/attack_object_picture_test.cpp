// Every attack object that has a picture, drawn by the game's frame on the sample data's stage 1
// and compared with a reference picture: the blobs' arrows show each turn, stretch and mirror,
// the dark bodies and bright glows each blend.
#include "core/resources.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "tests/stage_picture_fixture.h"

namespace {
struct Placed {
    uint8_t kind;
    int16_t param;
    uint8_t active;
    int32_t age;
    uint16_t angle;
};

// Row by row, left to right, five to a row: the skill shots opening (age 2) and in flight (age 20),
// then the moves' and spells' objects.
const Placed SkillShots[] = {
    {59, 0, 1, 2, 60},   {61, 0, 1, 2, 60},  {65, 0, 1, 2, 60},  {66, 4, 1, 2, 60},  {67, 12, 1, 2, 60},
    {59, 0, 1, 20, 60},  {61, 0, 1, 20, 60}, {65, 0, 1, 20, 60}, {66, 4, 1, 20, 60}, {67, 12, 1, 20, 60},
    {71, 0, 1, 20, 60},  {73, 0, 1, 20, 60}, {74, 0, 1, 20, 60}, {63, 0, 1, 6, 60},  {64, 0, 1, 3, 0},
};
const Placed MoveObjects[] = {
    {10, 0, 1, 9, 60},  {54, 0, 1, 6, 200}, {54, 3, 1, 6, 200}, {54, 5, 1, 6, 100}, {28, 0, 1, 6, 620},
    {20, 0, 1, 3, 0},   {38, 4, 1, 6, 60},  {39, 0, 2, 4, 0},   {43, 0, 1, 3, 60},  {47, 0, 1, 4, 0},
    {57, 0, 1, 6, 60},  {75, 0, 2, 98, 60}, {39, 0, 2, 9, 0},   {87, 0, 1, 6, 540}, {87, 0, 2, 6, 540},
};

struct AttackObjectPictureTest : StagePictureTest {
    void SetUp() override
    {
        StagePictureTest::SetUp();
        StartSampleStage(1);
    }
};
}   // namespace

// Fills the player's records with the objects in a grid over the screen.
static void PlaceObjectsInGrid(const Placed* objects, int count)
{
    for (ShotRecord& s : ShotArray) s.active = 0;
    for (int i = 0; i < EnemyRecordCount; i++) EnemyRecords[i].state = EnemyStateFree;
    ClearEffectRecords();
    for (int n = 0; n < count; n++) {
        const Placed& p = objects[n];
        ShotRecord& o = ShotArray[n];
        o = {};
        o.owner = ShotOwnerPlayer;
        o.recordIndex = (uint16_t)n;
        o.kind = p.kind;
        o.param = p.param;
        o.active = p.active;
        o.age = p.age;
        o.angle = p.angle;
        o.x = CameraX + 80 + 160.0f * (float)(n % 5);
        o.y = CameraY + 75 + 150.0f * (float)(n / 5);
        // A trail behind the object along its heading, turning a little.
        for (int i = 0; i < ShotHistoryLength; i++) {
            o.xHistory[i] = (int16_t)(o.x - 4.0f * (float)i * CosTable[p.angle]);
            o.yHistory[i] = (int16_t)(o.y - 4.0f * (float)i * NegSinTable[p.angle]);
            o.angleHistory[i] = (int16_t)WrapHalfDegree(p.angle - 2 * i);
        }
    }
}

// One frame of the game; the logic stands still through a hit-stop, so it draws the records as
// they are.
static void DrawStill()
{
    GlobalHitStop = 2;
    RunMainLoopFrame();
}

TEST_F(AttackObjectPictureTest, SkillShotsAndMoveObjects)
{
    PlaceObjectsInGrid(SkillShots, sizeof SkillShots / sizeof *SkillShots);
    ExpectNextFrameMatches("attack_objects_skills.png", DrawStill);
    PlaceObjectsInGrid(MoveObjects, sizeof MoveObjects / sizeof *MoveObjects);
    ExpectNextFrameMatches("attack_objects_moves.png", DrawStill);
}
