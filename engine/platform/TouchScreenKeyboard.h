#pragma once

#include <memory>
#include <string>

namespace engine {

// The on-screen keyboard. One is open at a time; opening another one takes the focus from the first.
// The state lives here so callers work headless; a windowed backend maps it to its text input by
// reading current(), feeding SetText and ending it with Finish.
class TouchScreenKeyboard {
public:
    enum class Type { Default, Ascii, NumbersAndPunctuation, Url, NumberPad, Phone, Email, Search, Decimal };
    enum class Status { Visible, Done, Canceled, LostFocus };

    struct Options {
        Type type = Type::Default;
        bool autocorrection = true;
        bool multiline = false;
        bool secure = false;
        bool alert = false;
        std::string placeholder;
        int characterLimit = 0;  // 0 or less: no limit
    };

    static std::shared_ptr<TouchScreenKeyboard> Open(std::string text, Options options);
    static std::shared_ptr<TouchScreenKeyboard> Open(std::string text);
    // The open keyboard, or nothing.
    static std::shared_ptr<TouchScreenKeyboard> current();
    static bool isSupported() { return true; }

    bool active() const { return status_ == Status::Visible; }
    Status status() const { return status_; }
    const std::string& text() const { return text_; }
    const Options& options() const { return options_; }
    // Replaces the text, cut to the character limit (counted in UTF-8 characters).
    void SetText(std::string text);
    // Closes the keyboard with a final status (Done, Canceled or LostFocus); Visible changes nothing.
    void Finish(Status status);

    TouchScreenKeyboard(std::string text, Options options);

private:
    std::string text_;
    Options options_;
    Status status_ = Status::Visible;
};

}  // namespace engine
