/*
 * Stores a string with its style and answers layout's questions about its size. PreferredSize asks
 * the one measurer shared by all texts, or falls back to EstimateSize when none is set. Setters
 * mark the text stale so that a change is picked up.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Text, 0);

namespace {
Text::Measurer& measurer() {
    // Built on first use, so a measurer can be set even during static initialisation.
    static Text::Measurer m;
    return m;
}

// Count of UTF-8 code points (continuation bytes are not counted).
int CodePoints(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

void Text::SetMeasurer(Measurer m) {
    measurer() = std::move(m);
    // Sizes already laid out came from the previous measurer, for every text and not just one.
    UISystem::MarkAllStale();
}

void Text::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    MarkStale();
}

void Text::SetFontSize(int size) {
    if (size < 0) {
        Log::Error("Text '" + gameObject().name() + "': font size " + std::to_string(size) + " refused");
        return;
    }
    fontSize_ = size;
    MarkStale();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    horizontalOverflow_ = m;
    MarkStale();
}

void Text::SetLineSpacing(float s) {
    if (!std::isfinite(s)) return;
    lineSpacing_ = s;
    MarkStale();
}

Vector2 Text::EstimateSize(const Text& t, float maxWidth) {
    float em = static_cast<float>(t.fontSize());
    float advance = 0.5f * em;
    float lineHeight = em * 1.15f * t.lineSpacing();
    bool wrap = maxWidth >= 0 && t.horizontalOverflow() == HorizontalWrapMode::Wrap;
    float widest = 0, line = 0;
    int lines = 1;
    const std::string& s = t.text();
    size_t i = 0;
    while (i <= s.size()) {
        size_t end = s.find_first_of(" \n", i);
        if (end == std::string::npos) end = s.size();
        float word = advance * static_cast<float>(CodePoints(std::string_view(s).substr(i, end - i)));
        float withSpace = line > 0 ? line + advance + word : word;
        // A word wider than maxWidth is not split; it takes a line of its own. At font size 14 and
        // spacing 1, "ab cd" within 30 needs 14 + 7 + 14 = 35, so it wraps to two lines and
        // measures 14 by 32.2.
        if (wrap && line > 0 && withSpace > maxWidth) {
            widest = std::max(widest, line);
            ++lines;
            line = word;
        } else {
            line = withSpace;
        }
        if (end < s.size() && s[end] == '\n') {
            widest = std::max(widest, line);
            ++lines;
            line = 0;
        }
        i = end + 1;
    }
    // The last line has no break after it, so its width is counted here.
    widest = std::max(widest, line);
    return {widest, lineHeight * static_cast<float>(lines)};
}

Vector2 Text::PreferredSize(float maxWidth) const {
    if (auto& m = measurer()) return m(*this, maxWidth);
    return EstimateSize(*this, maxWidth);
}

float Text::preferredHeight() const {
    // Wrapping depends on the rect's current width, so the width must be settled before the height
    // is asked for.
    return PreferredSize(rectTransform().rect().width).y;
}

float Text::LayoutValue(int axis, Kind kind) const {
    if (kind == Kind::Flexible) return -1;
    if (kind == Kind::Min) return 0;
    return axis == 0 ? preferredWidth() : preferredHeight();
}

}  // namespace engine::ui
