// The sample data's sky dome models, written as the model reader takes them.
#pragma once
#include <cstddef>

// Writes a sky dome as an MQO text: a sphere of the given radius about the origin with its faces
// turned inward, sides x rings quads (triangles at the poles), the texture's u running once round
// and v from the top (0) to the bottom (1). Returns the length written, or -1 when it does not fit
// (or for fewer than 3 sides or 2 rings).
int WriteSkyDomeMqo(char* out, size_t outSize, float radius, int sides, int rings, const char* textureName);
