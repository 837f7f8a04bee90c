/*
 * Loads engine components, materials and meshes from JSON and OBJ text and checks both the
 * resulting values and the messages logged. Most cases build one object through One, or write a
 * resource file and load it by path, then read fields back through reflection or getters. The log
 * is part of the expected result: good content must leave it quiet, while bad content must name
 * the faulty entry and still load the rest. Tables that run several cases clear the log before
 * each one.
 */
#include <gtest/gtest.h>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/content_types/TypesFixture.h"

namespace typestest {
namespace {

using namespace engine;

using ContentTypesTest = TypesFixture;

// Lists the tree in depth-first order, so two trees of the same shape can be compared index by
// index. The pointers are borrowed and last only as long as the tree.
std::vector<const GameObject*> Flatten(const GameObject& root) {
    std::vector<const GameObject*> out;
    root.VisitDepthFirst(true, [&](const GameObject& g) {
        out.push_back(&g);
        // Returning true keeps the walk going.
        return true;
    });
    return out;
}

// One component of `type` with `fields`, on a root named "Thing", instantiated.
GameObject* One(const std::string& type, const char* fields) {
    // The text must be a JSON object, because the type is added to it as one more key.
    Json c = Json::parse(fields);
    c["type"] = type;
    // "case.json" is the source name that messages start with, as in "case.json:
    // Thing:MeshFilter.sharedMesh: ...".
    auto t = Template::FromJson({{"name", "Thing"}, {"components", Json::array({c})}}, "case.json");
    // Null when the template is rejected, which the table tests check before using the object.
    return t ? Instantiate(*t) : nullptr;
}

TEST_F(ContentTypesTest, EveryFixtureClonesWithItsFields) {
    for (const char* name : {"Render", "Physics", "Nav", "Audio"}) {
        GameObject* original = Spawn(name);
        ASSERT_TRUE(original) << name;
        GameObject* copy = Instantiate(*original);
        auto from = Flatten(*original), to = Flatten(*copy);
        // The sizes are asserted, not just expected, because the loops below index both lists with
        // the same counter.
        ASSERT_EQ(from.size(), to.size()) << name;
        for (size_t i = 0; i < from.size(); ++i) {
            const auto& a = from[i]->components();
            const auto& b = to[i]->components();
            ASSERT_EQ(a.size(), b.size()) << name << "/" << from[i]->name();
            for (size_t k = 0; k < a.size(); ++k) {
                // The transform is in the component list too; its values are not compared here.
                if (a[k].get() == &from[i]->transform()) continue;
                // typeid on the dereferenced pointer gives the component's real class. Requiring a
                // record keeps the comparison below from passing for a type that has no fields to
                // read.
                ASSERT_TRUE(reflect::FindRecord(typeid(*a[k]))) << a[k]->typeName() << " reflects no fields";
                EXPECT_EQ(reflect::ReadFields(*a[k]), reflect::ReadFields(*b[k]))
                    << name << "/" << from[i]->name() << ":" << a[k]->typeName();
            }
        }
    }
    // The cloned listener is a second one, which the audio system points out.
    EXPECT_FALSE(log().AnyAtLeast(LogLevel::Error)) << log().Dump();
    // Stricter than the check above for content messages: one of any level fails the test.
    EXPECT_FALSE(log().Contains("[Content]")) << log().Dump();
}

TEST_F(ContentTypesTest, AnUnknownEnumNameIsLoggedAndTheRestLoads) {
    struct Case {
        const char* type;
        const char* fields;  // the bad enum name, then a good field
        const char* field;
        const char* good;
        const char* logged;
        Json kept;
    };
    // The last column is what the field reads after the bad name was refused, so "Sideways" leaves
    // lightType at "Directional". NavMeshSource has no second field to test, hence its null, and
    // the particle rows use dotted names to reach inside the nested shape.
    const Case cases[] = {
        {"Light", R"({"lightType": "Sideways", "intensity": 2})", "lightType", "intensity",
         "unknown LightType 'Sideways' (one of Directional, Point, Spot)", "Directional"},
        {"Camera", R"({"clearFlags": "Rainbow", "depth": 2})", "clearFlags", "depth",
         "unknown CameraClearFlags 'Rainbow'", "Skybox"},
        {"Rigidbody", R"({"constraints": "FreezeTime", "mass": 2})", "constraints", "mass",
         "unknown RigidbodyConstraints 'FreezeTime'", "None"},
        {"NavMeshSource", R"({"role": "Flying"})", "role", nullptr, "unknown NavMeshSource::Role 'Flying'",
         "Walkable"},
        {"AudioSource", R"({"rolloffMode": "Cubic", "volume": 0.25})", "rolloffMode", "volume",
         "unknown AudioRolloffMode 'Cubic'", "Logarithmic"},
        {"ParticleSystem", R"({"shape": {"shapeType": "Star", "radius": 2}})", "shape.shapeType",
         "shape.radius", "unknown ParticleSystemShapeType 'Star'", "Cone"},
    };
    for (const Case& c : cases) {
        // Without this, a message from an earlier case could satisfy this one.
        log().Clear();
        GameObject* go = One(c.type, c.fields);
        ASSERT_TRUE(go) << c.type;
        const Component* component = nullptr;
        for (auto& each : go->components())
            if (each->typeName() == c.type) component = each.get();
        ASSERT_TRUE(component) << c.type << " was left out\n" << log().Dump();
        EXPECT_TRUE(log().Contains(c.logged)) << "expected '" << c.logged << "' in\n" << log().Dump();
        // Reflection reads an enum back as its name, so it compares with a string.
        EXPECT_EQ(reflect::ReadField(*component, c.field), c.kept) << c.type;
        if (c.good) {
            Json fields = Json::parse(c.fields);
            // ReadField takes the dotted name "shape.radius", but the parsed JSON is nested and
            // has to be indexed one level at a time. That is the one dotted good field in the
            // table, so its path is spelled out.
            Json want = std::string(c.good).find('.') == std::string::npos ? fields[c.good]
                                                                           : fields["shape"]["radius"];
            EXPECT_EQ(reflect::ReadField(*component, c.good).get<double>(), want.get<double>()) << c.type;
        }
        // Removes the object at once, so the next case does not run beside it.
        DestroyImmediate(go);
    }
}

TEST_F(ContentTypesTest, ContentValuesPassTheSettersChecks) {
    struct Case {
        const char* type;
        const char* fields;
        const char* field;
        Json read;
        const char* logged;  // null: accepted quietly
    };
    // Out-of-range values meet one of two fates. Some are quietly brought into range: spotAngle
    // 200 reads 179, and rect [0.5, 0.5, 1, 1] has its size cut to 0.5 so that it ends at 1.
    // Others are refused with a message: fieldOfView 200 still reads 60. The minDistance row reads
    // a different field from the one it sets, because a minimum of 600 pushes maxDistance up to
    // 600.
    const Case cases[] = {
        {"Light", R"({"spotAngle": 200})", "spotAngle", 179.0, nullptr},
        {"Light", R"({"intensity": -1})", "intensity", 0.0, nullptr},
        {"Outline", R"({"width": 25})", "width", 10.0, nullptr},
        {"LookAtConstraint", R"({"weight": 3})", "weight", 1.0, nullptr},
        {"Camera", R"({"fieldOfView": 200})", "fieldOfView", 60.0, "Camera field of view"},
        {"Camera", R"({"farClipPlane": 0.1})", "farClipPlane", 1000.0, "far clip plane must lie beyond"},
        {"SpriteRenderer", R"({"pixelsPerUnit": 0})", "pixelsPerUnit", 100.0,
         "pixels per unit must be positive"},
        {"CapsuleCollider", R"({"direction": 5})", "direction", 1, "direction 5 is not 0, 1 or 2"},
        {"Rigidbody", R"({"drag": -3})", "drag", 0.0, nullptr},
        {"AudioSource", R"({"volume": 4})", "volume", 1.0, nullptr},
        {"AudioSource", R"({"minDistance": 600})", "maxDistance", 600.0, nullptr},
        {"Camera", R"({"rect": [0.5, 0.5, 1, 1]})", "rect", {0.5, 0.5, 0.5, 0.5}, nullptr},
    };
    for (const Case& c : cases) {
        log().Clear();
        GameObject* go = One(c.type, c.fields);
        ASSERT_TRUE(go) << c.type;
        const Component* component = nullptr;
        for (auto& each : go->components())
            if (each->typeName() == c.type) component = each.get();
        ASSERT_TRUE(component) << c.type;
        EXPECT_EQ(reflect::ReadField(*component, c.field), c.read) << c.type << " " << c.fields;
        // A case with no expected message must not log even a warning.
        if (c.logged)
            EXPECT_TRUE(log().Contains(c.logged)) << "expected '" << c.logged << "' in\n" << log().Dump();
        else
            EXPECT_FALSE(log().AnyAtLeast(LogLevel::Warning)) << c.type << " " << c.fields << "\n"
                                                              << log().Dump();
        DestroyImmediate(go);
    }
}

TEST_F(ContentTypesTest, AMaterialLoadsEverythingItsFileGives) {
    // The last two digits of a colour are its alpha: 80 is 128, and 128 / 255 gives the 0.501961
    // expected below. A colour without them, such as "#00FF00", gets alpha 1.
    Write("Materials/Glass.mat.json", R"({
        "shader": "Unlit/Transparent", "color": "#FF000080", "mainTexture": "Sprites/Dot", "renderQueue": 3000,
        "floats": {"_Cutoff": 0.25}, "colors": {"_TintColor": "#00FF00"},
        "textures": {"_Mask": {"texture": "Sprites/Dot", "offset": [0.5, 0], "scale": [2, 2]}}})");
    // This longer ending is accepted as well, and load paths leave out either one. An empty object
    // is a valid material made of defaults.
    Write("Materials/Plain.material.json", R"({})");
    auto glass = Resources::Load<Material>("Materials/Glass");
    ASSERT_TRUE(glass) << log().Dump();
    // Loaded separately so that the texture checks can compare pointers: the material must hold
    // this same sprite, not a copy with equal content.
    auto dot = Resources::Load<Sprite>("Sprites/Dot");
    ExpectAll({
        {"name and path", {glass->name, glass->path}, {"Glass", "Materials/Glass"}},
        {"shader", glass->shader(), "Unlit/Transparent"},
        {"color", J(glass->color()), {1, 0, 0, 0.501961}},
        {"mainTexture", glass->mainTexture() == dot, true},
        {"renderQueue", glass->renderQueue(), 3000},
        {"floats._Cutoff", glass->GetFloat("_Cutoff"), 0.25},
        {"colors._TintColor", J(glass->GetColor("_TintColor")), {0, 1, 0, 1}},
        {"textures._Mask", glass->GetTexture("_Mask") == dot, true},
        {"textures._Mask offset and scale",
         {J(glass->GetTextureOffset("_Mask")), J(glass->GetTextureScale("_Mask"))},
         {{0.5, 0}, {2, 2}}},
    });
    auto plain = Resources::Load<Material>("Materials/Plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->shader(), Material::kDefaultShader);
    EXPECT_TRUE(plain->HasFloat("_Glossiness"));  // the shader's defaults
    EXPECT_FALSE(log().AnyAtLeast(LogLevel::Warning)) << log().Dump();
}

TEST_F(ContentTypesTest, BadMaterialEntriesAreLoggedAndTheRestLoads) {
    // Each entry is wrong in its own way except _B, which sits beside the bad _A to show that one
    // bad entry does not spoil its neighbours.
    Write("Materials/Odd.mat.json", R"({"shader": "Nope/Shader", "color": "red", "glow": 1,
        "floats": {"_A": "x", "_B": 2}, "textures": {"_T": "Sprites/Missing"}, "colors": [1]})");
    auto odd = Resources::Load<Material>("Materials/Odd");
    ASSERT_TRUE(odd);
    // Each message gives the file and then the dotted path of the entry, such as "floats._A".
    for (const char* logged :
         {"Odd.mat.json: shader: unknown shader 'Nope/Shader'", "Odd.mat.json: color: expected \"#RRGGBB\"",
          "Odd.mat.json: glow: unknown key 'glow'", "Odd.mat.json: floats._A: expected a number",
          "Odd.mat.json: textures._T: no Sprite resource 'Sprites/Missing'",
          "Odd.mat.json: colors: expected an object of property name to value"})
        EXPECT_TRUE(log().Contains(logged)) << "expected '" << logged << "' in\n" << log().Dump();
    // An unknown shader is reported, yet its name is kept on the material.
    EXPECT_EQ(odd->shader(), "Nope/Shader");
    EXPECT_EQ(odd->GetFloat("_B"), 2.f);
    Write("Materials/Broken.mat.json", "[1, 2]");
    // A file whose top level is not an object yields no material at all, unlike the single bad
    // entries above.
    EXPECT_FALSE(Resources::Load<Material>("Materials/Broken"));
    EXPECT_TRUE(log().Contains("Broken.mat.json: a material is an object")) << log().Dump();
}

TEST_F(ContentTypesTest, RenderersNamingAMaterialPathShareIt) {
    auto t = Template::FromJson(Json::parse(R"({"name": "Pair", "children": [
        {"name": "A", "components": [{"type": "MeshRenderer", "sharedMaterials": ["Materials/Red"]}]},
        {"name": "B", "components": [{"type": "MeshRenderer", "sharedMaterials": ["Materials/Red"]}]}]})"),
                                "pair.json");
    GameObject* pair = Instantiate(*t);
    // Loading the path again returns the object the renderers already hold, so the checks below
    // compare identity.
    auto red = Resources::Load<Material>("Materials/Red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->shader(), "Unlit/Color");
    EXPECT_EQ(On<MeshRenderer>(*pair, "A").sharedMaterial(), red);
    EXPECT_EQ(On<MeshRenderer>(*pair, "B").sharedMaterial(), red);
    // Asking for its own copy leaves the shared one as the file made it.
    On<MeshRenderer>(*pair, "A").material()->SetColor(Color::blue());
    // Had material() handed out the shared object, this would now be blue.
    EXPECT_EQ(red->color(), Color::red());
}

TEST_F(ContentTypesTest, MeshesLoadByPathAndPrimitivesByReservedName) {
    // One face with four corners, each a 1-based position/uv pair. It is split into two triangles,
    // and since each corner pairs equal indices, four vertices are enough.
    Write("Meshes/Quad.obj",
          "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nf 1/1 2/2 3/3 4/4\n");
    GameObject* go = One("MeshFilter", R"({"sharedMesh": "Meshes/Quad"})");
    auto quad = Resources::Load<Mesh>("Meshes/Quad");
    ASSERT_TRUE(quad);
    EXPECT_EQ(On<MeshFilter>(*go, "").sharedMesh(), quad);
    EXPECT_EQ(quad->vertices.size(), 4u);
    EXPECT_EQ(quad->triangleCount(), 2);
    EXPECT_EQ(quad->uv.size(), 4u);
    for (PrimitiveType type : EnumValues<PrimitiveType>()) {
        std::string path = "Primitive/" + EnumName(type);
        // The reserved path and the direct call must give the same mesh, for example
        // "Primitive/Cube" and PrimitiveType::Cube.
        EXPECT_EQ(Resources::Load<Mesh>(path), Mesh::Primitive(type)) << path;
        EXPECT_EQ(Mesh::Primitive(type)->path, path);
    }
    // Fixes the number of types the loop covered; with an empty list it would have passed without
    // checking anything.
    EXPECT_EQ(EnumValues<PrimitiveType>().size(), 7u);
    GameObject* collider = One("MeshCollider", R"({"sharedMesh": "Primitive/Cube"})");
    // The collider's triangle list is as long as the mesh's index list.
    EXPECT_EQ(On<MeshCollider>(*collider, "").triangles().size(),
              Mesh::Primitive(PrimitiveType::Cube)->indices.size());
    // Must come before the next case, which logs a message on purpose.
    EXPECT_FALSE(log().AnyAtLeast(LogLevel::Warning)) << log().Dump();

    GameObject* unknown = One("MeshFilter", R"({"sharedMesh": "Primitive/Blob"})");
    EXPECT_TRUE(log().Contains("case.json: Thing:MeshFilter.sharedMesh: no Mesh resource 'Primitive/Blob'"))
        << log().Dump();
    // The object and its MeshFilter are still built; just the reference stays null.
    EXPECT_EQ(On<MeshFilter>(*unknown, "").sharedMesh(), nullptr);
}

}  // namespace
}  // namespace typestest
