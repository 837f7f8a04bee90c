#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// Clips the graphics below to this rect (its screen bounds, for overlay canvases): they are drawn only
// inside it and take touches only there. A scroll view's viewport carries one.
class RectMask2D : public UIBehaviour {};

}  // namespace engine::ui
