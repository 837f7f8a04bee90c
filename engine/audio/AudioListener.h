#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// The ears of the scene, usually on the camera. 3D sources are heard from the first enabled listener.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Gain of everything heard in the current world (0..1), and a pause of all sources and their clocks.
    static float volume();
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);

    // Internal: the system is going away before this listener.
    void DetachFromSystem() { system_ = nullptr; }

private:
    AudioSystem* system_ = nullptr;
};

}  // namespace engine
