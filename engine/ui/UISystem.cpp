/*
 * Turns the trees under the root canvases into sorted batches to draw and to hit test, and redoes
 * only the roots that changed where it can. Marks from widgets, or differences that Update finds
 * against the state saved by Watch, decide which roots are dirty. RebuildLists then lays out those
 * roots, walks each with Visit, sorts the batches of all roots and saves the new state. Refresh
 * starts this at the end of the frame, EnsureFresh when the lists are needed earlier. While
 * rebuilding_ is set, new marks and nested rebuilds are ignored.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <atomic>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSize.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {
namespace {

// The axis-aligned box around a transformed rect, as min x, min y, max x, max y. Rotation makes
// all four corners necessary: a rect from (0,0) to (100,50) turned 90 degrees counter-clockwise
// gives (-50,0,0,100).
Vector4 Bounds(const Matrix4x4& m, const Rect& r) {
    Vector2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    const Vector2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    for (const Vector2& c : corners) {
        Vector2 w(m * Vector4(c, 0.f, 1.f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return {lo.x, lo.y, hi.x, hi.y};
}

// Boxes that do not meet give an inverted result, which Empty detects: (0,0,10,10) with
// (20,0,30,10) gives (20,0,10,10).
Vector4 Intersect(const Vector4& a, const Vector4& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

bool Empty(const Vector4& b) {
    return b.z <= b.x || b.w <= b.y;
}

// The children in order: a re-order, an addition or a removal changes it.
uint64_t ChildrenPrint(const Transform& t) {
    uint64_t h = t.children().size();
    for (const Transform* c : t.children())
        h = (h ^ reinterpret_cast<uintptr_t>(c)) * 0x100000001B3ull;
    return h;
}

// Shared by the systems of all worlds; each compares it with its own epoch_, so one MarkAllStale
// reaches them all.
std::atomic<uint64_t> globalEpoch{0};

}  // namespace

UISystem& UISystem::Of(World& world) {
    UISystem& s = world.GetService<UISystem>();
    if (!s.world_ptr_) s.Attach(world);
    return s;
}

UISystem& UISystem::Get() {
    return Of(World::Current());
}

UISystem* UISystem::Find(World& world) {
    return world.FindService<UISystem>();
}

void UISystem::Attach(World& world) {
    static std::atomic<uint64_t> serials{0};
    serial_ = ++serials;
    world_ptr_ = &world;
    world.AddPhase(Phase::EndOfFrame, PhaseRank::Presentation, [this] { Refresh(); });
}

void UISystem::MarkAllStale() {
    globalEpoch.fetch_add(1, std::memory_order_relaxed);
}

void UISystem::Refresh() {
    if (!Update()) lastFrame_ = world_ptr_ ? world_ptr_->timeState().frame : lastFrame_;
    // Set after Update because RebuildLists clears it. It lets EnsureFresh accept these lists
    // during the next frame as well.
    builtAtEndOfFrame_ = true;
}

bool UISystem::Update() {
    // Stale lists may name widgets that went away: only fresh ones are compared.
    if (stale_ || redraw_ || GlobalChanged()) {
        Rebuild();
        return true;
    }
    bool any = false, placed = false;
    for (size_t i = 0; i < roots_; ++i) {
        RootLists& r = lists_[i];
        Change c = r.marked || r.redraw ? Change::Lists : RootChange(r);
        if (c == Change::Placement) {
            Replace(r);
            placed = true;
        }
        r.dirty = c == Change::Lists;
        any = any || r.dirty;
    }
    if (!any) return placed;
    // A canvas moved under another, or out of one: the roots themselves changed.
    CollectRoots();
    bool same = rootScratch_.size() == roots_;
    for (size_t i = 0; same && i < roots_; ++i)
        same = rootScratch_[i] == lists_[i].canvas;
    RebuildLists(!same);
    return true;
}

bool UISystem::GlobalChanged() const {
    if (epoch_ != globalEpoch.load(std::memory_order_relaxed)) return true;
    return screenWidth_ != ScreenWidth() || screenHeight_ != ScreenHeight();
}

UISystem::Change UISystem::RootChange(const RootLists& r) const {
    bool moved = false;
    for (size_t i = 0; i < r.watched.size(); ++i) {
        const Watched& w = r.watched[i];
        if (w.transform->changeCount() == w.changes) {
            if (ChildrenPrint(*w.transform) != w.children) return Change::Lists;
            continue;
        }
        // Overlay lists store boxes in canvas space, so a changed transform makes them outdated.
        // World-space hits go through matrices, so there only a changed child list or a changed
        // local position below the root forces new lists. Index 0 is the root itself, which Visit
        // records first; it may move freely.
        if (!r.worldSpace || ChildrenPrint(*w.transform) != w.children) return Change::Lists;
        if (i > 0 && w.transform->localPosition() != r.positions[i]) return Change::Lists;
        moved = true;
    }
    return moved ? Change::Placement : Change::None;
}

void UISystem::Replace(RootLists& r) {
    // World-space hits test against each graphic's own matrix; the rects and the draw list stand.
    for (size_t b = 0; b < r.used; ++b)
        for (HitEntry& h : r.hit[b].entries)
            h.worldToLocal = glm::inverse(h.rect->transform().localToWorldMatrix());
    for (Watched& w : r.watched) {
        // Without the new count the same move would be reported again at the next Update.
        w.changes = w.transform->changeCount();
        w.rect->KeepDrivenWorld();
    }
}

void UISystem::Watch(RootLists& r) {
    // After the walk: layout and driven positions have written what they write.
    r.positions.resize(r.worldSpace ? r.watched.size() : 0);
    for (size_t i = 0; i < r.watched.size(); ++i) {
        Watched& w = r.watched[i];
        w.changes = w.transform->changeCount();
        w.children = ChildrenPrint(*w.transform);
        if (r.worldSpace) r.positions[i] = w.transform->localPosition();
    }
}

void UISystem::RegisterCanvas(Canvas& c) {
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
    stale_ = true;
}

void UISystem::UnregisterCanvas(Canvas& c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &c), canvases_.end());
    // The root lists keep plain pointers to the canvas and its widgets. With stale_ set, Update
    // goes straight to Rebuild and does not compare through them first.
    stale_ = true;
}

void UISystem::RegisterController(LayoutController& c) {
    if (std::find(controllers_.begin(), controllers_.end(), &c) == controllers_.end())
        controllers_.push_back(&c);
    stale_ = true;
}

void UISystem::UnregisterController(LayoutController& c) {
    controllers_.erase(std::remove(controllers_.begin(), controllers_.end(), &c), controllers_.end());
    stale_ = true;
}

size_t UISystem::RootOf(const Transform& t) const {
    // Roots never nest, so the first one met on the way up is the one.
    for (const Transform* a = &t; a; a = a->parent())
        for (size_t i = 0; i < roots_; ++i)
            if (lists_[i].root == a) return i;
    // roots_ stands for not found, one past the last valid index; callers test for it.
    return roots_;
}

void UISystem::MarkStale(const Transform& where) {
    // Marks made while rebuilding are already in the lists.
    if (stale_ || rebuilding_) return;
    if (size_t r = RootOf(where); r < roots_) {
        lists_[r].marked = true;
        // marked_ makes EnsureFresh update within the frame. MarkRedraw leaves it unset, so a
        // change of look waits for a later Update.
        marked_ = true;
    } else {
        stale_ = true;
    }
}

void UISystem::MarkRedraw(const Transform& where) {
    if (stale_ || redraw_ || rebuilding_) return;
    if (size_t r = RootOf(where); r < roots_)
        lists_[r].redraw = true;
    else
        redraw_ = true;
}

void UISystem::EnsureFresh() {
    if (!world_ptr_) return Rebuild();
    int64_t frame = world_ptr_->timeState().frame;
    // Lists built by Refresh in frame 10 are still current in frame 11, so a read in frame 11
    // compares nothing unless something is marked.
    bool current = lastFrame_ == frame || (builtAtEndOfFrame_ && lastFrame_ == frame - 1);
    if (stale_) {
        Rebuild();
    } else if (marked_) {
        Update();
    } else if (!current) {
        if (!Update()) lastFrame_ = frame;
        builtAtEndOfFrame_ = false;
    }
}

void UISystem::Rebuild() {
    if (rebuilding_) return;
    CollectRoots();
    RebuildLists(true);
}

void UISystem::CollectRoots() {
    rootScratch_.clear();
    for (Canvas* c : canvases_)
        if (c->alive() && c->isActiveAndEnabled() && c->isRootCanvas()) rootScratch_.push_back(c);
}

void UISystem::RebuildLists(bool all) {
    if (rebuilding_) return;
    rebuilding_ = true;
    ++rebuildCount_;
    lastFrame_ = world_ptr_ ? world_ptr_->timeState().frame : lastFrame_;
    builtAtEndOfFrame_ = false;

    if (all) {
        roots_ = rootScratch_.size();
        // lists_ only grows, so its vectors keep their memory; entries from roots_ on are
        // leftovers that no loop reads.
        if (lists_.size() < roots_) lists_.resize(roots_);
        for (size_t i = 0; i < roots_; ++i) {
            RootLists& r = lists_[i];
            r.canvas = rootScratch_[i];
            r.root = &r.canvas->transform();
            r.dirty = true;
        }
    }
    bool overlay = all;
    for (size_t i = 0; i < roots_; ++i) {
        RootLists& r = lists_[i];
        if (!r.dirty) continue;
        // Before and after: a root that changed its render mode leaves the overlay too.
        overlay = overlay || !r.worldSpace;
        r.worldSpace = r.canvas->renderMode() == Canvas::RenderMode::WorldSpace;
        overlay = overlay || !r.worldSpace;
        if (r.canvas->drivesRoot()) r.canvas->DriveRootTransform();
    }

    LayoutPass(all);

    for (size_t i = 0; i < roots_; ++i) {
        RootLists& r = lists_[i];
        if (!r.dirty) continue;
        // current_ and used have to be set before the state is made, since NewBatch takes its slot
        // from them.
        current_ = &r;
        r.used = 0;
        r.watched.clear();
        VisitState st{1.f, true, true, false, Vector4(0), NewBatch(*r.canvas)};
        Visit(r.canvas->rectTransform(), nullptr, st);
    }
    current_ = nullptr;
    // Covers all roots even when one changed: the sorted lists hold pointers to batches, which
    // NewBatch may have moved by growing its vectors.
    Order();
    for (size_t i = 0; i < roots_; ++i) {
        RootLists& r = lists_[i];
        if (r.dirty) Watch(r);
        r.dirty = r.marked = r.redraw = false;
    }
    marked_ = false;
    // Only a full rebuild takes over the epoch and screen size. A partial one leaves other roots
    // as they were, so a change arriving meanwhile must still be seen by the next GlobalChanged.
    if (all) {
        epoch_ = globalEpoch.load(std::memory_order_relaxed);
        screenWidth_ = ScreenWidth();
        screenHeight_ = ScreenHeight();
    }
    if (overlay) ++overlayVersion_;
    // Writes made by layout and driven positions during the rebuild are already in the lists.
    stale_ = false;
    redraw_ = false;
    rebuilding_ = false;
}

void UISystem::Order() {
    order_.clear();
    for (size_t i = 0; i < roots_; ++i)
        for (size_t j = 0; j < lists_[i].used; ++j)
            order_.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(j)});
    // A total order (roots, then batches within a root, break the last ties) sorts stably without the
    // temporary buffer that std::stable_sort allocates on every rebuild.
    std::sort(order_.begin(), order_.end(), [&](const auto& a, const auto& b) {
        const CanvasBatch& x = lists_[a.first].draw[a.second];
        const CanvasBatch& y = lists_[b.first].draw[b.second];
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        if (x.sequence != y.sequence) return x.sequence < y.sequence;
        return a < b;
    });
    overlay_.clear();
    world_.clear();
    overlayHits_.clear();
    worldHits_.clear();
    // Draw and hit lists are filled in step, so the same index means the same batch in both.
    for (const auto& [root, batch] : order_) {
        RootLists& r = lists_[root];
        if (r.worldSpace) {
            world_.push_back(&r.draw[batch]);
            worldHits_.push_back(&r.hit[batch]);
        } else {
            overlay_.push_back(&r.draw[batch]);
            overlayHits_.push_back(&r.hit[batch]);
        }
    }
}

size_t UISystem::NewBatch(Canvas& c) {
    RootLists& r = *current_;
    // Slots from the last rebuild are reused, and draw and hit grow together so that one index
    // serves both. The index is returned rather than a pointer because growing can move the
    // batches.
    if (r.used == r.draw.size()) {
        r.draw.emplace_back();
        r.hit.emplace_back();
    }
    CanvasBatch& d = r.draw[r.used];
    d.canvas = &c;
    d.sortingOrder = c.sortingOrder();
    d.sequence = c.sequence();
    d.worldSpace = r.worldSpace;
    d.items.clear();
    HitBatch& h = r.hit[r.used];
    h.canvas = &c;
    h.sortingOrder = c.sortingOrder();
    h.sequence = c.sequence();
    h.worldSpace = r.worldSpace;
    h.entries.clear();
    return r.used++;
}

void UISystem::LayoutPass(bool all) {
    layoutScratch_.clear();
    for (LayoutController* c : controllers_) {
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        if (!all) {
            size_t r = RootOf(c->transform());
            if (r == roots_ || !lists_[r].dirty) continue;
        }
        int depth = 0;
        for (Transform* t = c->transform().parent(); t; t = t->parent())
            ++depth;
        // Depth dominates as long as the stage stays within 0 to 3: stage 1 at depth 2 gives 9,
        // ahead of anything at depth 3, which starts at 12.
        layoutScratch_.push_back({depth * 4 + c->layoutStage(), c});
    }
    if (layoutScratch_.empty()) return;
    // Parents before children, fitters before groups on one object.
    std::stable_sort(layoutScratch_.begin(), layoutScratch_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Inputs are gathered from the children up and sizes handed out from the parents down. Axis 0
    // is finished before axis 1 starts, so the second can depend on final sizes of the first, as
    // wrapped text needs.
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = layoutScratch_.rbegin(); it != layoutScratch_.rend(); ++it)
            it->second->CalculateLayoutInput(axis);
        for (auto& [key, c] : layoutScratch_)
            c->SetLayout(axis);
    }
}

// st is passed by value: alpha, clip and batch changed here reach the subtree but not the
// siblings. Parents are walked before children, so items within a batch are in tree order.
void UISystem::Visit(RectTransform& rt, const Rect* parentRect, VisitState st) {
    GameObject& go = rt.gameObject();
    RootLists& root = *current_;
    root.watched.push_back({&rt.transform(), &rt, 0, 0});
    if (parentRect) {
        rt.Adopt(parentRect);
        rt.WriteDriven(parentRect);
    }
    Rect r = rt.ComputeRect(parentRect);
    const Matrix4x4& m = rt.transform().localToWorldMatrix();
    bool worldSpace = root.worldSpace;

    // Groups, canvases and masks are settled for the whole object first, whatever the order of its
    // components; the tints and graphics below need the final state.
    for (auto& e : rt.entries()) {
        if (!e.behaviour->enabled()) continue;
        if (e.group) {
            if (e.group->ignoreParentGroups()) {
                st.alpha = e.group->alpha();
                st.interactable = e.group->interactable();
                st.blocks = e.group->blocksRaycasts();
            } else {
                // Alpha 0.5 inside a group of 0.5 gives 0.25; with ignoreParentGroups it would be
                // 0.5.
                st.alpha *= e.group->alpha();
                st.interactable = st.interactable && e.group->interactable();
                st.blocks = st.blocks && e.group->blocksRaycasts();
            }
        }
        if (e.canvas && parentRect && e.canvas->overrideSorting()) st.batch = NewBatch(*e.canvas);
        if (e.mask) {
            Vector4 b = Bounds(m, r);
            st.clip = st.clipped ? Intersect(st.clip, b) : b;
            st.clipped = true;
        }
    }
    for (auto& e : rt.entries())
        if (e.selectable && e.behaviour->enabled()) e.selectable->UpdateTint(st.interactable);
    for (auto& e : rt.entries()) {
        Graphic* g = e.graphic;
        if (!g || !g->enabled()) continue;
        Color c = g->color() * g->tint();
        // A graphic at alpha 0, such as the checkmark of a toggle that is off, keeps its item and
        // may keep its hit entry.
        c.a *= g->rendererAlpha() * st.alpha;
        // Filled in place: a copy of a freshly built item stalls on store forwarding.
        DrawItem& item = root.draw[st.batch].items.emplace_back();
        item.graphic = g;
        item.color = c;
        item.clipped = st.clipped;
        if (st.clipped) item.clip = Rect::MinMax({st.clip.x, st.clip.y}, {st.clip.z, st.clip.w});

        if (!g->raycastTarget() || !st.blocks || r.width <= 0 || r.height <= 0) continue;
        auto& entries = root.hit[st.batch].entries;
        HitEntry& h = entries.emplace_back();
        h.graphic = g;
        h.rect = &rt;
        h.local = r;
        h.bounds = Vector4(0);
        // Columns come first in glm: m[1][0] and m[0][1] are the parts that rotation or skew in
        // the plane would fill. When both are 0, x and y can be handled separately, and the
        // non-zero scales allow dividing back.
        h.axisAligned = !worldSpace && m[1][0] == 0 && m[0][1] == 0 && m[0][0] != 0 && m[1][1] != 0;
        if (h.axisAligned) {
            h.scaleOffset = {m[0][0], m[1][1], m[3][0], m[3][1]};
            // Scale 2 and offset 100 map -50..50 to 0..200. A negative scale swaps the ends, hence
            // the min and max below.
            float x0 = m[0][0] * r.xMin() + m[3][0], x1 = m[0][0] * r.xMax() + m[3][0];
            float y0 = m[1][1] * r.yMin() + m[3][1], y1 = m[1][1] * r.yMax() + m[3][1];
            h.bounds = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
        } else {
            h.worldToLocal = glm::inverse(m);
            // World-space entries keep zero bounds; Replace renews their inverse matrix when the
            // root moves.
            if (!worldSpace) h.bounds = Bounds(m, r);
        }
        h.clipped = st.clipped;
        h.clip = st.clip;
        // Bounds inside the clip make the quick test enforce the mask too.
        if (!worldSpace && st.clipped) h.bounds = Intersect(h.bounds, st.clip);
        // Wholly masked or flattened entries are taken out again; h must not be used after this.
        if (!worldSpace && Empty(h.bounds)) entries.pop_back();
    }

    for (Transform* child : go.transform().children()) {
        GameObject& cg = child->gameObject();
        if (!cg.activeSelf() || !cg.alive()) continue;
        // A child without a RectTransform ends the walk there, along with everything below it.
        if (RectTransform* crt = RectTransform::Of(cg)) Visit(*crt, &r, st);
    }
}

}  // namespace engine::ui
