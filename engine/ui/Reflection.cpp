// What content can set on the UI components, so menus and windows ship as templates (see
// engine/content/FORMAT.md). Values go through the widgets' own setters and checks; sprites are resource
// paths, enums their names, references object paths inside the template. Button and event-trigger
// listeners are code and are added after instantiation.

#include <functional>
#include <string>
#include <utility>

#include "engine/content/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {
namespace {

// A field whose value depends on others (a slider's value on its range, an input field's text on its
// content type and limit, a toggle's state on its group). Before the component's creation hook, content
// writes the member as it is and the hook takes the values up together, so the file's key order does not
// matter and nothing is notified half set up; on a live component the value goes through the setter.
template <class Self, class M, class Setter>
reflect::FieldInfo Deferred(std::string name, M Self::*member, Setter setter) {
    // Reads come straight from the member in both phases. The writer picks its path on each call,
    // so one entry serves both a template being instantiated and a later change to a live
    // component.
    return reflect::MakeProperty<Self>(
        std::move(name), [member](const Self& s) -> const M& { return s.*member; },
        [member, setter](Self& s, M value) {
            // Before the hook the value is stored unchecked, and the hook has to bring it in line.
            // Afterwards a reference member passes its setter what get() returns, while other
            // types are moved in. The choice is made with if constexpr because plain types such as
            // float have no get() to compile.
            if (!s.awoken())
                s.*member = std::move(value);
            else if constexpr (reflect::detail::IsRef<M>::value)
                std::invoke(setter, s, value.get());
            else
                std::invoke(setter, s, std::move(value));
        });
}

}  // namespace

// Content spells these values exactly as listed, so renaming an enumerator here also changes what
// templates must say, and a new one needs an entry before content can name it.
ENGINE_REGISTER_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                     LowerLeft, LowerCenter, LowerRight);
ENGINE_REGISTER_ENUM(Canvas::RenderMode, ScreenSpaceOverlay, WorldSpace);
ENGINE_REGISTER_ENUM(CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize);
ENGINE_REGISTER_ENUM(CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);
ENGINE_REGISTER_ENUM(Image::Type, Simple, Sliced, Filled);
ENGINE_REGISTER_ENUM(Image::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);
ENGINE_REGISTER_ENUM(Text::FontStyle, Normal, Bold, Italic, BoldAndItalic);
ENGINE_REGISTER_ENUM(Text::HorizontalWrapMode, Wrap, Overflow);
// Overflow also appears in the horizontal enum; each list belongs to its own type, so the key
// being set decides which one is meant.
ENGINE_REGISTER_ENUM(Text::VerticalWrapMode, Truncate, Overflow);
ENGINE_REGISTER_ENUM(Selectable::Transition, None, ColorTint);
ENGINE_REGISTER_ENUM(Slider::Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom);
ENGINE_REGISTER_ENUM(InputField::ContentType, Standard, Autocorrected, IntegerNumber, DecimalNumber,
                     Alphanumeric, Name, EmailAddress, Password, Pin);
ENGINE_REGISTER_ENUM(InputField::LineType, SingleLine, MultiLineSubmit, MultiLineNewline);
ENGINE_REGISTER_ENUM(ScrollRect::MovementType, Unrestricted, Elastic, Clamped);
ENGINE_REGISTER_ENUM(ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize);

// Records.
ENGINE_REFLECT(Rect, ENGINE_FIELD(x), ENGINE_FIELD(y), ENGINE_FIELD(width), ENGINE_FIELD(height));
// Records are plain data without setters. They reach a component as a whole, as this one does
// through SetPadding, so any check on the values belongs in the setter that receives the record.
ENGINE_REFLECT(RectOffset, ENGINE_FIELD(left), ENGINE_FIELD(right), ENGINE_FIELD(top), ENGINE_FIELD(bottom));
// Goes to a Selectable as one block through SetColors, not colour by colour.
ENGINE_REFLECT(ColorBlock, ENGINE_FIELD(normalColor), ENGINE_FIELD(pressedColor), ENGINE_FIELD(disabledColor),
               ENGINE_FIELD(colorMultiplier));
// The element type of the dropdown's "options" list below.
ENGINE_REFLECT(Dropdown::OptionData, ENGINE_FIELD(text), ENGINE_FIELD(image));

// Placement and canvases.
ENGINE_REFLECT(RectTransform, ENGINE_PROPERTY(anchorMin, SetAnchorMin),
               ENGINE_PROPERTY(anchorMax, SetAnchorMax), ENGINE_PROPERTY(pivot, SetPivot),
               ENGINE_PROPERTY(anchoredPosition, SetAnchoredPosition),
               ENGINE_PROPERTY(sizeDelta, SetSizeDelta));
ENGINE_REFLECT(Canvas, ENGINE_PROPERTY(renderMode, SetRenderMode),
               ENGINE_PROPERTY(sortingOrder, SetSortingOrder),
               ENGINE_PROPERTY(overrideSorting, SetOverrideSorting),
               ENGINE_PROPERTY(referencePixelsPerUnit, SetReferencePixelsPerUnit));
ENGINE_REFLECT(CanvasScaler, ENGINE_PROPERTY(uiScaleMode, SetUiScaleMode),
               ENGINE_PROPERTY(referenceResolution, SetReferenceResolution),
               ENGINE_PROPERTY(screenMatchMode, SetScreenMatchMode),
               ENGINE_PROPERTY(matchWidthOrHeight, SetMatchWidthOrHeight),
               ENGINE_PROPERTY(scaleFactor, SetScaleFactor));
ENGINE_REFLECT(CanvasGroup, ENGINE_PROPERTY(alpha, SetAlpha), ENGINE_PROPERTY(interactable, SetInteractable),
               ENGINE_PROPERTY(blocksRaycasts, SetBlocksRaycasts),
               ENGINE_PROPERTY(ignoreParentGroups, SetIgnoreParentGroups));

// Graphics. "type" names the component in content, so an image's type is "imageType". Image fill values go
// through their setters in any order: a fill origin valid for its method is valid for the default radial one
// too.
ENGINE_REFLECT(Graphic, ENGINE_PROPERTY(color, SetColor), ENGINE_PROPERTY(raycastTarget, SetRaycastTarget));
// The colour and raycast keys come from the Graphic record, so the image lists only its own. The
// renamed key has to give its getter and setter explicitly, as its name no longer matches the
// accessor.
ENGINE_REFLECT(Image, ENGINE_BASE(Graphic), ENGINE_PROPERTY(sprite, SetSprite),
               ENGINE_PROPERTY_AS("imageType", &Self::type, &Self::SetType),
               ENGINE_PROPERTY(preserveAspect, SetPreserveAspect), ENGINE_PROPERTY(fillCenter, SetFillCenter),
               ENGINE_PROPERTY(fillMethod, SetFillMethod), ENGINE_PROPERTY(fillOrigin, SetFillOrigin),
               ENGINE_PROPERTY(fillAmount, SetFillAmount), ENGINE_PROPERTY(fillClockwise, SetFillClockwise),
               ENGINE_PROPERTY(pixelsPerUnitMultiplier, SetPixelsPerUnitMultiplier));
// Both setters mark the graphic stale, so a change on a live component is picked up without a
// further call.
ENGINE_REFLECT(RawImage, ENGINE_BASE(Graphic), ENGINE_PROPERTY(texture, SetTexture),
               ENGINE_PROPERTY(uvRect, SetUvRect));
ENGINE_REFLECT(Text, ENGINE_BASE(Graphic), ENGINE_PROPERTY(text, SetText), ENGINE_PROPERTY(font, SetFont),
               ENGINE_PROPERTY(fontSize, SetFontSize), ENGINE_PROPERTY(fontStyle, SetFontStyle),
               ENGINE_PROPERTY(alignment, SetAlignment),
               ENGINE_PROPERTY(horizontalOverflow, SetHorizontalOverflow),
               ENGINE_PROPERTY(verticalOverflow, SetVerticalOverflow),
               ENGINE_PROPERTY(lineSpacing, SetLineSpacing), ENGINE_PROPERTY(richText, SetRichText),
               ENGINE_PROPERTY(resizeTextForBestFit, SetResizeTextForBestFit),
               ENGINE_PROPERTY(resizeTextMinSize, SetResizeTextMinSize),
               ENGINE_PROPERTY(resizeTextMaxSize, SetResizeTextMaxSize));

// Widgets.
ENGINE_REFLECT(Selectable, ENGINE_PROPERTY(interactable, SetInteractable),
               ENGINE_PROPERTY(targetGraphic, SetTargetGraphic), ENGINE_PROPERTY(transition, SetTransition),
               ENGINE_PROPERTY(colors, SetColors));
// Has no keys of its own, but the record is still needed for a button to accept the Selectable
// ones, such as colors and targetGraphic.
ENGINE_REFLECT(Button, ENGINE_BASE(Selectable));
// State and group are both deferred, so a toggle that is on may list isOn before its group. The
// graphic does not take part in that and goes through its setter at once.
ENGINE_REFLECT(Toggle, ENGINE_BASE(Selectable), Deferred<Self>("isOn", &Self::isOn_, &Self::SetIsOn),
               ENGINE_PROPERTY(graphic, SetGraphic), Deferred<Self>("group", &Self::group_, &Self::SetGroup));
ENGINE_REFLECT(ToggleGroup, ENGINE_PROPERTY(allowSwitchOff, SetAllowSwitchOff));
// Content with value 50 followed by maxValue 100 stores both as written, and the hook then sees
// the full range; through the setters, the value would meet the earlier range first. On a live
// slider each key runs its own setter, so there the range should be set before a value that needs
// it.
ENGINE_REFLECT(Slider, ENGINE_BASE(Selectable),
               Deferred<Self>("minValue", &Self::minValue_, &Self::SetMinValue),
               Deferred<Self>("maxValue", &Self::maxValue_, &Self::SetMaxValue),
               Deferred<Self>("wholeNumbers", &Self::wholeNumbers_, &Self::SetWholeNumbers),
               Deferred<Self>("value", &Self::value_, &Self::SetValue),
               ENGINE_PROPERTY(direction, SetDirection), ENGINE_PROPERTY(fillRect, SetFillRect),
               ENGINE_PROPERTY(handleRect, SetHandleRect));
// The option list is read as a whole, then moved into SetOptions in one call, so setting it
// replaces the list instead of editing entries. The getter's const auto& return type matters:
// plain auto would return a copy. The value is deferred, so it may stand before the options it
// refers to.
ENGINE_REFLECT(Dropdown, ENGINE_BASE(Selectable),
               ENGINE_PROPERTY_AS(
                   "options", [](const Dropdown& d) -> const auto& { return d.options(); },
                   [](Dropdown& d, std::vector<Dropdown::OptionData> o) { d.SetOptions(std::move(o)); }),
               Deferred<Self>("value", &Self::value_, &Self::SetValue),
               ENGINE_PROPERTY(captionText, SetCaptionText), ENGINE_PROPERTY(captionImage, SetCaptionImage),
               ENGINE_PROPERTY(itemHeight, SetItemHeight));
// The text is deferred together with the settings that restrict it. A text listed before its
// characterLimit is therefore stored whole, and the limit is known by the time the hook runs. The
// text component and placeholder are set directly.
ENGINE_REFLECT(InputField, ENGINE_BASE(Selectable),
               Deferred<Self>("contentType", &Self::contentType_, &Self::SetContentType),
               Deferred<Self>("lineType", &Self::lineType_, &Self::SetLineType),
               Deferred<Self>("characterLimit", &Self::characterLimit_, &Self::SetCharacterLimit),
               Deferred<Self>("text", &Self::text_, &Self::SetText),
               ENGINE_PROPERTY(textComponent, SetTextComponent),
               ENGINE_PROPERTY(placeholder, SetPlaceholder));
// Not based on Selectable, so the interactable and colour keys do not apply to it.
ENGINE_REFLECT(ScrollRect, ENGINE_PROPERTY(content, SetContent), ENGINE_PROPERTY(viewport, SetViewport),
               ENGINE_PROPERTY(horizontal, SetHorizontal), ENGINE_PROPERTY(vertical, SetVertical),
               ENGINE_PROPERTY(movementType, SetMovementType), ENGINE_PROPERTY(elasticity, SetElasticity),
               ENGINE_PROPERTY(inertia, SetInertia), ENGINE_PROPERTY(decelerationRate, SetDecelerationRate));

// Layout.
ENGINE_REFLECT(LayoutElement, ENGINE_PROPERTY(ignoreLayout, SetIgnoreLayout),
               ENGINE_PROPERTY(minWidth, SetMinWidth), ENGINE_PROPERTY(minHeight, SetMinHeight),
               ENGINE_PROPERTY(preferredWidth, SetPreferredWidth),
               ENGINE_PROPERTY(preferredHeight, SetPreferredHeight),
               ENGINE_PROPERTY(flexibleWidth, SetFlexibleWidth),
               ENGINE_PROPERTY(flexibleHeight, SetFlexibleHeight),
               ENGINE_PROPERTY(layoutPriority, SetLayoutPriority));
// Shared by the groups below through ENGINE_BASE; a key added here becomes available to both the
// vertical and the horizontal one.
ENGINE_REFLECT(LayoutGroup, ENGINE_PROPERTY(padding, SetPadding),
               ENGINE_PROPERTY(childAlignment, SetChildAlignment));
// The middle step of the chain: it adds spacing and the per-axis child switches to the padding and
// alignment inherited from LayoutGroup.
ENGINE_REFLECT(HorizontalOrVerticalLayoutGroup, ENGINE_BASE(LayoutGroup),
               ENGINE_PROPERTY(spacing, SetSpacing),
               ENGINE_PROPERTY(childForceExpandWidth, SetChildForceExpandWidth),
               ENGINE_PROPERTY(childForceExpandHeight, SetChildForceExpandHeight),
               ENGINE_PROPERTY(childControlWidth, SetChildControlWidth),
               ENGINE_PROPERTY(childControlHeight, SetChildControlHeight));
// Adds no keys; the direction is chosen by the component type, so switching a template between
// vertical and horizontal keeps its other layout keys valid.
ENGINE_REFLECT(VerticalLayoutGroup, ENGINE_BASE(HorizontalOrVerticalLayoutGroup));
ENGINE_REFLECT(HorizontalLayoutGroup, ENGINE_BASE(HorizontalOrVerticalLayoutGroup));
// Each axis has its own fit mode, so a template can fit the height to the content and leave the
// width Unconstrained.
ENGINE_REFLECT(ContentSizeFitter, ENGINE_PROPERTY(horizontalFit, SetHorizontalFit),
               ENGINE_PROPERTY(verticalFit, SetVerticalFit));

}  // namespace engine::ui
