/*
 * Holds the text of an editable field, filters each change to it, and runs the editing session
 * around it. Edits go through Set, which validates, stores, refreshes the label and then tells the
 * listeners. ActivateInputField opens a session and asks for a keyboard; DeactivateInputField
 * closes it, whether through submit, deselection or disabling. The focused_ flag gates AppendText
 * and Backspace and stops a session from being opened or closed twice.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(InputField, 0);

namespace {
// The initializer registers the hook once at program start. The keyboard events are static and
// outlive a world, so without the hook listeners of an old world would stay attached.
const bool g_resetRegistered [[maybe_unused]] = [] {
    World::AddResetHook([] {
        InputField::onKeyboardRequested.RemoveAll();
        InputField::onKeyboardDismissed.RemoveAll();
    });
    return true;
}();

// Length in bytes of the UTF-8 sequence starting with c.
size_t SequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

template <class F>
void Guarded(const std::string& field, const char* what, F&& f) {
    // An exception from a listener becomes a log line, so the caller can finish its own state
    // changes.
    CallGuarded(f, [&](const char* error) {
        Log::Error("InputField '" + field + "': " + what + " threw: " + error);
    });
}
}  // namespace

// Goes through the text by code point and keeps what the type allows. The limit counts kept
// characters only: "1a2b3" as an integer with limit 2 gives "12".
std::string InputField::Validate(std::string_view in, ContentType type, LineType line, int limit) {
    std::string out;
    int count = 0;
    bool hasPoint = false, hasAt = false;
    for (size_t i = 0; i < in.size();) {
        // A sequence cut off by the end of the input is taken at the length that is left.
        size_t len = std::min(SequenceLength(static_cast<unsigned char>(in[i])), in.size() - i);
        std::string_view ch = in.substr(i, len);
        i += len;
        if (limit > 0 && count >= limit) break;
        char c = ch[0];
        bool multi = len > 1;
        bool keep = true;
        if ((c == '\n' || c == '\r') && line == LineType::SingleLine) keep = false;
        switch (type) {
            case ContentType::Standard:
            case ContentType::Autocorrected:
            case ContentType::Password:
                break;
            case ContentType::IntegerNumber:
                // The sign is tested against the output, not the input, so "a-5" still gives "-5".
                keep = IsDigit(c) || (c == '-' && out.empty());
                break;
            case ContentType::DecimalNumber:
                // Point and comma share one flag: "1.2,3" becomes "1.23".
                if (c == '.' || c == ',') {
                    keep = !hasPoint;
                    hasPoint = true;
                } else {
                    keep = IsDigit(c) || (c == '-' && out.empty());
                }
                break;
            case ContentType::Pin:
                keep = IsDigit(c);
                break;
            case ContentType::Alphanumeric:
                keep = !multi && (IsDigit(c) || IsAsciiLetter(c));
                break;
            case ContentType::Name:
                // Multi-byte characters pass unchecked, which lets accented letters into names;
                // Alphanumeric and EmailAddress refuse them.
                keep = multi || IsAsciiLetter(c) || c == ' ' || c == '\'' || c == '-';
                break;
            case ContentType::EmailAddress:
                if (c == '@') {
                    keep = !hasAt;
                    hasAt = true;
                } else {
                    keep = !multi &&
                           (IsDigit(c) || IsAsciiLetter(c) ||
                            std::string_view("!#$%&'*+-/=?^_`{|}~.").find(c) != std::string_view::npos);
                }
                break;
        }
        if (!keep) continue;
        out.append(ch);
        ++count;
    }
    return out;
}

void InputField::Awake() {
    Selectable::Awake();
    // Filters the starting text directly, without raising onValueChanged.
    text_ = Validate(text_, contentType_, lineType_, characterLimit_);
    UpdateLabel();
}

void InputField::SetText(std::string_view t) {
    Set(t, true);
}
void InputField::SetTextWithoutNotify(std::string_view t) {
    Set(t, false);
}
void InputField::SetTextFromKeyboard(std::string_view t) {
    Set(t, true);
}

void InputField::Set(std::string_view t, bool notify) {
    // Validate builds a new string before text_ is replaced, so t may point into text_, as it does
    // in Backspace and the setters below.
    std::string v = Validate(t, contentType_, lineType_, characterLimit_);
    if (v == text_) return;
    text_ = std::move(v);
    // Text and label are updated before the listeners run, so a listener that reads the field sees
    // the new value.
    UpdateLabel();
    MarkStale();
    if (!notify) return;
    Guarded(gameObject().name(), "a value listener", [&] { onValueChanged.Invoke(text_); });
    MarkStale();
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    // Runs the present text through the new rule; if that shortens it, onValueChanged is raised.
    Set(text_, true);
}

void InputField::SetContentType(ContentType t) {
    contentType_ = t;
    Set(text_, true);
    // Set returns early when the text is unchanged, yet the masking may differ, as from Standard
    // to Password.
    UpdateLabel();
}

void InputField::SetLineType(LineType t) {
    lineType_ = t;
    Set(text_, true);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent_.get()) {
        if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin) {
            size_t n = 0;
            for (unsigned char c : text_)
                if ((c & 0xC0) != 0x80) ++n;
            t->SetText(std::string(n, '*'));
        } else {
            t->SetText(text_);
        }
    }
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::AppendText(std::string_view utf8) {
    if (!focused_) return;
    if (lineType_ != LineType::MultiLineNewline && utf8.find('\n') != std::string_view::npos) {
        // Return on a single line submits.
        Set(text_ + std::string(utf8.substr(0, utf8.find('\n'))), true);
        SubmitEdit();
        return;
    }
    Set(text_ + std::string(utf8), true);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a whole code point goes. In "aé" i
    // moves from 2 to 1 and "a" remains.
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80)
        --i;
    Set(std::string_view(text_).substr(0, i), true);
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    // Set before any outside code runs, so a nested call returns at once.
    focused_ = true;
    EventSystem::Of(gameObject().world()).SetSelected(this);
    KeyboardRequest req;
    req.text = text_;
    req.contentType = contentType_;
    req.multiline = lineType_ != LineType::SingleLine;
    req.secure = contentType_ == ContentType::Password || contentType_ == ContentType::Pin;
    req.autocorrection = contentType_ == ContentType::Autocorrected;
    req.characterLimit = characterLimit_;
    if (auto* p = dynamic_cast<Text*>(placeholder_.get())) req.placeholder = p->text();
    Guarded(gameObject().name(), "a keyboard listener", [&] { onKeyboardRequested.Invoke(*this, req); });
    MarkStale();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    // Copied up front because a listener may destroy the field; the alive() test below is there
    // for the same reason.
    std::string name = gameObject().name();
    Guarded(name, "a keyboard listener", [&] { onKeyboardDismissed.Invoke(*this); });
    Guarded(name, "an end-edit listener", [&] { onEndEdit.Invoke(text_); });
    MarkStale();
    // Clears the selection only if it is still this field, so one made meanwhile by a listener is
    // kept.
    if (alive())
        if (EventSystem* es = EventSystem::Find(gameObject().world()); es && es->selected() == this)
            es->SetSelected(nullptr);
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine::ui
