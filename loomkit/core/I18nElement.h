#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "loomkit/core/BaseManager.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace Mirafen::Loomkit {

// Placed beside a text widget: its design-time text is the key, shown in the player's language and
// refreshed at every language change.
class I18nElement : public BaseManager {
public:
    void UpdateText();

    const std::string& key() const { return _key; }

protected:
    void Awake() override;
    void OnDestroyNotQuitting() override;

private:
    std::string _key;
    // A text on a world-space canvas stands for the 3D text of labels in the world.
    bool usingMeshText = false;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::ui::Text> _meshText;
};

}  // namespace Mirafen::Loomkit
