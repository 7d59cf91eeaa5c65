/*
 * Loads models from text files into handles and draws them as camera triangles. LoadModelFile
 * reads the file and parses it with ParseMqoText. It then loads each material's texture relative
 * to the model's folder and fills a record whose position, rotation and scale the setters change.
 * DrawModelInstance transforms the points into world space in shared scratch vectors, orders the
 * triangles farthest first when depth testing is on, resolves each material to a draw source and
 * emits each triangle with a flat face normal. Deleting a handle frees its model data and the
 * images its materials loaded.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include "platform/camera3d_internal.h"
#include "platform/draw_trace.h"
#include "platform/handles.h"
#include "platform/hooks.h"
#include "platform/images.h"
#include "platform/log.h"
#include "platform/model.h"
#include "platform/model_internal.h"
#include "platform/text_encoding.h"

enum { MaxModels = 64 };

// A record whose data is null holds no model, and FindModel refuses it.
struct ModelRecord {
    ModelData* data;
    Vector3 position, rotation, scale;
    int depthTest;
};

// Scratch of the draw, grown to the largest model once and reused: no allocation per frame.
static std::vector<Vector3> WorldPoints;
static std::vector<int> DrawOrder;
static std::vector<float> DrawDepth;
static std::vector<DrawSource> MaterialSources;

static void FreeModelData(ModelData* data)
{
    // Each positive image handle a material holds is deleted along with the model.
    for (ModelMaterial& m : data->materials)
        if (m.image > 0) DeleteImage(m.image);
    delete data;
}

// Called when a handle is deleted: frees the model and clears data, so FindModel no longer sees
// the slot.
static void OnModelDeleted(int, void* record)
{
    ModelRecord* m = (ModelRecord*)record;
    if (m->data) FreeModelData(m->data);
    m->data = nullptr;
}

void StartKitModels()
{
    // Guarded, so a second start leaves the handle type as it already is.
    if (!IsHandleTypeInitialized(HandleTypeModel))
        InitHandleType(HandleTypeModel, MaxModels, sizeof(ModelRecord), OnModelDeleted, "モデル");
}

void StopKitModels()
{
    DeleteAllHandles(HandleTypeModel);
}

static ModelRecord* FindModel(int handle)
{
    ModelRecord* m = (ModelRecord*)GetHandleRecord(handle, HandleTypeModel);
    return m && m->data ? m : nullptr;
}

// The model's folder with its separator ("Resource4\\"), stepping over the second byte of every
// double-byte character so that a 0x5c trail byte is never taken for one.
static size_t FolderLength(const char* path)
{
    // e.g. "Resource4\\sky.mqo" gives 10, the length up to and including the last separator; a
    // path with no separator gives 0.
    size_t folder = 0;
    for (size_t i = 0; path[i]; i++) {
        if (IsShiftJisLeadByte((unsigned char)path[i]) && path[i + 1]) {
            i++;
            continue;
        }
        if (path[i] == '\\' || path[i] == '/') folder = i + 1;
    }
    return folder;
}

static void LoadMaterialTextures(ModelData* data, const char* modelPath)
{
    size_t folder = FolderLength(modelPath);
    for (ModelMaterial& m : data->materials) {
        if (!m.texture[0]) continue;
        char path[600];
        // %.*s copies only the folder part of the model's path, so each material's texture name is
        // taken relative to it; snprintf cuts a combined path longer than 599 bytes.
        snprintf(path, sizeof path, "%.*s%s", (int)folder, modelPath, m.texture);
        m.image = LoadImageFile(path);
    }
}

int LoadModelFile(const char* path)
{
    if (!path || !IsHandleTypeInitialized(HandleTypeModel)) return -1;
    size_t size = 0;
    uint8_t* bytes = ReadWholeStream(KitStreamFunctions(), path, &size);
    if (!bytes) {
        // Without it the scenes that turn the sky dome show nothing there: the line says why.
        AppendKitLogFormatted("%s: model file missing or unreadable, no model\n", path);
        return -1;
    }
    // The reader relies on a terminating NUL after the last line.
    char* text = (char*)malloc(size + 1);
    if (text) {
        memcpy(text, bytes, size);
        text[size] = 0;
    }
    free(bytes);
    if (!text) return -1;
    ModelData* data = new ModelData;
    int parsed = ParseMqoText(text, size, data);
    free(text);
    if (parsed != 0) {
        AppendKitLogFormatted("model file refused: %s\n", path);
        delete data;
        return -1;
    }
    int handle = NewHandle(HandleTypeModel);
    // When no handle can be had, the parsed data is dropped.
    if (handle < 0) {
        delete data;
        return -1;
    }
    // Textures load only once a handle is secured, so the failures above leave no images to free.
    LoadMaterialTextures(data, path);
    ModelRecord* m = (ModelRecord*)GetHandleRecord(handle, HandleTypeModel);
    *m = {data, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 1};
    return handle;
}

int DeleteModel(int model)
{
    return FindModel(model) ? DeleteHandle(model) : -1;
}

int SetModelDepthTest(int model, int on)
{
    ModelRecord* m = FindModel(model);
    if (!m) return -1;
    m->depthTest = on != 0;
    return 0;
}

// A pointer to member lets the three vector setters share the lookup and the refusal of dead
// handles.
static int SetModelVector(int model, Vector3 ModelRecord::*field, Vector3 value)
{
    ModelRecord* m = FindModel(model);
    if (!m) return -1;
    m->*field = value;
    return 0;
}

int SetModelPosition(int model, Vector3 position)
{
    return SetModelVector(model, &ModelRecord::position, position);
}

int SetModelRotation(int model, Vector3 angles)
{
    return SetModelVector(model, &ModelRecord::rotation, angles);
}

int SetModelScale(int model, Vector3 scale)
{
    return SetModelVector(model, &ModelRecord::scale, scale);
}

static Matrix4 ModelWorldMatrix(const ModelRecord* m)
{
    // Composed as scale, then rotations about X, Y and Z, then translation, in that order of
    // multiplication.
    Matrix4 r = ScaleMatrix(m->scale);
    r = MultiplyMatrix(r, RotationMatrixX(m->rotation.x));
    r = MultiplyMatrix(r, RotationMatrixY(m->rotation.y));
    r = MultiplyMatrix(r, RotationMatrixZ(m->rotation.z));
    return MultiplyMatrix(r, TranslationMatrix(m->position));
}

static void PrepareMaterialSources(const ModelData* data)
{
    // Slot 0 stands for triangles with no material (material -1), so a triangle's source is
    // MaterialSources[material + 1].
    MaterialSources.resize(data->materials.size() + 1);
    MaterialSources[0] = {-1, 0, 0, 1, 1, 0, 0, {}, {}, {}, {}};   // no material: white, untextured
    for (size_t i = 0; i < data->materials.size(); i++)
        if (ImageDrawSource(data->materials[i].image, &MaterialSources[i + 1]) != 0)
            MaterialSources[i + 1] = MaterialSources[0];
}

static void SortFarthestFirst(const ModelData* data)
{
    size_t count = data->triangles.size();
    DrawDepth.resize(count);
    for (size_t i = 0; i < count; i++) {
        const ModelTriangle& t = data->triangles[i];
        Vector3 centre = AddVector3(AddVector3(WorldPoints[t.corner[0]], WorldPoints[t.corner[1]]),
                                    WorldPoints[t.corner[2]]);
        // The depth is taken at the triangle's centroid, the mean of its three world corners.
        float depth = CameraDepth(ScaleVector3(centre, 1.0f / 3));
        // A point thrown out to infinity can make its depth not a number, which no order holds.
        DrawDepth[i] = depth == depth ? depth : 0;
    }
    // Equal depths keep the file's order; a plain sort with that tie-break allocates nothing.
    std::sort(DrawOrder.begin(), DrawOrder.end(), [](int a, int b) {
        return DrawDepth[a] != DrawDepth[b] ? DrawDepth[a] > DrawDepth[b] : a < b;
    });
}

int DrawModelInstance(int model)
{
    ModelRecord* m = FindModel(model);
    if (!m) return -1;
    const ModelData* data = m->data;
    Matrix4 world = ModelWorldMatrix(m);
    WorldPoints.resize(data->points.size());
    for (size_t i = 0; i < data->points.size(); i++) WorldPoints[i] = TransformPoint(data->points[i], world);
    // Without depth testing, the triangles draw in file order.
    DrawOrder.resize(data->triangles.size());
    for (size_t i = 0; i < DrawOrder.size(); i++) DrawOrder[i] = (int)i;
    if (m->depthTest) SortFarthestFirst(data);
    PrepareMaterialSources(data);
    // One trace entry per model, recording its position and its x scale.
    if (DrawTraceOn) {
        DrawTraceEntry e = {};
        e.operation = TraceDrawModel;
        e.image = model;
        e.x[0] = m->position.x;
        e.y[0] = m->position.y;
        e.pointCount = 1;
        e.scale = m->scale.x;
        e.transparent = 1;
        RecordDraw(&e);
    }
    for (int index : DrawOrder) {
        const ModelTriangle& t = data->triangles[index];
        const ModelMaterial* material = t.material >= 0 ? &data->materials[t.material] : nullptr;
        KitVertex3D corners[3];
        Vector3 a = WorldPoints[t.corner[0]], b = WorldPoints[t.corner[1]], c = WorldPoints[t.corner[2]];
        // A flat face normal from the corners' winding, shared by all three corners.
        Vector3 normal = NormalizeVector3(CrossVector3(SubtractVector3(b, a), SubtractVector3(c, a)));
        for (int j = 0; j < 3; j++) {
            corners[j].position = WorldPoints[t.corner[j]];
            corners[j].normal = normal;
            corners[j].r = material ? material->r : 255;
            corners[j].g = material ? material->g : 255;
            corners[j].b = material ? material->b : 255;
            corners[j].a = material ? material->a : 255;
            corners[j].u = t.u[j];
            corners[j].v = t.v[j];
        }
        // The first triangle the camera refuses ends the draw with -1, and the triangles after it
        // are not drawn.
        if (EmitCameraTriangle(MaterialSources[t.material + 1], &corners[0], &corners[1], &corners[2], 1) != 0)
            return -1;
    }
    return 0;
}
