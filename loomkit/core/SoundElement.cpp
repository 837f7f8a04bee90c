/*
 * Registers the pooled effect source and, on destruction, runs the actions through which its owner
 * forgets it.
 */
#include "loomkit/core/SoundElement.h"

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(SoundElement, 0);
ENGINE_REFLECT(SoundElement, ENGINE_FIELD(audioSource));

void SoundElement::OnDestroy() {
    onDestroyAction.Invoke();
}

}  // namespace Mirafen::Loomkit
