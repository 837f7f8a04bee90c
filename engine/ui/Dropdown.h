#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/content/Sprite.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Image;
class Text;

// A choice among options: the caption shows the selected option; a tap opens a list of the options over
// the canvas (with a full-screen blocker behind it that closes the list), and a tap on an option selects
// it. onValueChanged runs only when the selected index really changes.
class Dropdown : public Selectable {
public:
    struct OptionData {
        OptionData() = default;
        explicit OptionData(std::string t, std::shared_ptr<Sprite> i = nullptr)
            : text(std::move(t)), image(std::move(i)) {}
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    Event<int> onValueChanged;

    std::vector<OptionData>& options() { return options_; }
    const std::vector<OptionData>& options() const { return options_; }
    void SetOptions(std::vector<OptionData> options);
    // Removes every option; the value goes back to 0 without notice.
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(std::initializer_list<std::string> texts) { AddOptions(std::vector<std::string>(texts)); }
    void AddOptions(const std::vector<OptionData>& options);

    int value() const { return value_; }
    // Clamped to the options.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();

    Text* captionText() const { return captionText_.get(); }
    void SetCaptionText(Text* t);
    Image* captionImage() const { return captionImage_.get(); }
    void SetCaptionImage(Image* i);
    // Height of one row of the open list in canvas units; 0 uses the drop-down's own height.
    float itemHeight() const { return itemHeight_; }
    void SetItemHeight(float h) { itemHeight_ = h; }

    void Show();
    void Hide();
    bool isExpanded() const { return static_cast<bool>(list_); }
    // The open list (rows named "Item <index>: <text>"), or null.
    GameObject* list() const { return list_.get(); }

    void OnPointerClick(const PointerEventData&) override;
    void Awake() override;
    void OnDisable() override;

private:
    ENGINE_REFLECT_ACCESS(Dropdown);
    void Set(int v, bool notify);
    void Choose(int index);

    std::vector<OptionData> options_;
    int value_ = 0;
    Ref<Text> captionText_;
    Ref<Image> captionImage_;
    float itemHeight_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace engine::ui
