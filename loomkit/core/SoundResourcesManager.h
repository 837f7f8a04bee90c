#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Mirafen::Loomkit {

// The clip catalogue of the sound manager: every clip of "Sounds/Effects" and "Sounds/Musics" by name.
class SoundResourcesManager : public engine::Component {
public:
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> effects;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> musics;

    void Awake() override;
    // Loads the catalogue once; the sound manager calls it so the clips are there before it goes on.
    void Load();

private:
    bool _loaded = false;
};

}  // namespace Mirafen::Loomkit
