#include "engine/render/RenderSettings.h"

namespace engine {

RenderSettings::RenderSettings() : skybox_(Material::Create("Skybox/Blend")) {
    skybox_->name = "Default Skybox";
}

}  // namespace engine
