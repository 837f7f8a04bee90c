#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/gameplay/Selectable.h"

namespace engine {
class Animator;
class Template;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

namespace Mirafen {

// A shop article the player aims at and buys with money; it may throw a pickup to the buyer and may have a
// saved stock.
class Article : public Selectable {
public:
    int price = 0;
    int index = 0;
    engine::Ref<engine::ui::Text> tPrice;
    // The article's model; its child 1 hides when sold out.
    engine::Ref<engine::GameObject> articleObject;
    std::shared_ptr<engine::Template> droppable;
    engine::Ref<engine::Animator> animator;
    bool hasLimit = false;
    int limit = 0;
    engine::Ref<engine::GameObject> limitParent;
    engine::Ref<engine::ui::Text> tLimit;
    engine::Ref<engine::GameObject> outOFOrder;

    // True when bought; a refusal shakes the model.
    bool Buy();
    // How many of a limited article were bought (saved).
    int bought() const;

protected:
    void Start() override;

private:
    // The stock text, or the sold-out look once the limit is reached.
    void RefreshStock(int count);
    void Throw();
};

}  // namespace Mirafen
