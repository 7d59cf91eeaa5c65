#include "platform/graphics_internal.h"
#include "platform/image_pass.h"
#include "platform/internal.h"

// Programs the kit does not make at its start are compiled ahead, one at a time, in the time a
// paced frame would sleep: the opening and the menus leave most of every frame idle, and a program
// compiled on first use would stall the play frame that first draws with it. The sprite programs
// of whole images in every blend mode come first, the pass programs next, the rarer sprite
// variants after them. The rings' unit points are made next, and the batcher's storage, in steps
// a good deal shorter than a compile. Last come the storages of the targets the game made at its
// start and has not drawn into yet (its screen filters' and masks' scratch): the software
// rasteriser allocates and clears them page by page, a few milliseconds each, which the play frame
// whose effect first draws into one would otherwise pay; one is made a step, as a compile, and
// those made later in the same way. The program's static memory is made resident after them, a
// slice a step, so no play frame stops for the first write to a page of it.
constexpr int WholeImageVariants = SpriteEffectCount * 2;
constexpr int WarmUpCount = WholeImageVariants + PassProgramCount + SpriteVariantCount + 1 + BatchStorageSteps;

// 1 when the step compiled a program (or made what it makes), 0 when it was made already, -1 when
// it cannot be.
static int PrepareWarmUpStep(int step)
{
    if (step < WholeImageVariants) return PrepareSpriteProgram(step / 2 << 5 | (step % 2 ? SpriteTransparent : 0));
    step -= WholeImageVariants;
    if (step < PassProgramCount) return PreparePassProgram(step);
    step -= PassProgramCount;
    if (step < SpriteVariantCount) return PrepareSpriteProgram(step);
    step -= SpriteVariantCount;
    return step == 0 ? PrepareUnitCircles() : PrepareBatchStorage(step - 1);
}

// A compile takes a few milliseconds on a software rasteriser, several times that on a busy
// machine; one is begun only with this much time left before the frame's deadline, so no frame
// starts late for it. The opening and the menus use less than the rest of a frame.
enum { WarmUpMarginMicroseconds = 12000 };

static int NextWarmUp;

// Compiles the next program not made yet, or makes the next waiting storage: 1 when one was made,
// 0 when none is left.
static int WarmUpNextProgram()
{
    for (; NextWarmUp < WarmUpCount; NextWarmUp++) {
        if (PrepareWarmUpStep(NextWarmUp) != 0) {
            NextWarmUp++;
            return 1;
        }
    }
    return MakeNextWaitingStorage() || MakeNextMemoryResident();
}

void WarmUpKitProgramsUntil(int64_t deadline)
{
    // Idle time never makes a device still to be made (TestDeferWindow) only to compile into it.
    if (!IsKitDeviceReady()) return;
    while (deadline - IdleClockMicroseconds() > WarmUpMarginMicroseconds && WarmUpNextProgram()) NoteIdleStepDone();
}

void FinishKitProgramWarmUp()
{
    if (!IsKitGraphicsReady()) return;
    while (WarmUpNextProgram()) {}
}

int KitProgramsLeftToWarmUp()
{
    return WarmUpCount - NextWarmUp;
}

void ResetKitProgramWarmUp()
{
    NextWarmUp = 0;
}
