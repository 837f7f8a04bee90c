#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/UITypes.h"

namespace engine {
class Transform;
}

namespace engine::ui {

class Canvas;
class Graphic;
class LayoutController;
class RectTransform;

// One graphic to draw: its final colour (colour x selectable tint, alpha x renderer alpha x canvas-group
// alpha) and the clip rectangle of its masks in world units (screen pixels for overlay canvases).
struct DrawItem {
    const Graphic* graphic = nullptr;
    Color color;
    bool clipped = false;
    Rect clip;
};

// The graphics of one sorting canvas, back to front.
struct CanvasBatch {
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    uint64_t sequence = 0;
    bool worldSpace = false;
    std::vector<DrawItem> items;
};

// A raycast target as the hit test sees it. The rebuild sets every field it reads; the constructor leaves
// them alone so filling the list costs no clearing.
struct HitEntry {
    HitEntry() {}
    Graphic* graphic;
    RectTransform* rect;
    Rect local;      // the graphic's rect in its local space
    Vector4 bounds;  // screen bounds (x0, y0, x1, y1) of an overlay entry
    // Not turned about z: the bounds are the quad, and screen = scale * local + offset.
    bool axisAligned;
    Vector4 scaleOffset;     // (scale x, scale y, offset x, offset y)
    Matrix4x4 worldToLocal;  // the others
    bool clipped;
    Vector4 clip;  // screen clip (x0, y0, x1, y1)
};

struct HitBatch {
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    uint64_t sequence = 0;
    bool worldSpace = false;
    std::vector<HitEntry> entries;  // back to front
};

// The UI of one world: the canvases, their layout, and the draw and hit lists rebuilt from the widget
// tree. At the end of every frame (after deferred destruction, so the backend draws current geometry and
// the next frame's touches hit it) the lists are rebuilt when something they depend on changed: a widget
// marked them stale, a Transform under a canvas moved or its children changed, or the screen changed size;
// otherwise they stay as they are, and so does their version. A Transform change rebuilds only the lists
// of the root canvas it lies under, so a world-space bar following its monster leaves the HUD alone. Before a
// hit test they are rebuilt whenever a widget changed since. Changes made only through a Transform
// (re-parenting, sibling order, scale) show from the next end of frame, or at once after
// Canvas::ForceUpdateCanvases().
class UISystem : public Service {
public:
    static UISystem& Of(World& world);
    static UISystem& Get();
    static UISystem* Find(World& world);

    void MarkStale() { stale_ = true; }
    // A widget at `where` changed: the lists of the root canvas it lies under are rebuilt (all of them when
    // it lies under none of the last rebuild's roots).
    void MarkStale(const Transform& where);
    // Only how something looks changed (a colour): the lists are rebuilt at the end of the frame, and a
    // hit test does not wait for it.
    void MarkRedraw(const Transform& where);
    // Rebuilds when a widget changed, or when the lists are older than the last end of frame and a
    // Transform they depend on changed.
    void EnsureFresh();
    void Rebuild();
    // The end-of-frame step: rebuilds only when something changed since the last rebuild.
    void Refresh();
    // Marks the lists of every world stale (the text measurer changed, so every layout may).
    static void MarkAllStale();

    // Overlay batches back to front (sorting order, then creation); world-space batches the same way.
    const std::vector<const CanvasBatch*>& overlayBatches() const { return overlay_; }
    const std::vector<const CanvasBatch*>& worldBatches() const { return world_; }
    // Hit lists in the same order.
    const std::vector<const HitBatch*>& overlayHits() const { return overlayHits_; }
    const std::vector<const HitBatch*>& worldHits() const { return worldHits_; }
    // Counts rebuilds: while it holds, the lists and every widget they name are as they were.
    uint64_t rebuildCount() const { return rebuildCount_; }
    // Counts rebuilds that touched the overlay lists: while it holds, they and the widgets they name are as
    // they were, whatever the world-space canvases did.
    uint64_t overlayVersion() const { return overlayVersion_; }
    // Tells this UI from any other, even one made later at the same address.
    uint64_t serial() const { return serial_; }

    void RegisterCanvas(Canvas& c);
    void UnregisterCanvas(Canvas& c);
    void RegisterController(LayoutController& c);
    void UnregisterController(LayoutController& c);
    uint64_t NextSequence() { return ++sequence_; }

private:
    struct VisitState {
        float alpha;
        bool interactable;
        bool blocks;
        bool clipped;
        Vector4 clip;
        size_t batch;
    };

    // A Transform the last rebuild walked, with its change count and a fingerprint of its children.
    struct Watched {
        const Transform* transform;
        RectTransform* rect;
        uint64_t changes;
        uint64_t children;
    };

    // The lists of one root canvas and the sorting canvases nested in it. Its pools are reused from one
    // rebuild to the next, so a steady UI rebuilds without allocating.
    struct RootLists {
        Canvas* canvas = nullptr;
        const Transform* root = nullptr;  // the canvas's, compared only: a canvas that goes marks all stale
        bool worldSpace = false;
        bool dirty = false;
        bool marked = false;  // a widget under it changed
        bool redraw = false;  // a widget under it changed how it looks
        size_t used = 0;
        std::vector<CanvasBatch> draw;
        std::vector<HitBatch> hit;
        std::vector<Watched> watched;
        std::vector<Vector3> positions;  // world-space roots: each watched Transform's local position
    };
    enum class Change { None, Placement, Lists };

    void Attach(World& world);
    // Rebuilds what changed, all or the roots whose Transforms did; false when nothing had.
    bool Update();
    // True when the screen size or the measurer changed since the last rebuild.
    bool GlobalChanged() const;
    // Placement: only matrices changed under a world-space canvas (it moved as a whole, or a widget turned
    // or scaled), which the draw list does not hold; its hit entries take the new matrices. A local
    // position written below the root is a layout matter: the driven positions take it back.
    Change RootChange(const RootLists& r) const;
    void Replace(RootLists& r);
    void CollectRoots();
    void RebuildLists(bool all);
    void Watch(RootLists& r);
    void LayoutPass(bool all);
    // The root `t` lies under, roots_ when none.
    size_t RootOf(const Transform& t) const;
    void Visit(RectTransform& rt, const Rect* parentRect, VisitState st);
    size_t NewBatch(Canvas& c);
    void Order();

    World* world_ptr_ = nullptr;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> rootScratch_;
    std::vector<LayoutController*> controllers_;
    // The first roots_ entries are the live roots, in registration order; the rest keep their pools.
    std::vector<RootLists> lists_;
    size_t roots_ = 0;
    RootLists* current_ = nullptr;
    std::vector<const CanvasBatch*> overlay_, world_;
    std::vector<const HitBatch*> overlayHits_, worldHits_;
    std::vector<std::pair<uint32_t, uint32_t>> order_;  // (root, batch)
    std::vector<std::pair<int, LayoutController*>> layoutScratch_;
    int screenWidth_ = 0, screenHeight_ = 0;
    uint64_t epoch_ = 0;
    bool stale_ = true;
    bool redraw_ = false;
    bool marked_ = false;  // some root is marked
    int64_t lastFrame_ = -1;
    bool builtAtEndOfFrame_ = false;
    uint64_t rebuildCount_ = 0;
    uint64_t overlayVersion_ = 0;
    uint64_t serial_ = 0;
    uint64_t sequence_ = 0;
    bool rebuilding_ = false;
};

}  // namespace engine::ui
