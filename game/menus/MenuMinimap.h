#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/math/Math.h"
#include "game/menus/AMenu.h"

namespace engine {
class Sprite;
class Transform;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace Mirafen {

// The overlay map: every registered world object as an icon placed by its x and z; walking is off while
// it is open.
class MenuMinimap : public AMenu {
public:
    struct MapElement {
        engine::Ref<engine::Transform> followElement;
        engine::Ref<engine::ui::RectTransform> rectElement;
        MapElement(engine::Transform* follow, engine::ui::RectTransform* rect)
            : followElement(follow), rectElement(rect) {}
    };

    engine::Ref<engine::ui::RectTransform> minimapRect;
    engine::Ref<engine::ui::RectTransform> playerRect;
    engine::Ref<engine::ui::RectTransform> pRect;
    engine::Ref<engine::ui::RectTransform> parentObject;
    std::vector<std::shared_ptr<engine::Sprite>> spriteObjects;
    engine::Ref<engine::ui::Button> bClose;
    float offsetX = 0;
    float offestY = 0;
    float _maXW = 100;
    float _maxYW = 100;

    void Start() override;
    void Update() override;
    void Display() override;
    void Hide() override;

    void AddToMap(engine::Transform* t, int spriteID, engine::Color col);
    void RemoveFromMap(engine::Transform* t);
    size_t count() const { return mapElements.size(); }
    engine::ui::RectTransform* IconOf(engine::Transform* t) const;
    // Where a world point lands in the icons' anchored space.
    engine::Vector2 MapPosition(const engine::Vector3& world) const;

private:
    struct Entry {
        engine::Ref<engine::Transform> followElement;
        engine::Ref<engine::ui::RectTransform> rectElement;
        bool ownsIcon = true;
    };
    void SetCanMove(bool value);

    float _maxX = 0;
    float _maxY = 0;
    // Keyed by the transform's address; an entry whose transform is gone is dropped with its icon.
    std::unordered_map<const void*, Entry> mapElements;
};

}  // namespace Mirafen
