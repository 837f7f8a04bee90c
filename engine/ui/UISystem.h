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
// otherwise they stay as they are, and so does their version. Before a hit test they are rebuilt whenever
// a widget changed since. Changes made only through a Transform (re-parenting, sibling order, scale) show
// from the next end of frame, or at once after Canvas::ForceUpdateCanvases().
class UISystem : public Service {
public:
    static UISystem& Of(World& world);
    static UISystem& Get();
    static UISystem* Find(World& world);

    void MarkStale() { stale_ = true; }
    // Only how something looks changed (a colour): the lists are rebuilt at the end of the frame, and a
    // hit test does not wait for it.
    void MarkRedraw() { redraw_ = true; }
    bool stale() const { return stale_; }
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
        uint64_t changes;
        uint64_t children;
    };

    void Attach(World& world);
    // True when a watched Transform, the screen size or the measurer changed since the last rebuild.
    bool Changed() const;
    void Watch();
    void LayoutPass();
    void Visit(RectTransform& rt, const Rect* parentRect, VisitState st);
    size_t NewBatch(Canvas& c);

    World* world_ptr_ = nullptr;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> roots_;
    std::vector<LayoutController*> controllers_;
    // Pools reused from one rebuild to the next, so a steady UI rebuilds without allocating.
    std::vector<CanvasBatch> drawPool_;
    std::vector<HitBatch> hitPool_;
    size_t used_ = 0;
    std::vector<const CanvasBatch*> overlay_, world_;
    std::vector<const HitBatch*> overlayHits_, worldHits_;
    std::vector<size_t> order_;
    std::vector<std::pair<int, LayoutController*>> layoutScratch_;
    std::vector<Watched> watched_;
    int screenWidth_ = 0, screenHeight_ = 0;
    uint64_t epoch_ = 0;
    bool stale_ = true;
    bool redraw_ = false;
    int64_t lastFrame_ = -1;
    bool builtAtEndOfFrame_ = false;
    uint64_t rebuildCount_ = 0;
    uint64_t serial_ = 0;
    uint64_t sequence_ = 0;
    bool rebuilding_ = false;
};

}  // namespace engine::ui
