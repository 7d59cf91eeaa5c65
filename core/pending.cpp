// The stage result tally is not built yet; this keeps the main loop linking.
#include "core/core.h"

void RunStageResultStep()
{
}
