// 3D models: Metasequoia text models (MQO), recognised by their content and read through the
// stream function table, with their textures loaded beside them through the same table. A model
// is an int handle (never 0; -1 on failure); every call refuses a bad handle harmlessly.
#pragma once
#include <cstddef>
#include "platform/camera3d.h"

// Objects (hidden ones left out), vertices, faces of three or more corners with their UVs and
// material, and materials with colour and texture. The file's z is turned to point away from the
// viewer, as the kit's 3D space does. -1 for a file that is not such a model or is malformed.
int LoadModelFile(const char* path);
int DeleteModel(int model);   // 0, or -1 for a bad handle
// With the depth test on, the model's triangles are drawn farthest first (painter's order);
// off, in the file's order. Either way the model neither reads nor writes a depth buffer.
int SetModelDepthTest(int model, int on);
int SetModelPosition(int model, Vector3 position);
// Radians about X, then Y, then Z (applied after the scale, before the position).
int SetModelRotation(int model, Vector3 angles);
int SetModelScale(int model, Vector3 scale);
// Draws the model through the current camera under the current blend state, transparent.
int DrawModelInstance(int model);

