#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "loomkit/services/InGameAdUnit.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class RawImage;
}  // namespace ui
}  // namespace engine

namespace Mirafen::Loomkit {

// An ad surface in the UI: its raw image and the frame's images follow the SDK's unit reports.
class ReplaceUIUnit : public InGameAdUnit {
public:
    engine::Ref<engine::GameObject> gParent;

    void Activated() override;
    void Deactivated() override;

protected:
    void Start() override;

private:
    engine::Ref<engine::ui::RawImage> _rawImage;
    std::vector<engine::Ref<engine::ui::Image>> _parentImages;
};

}  // namespace Mirafen::Loomkit
