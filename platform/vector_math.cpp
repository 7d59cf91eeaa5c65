/*
 * Float 3-vectors and 4x4 matrices for a 3D camera, written for row vectors: a vector is
 * multiplied on the left (v' = v·M), so translation sits in row 3. MultiplyMatrix(a, b) therefore
 * applies a first, then b. Rotations, scales and translations start from the identity and are
 * combined by multiplication, and TransformPoint or TransformDirection applies the result.
 */
#include <cmath>
#include "platform/camera3d.h"

Vector3 MakeVector3(float x, float y, float z)
{
    return {x, y, z};
}

Vector3 AddVector3(Vector3 a, Vector3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vector3 SubtractVector3(Vector3 a, Vector3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3 ScaleVector3(Vector3 v, float scale)
{
    return {v.x * scale, v.y * scale, v.z * scale};
}

float DotVector3(Vector3 a, Vector3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3 CrossVector3(Vector3 a, Vector3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vector3 NormalizeVector3(Vector3 v)
{
    float length = std::sqrt(DotVector3(v, v));
    // A zero vector comes back unchanged instead of being divided by zero, which
    // LookRotationMatrix uses to detect an empty direction.
    return length > 0 ? ScaleVector3(v, 1 / length) : v;
}

Matrix4 IdentityMatrix()
{
    Matrix4 r = {};
    for (int i = 0; i < 4; i++) r.m[i][i] = 1;
    return r;
}

Matrix4 MultiplyMatrix(const Matrix4& a, const Matrix4& b)
{
    Matrix4 r = {};
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            for (int k = 0; k < 4; k++) r.m[i][j] += a.m[i][k] * b.m[k][j];
    return r;
}

// The rotation in the plane of axes p and q: rows p = (c, s), q = (-s, c).
static Matrix4 PlaneRotation(int p, int q, float angle)
{
    Matrix4 r = IdentityMatrix();
    float c = std::cos(angle), s = std::sin(angle);
    r.m[p][p] = c;
    r.m[p][q] = s;
    r.m[q][p] = -s;
    r.m[q][q] = c;
    return r;
}

Matrix4 RotationMatrixX(float angle)
{
    // Plane (1, 2) turns y toward z: at angle π/2, (0, 1, 0) becomes (0, 0, 1).
    return PlaneRotation(1, 2, angle);
}

Matrix4 RotationMatrixY(float angle)
{
    // The order (2, 0) rather than (0, 2) keeps the same handedness, turning z toward x.
    return PlaneRotation(2, 0, angle);
}

Matrix4 RotationMatrixZ(float angle)
{
    return PlaneRotation(0, 1, angle);
}

Matrix4 ScaleMatrix(Vector3 scale)
{
    Matrix4 r = IdentityMatrix();
    r.m[0][0] = scale.x;
    r.m[1][1] = scale.y;
    r.m[2][2] = scale.z;
    return r;
}

Matrix4 TranslationMatrix(Vector3 offset)
{
    Matrix4 r = IdentityMatrix();
    r.m[3][0] = offset.x;
    r.m[3][1] = offset.y;
    r.m[3][2] = offset.z;
    return r;
}

Matrix4 LookRotationMatrix(Vector3 direction)
{
    Vector3 to = NormalizeVector3(direction);
    const Vector3 from = {0, 0, 1};
    if (DotVector3(to, to) == 0) return IdentityMatrix();
    Vector3 axis = CrossVector3(from, to);
    float s = std::sqrt(DotVector3(axis, axis)), c = DotVector3(from, to);
    // Parallel vectors give no axis: the same direction needs no turn, and the opposite one turns
    // half round Y, sending +Z to -Z.
    if (s < 1e-7f) return c > 0 ? IdentityMatrix() : RotationMatrixY(3.14159265f);
    axis = ScaleVector3(axis, 1 / s);
    // Rodrigues' rotation about the axis, written for row vectors (the transpose of the usual).
    float t = 1 - c, x = axis.x, y = axis.y, z = axis.z;
    Matrix4 r = IdentityMatrix();
    // For direction (1, 0, 0): axis (0, 1, 0), s = 1 and c = 0, so row 2 becomes (1, 0, 0) and +Z
    // maps onto +X.
    r.m[0][0] = t * x * x + c;
    r.m[1][0] = t * x * y - s * z;
    r.m[2][0] = t * x * z + s * y;
    r.m[0][1] = t * x * y + s * z;
    r.m[1][1] = t * y * y + c;
    r.m[2][1] = t * y * z - s * x;
    r.m[0][2] = t * x * z - s * y;
    r.m[1][2] = t * y * z + s * x;
    r.m[2][2] = t * z * z + c;
    return r;
}

Vector3 TransformDirection(Vector3 d, const Matrix4& m)
{
    return {d.x * m.m[0][0] + d.y * m.m[1][0] + d.z * m.m[2][0], d.x * m.m[0][1] + d.y * m.m[1][1] + d.z * m.m[2][1],
            d.x * m.m[0][2] + d.y * m.m[1][2] + d.z * m.m[2][2]};
}

Vector3 TransformPoint(Vector3 p, const Matrix4& m)
{
    // Column 3 is never read, so there is no perspective divide.
    return AddVector3(TransformDirection(p, m), {m.m[3][0], m.m[3][1], m.m[3][2]});
}
