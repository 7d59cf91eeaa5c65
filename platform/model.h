// 3D: the camera and the sky-dome model.
#pragma once

int LoadModelFile(const char* path);   // a model handle, or -1
int SetModelDepthTest(int model, int on);
int DeleteModel(int model);
void SetCameraLookAt(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ);
void SetCameraClipRange(float nearZ, float farZ);
void SetPerspectiveCamera(double fieldOfView);
void SetLighting(int on);
