/*
 * Reads back the camera, light, mesh, outline, sprite, particle, trail and look-at values of the
 * Render template, and the current render settings. The first test spawns the template, fetches
 * the components by object path and compares their getters with one table. The second has no
 * object to spawn: it applies a JSON object straight to the current RenderSettings and reads that
 * back. Most resources are compared by path and enums by name, so a failing row prints something
 * readable.
 */
#include <gtest/gtest.h>

#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LookAtConstraint.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/content_types/TypesFixture.h"

namespace typestest {
namespace {

using namespace engine;

using RenderTypesTest = TypesFixture;

std::string PathOf(const std::shared_ptr<Resource>& r) {
    return r ? r->path : "<none>";
}

TEST_F(RenderTypesTest, FieldsArriveOnTheComponents) {
    GameObject* stage = Spawn("Render");
    ASSERT_TRUE(stage);
    // The target texture is Textures/Minimap, which the fixture's SetUp writes as 128 by 64 with
    // depth 16; the camera must report that width and height as its own target size. The
    // cullingMask of 2560 is 512 + 2048, so bits 9 and 11 are set.
    auto& cam = On<Camera>(*stage, "Cam");
    // The expected blue channel, 0.533333, is 136 / 255 rounded well inside the table's tolerance
    // of 1e-4.
    auto& sun = On<Light>(*stage, "Sun");
    auto& filter = On<MeshFilter>(*stage, "Box");
    // The second material slot is expected to be null: an empty entry in the list keeps its place
    // and is not dropped.
    auto& box = On<MeshRenderer>(*stage, "Box");
    auto& outline = On<Outline>(*stage, "Box");
    auto& icon = On<SpriteRenderer>(*stage, "Icon");
    // bursts.at(0) throws when no burst arrived, so the row cannot read past an empty list. The
    // startSize row is marked as a default, so changing that default means changing the table too.
    auto& sparks = On<ParticleSystem>(*stage, "Sparks");
    auto& sparksRenderer = On<ParticleSystemRenderer>(*stage, "Sparks");
    auto& trail = On<TrailRenderer>(*stage, "Trail");
    // Its references point at other objects of the same template: the up object must be the
    // transform on Sun, and the source the transform on Cam. Both are compared by address, which
    // shows that they resolve inside this spawned tree and not to some other copy.
    auto& panel = On<LookAtConstraint>(*stage, "Panel");
    const Rect& rect = cam.rect();
    // The whole table is built first, so the getters all run before the first comparison;
    // ExpectAll then reports each row that differs, not only the first.
    ExpectAll({
        {"Camera.fieldOfView", cam.fieldOfView(), 40},
        {"Camera.nearClipPlane", cam.nearClipPlane(), 0.5},
        {"Camera.farClipPlane", cam.farClipPlane(), 250},
        {"Camera.orthographic", cam.orthographic(), true},
        {"Camera.orthographicSize", cam.orthographicSize(), 7},
        {"Camera.clearFlags", EnumName(cam.clearFlags()), "SolidColor"},
        {"Camera.backgroundColor", J(cam.backgroundColor()), {0.2, 0.4, 0.6, 1}},
        {"Camera.depth", cam.depth(), 2},
        {"Camera.cullingMask", cam.cullingMask(), 2560},
        {"Camera.targetTexture", PathOf(cam.targetTexture()), "Textures/Minimap"},
        {"Camera.targetTexture size",
         {cam.targetWidth(), cam.targetHeight(), cam.targetTexture()->depth},
         {128, 64, 16}},
        {"Camera.rect", {rect.x, rect.y, rect.width, rect.height}, {0, 0.5, 1, 0.5}},
        {"Light.lightType", EnumName(sun.type()), "Spot"},
        {"Light.color", J(sun.color()), {1, 0.8, 0.533333, 1}},
        {"Light.intensity", sun.intensity(), 1.5},
        {"Light.range", sun.range(), 20},
        {"Light.spotAngle", sun.spotAngle(), 45},
        {"Light.cullingMask", sun.cullingMask(), 1},
        {"MeshFilter.sharedMesh", filter.sharedMesh() == Mesh::Primitive(PrimitiveType::Cube), true},
        {"MeshRenderer.sharedMaterials",
         {PathOf(box.sharedMaterials()[0]), box.sharedMaterials()[1] == nullptr},
         {"Materials/Red", true}},
        {"MeshRenderer.sortingOrder", box.sortingOrder(), 3},
        {"Outline.color", J(outline.color()), {1, 0, 0, 1}},
        {"Outline.width", outline.width(), 4},
        {"Outline.mode", EnumName(outline.mode()), "OutlineVisible"},
        {"SpriteRenderer.sprite", PathOf(icon.sprite()), "Sprites/Dot"},
        {"SpriteRenderer.color", J(icon.color()), {1, 0.5, 0, 1}},
        {"SpriteRenderer.flips", {icon.flipX(), icon.flipY()}, {true, true}},
        {"SpriteRenderer.pixelsPerUnit", icon.pixelsPerUnit(), 32},
        {"SpriteRenderer.sharedMaterials", PathOf(icon.sharedMaterial()), "Materials/Red"},
        {"ParticleSystem.randomSeed", sparks.randomSeed(), 7},
        {"ParticleSystem.main.duration", sparks.main().duration, 2},
        {"ParticleSystem.main.loop", sparks.main().loop, false},
        {"ParticleSystem.main.startLifetime",
         {sparks.main().startLifetime.min, sparks.main().startLifetime.max},
         {0.5, 1}},
        {"ParticleSystem.main.startSpeed", sparks.main().startSpeed.constant(), 3},
        {"ParticleSystem.main.startSize (default)", sparks.main().startSize.max, 1},
        {"ParticleSystem.main.startColor", J(sparks.main().startColor), {1, 1, 0, 1}},
        {"ParticleSystem.main.gravityModifier", sparks.main().gravityModifier, 0.5},
        {"ParticleSystem.main.maxParticles", sparks.main().maxParticles, 50},
        {"ParticleSystem.main.playOnAwake", sparks.main().playOnAwake, false},
        {"ParticleSystem.main.simulationSpace", EnumName(sparks.main().simulationSpace), "World"},
        {"ParticleSystem.emission.rateOverTime", sparks.emission().rateOverTime, 0},
        {"ParticleSystem.emission.bursts",
         {sparks.emission().bursts.size(), sparks.emission().bursts.at(0).time,
          sparks.emission().bursts.at(0).count},
         {1, 0.1, 12}},
        {"ParticleSystem.shape",
         {EnumName(sparks.shape().shapeType), sparks.shape().radius, sparks.shape().angle},
         {"Sphere", 0.25, 25}},
        {"ParticleSystem.colorOverLifetime",
         {sparks.colorOverLifetime().enabled, J(sparks.colorOverLifetime().end)},
         {true, {1, 1, 1, 0}}},
        {"ParticleSystem.sizeOverLifetime",
         {sparks.sizeOverLifetime().enabled, sparks.sizeOverLifetime().end},
         {true, 0}},
        {"ParticleSystemRenderer.renderMode", EnumName(sparksRenderer.renderMode()), "Mesh"},
        {"ParticleSystemRenderer.mesh", PathOf(sparksRenderer.mesh()), "Meshes/Tri"},
        {"ParticleSystemRenderer.lengthScale", sparksRenderer.lengthScale(), 3},
        {"ParticleSystemRenderer.sharedMaterials", PathOf(sparksRenderer.sharedMaterial()), "Materials/Red"},
        {"TrailRenderer.time", trail.time(), 0.5},
        {"TrailRenderer.widths",
         {trail.startWidth(), trail.endWidth(), trail.widthMultiplier()},
         {0.3, 0.1, 2}},
        {"TrailRenderer.colors", {J(trail.startColor()), J(trail.endColor())}, {{1, 1, 1, 1}, {1, 1, 1, 0}}},
        {"TrailRenderer.emitting", trail.emitting(), false},
        {"TrailRenderer.minVertexDistance", trail.minVertexDistance(), 0.2},
        {"TrailRenderer.autodestruct", trail.autodestruct(), true},
        {"LookAtConstraint.constraintActive", panel.constraintActive(), false},
        {"LookAtConstraint.weight", panel.weight(), 0.5},
        {"LookAtConstraint.roll", panel.roll(), 10},
        {"LookAtConstraint.rotationOffset", J(panel.rotationOffset()), {0, 180, 0}},
        {"LookAtConstraint.rotationAtRest", J(panel.rotationAtRest()), {0, 90, 0}},
        {"LookAtConstraint.useUpObject", panel.useUpObject(), true},
        {"LookAtConstraint.worldUpObject", panel.worldUpObject().get() == &sun.transform(), true},
        {"LookAtConstraint.sources",
         {panel.sourceCount(), panel.GetSource(0).sourceTransform.get() == &cam.transform(),
          panel.GetSource(0).weight},
         {1, true, 0.75}},
    });
    // A warning or error in the log fails the test even when the rows above match, and the dump
    // shows which message it was.
    EXPECT_FALSE(log().AnyAtLeast(LogLevel::Warning)) << log().Dump();
}

TEST_F(RenderTypesTest, RenderSettingsComeFromAnObjectOfFields) {
    // Written before the settings are applied, because skybox names the material by path and the
    // load has to find it. The path leaves off the .mat.json ending.
    Write("Materials/Night.mat.json", R"({"shader": "Skybox/Blend", "floats": {"_Exposure": 0.4}})");
    RenderSettings& rs = RenderSettings::Current();
    // FromJson has to report success before the table is built, since a row there dereferences
    // rs.skybox().
    ASSERT_TRUE(reflect::FromJson(Json::parse(R"({"skybox": "Materials/Night", "ambientLight": "#202040",
        "ambientIntensity": 0.8, "fog": true, "fogColor": "#808080", "fogDensity": 0.05, "fogMode": "Linear",
        "fogStartDistance": 10, "fogEndDistance": 90})"),
                                  rs, "Scenes/Night"))
        << log().Dump();
    // The colours are hex bytes over 255: 0x20 is 32 / 255 = 0.12549, 0x40 is 64 / 255 = 0.25098
    // and 0x80 is 128 / 255 = 0.501961. Neither string gives an alpha, which then has to read as
    // 1.
    ExpectAll({
        {"skybox", PathOf(rs.skybox()), "Materials/Night"},
        {"skybox _Exposure", rs.skybox()->GetFloat("_Exposure"), 0.4},
        {"ambientLight", J(rs.ambientLight()), {0.12549, 0.12549, 0.25098, 1}},
        {"ambientIntensity", rs.ambientIntensity(), 0.8},
        {"fog", rs.fog(), true},
        {"fogColor", J(rs.fogColor()), {0.501961, 0.501961, 0.501961, 1}},
        {"fogDensity", rs.fogDensity(), 0.05},
        {"fogMode", EnumName(rs.fogMode()), "Linear"},
        {"fog distances", {rs.fogStartDistance(), rs.fogEndDistance()}, {10, 90}},
    });
}

}  // namespace
}  // namespace typestest
