#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class AudioSystem;
struct ListenerPose;

// Plays clips at its object's position. Playback runs on the engine's unscaled clock: a clip lasts
// length / pitch seconds whether or not a device is open, and isPlaying and time follow that clock.
// One-shots are extra voices that overlap each other and the main clip.
class AudioSource : public Component {
public:
    AudioSource() = default;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the main clip (one-shots go on).
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // >= 0; also scales the speed of one-shots
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    // 0 is a plain 2D sound; 1 is fully placed and attenuated by distance to the listener.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float distance);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance);
    AudioRolloffMode rolloffMode() const { return rolloffMode_; }
    void SetRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
    const AudioRolloffCurve& customRolloffCurve() const { return customCurve_; }
    void SetCustomRolloffCurve(AudioRolloffCurve curve) { customCurve_ = std::move(curve); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Starts the clip from the beginning (or from a time set while stopped); restarts it when playing.
    void Play();
    // Plays another clip once over whatever already plays, at volume x volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot.
    void Stop();
    // True while the clip or any one-shot plays; paused voices do not count.
    bool isPlaying() const;
    bool isPaused() const;
    // Position in the clip, in clip seconds.
    float time() const;
    void SetTime(float seconds);
    // Voices sounding or paused: the clip and each one-shot.
    int voiceCount() const { return (mainActive_ ? 1 : 0) + static_cast<int>(oneShots_.size()); }

    // Distance attenuation after the spatial blend (1 for 2D), and the gain last given to the voices
    // (volume x attenuation, 0 when muted); both as of the last audio update.
    float attenuation() const { return attenuation_; }
    float currentGain() const { return mute_ ? 0.f : volume_ * attenuation_; }

    // Internal, for AudioSystem.
    void Advance(double delta, const ListenerPose& pose);
    void SetDeviceHeld(bool held);
    void DetachFromSystem();

private:
    friend class AudioSystem;
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double time = 0;
        float volumeScale = 1.f;
        unsigned device = 0;  // device voice, 0 when playing silently
        bool loop = false;
        bool paused = false;
    };
    // One-shots beyond this drop the oldest, so a runaway caller cannot grow a source without bound.
    static constexpr size_t kMaxOneShots = 64;

    bool EnsureSystem(const char* action);
    void StartVoice(Voice& v, double offset);
    void EndVoice(Voice& v);
    void ApplyToDevice(const Voice& v) const;
    void ApplyToAllVoices() const;
    void UpdateSpatial(const ListenerPose& pose);
    // Advances one voice; false when it has ended.
    bool AdvanceVoice(Voice& v, double delta);

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;
    float spatialBlend_ = 0.f;
    float minDistance_ = 1.f;
    float maxDistance_ = 500.f;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    AudioRolloffCurve customCurve_ = AudioRolloffCurve::Linear();

    AudioSystem* system_ = nullptr;
    int systemSlot_ = -1;
    Voice main_;
    bool mainActive_ = false;
    double pendingStart_ = -1;  // a time set while stopped, used by the next Play
    std::vector<Voice> oneShots_;
    bool held_ = false;
    float attenuation_ = 1.f;
    Vector3 direction_{0};  // listener-relative, OpenAL axes, scaled by the spatial blend
};

}  // namespace engine
