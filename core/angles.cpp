#include <cmath>
#include "core/core.h"

float CosTable[HalfDegreeTurn];
float NegSinTable[HalfDegreeTurn];

void BuildTrigTables()
{
    for (int a = 0; a < HalfDegreeTurn; a++) {
        // The kit runs the main thread at single precision: the angle is rounded after the
        // multiplication and after the division, and that is what the tables hold.
        float r = (float)((double)a * 3.141592653589793);
        r = (float)((double)r / 360.0);
        NegSinTable[a] = -(float)sin((double)r);
        CosTable[a] = (float)cos((double)r);
    }
    CosTable[0] = 1;
    CosTable[180] = 0;
    CosTable[360] = -1;
    CosTable[540] = 0;
    NegSinTable[0] = 0;
    NegSinTable[180] = -1;
    NegSinTable[360] = 0;
    NegSinTable[540] = 1;
}

int AngleToPoint(int fromX, int fromY, int toX, int toY)
{
    // Each step rounded to single precision, as the kit leaves the main thread's arithmetic.
    float radians = (float)atan2((double)(toY - fromY), (double)(toX - fromX));
    float scaled = (float)((double)radians * 360.0);
    int d = (int)(float)((double)scaled / 3.141592653589793);
    return (720 - d) % 720;
}

void RotatePointAbout(int angle, float* x, float* y, float offsetX, float offsetY)
{
    float theta = (float)((720 - angle) % 720) * 3.1415927f / 360.0f;
    float c = cosf(theta);
    float s = sinf(theta);
    float rx = *x * c - *y * s;
    float ry = *x * s + *y * c;
    *x = rx + offsetX;
    *y = ry + offsetY;
}
