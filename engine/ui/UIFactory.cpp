/*
 * Builds ready-made widgets as small trees of objects. A widget builder makes an object with a
 * RectTransform, sizes it, adds its images and labels, then adds the controlling component and
 * links it to those parts. It returns that component, through which the caller reaches the object.
 * Children that stretch follow the widget when the caller changes its size.
 */
#include "engine/ui/UIFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {
namespace {
// Only for objects that have a RectTransform, as those from CreateUIObject do: the result of Of is
// dereferenced at once.
RectTransform& RT(GameObject* go) {
    return *RectTransform::Of(*go);
}

// A text that fills its parent. Callers that need a left margin set it after this returns, on top
// of the stretched rect.
Text* Label(const std::string& name, Transform* parent, const std::string& text, int fontSize,
            TextAnchor align) {
    Text* t = CreateText(name, parent, text, fontSize);
    t->rectTransform().Stretch();
    t->SetAlignment(align);
    return t;
}
}  // namespace

GameObject* CreateUIObject(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    return go;
}

Canvas* CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = CreateUIObject(name);
    go->AddComponent<CanvasScaler>();
    auto* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    return c;
}

Image* CreateImage(const std::string& name, Transform* parent, Color color) {
    auto* img = CreateUIObject(name, parent)->AddComponent<Image>();
    img->SetColor(color);
    return img;
}

Text* CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize) {
    auto* t = CreateUIObject(name, parent)->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(Color::black());
    return t;
}

Button* CreateButton(const std::string& name, Transform* parent, const std::string& label, int fontSize) {
    GameObject* go = CreateUIObject(name, parent);
    RT(go).SetSizeDelta({320, 120});
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    Label("Text", &go->transform(), label, fontSize, TextAnchor::MiddleCenter);
    return b;
}

Toggle* CreateToggle(const std::string& name, Transform* parent, const std::string& label, int fontSize) {
    GameObject* go = CreateUIObject(name, parent);
    RT(go).SetSizeDelta({320, 80});
    Image* bg = CreateImage("Background", &go->transform());
    // Both anchors sit at the middle of the left edge and the pivot is there too, so the box keeps
    // its 80x80 and its left side stays on the widget's edge at any width.
    bg->rectTransform().SetAnchorMin({0, 0.5f});
    bg->rectTransform().SetAnchorMax({0, 0.5f});
    bg->rectTransform().SetPivot({0, 0.5f});
    bg->rectTransform().SetSizeDelta({80, 80});
    Image* check = CreateImage("Checkmark", &bg->transform(), Color::black());
    check->rectTransform().SetSizeDelta({56, 56});
    Text* text = Label("Label", &go->transform(), label, fontSize, TextAnchor::MiddleLeft);
    // 80 for the box and a gap of 20: the text starts at 100.
    text->rectTransform().SetOffsetMin({100, 0});
    auto* t = go->AddComponent<Toggle>();
    t->SetTargetGraphic(bg);
    // isOn_ starts true, so this call shows the checkmark at once with alpha 1.
    t->SetGraphic(check);
    return t;
}

Slider* CreateSlider(const std::string& name, Transform* parent) {
    GameObject* go = CreateUIObject(name, parent);
    RT(go).SetSizeDelta({640, 60});
    Image* bg = CreateImage("Background", &go->transform(), {0.8f, 0.8f, 0.8f, 1});
    bg->rectTransform().Stretch();
    GameObject* fillArea = CreateUIObject("Fill Area", &go->transform());
    RT(fillArea).Stretch();
    Image* fill = CreateImage("Fill", &fillArea->transform(), {0.3f, 0.6f, 1, 1});
    // With a zero size delta the fill is just as large as the span of its anchors.
    fill->rectTransform().SetSizeDelta(Vector2(0));
    GameObject* handleArea = CreateUIObject("Handle Slide Area", &go->transform());
    RT(handleArea).Stretch();
    // The inset is half the handle's width of 60. On a slider 640 wide the handle's centre can run
    // from 30 to 610, so its sides meet the ends without passing them.
    RT(handleArea).SetOffsetMin({30, 0});
    RT(handleArea).SetOffsetMax({-30, 0});
    Image* handle = CreateImage("Handle", &handleArea->transform());
    handle->rectTransform().SetSizeDelta({60, 0});
    auto* s = go->AddComponent<Slider>();
    s->SetTargetGraphic(handle);
    s->SetFillRect(&fill->rectTransform());
    s->SetHandleRect(&handle->rectTransform());
    return s;
}

Dropdown* CreateDropdown(const std::string& name, Transform* parent, int fontSize) {
    GameObject* go = CreateUIObject(name, parent);
    RT(go).SetSizeDelta({480, 100});
    go->AddComponent<Image>();
    Text* caption = Label("Label", &go->transform(), "", fontSize, TextAnchor::MiddleLeft);
    caption->rectTransform().SetOffsetMin({20, 0});
    auto* d = go->AddComponent<Dropdown>();
    d->SetCaptionText(caption);
    return d;
}

InputField* CreateInputField(const std::string& name, Transform* parent, const std::string& placeholder,
                             int fontSize) {
    GameObject* go = CreateUIObject(name, parent);
    RT(go).SetSizeDelta({640, 100});
    go->AddComponent<Image>();
    Text* hint = Label("Placeholder", &go->transform(), placeholder, fontSize, TextAnchor::MiddleLeft);
    hint->SetColor({0.2f, 0.2f, 0.2f, 0.5f});
    // Neither text takes part in hit tests, so the words do not cover the field's own image when
    // it is tapped.
    hint->SetRaycastTarget(false);
    Text* text = Label("Text", &go->transform(), "", fontSize, TextAnchor::MiddleLeft);
    text->SetRaycastTarget(false);
    auto* f = go->AddComponent<InputField>();
    f->SetTextComponent(text);
    f->SetPlaceholder(hint);
    return f;
}

ScrollRect* CreateScrollView(const std::string& name, Transform* parent) {
    GameObject* go = CreateUIObject(name, parent);
    RT(go).SetSizeDelta({800, 1200});
    go->AddComponent<Image>()->SetColor({1, 1, 1, 0.4f});
    GameObject* viewport = CreateUIObject("Viewport", &go->transform());
    RT(viewport).Stretch();
    RT(viewport).SetPivot({0, 1});
    // Hit entries depend on the raycast flag and the rect's size, not on alpha, so an image this
    // faint can still catch drags between the rows.
    viewport->AddComponent<Image>()->SetColor({1, 1, 1, 0.01f});
    viewport->AddComponent<RectMask2D>();
    GameObject* content = CreateUIObject("Content", &viewport->transform());
    RectTransform& cr = RT(content);
    // Anchored along the viewport's top edge with the pivot at the top left: the width follows the
    // viewport, and the height that the fitter sets grows downward.
    cr.SetAnchorMin({0, 1});
    cr.SetAnchorMax({1, 1});
    cr.SetPivot({0, 1});
    cr.SetSizeDelta({0, 0});
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    // Rows keep the heights they were given; the fitter then takes the content's height from what
    // the group prefers.
    group->SetChildForceExpandHeight(false);
    group->SetChildControlHeight(false);
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = go->AddComponent<ScrollRect>();
    scroll->SetViewport(&RT(viewport));
    scroll->SetContent(&cr);
    scroll->SetHorizontal(false);
    return scroll;
}

}  // namespace engine::ui
