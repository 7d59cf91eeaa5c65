// The hint banner: 600 frames across the upper screen (30 fading in, 540 shown, 30 fading out)
// while play goes on; a talk or blocked input cuts it short.
#include "core/core.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "platform/graphics.h"
#include "player/player.h"
#include "stage/story/story.h"

enum {
    HintFadeFrames = 30,
    HintFadeOutStart = 570,
    HintEndFrame = 600,
    HintTextStart = 15,        // the emblem turns in and the text fades in from here
    BannerAlpha = 192,
    EmblemSettledAngle = 688,  // half-degrees
    SlotPopupFollowUp = 32,    // the equipment pop-up's frame at which the slot hint follows
    SlotHint = 13,
    SlotFollowUpHint = 14,
};

void UpdateHintCutIns()
{
    if (HintPending != 1 || PauseMenuOpen) return;
    // The hint on equipment slots is followed once per stage by the one on changing them.
    if (HintNumber == SlotHint && Player.slotShowTime == SlotPopupFollowUp && !HintFollowUpDone) {
        HintFollowUpDone = 1;
        RequestHintCutIn(0, SlotFollowUpHint);
    }
    int t = HintTimer;
    if (t >= HintFadeFrames && t < HintFadeOutStart && InputRoutingMode != RoutingNormal) HintTimer = HintFadeOutStart;
    else if (t >= HintEndFrame) HintPending = 0;
    HintTimer++;
}

struct HintAlphas {
    int banner, emblem, angle;   // the text and badge share the emblem's alpha
};

static HintAlphas HintAlphasAt(int t)
{
    if (t < HintFadeFrames) {
        int emblem = t >= HintTextStart ? (t - 14) * 255 / 16 : 0;
        return {BannerAlpha * t / HintFadeFrames, emblem, 748 - 2 * t};
    }
    if (t < HintFadeOutStart) return {BannerAlpha, 255, EmblemSettledAngle};
    return {BannerAlpha * (HintEndFrame - t) / HintFadeFrames, 255 * (HintEndFrame - t) / HintFadeFrames,
            EmblemSettledAngle};
}

static void DrawHintPart(int x, int y, int alpha, double angle, int image)
{
    SetBlendMode(BlendAlpha, alpha);
    DrawImageRotated(x, y, 1.0, angle, image, 1, 0);
}

void DrawHintCutIn()
{
    if (!HintPending || !HintsEnabled || HintNumber >= HintCount) return;
    int t = HintTimer;
    HintAlphas a = HintAlphasAt(t);
    DrawHintPart(400, 135, a.banner, 0.0, SpriteSheetTable[Sheet_tuto_00][0].handle);
    if (t < HintTextStart) return;
    DrawHintPart(66, 124, a.emblem, a.angle * 3.141592 / 360, SpriteSheetTable[Sheet_tuto_02][0].handle);
    DrawHintPart(400, 134, a.emblem, 0.0, SpriteSheetTable[Sheet_tuto_03][HintNumber + 1].handle);
    if (HintTutorialTable[HintNumber].enabled)
        DrawHintPart(724, 140, a.emblem, 0.0, SpriteSheetTable[Sheet_tuto_03][0].handle);
}
