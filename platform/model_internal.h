// Model data shared by the MQO reader and the model handles. Platform-private.
#pragma once
#include <vector>
#include "platform/camera3d.h"

struct ModelMaterial {
    unsigned char r, g, b, a;
    char texture[260];   // the file name as the model gives it; empty for none
    int image;           // loaded image, or -1
};

struct ModelTriangle {
    int corner[3];   // indices into points
    float u[3], v[3];
    int material;    // -1: white, untextured
};

struct ModelData {
    std::vector<Vector3> points;
    std::vector<ModelTriangle> triangles;
    std::vector<ModelMaterial> materials;
};

// Parses an MQO text (NUL-terminated, size bytes before the NUL); 0, or -1 for a malformed one.
int ParseMqoText(const char* text, size_t size, ModelData* out);
