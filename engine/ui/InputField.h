#pragma once

#include <string>
#include <string_view>

#include "engine/content/Reflect.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class Text;

// An editable line of text. A tap starts editing and raises onKeyboardRequested, which the platform
// layer answers with its on-screen keyboard; the keyboard (or a desktop backend's key events) feeds text
// back through the edit operations below. Editing ends on SubmitEdit, on a tap elsewhere or when the
// field is disabled, with onEndEdit. Text is filtered by the content type and cut to characterLimit
// (code points; 0 is no limit); onValueChanged runs only when the text really changes.
class InputField : public Selectable {
public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    struct KeyboardRequest {
        std::string text;
        ContentType contentType = ContentType::Standard;
        bool multiline = false;
        bool secure = false;
        bool autocorrection = false;
        int characterLimit = 0;
        std::string placeholder;
    };

    // For the platform layer; cleared whenever a new world is made, so wire it after making the world.
    static inline Event<InputField&, const KeyboardRequest&> onKeyboardRequested;
    static inline Event<InputField&> onKeyboardDismissed;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string_view t);
    void SetTextWithoutNotify(std::string_view t);
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t);
    LineType lineType() const { return lineType_; }
    void SetLineType(LineType t);
    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Keyboard input while focused.
    void AppendText(std::string_view utf8);
    void Backspace();
    // The keyboard reports its whole text (mobile keyboards edit their own copy).
    void SetTextFromKeyboard(std::string_view t);
    void SubmitEdit() { DeactivateInputField(); }

    // The text filtered for a content type and limit.
    static std::string Validate(std::string_view text, ContentType type, LineType line, int limit);

    void OnPointerClick(const PointerEventData&) override;
    void Awake() override;
    void OnDisable() override;

protected:
    void OnDeselect() override;

private:
    ENGINE_REFLECT_ACCESS(InputField);
    void Set(std::string_view t, bool notify);
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
};

}  // namespace engine::ui
