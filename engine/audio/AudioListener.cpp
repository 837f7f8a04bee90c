/*
 * Registers the listener with its world's AudioSystem while enabled and takes it out when
 * disabled. The static volume and pause functions bypass any listener and act on the current
 * world's system, so they work even when no listener exists.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioListener, 0);

void AudioListener::OnEnable() {
    system_ = &AudioSystem::Of(gameObject().world());
    system_->Add(*this);
}

void AudioListener::OnDisable() {
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}

float AudioListener::volume() {
    return AudioSystem::Of(World::Current()).masterVolume();
}
void AudioListener::SetVolume(float volume) {
    AudioSystem::Of(World::Current()).SetMasterVolume(volume);
}
bool AudioListener::pause() {
    return AudioSystem::Of(World::Current()).paused();
}
void AudioListener::SetPause(bool paused) {
    AudioSystem::Of(World::Current()).SetPaused(paused);
}

}  // namespace engine
