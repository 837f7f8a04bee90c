/*
 * Shows the chosen option in a caption and opens a list of buttons to choose another. Show builds
 * two objects under the root canvas, a full-size blocker and the list above it, and Hide destroys
 * both. A row's click goes through Choose to Set, which stores the value, refreshes the caption
 * and then notifies the listeners. Rows and blocker reach the drop-down through a Ref, as they are
 * not its children.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Dropdown, 0);

namespace {
// The open list draws above every ordinary canvas.
constexpr int kListSortingOrder = 30000;

// Deactivates the object before destroying it, and clears the reference so that a second Hide
// finds nothing to close.
void CloseObject(Ref<GameObject>& ref) {
    if (GameObject* go = ref.get()) {
        go->SetActive(false);
        Destroy(go);
    }
    ref.reset();
}
}  // namespace

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    // Returns to the first index without notifying listeners.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts)
        options_.emplace_back(t);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::SetValue(int v) {
    Set(v, true);
}
void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

void Dropdown::Set(int v, bool notify) {
    // With three options a request for 7 becomes 2 and one for -1 becomes 0; with none the value
    // is 0.
    int clamped = options_.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
    // Compared after clamping, so choosing the current option again notifies no one.
    if (clamped == value_) return;
    value_ = clamped;
    RefreshShownValue();
    if (!notify) return;
    // Runs after the value and caption are updated, so a listener reads the new state.
    onValueChanged.Invoke(value_);
    MarkStale();
}

void Dropdown::RefreshShownValue() {
    // An index outside the options shows an empty caption and no image.
    bool valid = value_ >= 0 && value_ < static_cast<int>(options_.size());
    if (Text* t = captionText_.get()) t->SetText(valid ? options_[value_].text : std::string());
    if (Image* i = captionImage_.get()) {
        i->SetSprite(valid ? options_[value_].image : nullptr);
        // An option without a sprite switches the caption image off.
        i->SetEnabled(valid && options_[value_].image != nullptr);
    }
    MarkStale();
}

void Dropdown::SetCaptionText(Text* t) {
    captionText_ = t;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* i) {
    captionImage_ = i;
    RefreshShownValue();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Awake() {
    Selectable::Awake();
    // Content may give the value before the options: it is clamped once both are in.
    value_ = options_.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The open list hangs under the root canvas, so disabling the drop-down alone would leave it
    // on screen.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Show() {
    if (isExpanded() || !isActiveAndEnabled() || !IsInteractable()) return;
    Canvas* canvas = rectTransform().canvas();
    if (!canvas) {
        Log::Error("Dropdown '" + gameObject().name() + "': not under a canvas; the list cannot open");
        return;
    }
    // Built under the outermost canvas, so the list is not a child of the drop-down's own parents.
    canvas = canvas->rootCanvas();
    Transform& root = canvas->transform();

    // Under the root canvas, in its units, right below the drop-down.
    Vector3 corners[4];
    // Corner 0 is the bottom left, 1 the top left and 3 the bottom right. Converting them to the
    // root's local space gives sizes in its units, whatever scales lie between.
    rectTransform().GetWorldCorners(corners);
    Vector3 bottomLeft = root.InverseTransformPoint(corners[0]);
    Vector3 bottomRight = root.InverseTransformPoint(corners[3]);
    Vector3 topLeft = root.InverseTransformPoint(corners[1]);
    float width = bottomRight.x - bottomLeft.x;
    // Without a set item height, rows are as tall as the drop-down itself.
    float rowHeight = itemHeight_ > 0 ? itemHeight_ : topLeft.y - bottomLeft.y;
    int fontSize = captionText_ ? captionText_->fontSize() : 40;
    Color textColor = captionText_ ? captionText_->color() : Color::black();

    // A transparent sheet one sorting step below the list: a click that misses the list lands here
    // and closes it.
    GameObject* blocker = CreateUIObject("Blocker", &root);
    RectTransform::Of(*blocker)->Stretch();
    auto* blockCanvas = blocker->AddComponent<Canvas>();
    blockCanvas->SetOverrideSorting(true);
    blockCanvas->SetSortingOrder(kListSortingOrder - 1);
    blocker->AddComponent<Image>()->SetColor(Color::clear());
    // Held in place of a raw pointer, so a click after the drop-down is destroyed does nothing.
    Ref<Dropdown> self(this);
    blocker->AddComponent<Button>()->onClick.Add([self] {
        if (Dropdown* d = self.get()) d->Hide();
    });

    GameObject* list = CreateUIObject("Dropdown List", &root);
    RectTransform* lr = RectTransform::Of(*list);
    // Anchored at the root's centre, which is also the pivot of an overlay root, so the local
    // point found above serves directly as the anchored position. The top-left pivot makes the
    // list hang down from there.
    lr->SetAnchorMin(Vector2(0.5f));
    lr->SetAnchorMax(Vector2(0.5f));
    lr->SetPivot({0, 1});
    lr->SetAnchoredPosition(Vector2(bottomLeft));
    lr->SetSizeDelta({width, rowHeight * static_cast<float>(options_.size())});
    auto* listCanvas = list->AddComponent<Canvas>();
    listCanvas->SetOverrideSorting(true);
    listCanvas->SetSortingOrder(kListSortingOrder);
    list->AddComponent<Image>();
    for (size_t i = 0; i < options_.size(); ++i) {
        Button* item = CreateButton("Item " + std::to_string(i) + ": " + options_[i].text, &list->transform(),
                                    options_[i].text, fontSize);
        RectTransform& ir = item->rectTransform();
        // Anchors span the full width at the top edge, so a zero width delta fills the list. Rows
        // stack downwards: at a height of 80, row 2 sits at -160.
        ir.SetAnchorMin({0, 1});
        ir.SetAnchorMax({1, 1});
        ir.SetPivot({0.5f, 1});
        ir.SetSizeDelta({0, rowHeight});
        ir.SetAnchoredPosition({0, -rowHeight * static_cast<float>(i)});
        if (auto* label = item->GetComponentInChildren<Text>()) label->SetColor(textColor);
        if (static_cast<int>(i) == value_)
            if (auto* bg = item->GetComponent<Image>()) bg->SetColor({0.85f, 0.85f, 0.85f, 1});
        int index = static_cast<int>(i);
        // The index is captured by value, so each row keeps its own.
        item->onClick.Add([self, index] {
            if (Dropdown* d = self.get()) d->Choose(index);
        });
    }
    blocker_ = blocker;
    list_ = list;
    MarkStale();
}

void Dropdown::Choose(int index) {
    // Closed first, so listeners of the new value run with the list already gone.
    Hide();
    SetValue(index);
}

void Dropdown::Hide() {
    // Either object is enough to go on, so one left alone is still closed.
    if (!list_ && !blocker_) return;
    CloseObject(list_);
    CloseObject(blocker_);
    MarkStale();
}

}  // namespace engine::ui
