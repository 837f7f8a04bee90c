#pragma once

#include <functional>
#include <string>

#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A string drawn in the rect. The backend renders it (font, size, style, alignment, wrapping); the UI
// only needs its size for layout, which the backend's measurer gives. Without a measurer (headless) the
// size is estimated from the character count, so layouts stay stable in tests.
class Text : public Graphic, public ILayoutElement {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };
    // Size of the text laid out within maxWidth (no limit when negative), in canvas units.
    using Measurer = std::function<Vector2(const Text&, float maxWidth)>;

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    // Font resource path; empty for the backend's default font.
    const std::string& font() const { return font_; }
    void SetFont(std::string path) {
        font_ = std::move(path);
        MarkStale();
    }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s) {
        fontStyle_ = s;
        MarkStale();
    }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) {
        alignment_ = a;
        MarkStale();
    }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m) {
        verticalOverflow_ = m;
        MarkStale();
    }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    bool richText() const { return richText_; }
    void SetRichText(bool v) {
        richText_ = v;
        MarkStale();
    }
    // Shrinking the font to fit the rect; off by default.
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool v) {
        bestFit_ = v;
        MarkStale();
    }
    int resizeTextMinSize() const { return bestFitMin_; }
    void SetResizeTextMinSize(int v) {
        bestFitMin_ = v;
        MarkStale();
    }
    int resizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMaxSize(int v) {
        bestFitMax_ = v;
        MarkStale();
    }

    Vector2 PreferredSize(float maxWidth) const;
    float preferredWidth() const { return PreferredSize(-1).x; }
    float preferredHeight() const;

    static void SetMeasurer(Measurer m);
    // The headless estimate: 0.5 em per character, lines of lineSpacing x 1.15 em, words wrapped.
    static Vector2 EstimateSize(const Text& t, float maxWidth);

    // Text draws no quads of its own.
    void PopulateMesh(UIMesh& mesh) const override { mesh.Clear(); }
    float LayoutValue(int axis, Kind kind) const override;

private:
    std::string text_;
    int fontSize_ = 14;
    std::string font_;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1;
    bool richText_ = true;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
};

}  // namespace engine::ui
