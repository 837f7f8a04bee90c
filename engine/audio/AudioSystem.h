#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Math.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

// Where the active listener stands; 3D sources are placed and attenuated relative to it.
struct ListenerPose {
    Vector3 position{0};
    Quaternion inverseRotation{1, 0, 0, 0};
};

// The audio device of a world and the clock of its sources. When no device opens (no sound card, or silence
// forced) it logs once and runs silent: sources still play, end and loop on the engine's unscaled clock, so
// game logic behaves the same with or without sound. The engine's clock is also what answers isPlaying and
// time when a device is open, which keeps behaviour identical across machines.
class AudioSystem : public Service {
public:
    AudioSystem() = default;
    ~AudioSystem() override;

    // The world's audio system, opening the device and hooking the frame on first use.
    static AudioSystem& Of(World& world);

    // Process-wide: systems created while this is on open no device. Initially on when the environment
    // variable MIRAFEN_SILENT_AUDIO is set to anything but "0".
    static void SetForceSilent(bool silent);
    static bool forceSilent();

    bool silent() const { return device_ == nullptr; }
    // The opened device's name, empty when silent.
    const std::string& deviceName() const { return deviceName_; }

    // Gain of everything heard (the listener's volume), 0..1.
    void SetMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }
    // Holds every source and its clock; also follows the world's application pause.
    void SetPaused(bool paused);
    bool paused() const { return paused_ || appPaused_; }

    // The listener 3D sources are heard from: the first enabled one. None means the world origin.
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
    ListenerPose CurrentListenerPose() const;
    size_t sourceCount() const { return sources_.size(); }
    // Device voices that the device itself reports as playing (diagnostics and tests); 0 when silent.
    int DevicePlayingVoices() const;

    // Internal, for AudioSource and AudioListener.
    void Add(AudioSource& s);
    void Remove(AudioSource& s);
    void Add(AudioListener& l);
    void Remove(AudioListener& l);
    // A device voice, or 0 when silent or when the device has no more voices (the voice then plays silently).
    unsigned AcquireVoice();
    void ReleaseVoice(unsigned voice);
    // The device buffer holding a clip, uploaded on first use; 0 when silent or on failure.
    unsigned BufferOf(const std::shared_ptr<AudioClip>& clip);
    // Makes this system's context the current one; false when silent.
    bool MakeCurrent() const;
    // Advances every source by the frame's unscaled time.
    void Update(double unscaledDelta);

private:
    void Attach(World& world);
    void OpenDevice();
    void CheckError(const char* what);
    void ApplyHold();

    struct ClipBuffer {
        std::weak_ptr<AudioClip> clip;
        const AudioClip* key;
        unsigned buffer;
    };

    World* world_ = nullptr;
    int phaseId_ = 0;
    uint64_t pauseHandle_ = 0;
    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    std::string deviceName_;
    bool voicesExhaustedLogged_ = false;
    bool errorLogged_ = false;
    bool multipleListenersLogged_ = false;
    float masterVolume_ = 1.f;
    bool paused_ = false;
    bool appPaused_ = false;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<unsigned> freeVoices_;
    std::vector<unsigned> allVoices_;
    std::vector<ClipBuffer> buffers_;
};

}  // namespace engine
