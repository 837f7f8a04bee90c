#pragma once

namespace engine::audio {

// Lets Resources load AudioClip from .wav, .ogg and .flac files. Called once at start-up.
void RegisterResourceLoaders();

}  // namespace engine::audio
