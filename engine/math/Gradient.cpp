/*
 * Evaluates a colour gradient from two separate key lists, one for colour and one for alpha. The
 * setters clean and sort the keys once, so that evaluation can walk each list in time order. Both
 * lists share one lookup, which is given small functions to read and mix keys.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

template <class Key>
void Sort(std::vector<Key>& keys) {
    // NaN has to go before the sort, as it would break the ordering that the comparison must
    // provide. The stable sort keeps keys with equal times in the order given.
    for (Key& k : keys)
        k.time = std::isnan(k.time) ? 0.f : std::clamp(k.time, 0.f, 1.f);
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The value of sorted keys at t; `get` reads a key's value, `blend` mixes two.
template <class Key, class Get, class Blend>
auto At(const std::vector<Key>& keys, float t, GradientMode mode, Get get, Blend blend) {
    // Reads the first key, so callers must check for an empty list beforehand.
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        if (t > b.time) continue;
        if (mode == GradientMode::Fixed) return get(b);
        const Key& a = keys[i - 1];
        float span = b.time - a.time;
        // Between keys at 0.2 and 0.6, t = 0.3 gives (0.3 - 0.2) / 0.4, a blend factor of 0.25.
        return span <= 0 ? get(b) : blend(get(a), get(b), (t - a.time) / span);
    }
    return get(keys.back());
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
                   GradientMode mode)
    : mode_(mode) {
    SetColorKeys(std::move(colors));
    SetAlphaKeys(std::move(alphas));
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
    Sort(keys);
    colorKeys_ = std::move(keys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
    Sort(keys);
    alphaKeys_ = std::move(keys);
}

Color Gradient::Evaluate(float time) const {
    float t = std::isnan(time) ? 0.f : std::clamp(time, 0.f, 1.f);
    Color c = Color::white();
    if (!colorKeys_.empty()) {
        c = At(
            colorKeys_, t, mode_, [](const GradientColorKey& k) { return k.color; },
            [](const Color& a, const Color& b, float f) {
                return Color(a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, 1.f);
            });
    }
    // Replaces whatever alpha the colour keys carried; only the alpha keys decide it.
    c.a = alphaKeys_.empty() ? 1.f
                             : At(
                                   alphaKeys_, t, mode_, [](const GradientAlphaKey& k) { return k.alpha; },
                                   [](float a, float b, float f) { return a + (b - a) * f; });
    return c;
}

// Compares keys as stored, after clamping and sorting, so lists given in another order can still
// be equal. Keys with equal times must also match in order.
bool Gradient::operator==(const Gradient& o) const {
    auto sameColors =
        std::equal(colorKeys_.begin(), colorKeys_.end(), o.colorKeys_.begin(), o.colorKeys_.end(),
                   [](const GradientColorKey& a, const GradientColorKey& b) {
                       return a.color == b.color && a.time == b.time;
                   });
    auto sameAlphas =
        std::equal(alphaKeys_.begin(), alphaKeys_.end(), o.alphaKeys_.begin(), o.alphaKeys_.end(),
                   [](const GradientAlphaKey& a, const GradientAlphaKey& b) {
                       return a.alpha == b.alpha && a.time == b.time;
                   });
    return mode_ == o.mode_ && sameColors && sameAlphas;
}

}  // namespace engine
