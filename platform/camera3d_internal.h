// The camera's side of 3D drawing, shared by the triangle draw and the models. Platform-private.
#pragma once
#include "platform/camera3d.h"
#include "platform/graphics_internal.h"

// One triangle of world-space vertices through the camera: cut at the clip range, projected,
// lit when lighting is on, and put into the batch with the source's texture (u, v over the
// source's rectangle), shaded within box (x1, y1, x2, y2) of the clip box, or all of it when null.
int EmitCameraTriangle(const DrawSource& source, const KitVertex3D* a, const KitVertex3D* b, const KitVertex3D* c,
                       int transparent, const int* box = nullptr);
// Distance of a world point along the camera's view, for sorting back to front.
float CameraDepth(Vector3 world);

// model.cpp: the model handle type, registered when the graphics start and emptied when they stop.
void StartKitModels();
void StopKitModels();
// The camera as the game sets it up, again at every start of the graphics.
void ResetKitCamera();
