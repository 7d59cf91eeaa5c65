// The 3D camera, models and text arrive with the second drawing layer; until then these keep
// the program linking and do nothing.
#include "platform/model.h"
#include "platform/text.h"

int LoadModelFile(const char*)
{
    return -1;
}

int SetModelDepthTest(int, int)
{
    return -1;
}

int DeleteModel(int)
{
    return -1;
}

void SetCameraLookAt(float, float, float, float, float, float)
{
}

void SetCameraClipRange(float, float)
{
}

void SetPerspectiveCamera(double)
{
}

void SetLighting(int)
{
}

void SetDefaultFontSize(int)
{
}

void SetDefaultFontThickness(int)
{
}

void SetDefaultFontStyle(int)
{
}
