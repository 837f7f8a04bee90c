#include "engine/audio/RegisterResourceLoaders.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/Resources.h"

namespace engine::audio {

void RegisterResourceLoaders() {
    Resources::RegisterLoader<AudioClip>(
        {".wav", ".ogg", ".flac"},
        [](const std::filesystem::path& file, const std::string& resourcePath) -> std::shared_ptr<Resource> {
            auto clip = AudioClip::LoadFromFile(file);
            if (clip) clip->path = resourcePath;
            return clip;
        });
}

}  // namespace engine::audio

namespace {
// Audio clips load through Resources as soon as the library is linked in.
const bool kRegistered [[maybe_unused]] = [] {
    engine::audio::RegisterResourceLoaders();
    return true;
}();
}  // namespace
