// Every reflected UI and animation field reads back what a template gave it, and bad values are logged and
// survived.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Json.h"
#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "tests/engine/content_ui/ContentUiFixture.h"

namespace contentui_test {
namespace {

using engine::Json;

class FieldTableTest : public ContentUiFixture {
protected:
    // One component of `type` with `fields` on a root that has the parts references point at: "Mark" (an
    // image), "Label" (a text), "Box" (a bare rect) and "Group" (a toggle group).
    engine::Component* Make(const std::string& type, const Json& fields) {
        // Copied so that the caller's fields stay free of the added "type" key; the tests later
        // use those fields as the expected values.
        Json c = fields;
        c["type"] = type;
        // Builds one child with a RectTransform and, unless component is null, one more component;
        // Box is the null case.
        auto part = [](const char* name, const char* component) {
            Json comps = Json::array({Json{{"type", "RectTransform"}}});
            if (component) comps.push_back(Json{{"type", component}});
            return Json{{"name", name}, {"components", comps}};
        };
        // A RectTransform goes in front of the component under test, except when that is the
        // RectTransform itself, which would otherwise be there twice.
        Json comps =
            type == "RectTransform" ? Json::array({c}) : Json::array({Json{{"type", "RectTransform"}}, c});
        // The children are part of the same tree because fields such as targetGraphic or fillRect
        // name them; a name with no child here, like Nowhere, must fail to resolve.
        Json tree = {{"name", "Root"},
                     {"components", comps},
                     {"children", Json::array({part("Mark", "Image"), part("Label", "Text"),
                                               part("Box", nullptr), part("Group", "ToggleGroup")})}};
        auto t = engine::Template::FromJson(tree, type + ".json");
        if (!t) return nullptr;
        engine::GameObject* go = engine::Instantiate(*t);
        const engine::TypeInfo* info = engine::TypeRegistry::Find(type);
        if (!go || !info) return nullptr;
        // Compares the exact dynamic type, so the RectTransform in front is passed over and a
        // class derived from the wanted one would not count.
        for (auto& comp : go->components())
            if (std::type_index(typeid(*comp)) == info->type) return comp.get();
        return nullptr;
    }
};

TEST_F(FieldTableTest, EveryFieldReadsBackWhatTheTemplateGave) {
    struct Case {
        const char* type;
        const char* fields;
    };
    // Values are spelled the way ReadField gives them back, since the comparison below is exact:
    // enums by name, colours as eight hex digits, resources and objects by path. They also fit
    // their own limits, which leaves a range check nothing to alter: the slider's 5 lies in 2 to
    // 12, the four characters of 1234 meet a characterLimit of 4, and the dropdown's value 1 picks
    // the second of two options.
    const Case cases[] = {
        {"RectTransform",
         R"({"anchorMin": [0.25, 0], "anchorMax": [0.75, 1], "pivot": [0, 1], "anchoredPosition": [10, -20],
             "sizeDelta": [30, 40]})"},
        {"Canvas", R"({"renderMode": "WorldSpace", "sortingOrder": 7, "overrideSorting": true,
                       "referencePixelsPerUnit": 50})"},
        {"CanvasScaler", R"({"uiScaleMode": "ConstantPixelSize", "referenceResolution": [1080, 1920],
                             "screenMatchMode": "Expand", "matchWidthOrHeight": 0.5, "scaleFactor": 2})"},
        {"CanvasGroup",
         R"({"alpha": 0.5, "interactable": false, "blocksRaycasts": false, "ignoreParentGroups": true})"},
        {"Image", R"({"color": "#FF000080", "raycastTarget": false, "sprite": "Sprites/Panel",
                      "imageType": "Filled", "preserveAspect": true, "fillCenter": false, "fillOrigin": 1,
                      "fillMethod": "Horizontal", "fillAmount": 0.25, "fillClockwise": false,
                      "pixelsPerUnitMultiplier": 2})"},
        {"RawImage",
         R"({"texture": "Sprites/Panel", "uvRect": {"x": 0.5, "y": 0, "width": 0.5, "height": 1}})"},
        {"Text", R"({"text": "Hi", "font": "Fonts/Title", "fontSize": 30, "fontStyle": "Italic",
                     "alignment": "LowerRight", "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow",
                     "lineSpacing": 1.5, "richText": false, "resizeTextForBestFit": true, "resizeTextMinSize": 8,
                     "resizeTextMaxSize": 60})"},
        {"Button", R"({"interactable": false, "targetGraphic": "Mark", "transition": "None",
                       "colors": {"normalColor": "#FF0000FF", "pressedColor": "#808080FF",
                                  "disabledColor": "#00000080", "colorMultiplier": 2}})"},
        {"Toggle", R"({"isOn": false, "graphic": "Mark", "group": "Group"})"},
        {"ToggleGroup", R"({"allowSwitchOff": true})"},
        {"Slider",
         R"({"value": 5, "minValue": 2, "maxValue": 12, "wholeNumbers": true, "direction": "TopToBottom",
                       "fillRect": "Box", "handleRect": "Mark"})"},
        {"Dropdown",
         R"({"value": 1, "options": [{"text": "A", "image": null}, {"text": "B", "image": "Sprites/Panel"}],
                         "captionText": "Label", "captionImage": "Mark", "itemHeight": 90})"},
        {"InputField", R"({"text": "1234", "contentType": "Pin", "lineType": "MultiLineNewline",
                           "characterLimit": 4, "textComponent": "Label", "placeholder": "Mark"})"},
        {"ScrollRect",
         R"({"content": "Box", "viewport": "Mark", "horizontal": false, "movementType": "Clamped",
                           "elasticity": 0.25, "inertia": false, "decelerationRate": 0.5})"},
        {"LayoutElement", R"({"ignoreLayout": true, "minWidth": 10, "minHeight": 20, "preferredWidth": 30,
                              "preferredHeight": 40, "flexibleWidth": 1, "flexibleHeight": 2, "layoutPriority": 3})"},
        {"VerticalLayoutGroup", R"({"padding": {"left": 1, "right": 2, "top": 3, "bottom": 4},
                                    "childAlignment": "MiddleCenter", "spacing": 8, "childForceExpandWidth": false,
                                    "childForceExpandHeight": false, "childControlWidth": false,
                                    "childControlHeight": false})"},
        {"HorizontalLayoutGroup",
         R"({"childAlignment": "LowerLeft", "spacing": 4, "childForceExpandWidth": false})"},
        {"ContentSizeFitter", R"({"horizontalFit": "MinSize", "verticalFit": "PreferredSize"})"},
        {"Animator", R"({"controller": "Anims/Robot", "speed": 0.5, "unscaledTime": true})"},
    };
    for (const Case& c : cases) {
        // Adds the type name to a failure message, as all the types share the lines below.
        SCOPED_TRACE(c.type);
        Json fields = Json::parse(c.fields);
        engine::Component* comp = Make(c.type, fields);
        // Ends the whole test when a component cannot be made, while a differing field below only
        // marks a failure and lets the loop go on.
        ASSERT_TRUE(comp);
        // Goes by the keys in the case, so a field left out of it is not checked; a new reflected
        // field needs an entry in the table.
        for (auto& [key, value] : fields.items())
            EXPECT_EQ(engine::reflect::ReadField(*comp, key), value) << key;
    }
    // Checked once after the loop, so it covers the messages of all the cases together.
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Warning)) << log().Dump();
}

TEST_F(FieldTableTest, BadNamesAndPathsAreLoggedAndTheRestArrives) {
    struct Case {
        const char* type;
        const char* fields;
        const char* logged;
        const char* refused;
        const char* keptDefault;  // the refused field's value afterwards, as JSON
        const char* arrives;      // a field given beside it
    };
    // Each case pairs one bad value with one good one: two unknown enum names, a reference to an
    // object that is not in the tree, and a path with no resource. The expected message starts
    // with object, component type and field, as in Root:Slider.fillRect.
    const Case cases[] = {
        {"Text", R"({"alignment": "Centre", "fontSize": 30})",
         "Root:Text.alignment: unknown TextAnchor 'Centre'", "alignment", R"("UpperLeft")", "fontSize"},
        {"Image", R"({"fillMethod": "Spiral", "fillAmount": 0.5})",
         "Root:Image.fillMethod: unknown Image::FillMethod 'Spiral'", "fillMethod", R"("Radial360")",
         "fillAmount"},
        {"Slider", R"({"fillRect": "Nowhere", "value": 0.5})", "Root:Slider.fillRect: no object 'Nowhere'",
         "fillRect", "null", "value"},
        {"Animator", R"({"controller": "Anims/Nope", "speed": 2})",
         "Root:Animator.controller: no AnimatorControllerAsset resource 'Anims/Nope'", "controller", "null",
         "speed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Starts each case with an empty log, so that only its own messages can satisfy Contains.
        log().Clear();
        Json fields = Json::parse(c.fields);
        engine::Component* comp = Make(c.type, fields);
        // A bad value must not cost the component: it is still created, just without that one
        // field.
        ASSERT_TRUE(comp) << log().Dump();
        EXPECT_TRUE(log().Contains(c.logged)) << log().Dump();
        // keptDefault is JSON text, so an enum default carries its own quotes, while a reference
        // that did not resolve reads back as null.
        EXPECT_EQ(engine::reflect::ReadField(*comp, c.refused), Json::parse(c.keptDefault));
        // Shows that a refused value does not hold back the other field: the Animator still gets
        // speed 2 with no controller.
        EXPECT_EQ(engine::reflect::ReadField(*comp, c.arrives), fields[c.arrives]);
    }
}

}  // namespace
}  // namespace contentui_test
