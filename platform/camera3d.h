// The 3D camera, vectors and matrices, and textured triangles drawn through the camera. 3D space
// has y growing upward and z growing away from the viewer; the camera maps it onto the game's
// 800 x 450 screen (y down) whatever target is selected. Points are row vectors: p turns into
// p · M, so MultiplyMatrix(A, B) applies A first, then B.
#pragma once

struct Vector3 {
    float x, y, z;
};

struct Matrix4 {
    float m[4][4];
};

Vector3 MakeVector3(float x, float y, float z);
Vector3 AddVector3(Vector3 a, Vector3 b);
Vector3 SubtractVector3(Vector3 a, Vector3 b);
Vector3 ScaleVector3(Vector3 v, float scale);
float DotVector3(Vector3 a, Vector3 b);
Vector3 CrossVector3(Vector3 a, Vector3 b);
Vector3 NormalizeVector3(Vector3 v);   // the zero vector stays zero

Matrix4 IdentityMatrix();
Matrix4 MultiplyMatrix(const Matrix4& a, const Matrix4& b);
// Rotations by angle radians. About Z the rows are (c, s, 0, 0) and (-s, c, 0, 0): x' = x c - y s,
// y' = x s + y c, which turns clockwise on the screen since the screen's y runs down. About Y the
// rows are (c, 0, -s), (0, 1, 0), (s, 0, c); about X (1, 0, 0), (0, c, s), (0, -s, c).
Matrix4 RotationMatrixX(float angle);
Matrix4 RotationMatrixY(float angle);
Matrix4 RotationMatrixZ(float angle);
Matrix4 ScaleMatrix(Vector3 scale);
Matrix4 TranslationMatrix(Vector3 offset);
// The shortest rotation that turns the axis (0, 0, 1) into the direction (normalised); the
// identity for a zero direction, a half turn about Y for (0, 0, -1).
Matrix4 LookRotationMatrix(Vector3 direction);
Vector3 TransformPoint(Vector3 point, const Matrix4& m);       // with the translation row
Vector3 TransformDirection(Vector3 direction, const Matrix4& m);   // without it

// The camera stands at position and looks at target, its up towards +y.
void SetCameraLookAt(Vector3 position, Vector3 target);
// Only what lies between the near and far distances in front of the camera is drawn.
void SetCameraClipRange(float nearDistance, float farDistance);
// A perspective projection whose vertical field of view is the angle (radians): at distance d the
// screen's 450 rows span 2 d tan(angle / 2) units.
void SetPerspectiveCamera(float verticalFieldOfView);
// A parallel projection whose 450 rows span viewHeight units (450: one unit per pixel).
void SetOrthoCamera(float viewHeight);
// With lighting on, colours are scaled by 0.25 + 0.75 max(0, n · -forward): a light from the
// camera's own direction. Off, vertex and material colours show as they are.
void SetLighting(int on);
// Where a point lands on the screen (x, y in pixels) and its distance along the camera's view (z).
Vector3 WorldToScreen(Vector3 world);

struct KitVertex3D {
    Vector3 position;
    Vector3 normal;
    unsigned char r, g, b, a;   // under the tint; a by the blend parameter
    float u, v;                 // over the image, 0..1 (beyond it with wrapping addressing)
};
// Triangles (three indices each) through the camera, cut at the clip range, textured in
// perspective, without a depth test, in the order given, under the current blend state.
int DrawTexturedTrianglesIndexed(const KitVertex3D* vertices, int vertexCount, const unsigned short* indices,
                                 int indexCount, int image, int transparent);
