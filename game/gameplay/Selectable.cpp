/*
 * Finds an outline among the object's children, leaves it green and switched off, and turns it on
 * and off with selection.
 */
#include "game/gameplay/Selectable.h"

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(Selectable, 0);
ENGINE_REFLECT(Selectable, ENGINE_FIELD(meshes), ENGINE_FIELD(spriteId), ENGINE_FIELD(outline));

void Selectable::Awake() {
    MFBehaviour::Awake();
    // An outline assigned through the reflected field skips the setup and keeps its own colour.
    if (!outline) SetupOutline();
}

void Selectable::SetupOutline() {
    outline = gameObject().GetComponentInChildren<engine::Outline>(true);
    if (!outline) return;
    outline->SetEnabled(true);
    outline->SetColor(engine::Color(0, 1, 0, 1));
    outline->SetWidth(outline->width());
    outline->SetEnabled(false);
}

void Selectable::Select() {
    if (!outline) SetupOutline();
    if (outline) outline->SetEnabled(true);
}

void Selectable::Deselect() {
    if (outline) outline->SetEnabled(false);
}

}  // namespace Mirafen
