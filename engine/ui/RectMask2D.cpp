/*
 * Registers the mask component, whose class adds no behaviour of its own.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/TypeRegistry.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(RectMask2D, 0);

}  // namespace engine::ui
