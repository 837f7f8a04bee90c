// World generator: writes the maps "Maps/Map0".."Maps/MapN" and their materials, and the world's templates
// (box, pickups, effects, arena areas, nurse, pairs, the catalogue) from the recipes in world.json.
//   mirafen_mapgen world.json OUT_DIR --maps                 the build: "Maps/Map0" becomes
//   OUT_DIR/Maps/Map0.json mirafen_mapgen world.json content/Resources --templates  by hand, after changing a
//   template recipe
//
// Everything is built from the engine's primitive meshes. A map's layout is common to every map (home,
// walk path, fighting area, shop, arenas...), placed after the map's recipe; its look (palette, decor,
// landmark, scattered props) is the recipe's own.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Serves for positions, Euler angles in degrees and scales alike; the meaning comes from the
// parameter it is passed to. Scale has to be given as ones where nothing is scaled, since the
// members default to zero.
struct V3 {
    double x = 0, y = 0, z = 0;
};

Json Arr(const V3& v) {
    // Three decimals keep the files short and hide floating-point residue: std::sin(kPi) * 14 is
    // about 1.7e-15 and is written as 0.0, while 1.23456 is written as 1.235.
    auto r = [](double d) { return std::round(d * 1000.0) / 1000.0; };
    return Json::array({r(v.x), r(v.y), r(v.z)});
}

// A plain object: name and local placement.
Json Obj(const std::string& name, V3 pos = {}, V3 rot = {}, V3 scale = {1, 1, 1}) {
    Json o;
    o["name"] = name;
    Json t;
    // Only parts that differ from the identity are written, and an object with none of them gets
    // no "transform" key at all. Obj("Pen", {3, 0, 0}) therefore carries a position but neither
    // rotation nor scale.
    if (pos.x != 0 || pos.y != 0 || pos.z != 0) t["position"] = Arr(pos);
    if (rot.x != 0 || rot.y != 0 || rot.z != 0) t["rotation"] = Arr(rot);
    if (scale.x != 1 || scale.y != 1 || scale.z != 1) t["scale"] = Arr(scale);
    if (!t.empty()) o["transform"] = t;
    return o;
}

void Add(Json& o, Json component) {
    // Indexing a missing key creates a null, and push_back turns that null into an array, so the
    // first component needs no setup. The key takes its place in the output at that moment,
    // because ordered_json keeps insertion order.
    o["components"].push_back(std::move(component));
}

// Stores its own copy of the child and returns a reference to that copy. Later changes to the
// caller's variable do not reach the tree, so a child is finished before it is attached or else
// edited through the reference. The reference lasts only until the next Child call on the same
// parent, which may move the array's elements; callers finish one returned child before adding its
// sibling.
Json& Child(Json& parent, Json child) {
    parent["children"].push_back(std::move(child));
    return parent["children"].back();
}

// Selects the collider Prim adds beside the mesh and renderer. Trigger gives a box that is marked
// as a trigger, and None leaves the shape purely visual.
enum class Col { None, Box, Sphere, Capsule, Trigger };

// A primitive shape with a material; colliders take the shape's own size (scaled with the object).
Json Prim(const std::string& name, const std::string& mesh, const std::string& material, V3 pos, V3 scale,
          Col collider = Col::None, V3 rot = {}) {
    Json o = Obj(name, pos, rot, scale);
    Add(o, {{"type", "MeshFilter"}, {"sharedMesh", "Primitive/" + mesh}});
    Add(o, {{"type", "MeshRenderer"}, {"sharedMaterials", Json::array({material})}});
    switch (collider) {
        case Col::Box:
            // The plane has no thickness, so its box is given explicitly: 10 by 10 units and 0.1
            // thick, with the centre lowered by 0.05 to put the top face exactly at the plane's
            // height. The object's scale then stretches it, so a ground scaled by 8 and 7 gets a
            // box of 80 by 70.
            if (mesh == "Plane")
                Add(o, {{"type", "BoxCollider"},
                        {"size", Json::array({10, 0.1, 10})},
                        {"center", Json::array({0, -0.05, 0})}});
            else
                Add(o, {{"type", "BoxCollider"}});
            break;
        case Col::Sphere:
            Add(o, {{"type", "SphereCollider"}, {"radius", 0.5}});
            break;
        case Col::Capsule:
            Add(o,
                {{"type", "CapsuleCollider"}, {"radius", 0.5}, {"height", mesh == "Cylinder" ? 2.0 : 2.0}});
            break;
        case Col::Trigger:
            Add(o, {{"type", "BoxCollider"}, {"isTrigger", true}});
            break;
        case Col::None:
            break;
    }
    return o;
}

Json TriggerBox(const std::string& name, V3 pos, V3 size) {
    Json o = Obj(name, pos);
    Add(o, {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Arr(size)}});
    return o;
}

// Euler angles (degrees) of a view at `from` looking at `to`.
V3 LookAt(V3 from, V3 to) {
    // Yaw 0 looks along +z and yaw 90 along +x, hence atan2(dx, dz) in that order. Pitch is
    // negated so that looking up gives a negative angle. From (0, 0, -7) to (0, 0.8, 0) the yaw is
    // 0 and the pitch about -6.52 degrees.
    double dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
    double yaw = std::atan2(dx, dz) * 180 / kPi;
    double pitch = -std::atan2(dy, std::sqrt(dx * dx + dz * dz)) * 180 / kPi;
    return {pitch, yaw, 0};
}

// A small deterministic generator, so a recipe always gives the same map.
class Rng {
public:
    // The arithmetic is on uint32_t, so overflow wraps in a defined way and a seed gives the same
    // sequence on each platform. Multiplying the seed first keeps neighbouring seeds from starting
    // at neighbouring states.
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, and dividing by 2 to the 24th gives a value from 0 up
        // to but not including 1. The low bits are the ones that repeat soonest in this kind of
        // generator.
        return (state_ >> 8) / 16777216.0;
    }
    double Range(double a, double b) { return a + (b - a) * Next(); }

private:
    uint32_t state_;
};

// Turns resource names into files under one root, so callers never build paths: "World/Box"
// becomes World/Box.json there. Materials and animator controllers use the same route with a
// longer extension.
class Writer {
public:
    explicit Writer(fs::path root) : root_(std::move(root)) {}

    void Write(const std::string& resource, const Json& json, const std::string& ext = ".json") {
        fs::path file = root_ / (resource + ext);
        fs::create_directories(file.parent_path());
        std::string text = json.dump(1);
        // Unchanged files keep their time, so what depends on them is not rebuilt.
        std::ifstream in(file, std::ios::binary);
        // A file that does not exist leaves the stream failed and this string empty. The text
        // compared against it ends in a newline at least, so a new file can never be mistaken for
        // an unchanged one.
        std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (old == text + "\n") return;
        std::ofstream out(file, std::ios::binary);
        out << text << "\n";
        // A file that could not be opened leaves the stream in a failed state, which ends up here;
        // the exception reaches main and makes the run exit with 1.
        if (!out) throw std::runtime_error("cannot write " + file.string());
    }

    void Material(const std::string& resource, const Json& recipe) {
        Json m;
        // A recipe is either a bare colour string, which means the Standard shader with a gloss of
        // 0.15, or an object. The object must have "color", since at() throws without it;
        // "shader", "emission" and "gloss" are optional, and the gloss is written for the Standard
        // shader only.
        if (recipe.is_string()) {
            m["shader"] = "Standard";
            m["color"] = recipe;
            m["floats"] = {{"_Glossiness", 0.15}};
        } else {
            m["shader"] = recipe.value("shader", "Standard");
            m["color"] = recipe.at("color");
            if (recipe.contains("emission")) m["colors"] = {{"_EmissionColor", recipe["emission"]}};
            if (m["shader"] == "Standard") m["floats"] = {{"_Glossiness", recipe.value("gloss", 0.15)}};
        }
        Write(resource, m, ".mat.json");
    }

private:
    fs::path root_;
};

// The order is shared by index with the theme list, the post materials in BuildFightingArea and
// the badge materials in BuildHome. Adding or moving an element means changing those arrays and
// their loop bounds of 5 together.
const char* kElements[] = {"Normal", "Wood", "Water", "Rock", "Park"};
// Each name here must have an effect called name + "DroppableEffect" in the recipe, for example
// "CandyDroppableEffect"; GenerateTemplates stops with an error otherwise.
const char* kItemTypes[] = {"Candy",     "Cookie",     "Xp",         "BigXp",        "Shield",   "Boost",
                            "BadgeWood", "BadgeWater", "BadgeEarth", "BadgeCrystal", "Adoption", "Skin"};

std::string M(const std::string& name) {
    return "World/Materials/" + name;
}

// ---------- world templates ----------

Json Outline() {
    return {{"type", "Outline"}, {"enabled", false}, {"color", "#00FF00FF"}, {"width", 4}};
}

void WriteBox(Writer& w) {
    Json box = Obj("Box");
    // "Model" and "Fractures" are paths to the children built below, so renaming either child
    // means changing this component as well.
    Add(box, {{"type", "Box"}, {"model", "Model"}, {"fractures", "Fractures"}, {"spriteId", 1}});
    Add(box, {{"type", "BoxCollider"}, {"center", Json::array({0, 0.5, 0})}});
    Add(box, Outline());
    Json& model = Child(box, Obj("Model"));
    Child(model, Prim("Crate", "Cube", M("Crate"), {0, 0.5, 0}, {1, 1, 1}));
    // The bands lie at heights 0.2 and 0.8. At 1.04 wide they stand out 0.02 on each side of the
    // unit crate, which keeps their faces from coinciding with its faces.
    for (int i = 0; i < 2; ++i)
        Child(model, Prim("Band" + std::to_string(i), "Cube", M("CrateBand"), {0, 0.2 + 0.6 * i, 0},
                          {1.04, 0.12, 1.04}));
    Json fractures = Obj("Fractures");
    fractures["active"] = false;
    int n = 0;
    // Eight half-size cubes fill exactly the space of the whole crate: centres at -0.25 and 0.25
    // across and at 0.25 and 0.75 in height, each 0.5 wide. Swapping the model for the pieces thus
    // shows no jump. Each piece has its own body and collider, and the inactive parent holds them
    // back until it is enabled.
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y)
            for (int z = 0; z < 2; ++z) {
                Json piece =
                    Prim("Piece" + std::to_string(n++), "Cube", M("Crate"),
                         {x ? 0.25 : -0.25, y ? 0.75 : 0.25, z ? 0.25 : -0.25}, {0.5, 0.5, 0.5}, Col::Box);
                Add(piece, {{"type", "Rigidbody"}, {"mass", 0.5}});
                Child(fractures, piece);
            }
    Child(box, fractures);
    w.Write("World/Box", box);
}

// One entry of the recipe's "pickups" list, with "minimap" false when the entry leaves it out. The
// mesh is named without its "Primitive/" prefix and the material without its folder, as
// WritePickup adds both through Prim and M.
struct Pickup {
    std::string name;      // template name
    std::string itemType;  // ItemType name
    std::string material;
    std::string mesh;
    V3 scale;
    bool minimap;
};

void WritePickup(Writer& w, const std::string& path, const Pickup& p) {
    Json o = Obj(p.name);
    Add(o, {{"type", "Droppable"}, {"itemType", p.itemType}, {"spriteId", 2}, {"canMinimap", p.minimap}});
    Add(o, {{"type", "Rigidbody"}, {"mass", 1}, {"drag", 0.5}, {"angularDrag", 2}});
    Add(o, {{"type", "SphereCollider"}, {"radius", 0.15}});
    // The wide trigger of radius 0.7 sits on a child, apart from the solid sphere of radius 0.15
    // on the root, so the reach for collecting can be changed without altering how the body rolls
    // and rests.
    Json pick = Obj("Pickup");
    Add(pick, {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.7}});
    Child(o, pick);
    Child(o, Prim("Model", p.mesh, M(p.material), {0, 0.1, 0}, p.scale));
    // Sweets get two cones, turned a quarter turn in opposite directions and set 0.2 to either
    // side, as the twisted ends of a wrapper. The test is on the item type, so a pickup with
    // another template name still gets them.
    if (p.itemType == "Candy") {
        Child(o, Prim("WrapL", "Cone", M(p.material), {-0.2, 0.1, 0}, {0.15, 0.15, 0.15}, Col::None,
                      {0, 0, 90}));
        Child(o, Prim("WrapR", "Cone", M(p.material), {0.2, 0.1, 0}, {0.15, 0.15, 0.15}, Col::None,
                      {0, 0, -90}));
    }
    w.Write(path, o);
}

Json Particles(const std::string& name, const std::string& color, int count, double speed, double size,
               double life, bool loop, const std::string& material) {
    Json o = Obj(name);
    Json burst = Json::array();
    // The count has two meanings. A one-shot effect emits that many particles in a single burst at
    // time 0 and has a rate of 0; a looping one has no burst and uses the count as particles per
    // second. The upper ends of life, speed and size are the values passed in: a life of 0.8 gives
    // lifetimes between 0.48 and 0.8.
    if (!loop) burst.push_back({{"time", 0}, {"count", count}});
    Add(o, {{"type", "ParticleSystem"},
            {"main",
             {{"duration", loop ? 2.0 : life},
              {"loop", loop},
              {"startLifetime", {{"min", life * 0.6}, {"max", life}}},
              {"startSpeed", {{"min", speed * 0.5}, {"max", speed}}},
              {"startSize", {{"min", size * 0.6}, {"max", size}}},
              {"startColor", color},
              {"maxParticles", std::max(count, 40)},
              {"simulationSpace", "World"}}},
            {"emission", {{"rateOverTime", loop ? count : 0}, {"bursts", burst}}},
            {"shape", {{"shapeType", "Sphere"}, {"radius", 0.3}}},
            {"colorOverLifetime", {{"enabled", true}, {"start", "#FFFFFFFF"}, {"end", "#FFFFFF00"}}},
            {"sizeOverLifetime", {{"enabled", true}, {"start", 1}, {"end", 0.2}}}});
    Add(o, {{"type", "ParticleSystemRenderer"}, {"sharedMaterials", Json::array({material})}});
    return o;
}

void WriteEffects(Writer& w, const Json& recipe, Json& fxList) {
    // Each effect is a one-shot burst, and only its colour is required. The name serves as file
    // name and as catalogue name, and the list filled here is what GenerateTemplates later checks
    // for the item effects.
    for (auto& [name, e] : recipe.items()) {
        Json o = Particles(name, e.at("color"), e.value("count", 24), e.value("speed", 3.0),
                           e.value("size", 0.3), e.value("life", 0.8), false, M("Particle"));
        w.Write("FX/" + name, o);
        fxList.push_back({{"name", name}, {"template", "FX/" + name}});
    }
    // Kept out of fxList because the catalogue refers to it by its own "pickupFx" field. Its
    // component is appended after the particle system and renderer that Particles adds.
    Json pickupFx = Particles("PickupFx", "#FFFFFFFF", 16, 2.0, 0.6, 1.2, false, M("Particle"));
    Add(pickupFx, {{"type", "PickupFx"}});
    w.Write("FX/PickupFx", pickupFx);
}

Json Tree(const std::string& name, V3 at, double size, const std::string& leaves, const std::string& trunk,
          const std::string& kind) {
    Json t = Obj(name, at);
    // Offsets and scales are multiplied by the size, so a prop keeps its proportions and stays on
    // the ground. Cylinders and capsules are 2 units tall before scaling, so a trunk scaled by 0.8
    // is centred at 0.8 and spans 0 to 1.6. The rock takes the trunk material, only the lower or
    // main part has a collider, and an unknown kind falls through to the round-crowned tree.
    if (kind == "pine") {
        Child(t, Prim("Trunk", "Cylinder", trunk, {0, 0.6 * size, 0}, {0.35 * size, 0.6 * size, 0.35 * size},
                      Col::Capsule));
        Child(t, Prim("Crown", "Cone", leaves, {0, 1.2 * size, 0}, {1.8 * size, 2.6 * size, 1.8 * size}));
    } else if (kind == "cactus") {
        Child(t, Prim("Stem", "Capsule", leaves, {0, 1.0 * size, 0}, {0.6 * size, 1.0 * size, 0.6 * size},
                      Col::Capsule));
        Child(t, Prim("Arm", "Capsule", leaves, {0.45 * size, 1.2 * size, 0},
                      {0.3 * size, 0.45 * size, 0.3 * size}));
    } else if (kind == "crystal") {
        Child(t, Prim("Shard", "Cone", leaves, {0, 0.9 * size, 0}, {0.8 * size, 1.8 * size, 0.8 * size},
                      Col::Capsule));
        Child(t, Prim("Shard2", "Cone", leaves, {0.4 * size, 0.5 * size, 0.2 * size},
                      {0.4 * size, 1.0 * size, 0.4 * size}, Col::None, {0, 0, -25}));
    } else if (kind == "rock") {
        Child(t, Prim("Rock", "Sphere", trunk, {0, 0.35 * size, 0}, {1.4 * size, 0.8 * size, 1.1 * size},
                      Col::Sphere));
    } else {
        Child(t, Prim("Trunk", "Cylinder", trunk, {0, 0.8 * size, 0}, {0.35 * size, 0.8 * size, 0.35 * size},
                      Col::Capsule));
        Child(t, Prim("Crown", "Sphere", leaves, {0, 2.0 * size, 0}, {1.8 * size, 1.6 * size, 1.8 * size}));
    }
    return t;
}

// An arena area: its own ground far from every map, themed by its element.
void WriteArena(Writer& w, const std::string& key, int slot, const Json& recipe, Json& arenaList) {
    // Slot 0 stands at x = 300 and slot 1 at x = 500. A map's ground ends at x = 40 and an arena's
    // ground is 40 wide, so slot 0 covers 280 to 320 and leaves 160 units to its neighbour.
    V3 origin{300.0 + 200.0 * slot, 0, 0};
    Json a = Obj("Arena" + key, origin);
    Add(a, {{"type", "ArenaArea"}, {"playerSpot", "PlayerSpot"}});
    Add(a, {{"type", "NavMeshSurface"}});
    Json ground = Prim("Ground", "Plane", M(recipe.at("ground")), {}, {4, 1, 4}, Col::Box);
    Add(ground, {{"type", "NavMeshSource"}, {"role", "Walkable"}});
    Child(a, ground);
    Child(a, Prim("Ring", "Cylinder", M(recipe.at("ring")), {0, 0.02, 0}, {12, 0.02, 12}));
    Json decor = Obj("Decor");
    Add(decor, {{"type", "NavMeshSource"}, {"role", "Obstacle"}});
    // Twelve props stand 30 degrees apart on a circle of radius 14. That is outside the ring,
    // whose radius is 6, and inside the ground, which reaches 20 from the centre.
    for (int i = 0; i < 12; ++i) {
        double ang = i * 2 * kPi / 12;
        Child(decor, Tree("Prop" + std::to_string(i), {std::sin(ang) * 14, 0, std::cos(ang) * 14}, 1.2,
                          M(recipe.at("leaves")), M(recipe.at("trunk")), recipe.at("decor")));
    }
    Child(a, decor);
    Child(a, Obj("PlayerSpot", {0, 0, -6}));
    w.Write("Arenas/" + key, a);
    arenaList.push_back({{"name", key}, {"template", "Arenas/" + key}});
}

void WriteNurse(Writer& w) {
    Json n = Obj("Nurse");
    // The spots are paths below the nurse's own root and must match the pen's children made
    // further down, both the four corner names and "Entry".
    Add(n, {{"type", "Nurse"},
            {"spriteId", 4},
            {"posRoaming", Json::array({"Pen/Corner0", "Pen/Corner1", "Pen/Corner2", "Pen/Corner3"})},
            {"posNusery", "Pen/Entry"}});
    Add(n, {{"type", "CapsuleCollider"}, {"center", Json::array({0, 1, 0})}, {"radius", 0.5}, {"height", 2}});
    Add(n, Outline());
    Json& body = Child(n, Obj("Body"));
    Add(body, {{"type", "Animator"}, {"controller", "World/NurseAnimator"}});
    Child(body, Prim("Dress", "Capsule", M("NurseDress"), {0, 0.9, 0}, {0.8, 0.9, 0.8}));
    Child(body, Prim("Head", "Sphere", M("Skin"), {0, 2.0, 0}, {0.55, 0.55, 0.55}));
    Child(body, Prim("Cap", "Cylinder", M("NurseDress"), {0, 2.3, 0}, {0.5, 0.08, 0.5}));
    Child(body, Prim("CrossV", "Cube", M("NurseCross"), {0, 2.34, 0.2}, {0.08, 0.05, 0.22}));
    Child(body, Prim("CrossH", "Cube", M("NurseCross"), {0, 2.34, 0.2}, {0.22, 0.05, 0.08}));
    Json& pen = Child(n, Obj("Pen", {3, 0, 0}));
    Child(pen, Prim("Floor", "Cylinder", M("PenFloor"), {0, 0.02, 0}, {5, 0.02, 5}));
    // A low ring of posts shows the pen; the side facing the nurse stays open, where monsters walk in.
    Json fence = Obj("Fence");
    // Posts stand every 30 degrees starting from 180, but the loop begins at 1, so the one at
    // (-2.6, 0) is left out. The pen lies 3 units along +x from the nurse, which makes that gap
    // the side facing her. Its neighbours at 150 and 210 degrees leave an opening of 2.6 between
    // their centres.
    for (int i = 1; i < 12; ++i) {
        double a = kPi + i * kPi / 6;
        Child(fence, Prim("Post" + std::to_string(i), "Cylinder", M(i % 2 ? "NurseDress" : "NurseCross"),
                          {std::cos(a) * 2.6, 0.3, std::sin(a) * 2.6}, {0.14, 0.3, 0.14}));
    }
    Child(pen, fence);
    Json& sign = Child(pen, Obj("Sign", {-2.7, 0, 1.3}));
    Child(sign, Prim("Pole", "Cylinder", M("NurseDress"), {0, 0.6, 0}, {0.08, 0.6, 0.08}));
    Child(sign, Prim("Board", "Cube", M("NurseDress"), {0, 1.3, 0}, {0.08, 0.5, 0.7}));
    Child(sign, Prim("CrossV", "Cube", M("NurseCross"), {-0.05, 1.3, 0}, {0.02, 0.36, 0.12}));
    Child(sign, Prim("CrossH", "Cube", M("NurseCross"), {-0.05, 1.3, 0}, {0.02, 0.12, 0.36}));
    // The order matters because posRoaming lists the corners by number. Going from 0 to 1 and from
    // 2 to 3 crosses the pen diagonally, while 1 to 2 follows a side.
    V3 corners[] = {{-2, 0, -2}, {2, 0, 2}, {2, 0, -2}, {-2, 0, 2}};
    for (int i = 0; i < 4; ++i)
        Child(pen, Obj("Corner" + std::to_string(i), corners[i]));
    // Lies just inside the gap in the fence, 0.4 from the circle the posts stand on.
    Child(pen, Obj("Entry", {-2.2, 0, 0}));
    w.Write("World/Nurse", n);
    w.Write("World/NurseAnimator",
            {{"parameters", Json::array({{{"name", "Stand"}, {"type", "bool"}}})},
             {"states", Json::array({{{"name", "Idle"}}})},
             {"defaultState", "Idle"}},
            ".controller.json");
}

// One animation clip on the trainer's "Model": each curve is (path, property, keys of [time, x, y, z]).
Json TrainerClip(
    const std::string& name, double duration, bool loop,
    const std::vector<std::tuple<std::string, std::string, std::vector<std::array<double, 4>>>>& curves) {
    Json c = {{"name", name}, {"duration", duration}, {"loop", loop}, {"curves", Json::array()}};
    // The first number of a key becomes its time and the other three its value, so the same layout
    // serves positions and Euler rotations. Paths start at the object carrying the Animator, which
    // WritePair makes the parent of "Model".
    for (auto& [path, property, keys] : curves) {
        Json k = Json::array();
        for (auto& key : keys)
            k.push_back({{"time", key[0]}, {"value", Json::array({key[1], key[2], key[3]})}});
        c["curves"].push_back({{"path", path}, {"property", property}, {"tangents", "smooth"}, {"keys", k}});
    }
    return c;
}

// The trainer's moves: idle breathing, a walking bob with swinging arms, a jump of joy when it wins, a slump
// when beaten and a held-out arm when it hands over its rewards.
void WriteTrainerAnimator(Writer& w) {
    const std::string pos = "localPosition", rot = "localRotation";
    // The looping clips end on the values they start with, so they repeat without a jump. In a
    // walk cycle of 0.6 seconds the arms swing once, in opposite directions, while the body rises
    // twice, at 0.15 and 0.45, once for each step. Lose ends tilted by 25 degrees and lowered by
    // 0.2, which is the pose its state then holds.
    Json clips = Json::array({
        TrainerClip("Idle", 2.0, true, {{"Model", pos, {{0, 0, 0, 0}, {1.0, 0, 0.04, 0}, {2.0, 0, 0, 0}}}}),
        TrainerClip("Walk", 0.6, true,
                    {{"Model",
                      pos,
                      {{0, 0, 0, 0}, {0.15, 0, 0.1, 0}, {0.3, 0, 0, 0}, {0.45, 0, 0.1, 0}, {0.6, 0, 0, 0}}},
                     {"Model/ArmL", rot, {{0, 30, 0, 0}, {0.3, -30, 0, 0}, {0.6, 30, 0, 0}}},
                     {"Model/ArmR", rot, {{0, -30, 0, 0}, {0.3, 30, 0, 0}, {0.6, -30, 0, 0}}}}),
        TrainerClip("Victory", 0.8, false,
                    {{"Model", pos, {{0, 0, 0, 0}, {0.3, 0, 0.7, 0}, {0.6, 0, 0, 0}, {0.8, 0, 0, 0}}},
                     {"Model/ArmL", rot, {{0, 0, 0, 0}, {0.3, 0, 0, -160}, {0.8, 0, 0, 0}}},
                     {"Model/ArmR", rot, {{0, 0, 0, 0}, {0.3, 0, 0, 160}, {0.8, 0, 0, 0}}}}),
        TrainerClip("Lose", 1.0, false,
                    {{"Model", rot, {{0, 0, 0, 0}, {0.5, 25, 0, 0}, {1.0, 25, 0, 0}}},
                     {"Model", pos, {{0, 0, 0, 0}, {0.5, 0, -0.2, 0}, {1.0, 0, -0.2, 0}}}}),
        TrainerClip("Give", 1.0, false,
                    {{"Model/ArmR", rot, {{0, 0, 0, 0}, {0.3, -90, 0, 0}, {0.8, -90, 0, 0}, {1.0, 0, 0, 0}}},
                     {"Model", rot, {{0, 0, 0, 0}, {0.3, 10, 0, 0}, {1.0, 0, 0, 0}}}}),
    });
    auto cond = [](const char* parameter, const char* mode) {
        return Json::array({{{"parameter", parameter}, {"mode", mode}}});
    };
    // An exit time of 1 means the end of the clip, so the victory jump plays through before the
    // trainer goes back to Idle.
    Json back = {{"to", "Idle"}, {"hasExitTime", true}, {"exitTime", 1}};
    // Walk is a bool tested both ways, so the trainer walks for as long as it is set. The other
    // three are triggers on anyState transitions and can interrupt whichever state is playing. A
    // new clip needs an entry both among the clips and among the states that name it.
    Json controller = {
        {"name", "Trainer"},
        {"parameters", Json::array({{{"name", "Walk"}, {"type", "bool"}},
                                    {{"name", "Victory"}, {"type", "trigger"}},
                                    {{"name", "Lose"}, {"type", "trigger"}},
                                    {{"name", "Give"}, {"type", "trigger"}}})},
        {"clips", clips},
        {"states",
         Json::array({
             {{"name", "Idle"},
              {"clip", "Idle"},
              {"transitions", Json::array({{{"to", "Walk"}, {"conditions", cond("Walk", "if")}}})}},
             {{"name", "Walk"},
              {"clip", "Walk"},
              {"transitions", Json::array({{{"to", "Idle"}, {"conditions", cond("Walk", "ifNot")}}})}},
             {{"name", "Victory"}, {"clip", "Victory"}, {"transitions", Json::array({back})}},
             // A beaten trainer stays slumped until it gives.
             {{"name", "Lose"}, {"clip", "Lose"}},
             {{"name", "Give"}, {"clip", "Give"}},
         })},
        {"anyState", Json::array({{{"to", "Victory"}, {"conditions", cond("Victory", "if")}},
                                  {{"to", "Lose"}, {"conditions", cond("Lose", "if")}},
                                  {{"to", "Give"}, {"conditions", cond("Give", "if")}}})},
        {"defaultState", "Idle"}};
    w.Write("World/TrainerAnimator", controller, ".controller.json");
}

void WritePair(Writer& w) {
    Json p = Obj("Pair");
    // The paths start at the pair's root and follow the children built below: moving the hats out
    // of "Model" or renaming "MonsterSpot" has to be repeated here. Maps override fields of this
    // component by name, as in "Duo.isBoss".
    Add(p, {{"type", "Duo"},
            {"spriteId", 0},
            {"trainer", "Trainer"},
            {"monsterSpot", "Trainer/MonsterSpot"},
            {"skins", Json::array({"Trainer/Model/Skin0", "Trainer/Model/Skin1", "Trainer/Model/Skin2"})},
            {"warning", "Trainer/Warning"}});
    Json& trainer = Child(p, Obj("Trainer"));
    Add(trainer,
        {{"type", "CapsuleCollider"}, {"center", Json::array({0, 1, 0})}, {"radius", 0.45}, {"height", 2}});
    Add(trainer, Outline());
    Add(trainer, {{"type", "NavMeshAgent"}, {"speed", 2.5}, {"stoppingDistance", 0}, {"angularSpeed", 360}});
    Add(trainer, {{"type", "Animator"}, {"controller", "World/TrainerAnimator"}});
    Json& model = Child(trainer, Obj("Model"));
    Child(model, Prim("Legs", "Cylinder", M("Iron"), {0, 0.45, 0}, {0.5, 0.45, 0.5}));
    Child(model, Prim("Body", "Capsule", M("TrainerCoat"), {0, 1.15, 0}, {0.75, 0.65, 0.75}));
    Child(model, Prim("Head", "Sphere", M("Skin"), {0, 2.0, 0}, {0.5, 0.5, 0.5}));
    for (int side = 0; side < 2; ++side) {
        double x = side == 0 ? -0.48 : 0.48;
        // Arms hang from the shoulder: the pivot is the object, the sleeve hangs below it.
        Json& arm = Child(model, Obj(side == 0 ? "ArmL" : "ArmR", {x, 1.6, 0}));
        // The sleeve is 0.8 long and centred 0.4 below the pivot, so its top is at the shoulder
        // and its lower end at -0.8, where the hand begins to overlap it. The clips rotate the
        // parent, which swings both together.
        Child(arm, Prim("Sleeve", "Capsule", M("TrainerCoat"), {0, -0.4, 0}, {0.2, 0.4, 0.2}));
        Child(arm, Prim("Hand", "Sphere", M("Skin"), {0, -0.82, 0}, {0.18, 0.18, 0.18}));
    }
    const char* hats[] = {"HatRed", "HatBlue", "HatYellow"};
    // One hat per skin, and only the first is active in the template. The hats are children of the
    // model, so they follow its bob and tilt.
    for (int i = 0; i < 3; ++i) {
        Json hat = Prim("Skin" + std::to_string(i), i == 1 ? "Cone" : "Cylinder", M(hats[i]), {0, 2.3, 0},
                        i == 1 ? V3{0.5, 0.4, 0.5} : V3{0.55, 0.1, 0.55});
        if (i != 0) hat["active"] = false;
        Child(model, hat);
    }
    Child(trainer, Obj("MonsterSpot", {1.3, 0, -0.4}));
    Json warn = Particles("Warning", "#FF3B30FF", 20, 1.5, 0.35, 1.0, true, M("Particle"));
    warn["transform"] = {{"position", Json::array({0, 2.8, 0})}};
    // Index 0 is the particle system, because Particles adds it before the renderer. The transform
    // is set by hand above for a similar reason: Particles builds its object without a placement.
    warn["components"][0]["main"]["playOnAwake"] = false;
    warn["active"] = false;
    Child(trainer, warn);
    w.Write("World/Pair", p);
    WriteTrainerAnimator(w);
}

void WriteThrowables(Writer& w) {
    Json candy = Obj("Candy");
    Add(candy, {{"type", "Rigidbody"}, {"mass", 0.2}});
    // The radius matches the model: half of its 0.24 width. Neither throwable gets a pickup
    // trigger or a "Droppable" component, unlike the templates from WritePickup.
    Add(candy, {{"type", "SphereCollider"}, {"radius", 0.12}});
    Child(candy, Prim("Model", "Sphere", M("CandyPink"), {}, {0.24, 0.24, 0.24}));
    w.Write("Templates/Candy", candy);
    Json cookie = Obj("Cookie");
    Add(cookie, {{"type", "Rigidbody"}, {"mass", 0.2}});
    Add(cookie, {{"type", "SphereCollider"}, {"radius", 0.14}});
    Child(cookie, Prim("Model", "Cylinder", M("CookieBrown"), {}, {0.3, 0.04, 0.3}));
    w.Write("Templates/Cookie", cookie);
}

// ---------- maps ----------

// A "#RRGGBB" colour darkened by `factor`, so that the palettes hold their colour under a bright sun.
std::string Shade(const Json& color, double factor) {
    std::string hex = color.get<std::string>();
    // Only the seven-character form is darkened; a colour with an alpha part is returned as it
    // came, and so is each colour at factor 1. With 0.5, "#80C0FF" becomes "#406080": 128 gives
    // 64, 192 gives 96 and 127.5 rounds to 128. The factor is meant to lie between 0 and 1, since
    // the results are not clamped to two hex digits.
    if (factor == 1.0 || hex.size() != 7) return hex;
    char out[8];
    int c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = static_cast<int>(std::lround(std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) * factor));
    std::snprintf(out, sizeof out, "#%02X%02X%02X", c[0], c[1], c[2]);
    return out;
}

// Names the materials that belong to one map, as opposed to the shared ones named by M. With the
// prefix "Map3", the part "Wall" gives "Maps/Materials/Map3Wall".
struct Palette {
    std::string prefix;
    std::string operator()(const std::string& part) const { return "Maps/Materials/" + prefix + part; }
};

// The result is a factor for x coordinates and yaw angles. Objects with a fixed place, such as the
// home, lamps and fence, ignore it.
double Mirror(const Json& map) {
    return map.value("mirror", false) ? -1.0 : 1.0;
}

V3 At(const Json& xz, double mirror, double y = 0) {
    // Recipes give [x, z], so the second number is z and not a height. Further numbers are ignored
    // here, which lets standing trainers keep their facing in the same array. A missing coordinate
    // throws.
    return {xz.at(0).get<double>() * mirror, y, xz.at(1).get<double>()};
}

Json BuildHome(const Palette& pal) {
    // The room reaches from the front wall at z = 0 back to z = -10, and the home stands at the
    // map's origin. Positions inside it are therefore also positions on the map, which the walk
    // path relies on.
    Json home = Obj("Home");
    Json walls = Obj("Walls");
    Add(walls, {{"type", "NavMeshSource"}, {"role", "Obstacle"}});
    Child(walls, Prim("Back", "Cube", pal("Wall"), {0, 2, -10}, {14, 4, 0.3}, Col::Box));
    Child(walls, Prim("Left", "Cube", pal("Wall"), {-7, 2, -5}, {0.3, 4, 10}, Col::Box));
    Child(walls, Prim("Right", "Cube", pal("Wall"), {7, 2, -5}, {0.3, 4, 10}, Col::Box));
    // The two front pieces end at x = -1.5 and x = 1.5 and leave a doorway 3 wide. The lintel
    // starts at a height of 3 and has no collider.
    Child(walls, Prim("FrontL", "Cube", pal("Wall"), {-4.25, 2, 0}, {5.5, 4, 0.3}, Col::Box));
    Child(walls, Prim("FrontR", "Cube", pal("Wall"), {4.25, 2, 0}, {5.5, 4, 0.3}, Col::Box));
    Child(walls, Prim("Lintel", "Cube", pal("Wall"), {0, 3.5, 0}, {3, 1, 0.3}));
    Child(home, walls);
    // The floor is 13.7 by 9.7, the room minus the thickness of its walls, so it ends at their
    // inner faces. Its top is at 0.04, above the ground plane, and the rug lies slightly higher
    // again.
    Child(home, Prim("Floor", "Cube", pal("Floor"), {0, 0.02, -5}, {13.7, 0.04, 9.7}));
    Child(home, Prim("Roof", "Cube", pal("Roof"), {0, 4.2, -5}, {15, 0.4, 11}));
    Child(home, Prim("Rug", "Cylinder", pal("Accent"), {0, 0.05, -5.2}, {4, 0.02, 2.6}));
    Child(home, Prim("Window", "Cube", M("Glass"), {-6.84, 2.2, -2}, {0.05, 1.2, 1.6}));
    // Three couches of two seats facing the middle of the room, and a raised shelf above the middle one.
    Json couches = Obj("Couches");
    struct Couch {
        V3 at;
        double yaw;
    };
    const Couch placed[] = {{{0, 0, -8.4}, 0}, {{-5.6, 0, -5.2}, 90}, {{5.6, 0, -5.2}, -90}};
    for (int c = 0; c < 3; ++c) {
        Json couch = Obj("Couch" + std::to_string(c), placed[c].at, {0, placed[c].yaw, 0});
        Child(couch, Prim("Seat", "Cube", pal("Couch"), {0, 0.25, 0}, {3, 0.5, 1.2}));
        Child(couch, Prim("Back", "Cube", pal("Couch"), {0, 0.8, -0.5}, {3, 1.1, 0.3}));
        Child(couch, Prim("ArmL", "Cube", pal("Couch"), {-1.4, 0.5, 0}, {0.25, 0.6, 1.2}));
        Child(couch, Prim("ArmR", "Cube", pal("Couch"), {1.4, 0.5, 0}, {0.25, 0.6, 1.2}));
        Child(couches, couch);
    }
    Child(couches, Prim("Shelf", "Cube", M("BoardWood"), {0, 2.0, -9.45}, {2.4, 0.15, 0.8}));
    Child(home, couches);
    // Couch order: the middle couch, the shelf, then the side couches.
    Json spots = Obj("Spots");
    // Seats are given in the home's coordinates, not the couch's, so moving a couch means moving
    // its spots too. The heights are the tops of the furniture: 0.5 for a seat cushion and about
    // 2.08 for the shelf, centred at 2.0 and 0.15 thick. Each yaw copies that of the couch.
    const Couch seats[] = {{{-0.7, 0.5, -8.2}, 0},  {{0.7, 0.5, -8.2}, 0},   {{0, 2.08, -9.4}, 0},
                           {{-5.4, 0.5, -5.9}, 90}, {{-5.4, 0.5, -4.5}, 90}, {{5.4, 0.5, -4.5}, -90},
                           {{5.4, 0.5, -5.9}, -90}};
    for (int i = 0; i < 7; ++i)
        Child(spots, Obj("Spot" + std::to_string(i), seats[i].at, {0, seats[i].yaw, 0}));
    Child(home, spots);
    Child(home, Obj("PlayerPos", {0, 0, -3}, {0, 180, 0}));
    // The badge board: one badge per arena, shown once that arena is beaten.
    Json board = Prim("BadgeBoard", "Cube", M("BoardWood"), {-6.75, 2.2, -5.5}, {0.1, 1.2, 3.2});
    Json badges = Json::array();
    const char* badgeMats[] = {"BadgeNormal", "BadgeWood", "BadgeWater", "BadgeRock", "BadgePark"};
    // The badges hang from an unscaled object beside the board, as children of the board would be
    // stretched by its scale of 0.1, 1.2 and 3.2. They sit at z from -1.2 to 1.2 in steps of 0.6,
    // turned so that the flat faces point into the room.
    Json holder = Obj("Badges", {-6.68, 2.2, -5.5});
    for (int i = 0; i < 5; ++i) {
        Json b = Prim("Badge" + std::to_string(i), "Cylinder", M(badgeMats[i]), {0, 0, -1.2 + 0.6 * i},
                      {0.4, 0.03, 0.4}, Col::None, {0, 0, 90});
        b["active"] = false;
        Child(holder, b);
        badges.push_back("Home/Badges/Badge" + std::to_string(i));
    }
    Add(board, {{"type", "BadgesTrophees"}, {"badges", badges}});
    Child(home, board);
    Child(home, holder);
    return home;
}

Json BuildFightingArea(const Palette& pal, V3 at, double mirror) {
    // A mirrored map turns the whole area by half a turn. Spots, cameras and their view angles are
    // worked out in the area's own coordinates, so they stay right in both cases.
    Json area = Obj("FightingArea", at, {0, mirror < 0 ? 180.0 : 0.0, 0});
    V3 center{0, 0.8, 0};
    V3 special{4, 2.5, -5};
    Json cams = Json::array({"FightingArea/CameraSpots/Cam0", "FightingArea/CameraSpots/Cam1",
                             "FightingArea/CameraSpots/Cam2", "FightingArea/CameraSpots/Cam3"});
    Json themes = Json::array();
    // The list follows kElements, and the theme objects further down are made in the same order,
    // so an index means the same element in both.
    for (int i = 0; i < 5; ++i)
        themes.push_back(std::string("FightingArea/Themes/") + kElements[i]);
    Add(area, {{"type", "FightingArea"},
               {"monsterSpot", "FightingArea/MonsterSpot"},
               {"enemySpot", "FightingArea/EnemySpot"},
               {"centerSpot", "FightingArea/CenterSpot"},
               {"specialAttackSpot", "FightingArea/SpecialAttackSpot"},
               {"cameraSpots", cams},
               {"themes", themes}});
    Child(area, Prim("Floor", "Cylinder", pal("Arena"), {0, 0.02, 0}, {10, 0.02, 10}));
    Child(area, Prim("Line", "Cube", M("Chalk"), {0, 0.05, 0}, {8, 0.01, 0.12}));
    Child(area, Obj("MonsterSpot", {0, 0, -3}));
    Child(area, Obj("EnemySpot", {0, 0, 3}, {0, 180, 0}));
    Child(area, Obj("CenterSpot", center));
    Child(area, Obj("SpecialAttackSpot", special, LookAt(special, center)));
    Json cameraSpots = Obj("CameraSpots");
    // The first camera is at ground level and aims at the centre point, 0.8 high. The other three
    // stand about 3 units up and aim 1.45 higher, at 2.25.
    V3 camPos[] = {{0, 0, -7}, {-4, 3.3, -6.5}, {-2.5, 3.0, -6.5}, {0, 2.9, -6.8}};
    for (int i = 0; i < 4; ++i) {
        V3 look{center.x, center.y + (i == 0 ? 0 : 1.45), center.z};
        Child(cameraSpots, Obj("Cam" + std::to_string(i), camPos[i], LookAt(camPos[i], look)));
    }
    Child(area, cameraSpots);
    Json th = Obj("Themes");
    const char* props[] = {"Stone", "BadgeWood", "BadgeWater", "BadgeRock", "BadgePark"};
    for (int i = 0; i < 5; ++i) {
        Json t = Obj(kElements[i]);
        if (i != 0) t["active"] = false;
        // Four posts at 45, 135, 225 and 315 degrees, on a radius of 5.6, which is just outside
        // the floor's radius of 5. Only the theme at index 0 starts active, so the sets of posts
        // do not show on top of one another.
        for (int k = 0; k < 4; ++k) {
            double ang = kPi / 4 + k * kPi / 2;
            Child(t, Prim("Post" + std::to_string(k), i == 2 ? "Cone" : "Cylinder", M(props[i]),
                          {std::sin(ang) * 5.6, 0.6, std::cos(ang) * 5.6}, {0.5, 0.6, 0.5}));
        }
        Child(th, t);
    }
    Child(area, th);
    return area;
}

Json BuildShop(const Palette& pal, V3 at, double mirror) {
    // The door is on the local +z side. A yaw of 90 turns that side towards +x, and the -90 of a
    // mirrored map turns it towards -x, following the flipped position.
    Json shop = Obj("Shop", at, {0, mirror < 0 ? -90.0 : 90.0, 0});
    Json walls = Obj("Walls");
    Add(walls, {{"type", "NavMeshSource"}, {"role", "Obstacle"}});
    Child(walls, Prim("Back", "Cube", pal("ShopWall"), {0, 1.75, -3}, {8, 3.5, 0.3}, Col::Box));
    Child(walls, Prim("Left", "Cube", pal("ShopWall"), {-4, 1.75, 0}, {0.3, 3.5, 6}, Col::Box));
    Child(walls, Prim("Right", "Cube", pal("ShopWall"), {4, 1.75, 0}, {0.3, 3.5, 6}, Col::Box));
    // The front pieces leave a gap from x = -1.5 to x = 1.5, which the two glass leaves of 1.5
    // each fill exactly.
    Child(walls, Prim("FrontL", "Cube", pal("ShopWall"), {-2.75, 1.75, 3}, {2.5, 3.5, 0.3}, Col::Box));
    Child(walls, Prim("FrontR", "Cube", pal("ShopWall"), {2.75, 1.75, 3}, {2.5, 3.5, 0.3}, Col::Box));
    Child(shop, walls);
    Child(shop, Prim("Roof", "Cube", pal("Roof"), {0, 3.7, 0}, {8.8, 0.4, 6.8}));
    Child(shop, Prim("Awning", "Cube", pal("Accent"), {0, 3.1, 3.6}, {8.4, 0.1, 1.2}, Col::None, {15, 0, 0}));
    Child(shop, Prim("Sign", "Cube", M("ShopSign"), {0, 4.3, 3.2}, {3, 0.8, 0.1}));
    Child(shop, Prim("Counter", "Cube", M("BoardWood"), {0, 0.5, -1.8}, {6, 1, 0.8}));
    Child(shop, Prim("DoorL", "Cube", M("Glass"), {-0.75, 1.4, 3}, {1.5, 2.8, 0.08}));
    Child(shop, Prim("DoorR", "Cube", M("Glass"), {0.75, 1.4, 3}, {1.5, 2.8, 0.08}));
    Json entrance = TriggerBox("Entrance", {0, 1.5, 3}, {3, 3, 4});
    // The initial values repeat the x at which the leaves are built above, so the three places
    // change together. At 2.2 a leaf covers 1.45 to 2.95 and lies along the front wall, leaving
    // 2.9 of the doorway open.
    Add(entrance,
        {{"type", "Shop"},
         {"doors", Json::array({{{"door", "Shop/DoorL"}, {"xDestination", -2.2}, {"xInitial", -0.75}},
                                {{"door", "Shop/DoorR"}, {"xDestination", 2.2}, {"xInitial", 0.75}}})}});
    Child(shop, entrance);
    Json articles = Obj("Articles");
    // The places are at x = -2, 0 and 2 and at a height of 1.0, the top of the counter. Each holds
    // a template instance, not a built object: an entry with "template", a name and its own
    // placement.
    for (int i = 0; i < 3; ++i) {
        Json place = Obj("Place" + std::to_string(i), {-2 + 2.0 * i, 1.0, -1.8});
        Child(place, Prim("Stand", "Cylinder", pal("Accent"), {0, 0.05, 0}, {0.6, 0.05, 0.6}));
        Child(place, {{"template", "World/Article" + std::to_string(i)},
                      {"name", "Article"},
                      {"transform", {{"position", Json::array({0, 0.1, 0})}}}});
        Child(articles, place);
    }
    Child(shop, articles);
    return shop;
}

// The yaw turns the gate towards (0, 24), the middle of the main path: a gate at (30, 24) gets
// atan2(-30, 0), which is -90 degrees. The element is part of the object's name and so of its
// path, which means that listing an element twice on one map would give two gates the same path.
Json BuildArenaEntrance(const std::string& element, int recLevel, V3 at) {
    // The entrance's parent name carries the arena key between lower-case "m"s.
    Json gate = Obj("Arenam" + element + "m", at, {0, std::atan2(-at.x, 24 - at.z) * 180 / kPi, 0});
    std::string mat = element == "Rock" ? "BadgeRock" : "Badge" + element;
    Json pillars = Obj("Pillars");
    Add(pillars, {{"type", "NavMeshSource"}, {"role", "Obstacle"}});
    Child(pillars, Prim("PillarL", "Cylinder", M(mat), {-1.8, 1.5, 0}, {0.5, 1.5, 0.5}, Col::Capsule));
    Child(pillars, Prim("PillarR", "Cylinder", M(mat), {1.8, 1.5, 0}, {0.5, 1.5, 0.5}, Col::Capsule));
    Child(gate, pillars);
    Child(gate, Prim("Lintel", "Cube", M(mat), {0, 3.2, 0}, {4.3, 0.5, 0.6}));
    Child(gate, Prim("Gateway", "Quad", M("ArenaVeil"), {0, 1.5, 0}, {3.1, 3, 1}));
    Json trigger = TriggerBox("Trigger", {0, 1.5, 0}, {3, 3, 2.5});
    // The label's path is spelled out from the map's root, so it depends on WriteMap putting the
    // gates under "Arenas" and on the gate's own name above.
    Add(trigger, {{"type", "GoArena"},
                  {"element", element},
                  {"recLevel", recLevel},
                  {"tlevel", "Arenas/Arenam" + element + "m/Sign/Label"}});
    Child(gate, trigger);
    // The canvas is laid out in 300 by 140 units and scaled by 0.01, which makes it 3 by 1.4 on
    // the map; the font size of 56 shrinks likewise.
    Json sign = Obj("Sign", {0, 4.1, 0.35}, {0, 180, 0}, {0.01, 0.01, 0.01});
    Add(sign, {{"type", "RectTransform"}, {"sizeDelta", Json::array({300, 140})}});
    Add(sign, {{"type", "Canvas"}, {"renderMode", "WorldSpace"}});
    Json label = Obj("Label");
    // Anchors from 0 to 1 with no extra size stretch the label over the whole sign, so resizing
    // the sign needs no change here.
    Add(label, {{"type", "RectTransform"},
                {"anchorMin", Json::array({0, 0})},
                {"anchorMax", Json::array({1, 1})},
                {"sizeDelta", Json::array({0, 0})}});
    Add(label, {{"type", "Text"},
                {"text", "LVL\n" + std::to_string(recLevel)},
                {"fontSize", 56},
                {"fontStyle", "Bold"},
                {"alignment", "MiddleCenter"},
                {"color", "#FFFFFF"},
                {"raycastTarget", false}});
    Child(sign, label);
    Child(gate, sign);
    return gate;
}

Json BuildBossDoor(const Palette& pal, V3 at) {
    // Faces the middle of the main path by the same formula as the arena gates.
    Json door = Obj("BossDoor", at, {0, std::atan2(-at.x, 24 - at.z) * 180 / kPi, 0});
    // Both paths start at the map's root. "Pairs/BossPair" is made by WriteMap, which also places
    // that pair 4 units from this door.
    Add(door, {{"type", "BossDoor"}, {"portal", "BossDoor/Portal"}, {"boss", "Pairs/BossPair"}});
    Json frame = Obj("Frame");
    Add(frame, {{"type", "NavMeshSource"}, {"role", "Obstacle"}});
    Child(frame, Prim("Left", "Cube", M("BossStone"), {-2, 2, 0}, {1, 4, 1}, Col::Box));
    Child(frame, Prim("Right", "Cube", M("BossStone"), {2, 2, 0}, {1, 4, 1}, Col::Box));
    Child(door, frame);
    Child(door, Prim("Top", "Cube", M("BossStone"), {0, 4.3, 0}, {5, 0.8, 1.1}));
    Child(door, Prim("Skull", "Sphere", pal("Accent"), {0, 4.9, 0.3}, {0.7, 0.6, 0.5}));
    Json portal = Obj("Portal");
    portal["active"] = false;
    Child(portal, Prim("Swirl", "Cylinder", M("Portal"), {0, 2, 0}, {3, 0.05, 3.8}, Col::None, {90, 0, 0}));
    Json sparks = Particles("Sparks", "#C77DFFFF", 30, 1.0, 0.3, 1.5, true, M("Particle"));
    sparks["transform"] = {{"position", Json::array({0, 2, 0})}};
    Child(portal, sparks);
    Child(door, portal);
    return door;
}

Json LampPost(const std::string& name, V3 at, Json& nightProps) {
    Json lamp = Obj(name, at);
    Child(lamp, Prim("Post", "Cylinder", M("Iron"), {0, 1.5, 0}, {0.15, 1.5, 0.15}, Col::Capsule));
    Child(lamp, Prim("Head", "Sphere", M("LampGlass"), {0, 3.1, 0}, {0.5, 0.5, 0.5}));
    // The glow is a separate object so that halo and light switch together; it starts inactive.
    // Its halo is 0.6 wide against 0.5 for the glass, so it encloses the lamp head when shown.
    Json glow = Obj("Glow", {0, 3.1, 0});
    glow["active"] = false;
    Child(glow, Prim("Halo", "Sphere", M("LampGlow"), {}, {0.6, 0.6, 0.6}));
    Add(glow,
        {{"type", "Light"}, {"lightType", "Point"}, {"color", "#FFD58A"}, {"intensity", 1.2}, {"range", 9}});
    Child(lamp, glow);
    // The path assumes that the caller hangs the lamp under an object called "Lamps". It gives
    // "Lamps/Lamp0/Glow" for the first one.
    nightProps.push_back("Lamps/" + name + "/Glow");
    return lamp;
}

// Tells whether a scattered prop may not stand at a point. The two rectangles include some margin:
// the path is 1.5 wide on each side but is kept clear to 2.5. The circles hold a centre and a
// radius and are compared by squares, and a point exactly on the rim is allowed.
bool Blocked(double x, double z, const std::vector<std::pair<V3, double>>& keepOut) {
    if (std::abs(x) < 8.5 && z < 3) return true;   // the house
    if (std::abs(x) < 2.5 && z < 50) return true;  // the main path
    for (auto& [c, r] : keepOut)
        if ((x - c.x) * (x - c.x) + (z - c.z) * (z - c.z) < r * r) return true;
    return false;
}

// Builds one map from the fixed layout and its recipe. Things with a fixed place come first and
// add a circle to keepOut, then the random props fill what is left, and the Map component comes
// last because it needs the finished list of night props. Recipe entries read with at() are
// required, and a missing one aborts the run.
void WriteMap(Writer& w, const Json& map, int number) {
    const double mir = Mirror(map);
    Palette pal{"Map" + std::to_string(number)};
    double shade = map.value("shade", 1.0);
    // Each palette entry becomes one material of this map, and has to be a colour string because
    // Shade reads it as one. The builders refer to parts by name, such as "Wall" or "Leaves",
    // without checking that the palette has them, so a new part must be added to each map's
    // recipe.
    for (auto& [part, color] : map.at("palette").items())
        w.Material(pal(part), Shade(color, shade));

    Json root = Obj("Map" + std::to_string(number));
    Json nightProps = Json::array();

    // The plane is scaled to 80 by 70 and centred at z = 23, so it covers x from -40 to 40 and z
    // from -12 to 58. The fence stands half a unit inside that edge on all four sides.
    Json ground = Prim("Ground", "Plane", pal("Ground"), {0, 0, 23}, {8, 1, 7}, Col::Box);
    Add(ground, {{"type", "NavMeshSource"}, {"role", "Walkable"}});
    Child(root, ground);
    Child(root, Prim("Path", "Cube", pal("Path"), {0, 0.01, 24}, {3, 0.02, 44}));
    // Lies 0.002 higher than the main path, so the two top faces do not coincide where they cross.
    Child(root, Prim("CrossPath", "Cube", pal("Path"), {0, 0.012, 30}, {48, 0.02, 3}));
    Json fence = Obj("Fence");
    Add(fence, {{"type", "NavMeshSource"}, {"role", "Obstacle"}});
    Child(fence, Prim("North", "Cube", pal("Fence"), {0, 0.6, 57.5}, {80, 1.2, 0.3}, Col::Box));
    Child(fence, Prim("South", "Cube", pal("Fence"), {0, 0.6, -11.5}, {80, 1.2, 0.3}, Col::Box));
    Child(fence, Prim("West", "Cube", pal("Fence"), {-39.5, 0.6, 23}, {0.3, 1.2, 69}, Col::Box));
    Child(fence, Prim("East", "Cube", pal("Fence"), {39.5, 0.6, 23}, {0.3, 1.2, 69}, Col::Box));
    Child(root, fence);

    Child(root, BuildHome(pal));
    Json paths = Obj("Paths");
    // Leads from the player's place inside the home, through the doorway at z = 0, to the outside
    // at z = 5.5. The x stays 0, the middle of the doorway.
    V3 pathPoints[] = {{0, 0, -3}, {0, 0, -0.5}, {0, 0, 2}, {0, 0, 5.5}};
    for (int i = 0; i < 4; ++i)
        Child(paths, Obj("Point" + std::to_string(i), pathPoints[i]));
    Child(root, paths);
    // Covers z from 1 to 4 and is wider than the doorway, so it lies outside the house, clear of
    // the front wall.
    Json homeDoor = TriggerBox("HomeDoor", {0, 1.5, 2.5}, {5, 3, 3});
    Add(homeDoor, {{"type", "GoHome"}});
    Child(root, homeDoor);

    const Json& layout = map.at("layout");
    V3 fightAt = At(layout.at("fight"), mir);
    V3 shopAt = At(layout.at("shop"), mir);
    V3 nurseAt = At(layout.at("nurse"), mir);
    V3 bossAt = At(layout.at("boss"), mir);
    // The radii are chosen per building and exceed what is built there: the fighting area's
    // outermost posts are at 5.6 and its circle is 9. Later sections append to the list, so props
    // must be scattered after all of them.
    std::vector<std::pair<V3, double>> keepOut = {{fightAt, 9}, {shopAt, 7}, {nurseAt, 6}, {bossAt, 5}};

    Child(root, BuildFightingArea(pal, fightAt, mir));
    Child(root, BuildShop(pal, shopAt, mir));

    Json arenas = Obj("Arenas");
    for (auto& a : map.at("arenas")) {
        V3 at = At(a.at("at"), mir);
        keepOut.push_back({at, 4});
        Child(arenas, BuildArenaEntrance(a.at("element"), a.at("recLevel"), at));
    }
    Child(root, arenas);
    Child(root, BuildBossDoor(pal, bossAt));

    Json pairs = Obj("Pairs");
    // The counter runs on from the standing trainers to the walking ones: with two standing, they
    // are Pair0 and Pair1 and the first walking one is Pair2.
    int pn = 0;
    // Trainers that wait in one place, [x, z, facing in degrees]: the first pairs to start, so the
    // first of them takes the map's lowest level.
    for (auto& p : layout.value("standing", Json::array())) {
        Json inst = {{"template", "World/Pair"}, {"name", "Pair" + std::to_string(pn++)}};
        // Mirroring flips the sign of the facing along with x. An entry of [10, 20, 90] on a
        // mirrored map stands at (-10, 20) and faces -90.
        inst["transform"] = {{"position", Arr(At(p, mir))},
                             {"rotation", Json::array({0, p.at(2).get<double>() * mir, 0})}};
        inst["overrides"] = {{"Duo.isStatic", true}};
        Child(pairs, inst);
        keepOut.push_back({At(p, mir), 2.5});
    }
    for (auto& p : layout.at("pairs")) {
        Json inst = {{"template", "World/Pair"}, {"name", "Pair" + std::to_string(pn++)}};
        inst["transform"] = {{"position", Arr(At(p, mir))}};
        Child(pairs, inst);
    }
    // The boss stands 4 units from its door towards -z and looks the same way, since a yaw of 180
    // faces -z. It is named apart from the numbered pairs because the door refers to it by path.
    V3 bossPairAt{bossAt.x, 0, bossAt.z - 4};
    Json boss = {{"template", "World/Pair"},
                 {"name", "BossPair"},
                 {"transform", {{"position", Arr(bossPairAt)}, {"rotation", Json::array({0, 180, 0})}}},
                 {"overrides",
                  {{"Duo.isBoss", true}, {"Duo.isStatic", true}, {"Duo.element", map.at("bossElement")}}}};
    Child(pairs, boss);
    Child(root, pairs);

    Json bots = Obj("BotSpots");
    int bn = 0;
    for (auto& b : layout.at("botSpots"))
        Child(bots, Obj("Spot" + std::to_string(bn++), At(b, mir)));
    Child(root, bots);

    Json boxes = Obj("Boxes");
    int xn = 0;
    for (auto& b : layout.at("boxes")) {
        V3 at = At(b, mir);
        keepOut.push_back({at, 2});
        // Elements of a braced list are evaluated from left to right, so the angle sees the
        // counter after the increment in the name: Box0 is turned by 17 degrees and Box1 by 34.
        // Reordering these entries would change the angles.
        Child(boxes, {{"template", "World/Box"},
                      {"name", "Box" + std::to_string(xn++)},
                      {"transform", {{"position", Arr(at)}, {"rotation", Json::array({0, 17.0 * xn, 0})}}}});
    }
    Child(root, boxes);

    Json wild = Obj("WildMonsters");
    int wn = 0;
    for (auto& s : layout.at("wild")) {
        V3 at = At(s, mir);
        keepOut.push_back({at, 3});
        // The spot itself is not rotated, so the yaw given to the monster below is also its facing
        // on the map. From (10, 10) it is atan2(-10, -10), or -135 degrees, which points at the
        // origin.
        Json spot = Obj("Spot" + std::to_string(wn++), at);
        Child(spot, Prim("Grass", "Cylinder", pal("Accent"), {0, 0.02, 0}, {2.5, 0.02, 2.5}));
        // The species that waits there, facing the home door.
        Child(spot, {{"template", map.at("wildSpecies")},
                     {"name", "WildMonster"},
                     {"transform", {{"rotation", Json::array({0, std::atan2(-at.x, -at.z) * 180 / kPi, 0})}}},
                     {"overrides", {{"Monster.isWild", true}, {"Monster.isEnemy", true}}}});
        Child(wild, spot);
    }
    Child(root, wild);

    // Turned the opposite way to the shop: local +z points to -x here, or to +x on a mirrored map.
    // Nurse and pen come from the template and turn with it.
    Json nursery = Obj("Nursery", nurseAt, {0, mir < 0 ? 90.0 : -90.0, 0});
    Add(nursery, {{"type", "Nursery"}});
    Child(nursery, {{"template", "World/Nurse"}, {"name", "Nurse"}});
    Child(root, nursery);

    Json lamps = Obj("Lamps");
    // The lamps alternate between the two sides, 1 unit beyond the path's edge. They are not
    // mirrored and not entered in keepOut.
    V3 lampAt[] = {{-2.5, 0, 8}, {2.5, 0, 16}, {-2.5, 0, 24}, {2.5, 0, 34}, {-2.5, 0, 44}};
    for (int i = 0; i < 5; ++i)
        Child(lamps, LampPost("Lamp" + std::to_string(i), lampAt[i], nightProps));
    Child(root, lamps);

    Json ads = Obj("Ads");
    int an = 0;
    for (auto& a : layout.at("ads")) {
        V3 at = At(a, mir);
        keepOut.push_back({at, 3});
        // The name takes the counter before the increment, so the two uses of an - 1 below refer
        // to this same board. The board faces the point (0, 20) on the main path: from (-12, 8)
        // the yaw is 45 degrees.
        Json board =
            Obj("AdPlacement" + std::to_string(an++), at, {0, std::atan2(-at.x, 20 - at.z) * 180 / kPi, 0});
        Child(board, Prim("PostL", "Cylinder", M("Iron"), {-1.6, 1.2, 0}, {0.12, 1.2, 0.12}));
        Child(board, Prim("PostR", "Cylinder", M("Iron"), {1.6, 1.2, 0}, {0.12, 1.2, 0.12}));
        Child(board, Prim("Panel", "Cube", M("AdPanel"), {0, 2.6, 0}, {3.6, 2, 0.1}));
        // The in-game ad surface: shown while the ad SDK delivers, the whole board hidden without it.
        Json screen = Prim("AdScreen" + std::to_string(an - 1), "Quad", M("AdScreen"), {0, 2.6, 0.06},
                           {3.3, 1.8, 1}, Col::None, {0, 180, 0});
        // The parent is given as a path from the map's root and has to match the board's name,
        // number included.
        Add(screen,
            {{"type", "ReplaceTextureIfNoAds"}, {"gParent", "Ads/AdPlacement" + std::to_string(an - 1)}});
        Child(board, screen);
        Child(ads, board);
    }
    Child(root, ads);

    // Decor: scattered props, then the landmark of the map.
    const Json& decor = map.at("decor");
    Json props = Obj("Decor");
    Add(props, {{"type", "NavMeshSource"}, {"role", "Obstacle"}});
    // One generator serves the props and then the clouds. An additional draw anywhere shifts all
    // values after it, so a change to the decor code or to its recipe moves the clouds as well.
    Rng rng(map.at("seed").get<uint32_t>());
    int wanted = decor.at("count");
    std::string kind = decor.at("kind");
    // Picks random points and drops the blocked ones. The number of tries is limited to 40 per
    // wanted prop, so a recipe asking for 30 stops after 1200 at the latest; a crowded map then
    // simply gets fewer props instead of looping without end.
    for (int i = 0, tries = 0; i < wanted && tries < wanted * 40; ++tries) {
        double x = rng.Range(-37, 37), z = rng.Range(-9, 55);
        if (Blocked(x, z, keepOut)) continue;
        // Each prop blocks a circle of 2.2 around itself, so no two props stand closer than that.
        keepOut.push_back({{x, 0, z}, 2.2});
        std::string k = kind;
        // A number is drawn only if the recipe has "mix", so adding that key changes where the
        // later props land even when its value is 0. A mix of 0.3 turns about three props in ten
        // into "mixKind", which must then be present.
        if (decor.contains("mix") && rng.Next() < decor["mix"].get<double>()) k = decor.at("mixKind");
        Child(props, Tree("Prop" + std::to_string(i++), {x, 0, z}, rng.Range(0.8, 1.4), pal("Leaves"),
                          pal("Trunk"), k));
    }
    Child(root, props);
    if (map.contains("landmark")) {
        const Json& lm = map["landmark"];
        V3 at = At(lm.at("at"), mir);
        std::string what = lm.at("kind");
        Json mark = Obj("Landmark", at);
        // The water's top is at 0.06 and the shore's at 0.035, so the larger shore shows only as a
        // rim 0.75 wide. The palette needs a "Water" part for this kind and for "ice", and a
        // "Rock" part for "ruins".
        if (what == "pond") {
            Child(mark, Prim("Water", "Cylinder", pal("Water"), {0, 0.03, 0}, {9, 0.03, 6}));
            Child(mark, Prim("Shore", "Cylinder", pal("Path"), {0, 0.015, 0}, {10.5, 0.02, 7.5}));
        } else if (what == "hill") {
            // Most of the sphere is below ground: with a half height of 3 and its centre at -1.5,
            // it rises 1.5 above the plane. The dune uses the same means and rises 0.7.
            Child(mark, Prim("Hill", "Sphere", pal("Leaves"), {0, -1.5, 0}, {12, 6, 9}));
        } else if (what == "ruins") {
            // Six columns stand 60 degrees apart and alternate between 2 and 3.6 in height. The
            // same expression gives the centre and the scale, because a cylinder's half height
            // equals its scale; changing only one would sink or lift the column.
            for (int i = 0; i < 6; ++i) {
                double ang = i * kPi / 3;
                Child(mark, Prim("Column" + std::to_string(i), "Cylinder", pal("Rock"),
                                 {std::sin(ang) * 4, 1.0 + (i % 2) * 0.8, std::cos(ang) * 4},
                                 {0.8, 1.0 + (i % 2) * 0.8, 0.8}, Col::Capsule));
            }
        } else if (what == "dune") {
            Child(mark, Prim("Dune", "Sphere", pal("Path"), {0, -0.8, 0}, {14, 3, 8}));
            Child(mark,
                  Prim("Bones", "Capsule", M("Chalk"), {2, 0.3, 0}, {0.3, 1.2, 0.3}, Col::None, {0, 0, 80}));
        } else if (what == "ice") {
            Child(mark, Prim("Ice", "Cylinder", pal("Water"), {0, 0.03, 0}, {10, 0.03, 10}));
            Child(mark, Prim("Igloo", "Sphere", M("Snow"), {0, 0, 0}, {4, 3.5, 4}, Col::Sphere));
        }
        Child(root, mark);
    }

    Json clouds = Obj("Clouds", {0, 22, 22});
    for (int i = 0; i < 8; ++i) {
        // Clouds are spread 45 degrees apart with a random extra of up to 0.5 radians, about 29
        // degrees. As that is less than the spacing, no cloud can pass the next one.
        double ang = i * 2 * kPi / 8 + rng.Range(0, 0.5);
        double r = rng.Range(12, 30);
        Json cloud =
            Obj("Cloud" + std::to_string(i), {std::sin(ang) * r, rng.Range(-2, 3), std::cos(ang) * r});
        // Three overlapping puffs in a row, with the middle one wider and 0.6 higher.
        for (int k = 0; k < 3; ++k)
            Child(cloud, Prim("Puff" + std::to_string(k), "Sphere", M("Cloud"),
                              {k * 2.2 - 2.2, k == 1 ? 0.6 : 0, 0}, {k == 1 ? 4.0 : 3.0, 2.0, 3.0}));
        Child(clouds, cloud);
    }
    Child(root, clouds);

    // The names are paths from the map's root to the objects built above, so renaming one of those
    // means changing it here. The night props are copied at this point, which is why the lamps
    // have to be built first.
    Add(root, {{"type", "Map"},
               {"monsterSpots", "Home/Spots"},
               {"paths", "Paths"},
               {"botSpots", "BotSpots"},
               {"playerPos", "Home/PlayerPos"},
               {"fightingArea", "FightingArea"},
               {"badgesTrophees", "Home/BadgeBoard"},
               {"nightProps", nightProps},
               {"nursery", "Nursery"},
               {"advetryContainer", "Ads"},
               {"clouds", "Clouds"}});
    Add(root, {{"type", "NavMeshSurface"}});
    // Components first, so the map's own hooks come before its children's.
    Json ordered;
    // The children were added first and ordered_json keeps that order, so the object is put
    // together again. Only these three keys are copied: the root stands at the origin and has no
    // "transform", and a key added to it later would have to be copied here too.
    ordered["name"] = root["name"];
    ordered["components"] = root["components"];
    ordered["children"] = root["children"];
    w.Write("Maps/Map" + std::to_string(number), ordered);
}

void WriteCatalogue(Writer& w, const Json& recipe, const Json& fx, const Json& arenas,
                    const Json& templates) {
    // Icons are turned from plain names into a name and an image path. The types further down stay
    // a bare list, so their position is all that tells them apart.
    Json icons = Json::array();
    for (auto& name : recipe.at("icons"))
        icons.push_back({{"name", name}, {"image", "Sprites/Icons/" + name.get<std::string>()}});
    Json types = Json::array();
    for (const char* t : {"WOOD", "WATER", "FIRE", "DARK", "LIGHT", "ULTIMATE"})
        types.push_back(std::string("Sprites/Types/") + t);
    Json cat = Obj("ResourcesManager");
    Add(cat, {{"type", "ResourcesManager"},
              {"ignoreFirstMapRandom", recipe.at("ignoreFirstMapRandom")},
              {"numberMaps", recipe.at("numberMaps")},
              {"templates", templates},
              {"FX", fx},
              {"arena", arenas},
              {"colosseum", Json::array()},
              {"icons", icons},
              {"iconsType", types},
              {"pickupFx", "FX/PickupFx"}});
    w.Write("World/Catalogue", cat);
}

// The world's templates: shipped as content, since the game scene's catalogue lists them by folder.
void GenerateTemplates(const Json& recipe, Writer& w) {
    // Materials are listed by name in the recipe, and a value may be a colour string or an object,
    // as Material accepts both.
    for (auto& [name, m] : recipe.at("materials").items())
        w.Material(M(name), m);

    Json templates = Json::array();
    WriteBox(w);
    for (auto& p : recipe.at("pickups")) {
        Pickup pk{p.at("name"),
                  p.at("itemType"),
                  p.at("material"),
                  p.at("mesh"),
                  {p.at("scale")[0], p.at("scale")[1], p.at("scale")[2]},
                  p.value("minimap", false)};
        // The pickup's name decides both the file and the catalogue entry. A pickup named "Candy"
        // or "Cookie" would be overwritten by WriteThrowables, which uses the same folder.
        std::string path = "Templates/" + pk.name;
        WritePickup(w, path, pk);
        templates.push_back({{"name", pk.name}, {"template", path}});
    }
    WriteThrowables(w);
    templates.push_back({{"name", "Candy"}, {"template", "Templates/Candy"}});
    templates.push_back({{"name", "Cookie"}, {"template", "Templates/Cookie"}});
    templates.push_back({{"name", "Egg"}, {"template", "Templates/Egg"}});

    Json fx = Json::array();
    WriteEffects(w, recipe.at("effects"), fx);
    // Fails the run at the first item type without an effect, so that the gap shows here and not
    // when the item is used. The catalogue is written last, so a run that stops here leaves the
    // previous catalogue in place.
    for (const char* type : kItemTypes) {
        std::string name = std::string(type) + "DroppableEffect";
        bool present = false;
        for (auto& e : fx)
            present |= e["name"] == name;
        if (!present) throw std::runtime_error("effects lack " + name);
    }

    Json arenas = Json::array();
    // Slots follow the order of the recipe, which ordered_json preserves. Inserting an arena
    // before others moves those by 200 units each.
    int slot = 0;
    for (auto& [key, a] : recipe.at("arenas").items())
        WriteArena(w, key, slot++, a, arenas);
    WriteNurse(w);
    WritePair(w);

    Json cat = recipe.at("catalogue");
    // The count is taken from the list of maps, in a copy of the recipe's section. After adding or
    // removing a map, the templates have to be generated again as well, or the catalogue keeps the
    // former number.
    cat["numberMaps"] = recipe.at("maps").size();
    WriteCatalogue(w, cat, fx, arenas, templates);
}

// The maps: generated at build time.
void GenerateMaps(const Json& recipe, Writer& w) {
    const Json& maps = recipe.at("maps");
    // A map's number is its position in the list, and it appears in the resource name and in its
    // materials. Removing an entry renumbers those after it, and the files of the former last map
    // are not deleted.
    for (size_t i = 0; i < maps.size(); ++i)
        WriteMap(w, maps[i], static_cast<int>(i));
}

}  // namespace

int main(int argc, char** argv) {
    // The third argument is read only when there are exactly three, so a short command line leaves
    // the mode empty and gets the usage text. A wrong call exits with 2 and a failed run with 1.
    std::string mode = argc == 4 ? argv[3] : "";
    if (argc != 4 || (mode != "--maps" && mode != "--templates")) {
        std::fprintf(stderr, "usage: mirafen_mapgen world.json OUT_DIR --maps|--templates\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        // The last two arguments make the parser throw on bad JSON and skip comments, so the
        // recipe may contain them. Parse errors and missing keys derive from std::exception and
        // are reported by the handler below.
        Json recipe = Json::parse(in, nullptr, true, true);
        Writer w(argv[2]);
        if (mode == "--maps")
            GenerateMaps(recipe, w);
        else
            GenerateTemplates(recipe, w);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mirafen_mapgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
