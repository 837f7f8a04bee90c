// What content sets on 2D bodies, through their setters so that checks and live bodies see it.

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

ENGINE_REGISTER_ENUM(RigidbodyType2D, Dynamic, Kinematic, Static);
ENGINE_REGISTER_COMPONENT(Rigidbody2D, 0);
ENGINE_REFLECT(Rigidbody2D, ENGINE_PROPERTY(bodyType, SetBodyType), ENGINE_PROPERTY(mass, SetMass),
               ENGINE_PROPERTY(gravityScale, SetGravityScale), ENGINE_PROPERTY(drag, SetDrag),
               ENGINE_PROPERTY(angularDrag, SetAngularDrag),
               ENGINE_PROPERTY(freezeRotation, SetFreezeRotation));

}  // namespace engine
