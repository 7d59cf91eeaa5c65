// The frame drawing chain is not built yet; this keeps the stage frame linking.
#include "render/render.h"

void DrawGameScreen()
{
}
