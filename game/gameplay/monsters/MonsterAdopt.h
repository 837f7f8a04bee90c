#pragma once

#include <memory>

#include "engine/math/Math.h"

namespace engine {
class Sprite;
class Template;
}  // namespace engine

namespace Mirafen {

// One species of the catalogue: its index, icon, template and colour.
struct MonsterAdopt {
    int index = 0;
    std::shared_ptr<engine::Sprite> image;
    std::shared_ptr<engine::Template> monster;
    engine::Color color{1, 1, 1, 1};
    bool isEvolution = false;
    bool isLegendary = false;
};

}  // namespace Mirafen
