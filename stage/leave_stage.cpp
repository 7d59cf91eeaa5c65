// Leaving a stage for the menus: after a quit from the pause menu, or when a replay is interrupted.
#include "bosses/bosses.h"
#include "core/core.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "stage/stage.h"

void LeaveStage()
{
    SceneNumber = ExtraMode != ExtraModeNone ? SceneExtraMenu : SceneTitle;
    InputRoutingMode = 0;
    GlobalHitStop = 0;
    G_TIME = 0;
    BOSS_BATTLETIME = 0;
    BossIntroCounter = 0;
    ReplayContinues = 1;
    ReplayFinished = 1;
    StopSound(BgmHandle);
    FastForward = 0;
    LeaveStageRequest = 0;
    SetPauseState(1);
    DrawRectangle(0, 0, 800, 600, ColorBlack, 1);
    if (ReplayMode == ReplayPlay) EndReplay();
    LoadSharedResources(ResourcesMenus);
    PlayStageBgm(98, 1);
}
