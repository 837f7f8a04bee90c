#pragma once

#include <memory>
#include <string>

namespace engine {

// Base of everything Resources can load (text, templates, configuration assets, sprites, audio clips...).
class Resource {
public:
    virtual ~Resource() = default;
    // The asset's name (file name without extension) and its resource path ("Sounds/Effects/Punch1").
    std::string name;
    std::string path;
};

}  // namespace engine
