/*
 * Creates an empty object and parents it with its world placement kept, as the base for the
 * component-adding overload.
 */
#include "loomkit/core/MfNodeExtensions.h"

namespace Mirafen::Loomkit {

engine::GameObject* MfNodeExtensions::AddNode(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* node = engine::GameObject::Create(name);
    node->transform().SetParent(&parent.transform(), true);
    return node;
}

}  // namespace Mirafen::Loomkit
