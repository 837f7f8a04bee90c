/*
 * Draws the ad mediation's banners and full-screen test ad over the game and decides which pointer
 * presses belong to them. Everything is read afresh from the world's AdMediation service on each
 * call, so the overlay holds no ad state of its own, and a world without that service draws
 * nothing and takes no press. BannerRect is the one source of banner geometry: drawing and hit
 * testing both go through it, which keeps the picture and the clickable area the same. A press is
 * offered to Takes first, and Release belongs to a press that Takes accepted.
 */
#include "engine/backend/sdl/SdkOverlay.h"

#include <cmath>
#include <cstdio>

#include "engine/backend/sdl/Batch2D.h"
#include "engine/backend/sdl/TextRenderer.h"
#include "engine/core/World.h"
#include "engine/sdk/AdMediation.h"

namespace engine::gl {
namespace {

using sdk::AdMediation;
using sdk::BannerPosition;

// Draws a text centred on (cx, cy).
void CentredText(Batch2D& batch, TextRenderer& text, const char* s, int size, bool bold, float cx, float cy,
                 const Color& color) {
    TextStyle style;
    style.pixelSize = size;
    style.bold = bold;
    style.align = TextStyle::Align::Center;
    // Without a texture for the text nothing is drawn; the rest of the overlay carries on.
    const TextTexture* t = text.Get(s, style);
    if (!t) return;
    // The corner is rounded to a whole pixel, so an odd width does not put the text between pixels
    // and blur it.
    float x0 = std::round(cx - static_cast<float>(t->width) * 0.5f);
    float y0 = std::round(cy - static_cast<float>(t->height) * 0.5f);
    // The y axis points up here, so v1 goes with the lower edge and v0 with the upper one;
    // swapping them would turn the text upside down.
    batch.Image(x0, y0, x0 + static_cast<float>(t->width), y0 + static_cast<float>(t->height), t->u0, t->v1,
                t->u1, t->v0, t->texture, color);
}

}  // namespace

// On a 1080x1920 screen a dp is 3 pixels, so a banner is 150 high. One that is not adaptive is 960
// wide and, when centred, starts at x = 60; at the top it starts at y = 1770, since y counts from
// the bottom.
Rect SdkOverlay::BannerRect(int position, bool adaptive, int width, int height) {
    float dp = static_cast<float>(width) / 360.f;
    float h = std::round(50.f * dp);
    float w =
        adaptive ? static_cast<float>(width) : std::min(static_cast<float>(width), std::round(320.f * dp));
    float W = static_cast<float>(width), H = static_cast<float>(height);
    auto p = static_cast<BannerPosition>(position);
    // Centred is the starting value on both axes, so a position outside the tests below ends up in
    // the middle.
    float x = (W - w) * 0.5f;
    if (p == BannerPosition::TopLeft || p == BannerPosition::CenterLeft || p == BannerPosition::BottomLeft)
        x = 0;
    if (p == BannerPosition::TopRight || p == BannerPosition::CenterRight || p == BannerPosition::BottomRight)
        x = W - w;
    float y = (H - h) * 0.5f;
    if (p == BannerPosition::TopLeft || p == BannerPosition::TopCenter || p == BannerPosition::TopRight)
        y = H - h;
    if (p == BannerPosition::BottomLeft || p == BannerPosition::BottomCenter ||
        p == BannerPosition::BottomRight)
        y = 0;
    return {std::round(x), y, w, h};
}

void SdkOverlay::Draw(World& world, int width, int height) {
    auto* ads = world.FindService<AdMediation>();
    if (!ads) return;
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    const float dp = W / 360.f;
    batch_.Begin(width, height);
    for (const auto& b : ads->banners()) {
        // Takes and Release apply this same test, so a banner that is not drawn cannot catch a
        // press.
        if (!b.visible || !b.loaded) continue;
        Rect r = BannerRect(static_cast<int>(b.position), b.adaptive, width, height);
        batch_.Rect(r.xMin(), r.yMin(), r.xMax(), r.yMax(), Color(0.96f, 0.96f, 0.94f, 1));
        batch_.Rect(r.xMin(), r.yMax() - std::max(1.f, dp), r.xMax(), r.yMax(),
                    Color(0.75f, 0.75f, 0.72f, 1));
        // The "Ad" badge, then the banner's words.
        float badge = std::round(14 * dp);
        batch_.Rect(r.xMin() + 4 * dp, r.yMax() - 4 * dp - badge, r.xMin() + 4 * dp + badge * 1.6f,
                    r.yMax() - 4 * dp, Color(0.95f, 0.75f, 0.1f, 1));
        CentredText(batch_, text_, "Ad", static_cast<int>(10 * dp), true, r.xMin() + 4 * dp + badge * 0.8f,
                    r.yMax() - 4 * dp - badge * 0.5f, Color(0.1f, 0.1f, 0.1f, 1));
        CentredText(batch_, text_, "Test Ad \xC2\xB7 Banner", static_cast<int>(15 * dp), true, r.center().x,
                    r.center().y, Color(0.15f, 0.15f, 0.18f, 1));
    }
    // Comes after the banners in the batch so that its backdrop lies over them.
    if (const AdMediation::FullscreenAd* ad = ads->fullscreenAd()) {
        bool rewarded = ad->format == sdk::AdFormat::Rewarded;
        batch_.Rect(0, 0, W, H, Color(0.06f, 0.07f, 0.1f, 0.97f));
        float cardW = W * 0.8f, cardH = H * 0.42f;
        float cx = W * 0.5f, cy = H * 0.55f;
        batch_.Rect(cx - cardW * 0.5f, cy - cardH * 0.5f, cx + cardW * 0.5f, cy + cardH * 0.5f,
                    rewarded ? Color(0.2f, 0.45f, 0.85f, 1) : Color(0.85f, 0.35f, 0.25f, 1));
        CentredText(batch_, text_, "Test Ad", static_cast<int>(34 * dp), true, cx, cy + cardH * 0.25f,
                    Color::white());
        CentredText(batch_, text_, rewarded ? "Rewarded" : "Interstitial", static_cast<int>(20 * dp), false,
                    cx, cy + cardH * 0.05f, Color(1, 1, 1, 0.9f));
        CentredText(batch_, text_, ad->info.networkName.c_str(), static_cast<int>(14 * dp), false, cx,
                    cy - cardH * 0.12f, Color(1, 1, 1, 0.75f));
        char line[64];
        // Rounded up, so 2.3 seconds left reads as 3 and the count reaches 0 only when the time is
        // used up; a negative rest is shown as 0.
        int left = static_cast<int>(std::ceil(ads->fullscreenSecondsLeft()));
        if (rewarded && !ad->rewardEarned)
            std::snprintf(line, sizeof line, "Reward in %d s", std::max(0, left));
        else
            std::snprintf(line, sizeof line, "Closes in %d s", std::max(0, left));
        CentredText(batch_, text_, line, static_cast<int>(16 * dp), false, cx, cy - cardH * 0.3f,
                    Color::white());
        CentredText(batch_, text_, "Tap to close", static_cast<int>(16 * dp), true, cx, H * 0.12f,
                    Color(1, 1, 1, 0.85f));
        // The close cross in the top right corner.
        float s = 28 * dp, m = 14 * dp;
        batch_.Rect(W - m - s, H - m - s, W - m, H - m, Color(1, 1, 1, 0.15f));
        CentredText(batch_, text_, "\xC3\x97", static_cast<int>(24 * dp), true, W - m - s * 0.5f,
                    H - m - s * 0.5f, Color::white());
    }
    batch_.End();
}

// A full-screen ad takes every point, the cross being only a picture; otherwise the point must lie
// in a visible, loaded banner.
bool SdkOverlay::Takes(World& world, float x, float y, int width, int height) const {
    auto* ads = world.FindService<AdMediation>();
    if (!ads) return false;
    if (ads->isShowingFullscreenAd()) return true;
    for (const auto& b : ads->banners())
        if (b.visible && b.loaded &&
            BannerRect(static_cast<int>(b.position), b.adaptive, width, height).Contains({x, y}))
            return true;
    return false;
}

void SdkOverlay::Release(World& world, float x, float y, int width, int height) {
    auto* ads = world.FindService<AdMediation>();
    if (!ads) return;
    // Returns after closing, so the same tap does not also click a banner underneath.
    if (ads->isShowingFullscreenAd()) {
        ads->CloseFullscreenAd();
        return;
    }
    // The release point decides, not the press point: letting go away from every banner clicks
    // nothing.
    for (const auto& b : ads->banners())
        if (b.visible && b.loaded &&
            BannerRect(static_cast<int>(b.position), b.adaptive, width, height).Contains({x, y})) {
            std::string unit = b.adUnitId;  // the click may change the banner list
            ads->ClickBanner(unit);
            return;
        }
}

}  // namespace engine::gl
