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
    if (stale_ || redraw_ || Changed())
        Rebuild();
    else
        lastFrame_ = world_ptr_ ? world_ptr_->timeState().frame : lastFrame_;
    builtAtEndOfFrame_ = true;
}

bool UISystem::Changed() const {
    // Stale lists may name widgets that went away: only fresh ones are compared.
    if (epoch_ != globalEpoch.load(std::memory_order_relaxed)) return true;
    if (screenWidth_ != ScreenWidth() || screenHeight_ != ScreenHeight()) return true;
    for (const Watched& w : watched_)
        if (w.transform->changeCount() != w.changes || ChildrenPrint(*w.transform) != w.children) return true;
    return false;
}

void UISystem::Watch() {
    // After the walk: layout and driven positions have written what they write.
    for (Watched& w : watched_) {
        w.changes = w.transform->changeCount();
        w.children = ChildrenPrint(*w.transform);
    }
    epoch_ = globalEpoch.load(std::memory_order_relaxed);
    screenWidth_ = ScreenWidth();
    screenHeight_ = ScreenHeight();
}

void UISystem::RegisterCanvas(Canvas& c) {
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
    stale_ = true;
}

void UISystem::UnregisterCanvas(Canvas& c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &c), canvases_.end());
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

void UISystem::EnsureFresh() {
    if (!world_ptr_) return Rebuild();
    int64_t frame = world_ptr_->timeState().frame;
    bool current = lastFrame_ == frame || (builtAtEndOfFrame_ && lastFrame_ == frame - 1);
    if (stale_) {
        Rebuild();
    } else if (!current) {
        if (redraw_ || Changed())
            Rebuild();
        else
            lastFrame_ = frame;
        builtAtEndOfFrame_ = false;
    }
}

void UISystem::Rebuild() {
    if (rebuilding_) return;
    rebuilding_ = true;
    ++rebuildCount_;
    lastFrame_ = world_ptr_ ? world_ptr_->timeState().frame : lastFrame_;
    builtAtEndOfFrame_ = false;

    roots_.clear();
    for (Canvas* c : canvases_)
        if (c->alive() && c->isActiveAndEnabled() && c->isRootCanvas()) roots_.push_back(c);
    for (Canvas* c : roots_)
        if (c->drivesRoot()) c->DriveRootTransform();

    LayoutPass();

    used_ = 0;
    watched_.clear();
    for (Canvas* c : roots_) {
        VisitState st{1.f, true, true, false, Vector4(0), NewBatch(*c)};
        Visit(c->rectTransform(), nullptr, st);
    }

    order_.resize(used_);
    std::iota(order_.begin(), order_.end(), size_t{0});
    // A total order (the pool index breaks the last ties) sorts stably without the temporary buffer that
    // std::stable_sort allocates on every rebuild.
    std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
        const CanvasBatch& x = drawPool_[a];
        const CanvasBatch& y = drawPool_[b];
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        if (x.sequence != y.sequence) return x.sequence < y.sequence;
        return a < b;
    });
    overlay_.clear();
    world_.clear();
    overlayHits_.clear();
    worldHits_.clear();
    for (size_t i : order_) {
        if (drawPool_[i].worldSpace) {
            world_.push_back(&drawPool_[i]);
            worldHits_.push_back(&hitPool_[i]);
        } else {
            overlay_.push_back(&drawPool_[i]);
            overlayHits_.push_back(&hitPool_[i]);
        }
    }
    Watch();
    // Writes made by layout and driven positions during the rebuild are already in the lists.
    stale_ = false;
    redraw_ = false;
    rebuilding_ = false;
}

size_t UISystem::NewBatch(Canvas& c) {
    if (used_ == drawPool_.size()) {
        drawPool_.emplace_back();
        hitPool_.emplace_back();
    }
    Canvas* root = c.rootCanvas();
    bool worldSpace = root && root->renderMode() == Canvas::RenderMode::WorldSpace;
    CanvasBatch& d = drawPool_[used_];
    d.canvas = &c;
    d.sortingOrder = c.sortingOrder();
    d.sequence = c.sequence();
    d.worldSpace = worldSpace;
    d.items.clear();
    HitBatch& h = hitPool_[used_];
    h.canvas = &c;
    h.sortingOrder = c.sortingOrder();
    h.sequence = c.sequence();
    h.worldSpace = worldSpace;
    h.entries.clear();
    return used_++;
}

void UISystem::LayoutPass() {
    layoutScratch_.clear();
    for (LayoutController* c : controllers_) {
        if (!c->alive() || !c->isActiveAndEnabled()) continue;
        int depth = 0;
        for (Transform* t = c->transform().parent(); t; t = t->parent())
            ++depth;
        layoutScratch_.push_back({depth * 4 + c->layoutStage(), c});
    }
    if (layoutScratch_.empty()) return;
    // Parents before children, fitters before groups on one object.
    std::stable_sort(layoutScratch_.begin(), layoutScratch_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = layoutScratch_.rbegin(); it != layoutScratch_.rend(); ++it)
            it->second->CalculateLayoutInput(axis);
        for (auto& [key, c] : layoutScratch_)
            c->SetLayout(axis);
    }
}

void UISystem::Visit(RectTransform& rt, const Rect* parentRect, VisitState st) {
    GameObject& go = rt.gameObject();
    watched_.push_back({&rt.transform(), 0, 0});
    if (parentRect) {
        rt.Adopt(parentRect);
        rt.WriteDriven(parentRect);
    }
    Rect r = rt.ComputeRect(parentRect);
    const Matrix4x4& m = rt.transform().localToWorldMatrix();
    bool worldSpace = drawPool_[st.batch].worldSpace;

    for (auto& e : rt.entries()) {
        if (!e.behaviour->enabled()) continue;
        if (e.group) {
            if (e.group->ignoreParentGroups()) {
                st.alpha = e.group->alpha();
                st.interactable = e.group->interactable();
                st.blocks = e.group->blocksRaycasts();
            } else {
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
        c.a *= g->rendererAlpha() * st.alpha;
        // Filled in place: a copy of a freshly built item stalls on store forwarding.
        DrawItem& item = drawPool_[st.batch].items.emplace_back();
        item.graphic = g;
        item.color = c;
        item.clipped = st.clipped;
        if (st.clipped) item.clip = Rect::MinMax({st.clip.x, st.clip.y}, {st.clip.z, st.clip.w});

        if (!g->raycastTarget() || !st.blocks || r.width <= 0 || r.height <= 0) continue;
        auto& entries = hitPool_[st.batch].entries;
        HitEntry& h = entries.emplace_back();
        h.graphic = g;
        h.rect = &rt;
        h.local = r;
        h.bounds = Vector4(0);
        h.axisAligned = !worldSpace && m[1][0] == 0 && m[0][1] == 0 && m[0][0] != 0 && m[1][1] != 0;
        if (h.axisAligned) {
            h.scaleOffset = {m[0][0], m[1][1], m[3][0], m[3][1]};
            float x0 = m[0][0] * r.xMin() + m[3][0], x1 = m[0][0] * r.xMax() + m[3][0];
            float y0 = m[1][1] * r.yMin() + m[3][1], y1 = m[1][1] * r.yMax() + m[3][1];
            h.bounds = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
        } else {
            h.worldToLocal = glm::inverse(m);
            if (!worldSpace) h.bounds = Bounds(m, r);
        }
        h.clipped = st.clipped;
        h.clip = st.clip;
        // Bounds inside the clip make the quick test enforce the mask too.
        if (!worldSpace && st.clipped) h.bounds = Intersect(h.bounds, st.clip);
        if (!worldSpace && Empty(h.bounds)) entries.pop_back();
    }

    for (Transform* child : go.transform().children()) {
        GameObject& cg = child->gameObject();
        if (!cg.activeSelf() || !cg.alive()) continue;
        if (RectTransform* crt = RectTransform::Of(cg)) Visit(*crt, &r, st);
    }
}

}  // namespace engine::ui
