#pragma once

#include <string>

#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {

class Button;
class Canvas;
class Dropdown;
class Image;
class InputField;
class ScrollRect;
class Slider;
class Text;
class Toggle;

// Widgets built from code with a usual structure (content templates build the same trees from data).
// Sizes are in canvas units of the 1248x2688 reference.

// An object with a RectTransform under parent (none for a root).
GameObject* CreateUIObject(const std::string& name, Transform* parent = nullptr);
// An overlay canvas with a CanvasScaler at the reference resolution, matching the width.
Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
Image* CreateImage(const std::string& name, Transform* parent, Color color = Color::white());
Text* CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize = 40);
// An image with a button and a stretched "Text" label child.
Button* CreateButton(const std::string& name, Transform* parent, const std::string& label, int fontSize = 40);
// "Background" image with a "Checkmark" image as the toggle's graphic, and a "Label".
Toggle* CreateToggle(const std::string& name, Transform* parent, const std::string& label, int fontSize = 40);
// "Background", "Fill Area"/"Fill" and "Handle Slide Area"/"Handle", left to right.
Slider* CreateSlider(const std::string& name, Transform* parent);
// An image with a drop-down and a "Label" caption.
Dropdown* CreateDropdown(const std::string& name, Transform* parent, int fontSize = 40);
// An image with an input field, a "Placeholder" text and a "Text" label.
InputField* CreateInputField(const std::string& name, Transform* parent, const std::string& placeholder = "",
                             int fontSize = 40);
// A vertical scroll view: "Viewport" (image and mask) holding "Content" with a vertical layout group
// and a fitter to the preferred height; rows go under the content.
ScrollRect* CreateScrollView(const std::string& name, Transform* parent);

}  // namespace engine::ui
