/*
 * Builds the mesh for a sprite drawn whole, in nine slices or partly filled, and tells the layout
 * what size the sprite asks for. The setters store a value and mark the graphic stale; some refuse
 * bad input first, and the drawing code leans on that. PopulateMesh fits the rect through
 * DrawingRect, then passes it to a single quad, AddSliced or AddFilled. The radial fills turn
 * method, origin and direction into an apex, a start angle and a signed sweep for AddRadialFan,
 * which cuts the polygon out of the rect.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Image, 0);

namespace {
constexpr float kTwoPi = 2.f * Mathf::PI;

Vector2 UvOf(const Rect& r, Vector2 p) {
    return {r.width != 0 ? (p.x - r.x) / r.width : 0.f, r.height != 0 ? (p.y - r.y) / r.height : 0.f};
}

// Where a ray from p (inside r or on its edge) leaves r.
Vector2 ExitPoint(const Rect& r, Vector2 p, Vector2 d) {
    // The nearest edge gives the smallest t. Components below 1e-6 are left out: the cosine of a
    // quarter turn can come out as a tiny non-zero number, and with p on the left edge that would
    // give t = 0 and collapse the point onto p.
    float t = std::numeric_limits<float>::max();
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - p.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - p.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - p.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - p.y) / d.y);
    if (t == std::numeric_limits<float>::max()) t = 0;
    return p + d * t;
}
}  // namespace

// The outline runs from the exit point of the start angle, over the corners inside the sweep, to
// the exit point of the end angle. Half a turn clockwise from -90 degrees about the centre of a
// square puts the bottom left corner at 45 degrees along and the top left at 135; the other two,
// at 225 and 315, fall outside 180. Three triangles then cover the left half.
void AddRadialFan(UIMesh& mesh, const Rect& r, Vector2 apex, float startAngle, float sweep) {
    if (sweep == 0 || r.width <= 0 || r.height <= 0) return;
    float dirSign = sweep > 0 ? 1.f : -1.f;
    float span = std::min(std::abs(sweep), kTwoPi);
    struct Point {
        float along;
        Vector2 p;
    };
    Point pts[4];
    int n = 0;
    const Vector2 corners[4] = {r.min(), {r.xMax(), r.yMin()}, r.max(), {r.xMin(), r.yMax()}};
    for (const Vector2& c : corners) {
        Vector2 v = c - apex;
        // An apex lying on this corner has no direction to it, so the corner adds nothing.
        if (glm::dot(v, v) < 1e-10f) continue;
        float a = std::atan2(v.y, v.x);
        // Angle travelled from the start in the sweep's own direction; fmod keeps the sign, so a
        // negative result is moved up one turn into 0..2 pi.
        float s = std::fmod((a - startAngle) * dirSign, kTwoPi);
        if (s < 0) s += kTwoPi;
        // Corners at either end of the sweep are dropped, since first and last already stand there
        // and would make triangles without area.
        if (!(s > 1e-5f && s < span - 1e-5f)) continue;
        // At most four corners: an insertion keeps them in sweep order.
        int j = n++;
        while (j > 0 && pts[j - 1].along > s) {
            pts[j] = pts[j - 1];
            --j;
        }
        pts[j] = {s, c};
    }
    float endAngle = startAngle + dirSign * span;
    Vector2 first = ExitPoint(r, apex, {std::cos(startAngle), std::sin(startAngle)});
    Vector2 last = ExitPoint(r, apex, {std::cos(endAngle), std::sin(endAngle)});

    uint32_t centre = mesh.AddVertex(apex, UvOf(r, apex));
    uint32_t prev = mesh.AddVertex(first, UvOf(r, first));
    auto fanTo = [&](Vector2 p) {
        uint32_t v = mesh.AddVertex(p, UvOf(r, p));
        // Keep every triangle counter-clockwise.
        if (dirSign > 0)
            mesh.AddTriangle(centre, prev, v);
        else
            mesh.AddTriangle(centre, v, prev);
        prev = v;
    };
    for (int i = 0; i < n; ++i)
        fanTo(pts[i].p);
    fanTo(last);
}

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    MarkStale();
}

void Image::SetType(Type t) {
    type_ = t;
    MarkStale();
}

void Image::SetPreserveAspect(bool v) {
    preserveAspect_ = v;
    MarkStale();
}
void Image::SetFillCenter(bool v) {
    fillCenter_ = v;
    MarkStale();
}
void Image::SetFillMethod(FillMethod m) {
    fillMethod_ = m;
    MarkStale();
}
void Image::SetFillClockwise(bool v) {
    fillClockwise_ = v;
    MarkStale();
}

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) {
        Log::Error("Image '" + gameObject().name() + "': fillAmount is not a number; ignored");
        return;
    }
    // AddFilled relies on this range: above 1 its quads would run past the rect.
    fillAmount_ = Mathf::Clamp01(amount);
    MarkStale();
}

void Image::SetFillOrigin(int origin) {
    // Checked against the current method, so set the method first. A later SetFillMethod keeps the
    // stored origin as it is.
    int count = (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) ? 2 : 4;
    if (origin < 0 || origin >= count) {
        Log::Error("Image '" + gameObject().name() + "': fillOrigin " + std::to_string(origin) +
                   " does not exist for its fill method; ignored");
        return;
    }
    fillOrigin_ = origin;
    MarkStale();
}

void Image::SetPixelsPerUnitMultiplier(float v) {
    // Written as !(v > 0) so that NaN is refused too; the value is a divisor in AddSliced and
    // LayoutValue.
    if (!(v > 0) || !std::isfinite(v)) {
        Log::Error("Image '" + gameObject().name() + "': pixelsPerUnitMultiplier must be positive; ignored");
        return;
    }
    pixelsPerUnitMultiplier_ = v;
    MarkStale();
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform& rt = rectTransform();
    // With both anchors at one point the size delta is the size itself, not a difference from the
    // parent's size.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta({static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)});
}

Rect Image::DrawingRect() const {
    Rect r = rectTransform().rect();
    if (!preserveAspect_ || !sprite_ || sprite_->width <= 0 || sprite_->height <= 0 || r.width <= 0 ||
        r.height <= 0 || type_ == Type::Sliced)
        return r;
    float spriteAspect = static_cast<float>(sprite_->width) / static_cast<float>(sprite_->height);
    Vector2 pivot = rectTransform().pivot();
    // The longer side is cut and the gap shared out by the pivot. A 200x100 sprite in a 100x100
    // rect gets height 50, and with pivot.y 0.5 the rect moves by 25.
    if (spriteAspect > r.width / r.height) {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    Rect r = DrawingRect();
    if (r.width <= 0 || r.height <= 0) return;
    switch (type_) {
        case Type::Simple:
            mesh.AddQuad(r.min(), r.max(), Vector2(0), Vector2(1));
            break;
        case Type::Sliced:
            AddSliced(mesh, r);
            break;
        case Type::Filled:
            AddFilled(mesh, r);
            break;
    }
}

void Image::AddSliced(UIMesh& mesh, const Rect& r) const {
    if (!sprite_ || sprite_->width <= 0 || sprite_->height <= 0 || sprite_->border == Vector4(0)) {
        mesh.AddQuad(r.min(), r.max(), Vector2(0), Vector2(1));
        return;
    }
    Vector4 px = sprite_->border;  // left, bottom, right, top
    Vector4 b = px / pixelsPerUnitMultiplier_;
    // A rect smaller than its borders shrinks them in proportion.
    if (b.x + b.z > r.width && b.x + b.z > 0) {
        // Borders 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and leave no
        // middle.
        float k = r.width / (b.x + b.z);
        b.x *= k;
        b.z *= k;
    }
    if (b.y + b.w > r.height && b.y + b.w > 0) {
        float k = r.height / (b.y + b.w);
        b.y *= k;
        b.w *= k;
    }
    float sw = static_cast<float>(sprite_->width), sh = static_cast<float>(sprite_->height);
    const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    // Texture coordinates use the undivided borders: the multiplier changes how large a border is
    // drawn, not which part of the sprite it shows. A 10 pixel border of a 100 pixel sprite ends
    // at u = 0.1 either way.
    const float us[4] = {0, px.x / sw, 1 - px.z / sw, 1};
    const float vs[4] = {0, px.y / sh, 1 - px.w / sh, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter_) continue;
            // Skips cells without area, such as those of a missing border or a squeezed-out
            // middle.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
        }
}

void Image::AddFilled(UIMesh& mesh, const Rect& r) const {
    float f = fillAmount_;
    if (f <= 0) return;
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            float w = r.width * f;
            // The texture range is cut together with the rect, so the sprite is uncovered, not
            // squeezed: f = 0.25 from the right shows u from 0.75 to 1.
            if (fillOrigin_ == static_cast<int>(OriginHorizontal::Right))
                mesh.AddQuad({r.xMax() - w, r.yMin()}, r.max(), {1 - f, 0}, Vector2(1));
            else
                mesh.AddQuad(r.min(), {r.xMin() + w, r.yMax()}, Vector2(0), {f, 1});
            return;
        }
        case FillMethod::Vertical: {
            float h = r.height * f;
            if (fillOrigin_ == static_cast<int>(OriginVertical::Top))
                mesh.AddQuad({r.xMin(), r.yMax() - h}, r.max(), {0, 1 - f}, Vector2(1));
            else
                mesh.AddQuad(r.min(), {r.xMax(), r.yMin() + h}, Vector2(0), {1, f});
            return;
        }
        case FillMethod::Radial90: {
            // Apex at the origin corner; the quarter turn spans its two edges.
            const Vector2 apex[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
            // Degrees, in the order of Origin90, pointing from the corner into the rect. For the
            // bottom left, clockwise starts at 45 + 45 = 90 and turns towards 0; counter-clockwise
            // starts at 0.
            const float bisector[4] = {45, -45, -135, 135};
            // The mask keeps the index within the four entries.
            int o = fillOrigin_ & 3;
            float mid = bisector[o] * Mathf::Deg2Rad;
            float quarter = 0.5f * Mathf::PI;
            float start = fillClockwise_ ? mid + quarter * 0.5f : mid - quarter * 0.5f;
            AddRadialFan(mesh, r, apex[o], start, (fillClockwise_ ? -1.f : 1.f) * quarter * f);
            return;
        }
        case FillMethod::Radial180: {
            // Apex at the middle of the origin edge; the half turn spans that edge.
            const Vector2 apex[4] = {{r.center().x, r.yMin()},
                                     {r.xMin(), r.center().y},
                                     {r.center().x, r.yMax()},
                                     {r.xMax(), r.center().y}};
            // Inward direction of each edge, in the order of Origin180. From the bottom, clockwise
            // starts at 180, along the edge to the left, and passes over the top towards 0.
            const float normal[4] = {90, 0, -90, 180};
            int o = fillOrigin_ & 3;
            float n = normal[o] * Mathf::Deg2Rad;
            float half = 0.5f * Mathf::PI;
            float start = fillClockwise_ ? n + half : n - half;
            AddRadialFan(mesh, r, apex[o], start, (fillClockwise_ ? -1.f : 1.f) * Mathf::PI * f);
            return;
        }
        case FillMethod::Radial360: {
            const float direction[4] = {-90, 0, 90, 180};
            float start = direction[fillOrigin_ & 3] * Mathf::Deg2Rad;
            AddRadialFan(mesh, r, r.center(), start, (fillClockwise_ ? -1.f : 1.f) * kTwoPi * f);
            return;
        }
    }
}

float Image::LayoutValue(int axis, Kind kind) const {
    // A negative value means no request, and LayoutUtility skips it; the 0 below is a real answer.
    if (kind == Kind::Flexible) return -1;
    if (kind == Kind::Min || !sprite_) return 0;
    if (type_ == Type::Sliced) {
        const Vector4& b = sprite_->border;
        // A sliced sprite only needs room for its borders, at the size AddSliced draws them.
        return (axis == 0 ? b.x + b.z : b.y + b.w) / pixelsPerUnitMultiplier_;
    }
    return static_cast<float>(axis == 0 ? sprite_->width : sprite_->height);
}

}  // namespace engine::ui
