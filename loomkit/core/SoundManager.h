#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "loomkit/core/BaseManager.h"

namespace Mirafen::Loomkit {

class SoundElement;
class SoundResourcesManager;
class MFDataManager;

// The SDK's one player of sound effects and music. Effects play on pooled sources, one per pool key
// (effect name + key), each refusing a new play until its interval of game time has passed; music is one
// looping source made on first use. The switches live in saved data and in the configuration.
class SoundManager : public BaseManager {
public:
    // The options of one effect request.
    struct SoundEffectSetup {
        float delta = 0.03f;
        std::string key = "";
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        engine::Transform* spacialParent = nullptr;
        float spacialMaxDistance = 10;
    };

    // The template every pooled effect source is cloned from (an AudioSource and a SoundElement).
    std::shared_ptr<engine::Template> pfSoundElement;

    // Each returns the playing source, or none when nothing played.
    engine::AudioSource* PlayEffect(std::string_view soundName, float volume, float pitch,
                                    engine::Transform* spacialParent, float spacialMaxDistance,
                                    bool loop = false, std::string_view key = "", float delta = 0.03f);
    engine::AudioSource* PlayEffect(std::string_view soundName, float volume = 1, std::string_view key = "",
                                    float delta = 0.03f);
    engine::AudioSource* PlayEffect(std::string_view soundName, float volume, float pitch,
                                    std::string_view key = "", float delta = 0.03f);
    engine::AudioSource* PlayEffect(std::string_view soundName, float volume, float pitch, bool loop,
                                    std::string_view key = "", float delta = 0.03f);
    // A literal key must not turn into the loop flag.
    engine::AudioSource* PlayEffect(std::string_view soundName, float volume, float pitch, const char* key,
                                    float delta = 0.03f) {
        return PlayEffect(soundName, volume, pitch, std::string_view(key), delta);
    }

    // The argument of these four is a pool key.
    void PauseEffect(std::string_view soundName);
    void UnPauseEffect(std::string_view soundName);
    void StopEffect(std::string_view soundName);
    engine::AudioSource* GetEffectAudioSource(std::string_view soundName);

    std::shared_ptr<engine::AudioClip> GetEffectAudioClip(std::string_view soundName) const;
    std::shared_ptr<engine::AudioClip> GetMusicAudioClip(std::string_view soundName) const;

    bool AreEffectsEnabled() const;
    float GetEffectsVolume() const;
    void EnableEffects(bool enable);
    void SetEffectsVolume(float volume);
    void ToggleEffects();

    bool IsMusicEnabled() const;
    float GetMusicVolume() const;
    void EnableMusic(bool enable);
    void ToggleMusic();
    void CheckStartStopMusic();
    void PlayMusic(std::string_view musicName, float volume = 0.5f);
    // A negative volume only re-applies the saved one to the playing music.
    void SetMusicVolume(float volume = -1);
    void PauseMusic();
    void UnPauseMusic();
    void StopMusic();
    engine::AudioSource* GetMusicAudiosource() const;

    // Pool entries (for diagnostics and tests).
    size_t poolSize() const { return _effects.size(); }

protected:
    void Awake() override;

private:
    engine::AudioSource* _PlayEffect(std::string_view soundName, const SoundEffectSetup& setup);
    SoundElement* CreateElement(std::string_view soundName, const std::string& poolKey);
    bool CanEffects() const;
    bool CanMusic() const;
    MFDataManager* data() const;
    SoundElement* FindEffect(std::string_view poolKey) const;

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    engine::Ref<engine::AudioSource> _audioSourceMusics;
    std::unordered_map<std::string, engine::Ref<SoundElement>, KeyHash, std::equal_to<>> _effects;
    SoundResourcesManager* _rc = nullptr;
    float _targetMusicVolume = 0;
    std::string _poolKey;  // reused, so a warm play builds its key without allocating
};

}  // namespace Mirafen::Loomkit
