#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UITypes.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class IDragHandler;
class ILayoutElement;
class IPointerHandler;
class LayoutController;
class RectMask2D;
class Selectable;
class UIBehaviour;

// The rectangle of a UI object, next to its Transform. Anchors are fractions of the parent's rect; the
// pivot is a fraction of this rect; anchoredPosition places the pivot relative to the anchors' reference
// point; sizeDelta is the size beyond the anchors' span. The Transform keeps scale, rotation and local z;
// its local x and y are driven from these values (a write to them is taken into anchoredPosition).
// Units are canvas units: screen pixels divided by the canvas scale factor.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // The RectTransform of an object, or null.
    static RectTransform* Of(const GameObject& go);

    const Vector2& anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    const Vector2& anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    const Vector2& pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    const Vector2& anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1) - pivot_); }
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge and places the rect inset from it with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Stretches to the parent with no margin.
    void Stretch();

    // The rect in local space: its minimum corner relative to the pivot.
    Rect rect() const;
    // Pivot position in the parent's rect space, with the Transform's local z.
    Vector3 localPosition() const;
    // Places the pivot there: x and y go into anchoredPosition, z to the Transform.
    void SetLocalPosition(const Vector3& p);

    // Corners in world space (screen pixels for an overlay canvas): bottom-left, top-left, top-right,
    // bottom-right. Brings this object's and its parents' driven positions up to date first.
    void GetWorldCorners(Vector3 out[4]) const;
    void GetLocalCorners(Vector3 out[4]) const;
    // Bounds of the world corners on x and y; for an overlay canvas, the rect on screen in pixels.
    Rect worldRect() const;
    // A screen point in this rect's local space, along the view direction of an overlay canvas (+z).
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    RectTransform* parentRect() const;
    // The nearest enabled Canvas on this object or above.
    Canvas* canvas() const;

    // UI components on this object, in the order they were created.
    struct Entry {
        UIBehaviour* behaviour;
        Graphic* graphic;
        CanvasGroup* group;
        Canvas* canvas;
        RectMask2D* mask;
        Selectable* selectable;
        LayoutController* layoutController;
        ILayoutElement* layout;
        IPointerHandler* pointer;
        IDragHandler* drag;
    };
    const std::vector<Entry>& entries() const { return entries_; }

    // A rect that appears or goes changes the lists even when no widget is on it.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UIBehaviour;
    friend class UISystem;
    friend class Canvas;

    void Register(UIBehaviour& b);
    void Unregister(UIBehaviour& b);
    Canvas* rootCanvasOnObject() const;
    Rect ComputeRect(const Rect* parent) const;
    Vector2 AnchorReference(const Rect& parent) const;
    // A foreign write to the Transform's local x, y becomes the anchored position.
    void Adopt(const Rect* parent) const;
    // The canvas moved this rect with it: a later re-parent compares against where it stands now.
    void KeepDrivenWorld() const;
    void WriteDriven(const Rect* parent);
    // Brings the driven placement of the chain from the root down to this object up to date.
    void SyncChain() const;
    void Changed();

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    mutable Vector2 anchoredPosition_{0};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 lastDriven_{0};
    mutable bool hasDriven_ = false;
    // Parent and world position at the last write, to tell a re-parent that kept the place on screen.
    mutable const Transform* drivenParent_ = nullptr;
    mutable Vector3 drivenWorld_{0};
    std::vector<Entry> entries_;
    Canvas* canvasOnObject_ = nullptr;
};

}  // namespace engine::ui
