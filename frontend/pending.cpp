// The front-end screens not built yet: their handlers keep the program linking and draw nothing.
#include "frontend/frontend.h"

void RunExtraMenuScene()
{
}

void RunRecordsScene()
{
}

void RunExtraResultScene()
{
}

void RunExtraRunResultScene()
{
}

void RunExtraRecordsScene()
{
}

void RunGalleryScene()
{
}
