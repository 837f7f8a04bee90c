#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace Mirafen::Loomkit {

// One entry of the settings window's language list: a flag that switches to its language.
class LangSelector : public engine::Component {
public:
    engine::Ref<engine::ui::Button> bLang;
    engine::Ref<engine::ui::Image> icon;

    void Init(const std::string& lang, std::function<void()> onChoose);

    const std::string& lang() const { return _lang; }

private:
    std::string _lang;
};

}  // namespace Mirafen::Loomkit
