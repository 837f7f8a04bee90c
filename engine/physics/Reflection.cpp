// What content sets on colliders and rigid bodies, read and written through their setters so that a shape
// changed from content is rebuilt like one changed from code.

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// The collider keeps triangles, not the mesh they came from, so it reads back (and clones) as a mesh of its
// own with the same geometry.
std::shared_ptr<Mesh> MeshOf(const MeshCollider& c) {
    if (c.triangles().empty()) return nullptr;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = c.gameObject().name();
    mesh->vertices = c.vertices();
    mesh->indices.assign(c.triangles().begin(), c.triangles().end());
    return mesh;
}

void SetFromMesh(MeshCollider& c, const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) {
        c.SetMesh({}, {});
        return;
    }
    c.SetMesh(mesh->vertices, std::vector<int>(mesh->indices.begin(), mesh->indices.end()));
}

}  // namespace

ENGINE_REGISTER_ENUM(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ,
                     FreezeRotationX, FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation,
                     FreezeAll);

// Registered for its name wherever types are named (logs, reference checks); being abstract, content cannot
// add one.
ENGINE_REGISTER_COMPONENT(Collider, 0);

ENGINE_REFLECT(Collider, ENGINE_PROPERTY(isTrigger, SetIsTrigger), ENGINE_PROPERTY(center, SetCenter));
ENGINE_REFLECT(BoxCollider, ENGINE_BASE(Collider), ENGINE_PROPERTY(size, SetSize));
ENGINE_REFLECT(SphereCollider, ENGINE_BASE(Collider), ENGINE_PROPERTY(radius, SetRadius));
ENGINE_REFLECT(CapsuleCollider, ENGINE_BASE(Collider), ENGINE_PROPERTY(radius, SetRadius),
               ENGINE_PROPERTY(height, SetHeight), ENGINE_PROPERTY(direction, SetDirection));
ENGINE_REFLECT(MeshCollider, ENGINE_BASE(Collider), ENGINE_PROPERTY_AS("sharedMesh", MeshOf, SetFromMesh));
ENGINE_REFLECT(PlaneCollider, ENGINE_BASE(Collider));

ENGINE_REFLECT(Rigidbody, ENGINE_PROPERTY(mass, SetMass), ENGINE_PROPERTY(useGravity, SetUseGravity),
               ENGINE_PROPERTY(isKinematic, SetIsKinematic), ENGINE_PROPERTY(drag, SetDrag),
               ENGINE_PROPERTY(angularDrag, SetAngularDrag), ENGINE_PROPERTY(constraints, SetConstraints));

}  // namespace engine
