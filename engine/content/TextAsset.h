#pragma once

#include <string>

#include "engine/content/Resource.h"

namespace engine {

// A text file from the resources (.json or .txt), as it is on disk.
class TextAsset : public Resource {
public:
    std::string text;
};

}  // namespace engine
