// Meshes by resource path: Wavefront OBJ files, and the primitives under reserved names ("Primitive/Cube").

#include "engine/content/Enum.h"
#include "engine/content/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/ObjReader.h"

namespace engine {

ENGINE_REGISTER_ENUM(PrimitiveType, Sphere, Capsule, Cylinder, Cube, Plane, Quad, Cone);

namespace {
const bool kRegistered [[maybe_unused]] = [] {
    Resources::RegisterLoader<Mesh>({".obj"}, [](const std::filesystem::path& file, const std::string&) {
        return std::shared_ptr<Resource>(LoadObj(file));
    });
    // The shared primitives themselves, so every renderer naming one draws the same mesh.
    for (PrimitiveType type : EnumValues<PrimitiveType>())
        Resources::RegisterBuiltin<Mesh>("Primitive/" + EnumName(type),
                                         [type] { return std::shared_ptr<Resource>(Mesh::Primitive(type)); });
    return true;
}();
}  // namespace

}  // namespace engine
