/*
 * Turns the UI system's canvas batches into textured quads and triangles for a Batch2D. Overlay
 * canvases go into this renderer's own overlay_, which is filled only when kept_ no longer matches
 * the UI, the screen size, the atlases or the tracked sprites, and is otherwise just redrawn.
 * World-space canvases are built on every call into the shared batch_. Both paths run through
 * DrawBatch and DrawItem, which sends texts to DrawText and gives other graphics a mesh. The
 * members mesh_ and plain_ are scratch space that the next item overwrites, so nothing may hold on
 * to them.
 */
#include "engine/backend/sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/Batch2D.h"
#include "engine/backend/sdl/GlDevice.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine::gl {
namespace {

// World-space canvases set their texts at this many pixels per canvas unit.
constexpr float kWorldTextPixelsPerUnit = 2.f;

// Canvas points lie in the z = 0 plane; w is 1 so that the matrix's translation applies.
Vector3 Apply(const Matrix4x4& m, Vector2 p) {
    return Vector3(m * Vector4(p.x, p.y, 0.f, 1.f));
}

// A mesh may repeat a corner under a second index, so differing indices still match when position
// and uv are equal.
bool SameVertex(const ui::UIMesh& mesh, uint32_t a, uint32_t b) {
    return a == b || (mesh.vertices[a].position == mesh.vertices[b].position &&
                      mesh.vertices[a].uv == mesh.vertices[b].uv);
}

}  // namespace

UiRenderer::UiRenderer(Device& device, Batch2D& batch, TextRenderer& text)
    : device_(device), batch_(batch), overlay_(device), text_(text) {
    // Set on the overlay's own batch only; the shared batch_ is left as its owner set it up.
    overlay_.SetReorder(true);
}

UiRenderer::~UiRenderer() {
    // The installed measurer captures this object, so it must be gone before the object is.
    RemoveMeasurer();
}

void UiRenderer::InstallMeasurer() {
    // Returning here leaves measurerInstalled_ false, so RemoveMeasurer won't touch the static
    // measurer either.
    if (!text_.ready()) return;
    measurerInstalled_ = true;
    ui::Text::SetMeasurer([this](const ui::Text& t, float maxWidth) -> Vector2 {
        // Layout works in canvas units, so the text is measured at one pixel per unit.
        TextStyle style = StyleOf(t, 1.f);
        // A negative maxWidth means no limit, and a wrapWidth of 0 means no wrapping. That is why
        // a narrow limit is held at 1: 120.7 gives 120, but 0.4 gives 1 rather than 0.
        style.wrapWidth = maxWidth >= 0 && t.horizontalOverflow() == ui::Text::HorizontalWrapMode::Wrap
                              ? std::max(1, static_cast<int>(std::floor(maxWidth)))
                              : 0;
        int w = 0, h = 0;
        std::string_view s = Plain(t);
        // An empty text still takes up the height of one line.
        if (s.empty()) return {0.f, static_cast<float>(text_.LineHeight(style))};
        if (!text_.Measure(s, style, w, h)) return ui::Text::EstimateSize(t, maxWidth);
        return {static_cast<float>(w), static_cast<float>(h)};
    });
}

void UiRenderer::RemoveMeasurer() {
    // The measurer is shared by all texts, so a renderer that never installed one must not clear
    // it.
    if (!measurerInstalled_) return;
    ui::Text::SetMeasurer(nullptr);
    measurerInstalled_ = false;
}

// The view points either at the text's own string or at plain_, which the next call overwrites.
// Only known tags are dropped: "<b>Hi</b> a<3" gives "Hi a<3", as the last '<' has no closing '>'.
std::string_view UiRenderer::Plain(const ui::Text& t) {
    const std::string& s = t.text();
    if (!t.richText() || s.find('<') == std::string::npos) return s;
    plain_.clear();
    // Compared with what follows the '<'. The entries ending in '=' match by their start alone,
    // and the skip to the next '>' takes the value along with them.
    static const char* tags[] = {"b>", "/b>", "i>", "/i>", "color=", "/color>", "size=", "/size>"};
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '<') {
            size_t close = s.find('>', i);
            bool known = false;
            if (close != std::string::npos)
                for (const char* tag : tags)
                    if (s.compare(i + 1, std::char_traits<char>::length(tag), tag) == 0) known = true;
            if (known) {
                i = close + 1;
                continue;
            }
        }
        plain_.push_back(s[i++]);
    }
    return plain_;
}

TextStyle UiRenderer::StyleOf(const ui::Text& t, float pixelsPerUnit) const {
    TextStyle style;
    style.pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(t.fontSize()) * pixelsPerUnit)));
    auto fs = t.fontStyle();
    style.bold = fs == ui::Text::FontStyle::Bold || fs == ui::Text::FontStyle::BoldAndItalic;
    style.italic = fs == ui::Text::FontStyle::Italic || fs == ui::Text::FontStyle::BoldAndItalic;
    // The fraction runs from left to right, so the quarter marks split it into left, centre and
    // right.
    float fx = ui::AnchorFractionX(t.alignment());
    style.align = fx < 0.25f ? TextStyle::Align::Left
                             : (fx > 0.75f ? TextStyle::Align::Right : TextStyle::Align::Center);
    return style;
}

void UiRenderer::DrawOverlay(World& world, int width, int height) {
    ui::UISystem* ui = ui::UISystem::Find(world);
    if (!ui) {
        itemsDrawn_ = 0;
        // Serial 0 never passes KeptHolds, so the next overlay with anything to show is built
        // anew.
        kept_.ui = 0;
        return;
    }
    ui->EnsureFresh();
    if (ui->overlayBatches().empty()) {
        itemsDrawn_ = 0;
        kept_.ui = 0;
        return;
    }
    if (!KeptHolds(*ui, width, height)) {
        // The second build is the last one in this frame. Should an atlas move again during it,
        // the generations noted at its start no longer match and KeptHolds fails on the next
        // frame.
        BuildOverlay(*ui, width, height);
        // An atlas started afresh or grew while pictures were placed: those placed before it moved.
        if (text_.generation() != kept_.textGeneration || atlas_.generation() != kept_.atlasGeneration)
            BuildOverlay(*ui, width, height);
    }
    // Building only fills and closes the batch; this call draws it, whether new or kept.
    overlay_.Redraw();
    // World-space drawing adds to the same counter, so the overlay's own count is put back from
    // kept_.
    itemsDrawn_ = kept_.items;
}

bool UiRenderer::KeptHolds(const ui::UISystem& ui, int width, int height) const {
    // A UI made since (a new world) has another serial: the pictures kept for the old one are never read.
    if (ui.serial() == 0 || kept_.ui != ui.serial() || kept_.rebuilds != ui.overlayVersion() ||
        kept_.width != width || kept_.height != height || kept_.textGeneration != text_.generation() ||
        kept_.atlasGeneration != atlas_.generation())
        return false;
    // Reached only after the serial and list version match, since these are raw pointers. A sprite
    // whose version moved since Track noted it forces a rebuild.
    for (const auto& [sprite, version] : kept_.sprites)
        if (sprite->version != version) return false;
    return true;
}

void UiRenderer::BuildOverlay(const ui::UISystem& ui, int width, int height) {
    ++overlayBuilds_;
    itemsDrawn_ = 0;
    kept_.sprites.clear();
    // Noted before anything is drawn, so that an atlas moving during the build shows up as a
    // mismatch in DrawOverlay.
    kept_.textGeneration = text_.generation();
    kept_.atlasGeneration = atlas_.generation();
    overlay_.Begin(width, height);
    for (const ui::CanvasBatch* b : ui.overlayBatches())
        DrawBatch(overlay_, *b, true);
    // Comes after the batches, so it passes the text atlas's texture and white spot as they are
    // once every text has been placed.
    overlay_.SetSolidAlternative(text_.atlasTexture(), text_.whiteUv());
    overlay_.Close();
    atlas_.Flush();
    kept_.ui = ui.serial();
    kept_.rebuilds = ui.overlayVersion();
    kept_.width = width;
    kept_.height = height;
    kept_.items = itemsDrawn_;
}

// Notes each sprite once, with the version it had when first drawn, for KeptHolds to compare.
void UiRenderer::Track(Sprite* sprite) {
    if (!sprite) return;
    auto seen = std::find_if(kept_.sprites.begin(), kept_.sprites.end(),
                             [&](const auto& s) { return s.first == sprite; });
    if (seen == kept_.sprites.end()) kept_.sprites.push_back({sprite, sprite->version});
}

GLuint UiRenderer::TextureOf(Sprite* sprite) {
    Track(sprite);
    return device_.resources().TextureOf(sprite);
}

// Reads mesh_, so DrawItem must have filled it for this picture first. A uv u then maps to offset
// + u * scale.
GLuint UiRenderer::PictureOf(const std::shared_ptr<Sprite>& sprite, Vector2& offset, Vector2& scale) {
    offset = Vector2(0);
    scale = Vector2(1);
    // Pictures drawn beyond their edges (repeating) keep their own texture.
    bool inside = true;
    // In an atlas a uv such as 2.0 would reach into neighbouring pictures instead of repeating
    // this one.
    for (const auto& v : mesh_.vertices)
        inside = inside && v.uv.x >= 0.f && v.uv.x <= 1.f && v.uv.y >= 0.f && v.uv.y <= 1.f;
    if (inside && atlas_.Find(sprite, offset, scale)) {
        Track(sprite.get());
        return atlas_.texture();
    }
    // Find takes both by reference, so the plain mapping is set again before falling back to the
    // sprite's own texture.
    offset = Vector2(0);
    scale = Vector2(1);
    return TextureOf(sprite.get());
}

void UiRenderer::DrawWorldSpace(World& world, const CameraView& view) {
    ui::UISystem* ui = ui::UISystem::Find(world);
    if (!ui) return;
    ui->EnsureFresh();
    if (ui->worldBatches().empty()) return;
    // Built again when the atlas grew under it: the quads placed before have moved.
    for (int pass = 0; pass < 2; ++pass) {
        const uint64_t generation = atlas_.generation();
        bool any = false;
        for (const ui::CanvasBatch* b : ui->worldBatches()) {
            // The mask holds one bit per layer: a canvas on layer 5 is drawn if bit 32 is set.
            if (!b->canvas || !(view.camera->cullingMask() & (1 << b->canvas->gameObject().layer())))
                continue;
            // Begun at the first visible canvas, so a camera that sees none leaves the shared
            // batch alone.
            if (!any) batch_.Begin(view.viewProj, true);
            any = true;
            DrawBatch(batch_, *b, false);
        }
        atlas_.Flush();
        if (!any) return;
        // A first pass during which the atlas moved skips End and starts over with Begin; the
        // second pass is ended whatever happened.
        if (generation == atlas_.generation() || pass == 1) {
            batch_.End();
            return;
        }
    }
}

// Items are drawn in list order. Clip rects apply to the overlay only, and the clip is cleared at
// the end so that it doesn't carry over into the next batch.
void UiRenderer::DrawBatch(Batch2D& out, const ui::CanvasBatch& batch, bool overlay) {
    for (const ui::DrawItem& item : batch.items) {
        if (item.color.a <= 0.f) continue;
        if (overlay && item.clipped) {
            if (item.clip.width <= 0 || item.clip.height <= 0) continue;
            out.SetClip(Rect(item.clip.x, item.clip.y, item.clip.width, item.clip.height));
        } else {
            out.ClearClip();
        }
        DrawItem(out, item, overlay);
    }
    out.ClearClip();
}

void UiRenderer::DrawItem(Batch2D& out, const ui::DrawItem& item, bool overlay) {
    const ui::Graphic* g = item.graphic;
    // The draw list may still name a graphic that is no longer alive.
    if (!g || !g->alive()) return;
    const Matrix4x4& m = g->transform().localToWorldMatrix();
    if (auto* text = dynamic_cast<const ui::Text*>(g)) {
        DrawText(out, *text, m, item.color, overlay);
        return;
    }
    mesh_.Clear();
    g->PopulateMesh(mesh_);
    const auto& v = mesh_.vertices;
    const auto& idx = mesh_.indices;
    if (idx.empty()) return;
    // Graphics without a picture draw from the white texture, which leaves just the item's colour.
    GLuint texture = device_.resources().whiteTexture();
    Vector2 offset(0), scale(1);
    if (auto* image = dynamic_cast<const ui::Image*>(g))
        texture = image->sprite() ? PictureOf(image->sprite(), offset, scale) : texture;
    else if (auto* raw = dynamic_cast<const ui::RawImage*>(g))
        texture = raw->texture() ? PictureOf(raw->texture(), offset, scale) : texture;
    auto uv = [&](uint32_t i) { return offset + v[i].uv * scale; };
    ++itemsDrawn_;
    // The step is taken in the body: 6 indices for a quad, 3 for a triangle.
    for (size_t i = 0; i + 2 < idx.size();) {
        uint32_t a = idx[i], b = idx[i + 1], c = idx[i + 2];
        // A bad index ends this item; the shapes already sent stay.
        if (a >= v.size() || b >= v.size() || c >= v.size()) break;
        // Two triangles (a b c)(a c d) are one quad; anything else goes as single triangles.
        if (i + 5 < idx.size() && SameVertex(mesh_, idx[i + 3], a) && SameVertex(mesh_, idx[i + 4], c) &&
            idx[i + 5] < v.size()) {
            // Indices 0 1 2 0 2 3 make d = 3, and the quad goes out with corners 0 1 2 3.
            uint32_t d = idx[i + 5];
            const Vector3 q[4] = {Apply(m, v[a].position), Apply(m, v[b].position), Apply(m, v[c].position),
                                  Apply(m, v[d].position)};
            const Vector2 t[4] = {uv(a), uv(b), uv(c), uv(d)};
            out.Quad(q, t, texture, item.color);
            i += 6;
            continue;
        }
        const Vector3 q[3] = {Apply(m, v[a].position), Apply(m, v[b].position), Apply(m, v[c].position)};
        const Vector2 t[3] = {uv(a), uv(b), uv(c)};
        out.Triangle(q, t, texture, item.color);
        i += 3;
    }
}

void UiRenderer::DrawText(Batch2D& out, const ui::Text& t, const Matrix4x4& m, const Color& color,
                          bool overlay) {
    std::string_view s = Plain(t);
    if (s.empty()) return;
    ui::Rect r = t.rectTransform().rect();
    if (r.width <= 0 || r.height <= 0) return;
    // The length of the matrix's y axis is the number of pixels per canvas unit, and it holds for
    // rotated canvases too.
    float ppu = overlay ? Vec3::Magnitude(Vector3(m[1])) : kWorldTextPixelsPerUnit;
    // Written this way round so that NaN leaves as well as zero.
    if (!(ppu > 0)) return;
    TextStyle style = StyleOf(t, ppu);
    const bool wrap = t.horizontalOverflow() == ui::Text::HorizontalWrapMode::Wrap;
    style.wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(r.width * ppu))) : 0;
    if (t.resizeTextForBestFit()) {
        // The largest size in the range whose set text fits the rect.
        int lo = std::max(1, t.resizeTextMinSize()), hi = std::max(lo, t.resizeTextMaxSize()), best = lo;
        // A binary search: with 10 to 40 it tries 25, then goes on with 26 to 40 if that fits or
        // 10 to 24 if not. When nothing fits, best stays at the smallest size.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            TextStyle probe = style;
            probe.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(mid) * ppu)));
            int w = 0, h = 0;
            // Half a pixel of slack absorbs rounding. Wrapped text is tested by height alone,
            // since wrapWidth already limits its width.
            bool fits = text_.Measure(s, probe, w, h) && static_cast<float>(h) <= r.height * ppu + 0.5f &&
                        (wrap || static_cast<float>(w) <= r.width * ppu + 0.5f);
            if (fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        style.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(best) * ppu)));
    }
    const TextTexture* tex = text_.Get(s, style);
    if (!tex) return;
    ++itemsDrawn_;
    // Back from pixels to canvas units: 120 pixels at 1.5 per unit are 80 units.
    float w = static_cast<float>(tex->width) / ppu, h = static_cast<float>(tex->height) / ppu;
    float fx = ui::AnchorFractionX(t.alignment()), fy = ui::AnchorFractionFromTop(t.alignment());
    // The spare room is shared out by alignment: 80 units centred in 200 start 60 from the left. Y
    // points up, so the vertical share is taken down from the top.
    float x0 = r.xMin() + (r.width - w) * fx;
    float top = r.yMax() - (r.height - h) * fy;
    const bool snapped = overlay && m[0][1] == 0 && m[1][0] == 0;
    if (snapped) {
        // Whole pixels keep the glyphs sharp on an unrotated canvas.
        float px = std::round(m[0][0] * x0 + m[3][0]), py = std::round(m[1][1] * top + m[3][1]);
        // Undoes the matrix, so that Apply lands on the whole pixel. With scale 1.5 and shift 0.2,
        // x0 = 10 falls on 15.2, is rounded to 15 and becomes about 9.87.
        x0 = (px - m[3][0]) / m[0][0];
        top = (py - m[3][1]) / m[1][1];
    }
    if (tex->inkX1 <= tex->inkX0 || tex->inkY1 <= tex->inkY0) return;
    // Only the inked box: around it the picture is clear, and blending clear pixels changes nothing.
    const float fw = static_cast<float>(tex->width), fh = static_cast<float>(tex->height);
    const float uSpan = tex->u1 - tex->u0, vSpan = tex->v1 - tex->v0;
    // Truncation below works out v from the top of the whole picture, while top moves down to the
    // ink.
    const float fullTop = top;
    // Ink rows count down from the picture's top, so inkY1 gives the lower edge.
    float y0 = top - h * static_cast<float>(tex->inkY1) / fh;
    top = top - h * static_cast<float>(tex->inkY0) / fh;
    float x1 = x0 + w * static_cast<float>(tex->inkX1) / fw;
    x0 = x0 + w * static_cast<float>(tex->inkX0) / fw;
    float u0 = tex->u0 + uSpan * static_cast<float>(tex->inkX0) / fw;
    float u1 = tex->u0 + uSpan * static_cast<float>(tex->inkX1) / fw;
    float vTop = tex->v0 + vSpan * static_cast<float>(tex->inkY0) / fh;
    float vBottom = tex->v0 + vSpan * static_cast<float>(tex->inkY1) / fh;
    if (t.verticalOverflow() == ui::Text::VerticalWrapMode::Truncate) {
        // Lines outside the rect are cut.
        if (top > r.yMax()) {
            // Cuts the uv in step with the rect, so the glyphs aren't squashed: with h = 40 and
            // the picture 10 above the rect, v starts a quarter of the way in.
            vTop = tex->v0 + (fullTop - r.yMax()) / h * vSpan;
            top = r.yMax();
        }
        if (y0 < r.yMin()) {
            vBottom = tex->v0 + (fullTop - r.yMin()) / h * vSpan;
            y0 = r.yMin();
        }
        if (top <= y0) return;
    }
    const Vector3 q[4] = {Apply(m, {x0, y0}), Apply(m, {x1, y0}), Apply(m, {x1, top}), Apply(m, {x0, top})};
    const Vector2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    // Holds only if the text, set at the vertical scale, also has that scale across and isn't
    // flipped, so one texel covers one pixel.
    out.SetTexelExact(snapped && std::abs(m[0][0] - ppu) < 1e-4f * ppu && m[1][1] > 0);
    out.Quad(q, uv, tex->texture, color);
    // Reset so that the next quad in the batch doesn't inherit it.
    out.SetTexelExact(false);
}

}  // namespace engine::gl
