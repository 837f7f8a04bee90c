/*
 * Plays effects from a pool of reusable sources and music from one looping source. An effect play
 * checks the switches, looks up the clip, finds or creates the pooled element, then sets volume,
 * pitch and placement before starting it. Each volume is the caller's value multiplied by the
 * saved one. Switches and saved volumes are reached through the hub's data manager, so without it
 * both effects and music count as off. Awake has to load the resources before the first effect is
 * played.
 */
#include "loomkit/core/SoundManager.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "loomkit/core/MFDataManager.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/core/MfNodeExtensions.h"
#include "loomkit/core/SoundElement.h"
#include "loomkit/core/SoundResourcesManager.h"

namespace Mirafen::Loomkit {

ENGINE_REGISTER_COMPONENT(SoundManager, -12);
ENGINE_REFLECT(SoundManager, ENGINE_FIELD(pfSoundElement));

namespace {
const std::string kEffectNotFound = "[SOUNDMANAGER] EFFECT NOT FOUND ";
const std::string kNotLooping = "[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING ";
}  // namespace

void SoundManager::Awake() {
    if (MFManager* hub = mfManager()) hub->SetSoundManager(this);
    _rc = MfNodeExtensions::AddNode<SoundResourcesManager>(gameObject());
    _rc->Load();
    if (!pfSoundElement)
        engine::Log::Error("[SOUNDMANAGER] No effect source template: effects play on default sources");
}

// ---- effects ----

engine::AudioSource* SoundManager::PlayEffect(std::string_view soundName, float volume, float pitch,
                                              engine::Transform* spacialParent, float spacialMaxDistance,
                                              bool loop, std::string_view key, float delta) {
    SoundEffectSetup setup;
    setup.delta = delta;
    setup.key = key;
    setup.volume = volume;
    setup.pitch = pitch;
    setup.loop = loop;
    setup.spacialParent = spacialParent;
    setup.spacialMaxDistance = spacialMaxDistance;
    return _PlayEffect(soundName, setup);
}

engine::AudioSource* SoundManager::PlayEffect(std::string_view soundName, float volume, std::string_view key,
                                              float delta) {
    // The distance of 10 has no effect here, since it is applied only when a spatial parent is
    // given.
    return PlayEffect(soundName, volume, 1.f, nullptr, 10.f, false, key, delta);
}

engine::AudioSource* SoundManager::PlayEffect(std::string_view soundName, float volume, float pitch,
                                              std::string_view key, float delta) {
    return PlayEffect(soundName, volume, pitch, nullptr, 10.f, false, key, delta);
}

engine::AudioSource* SoundManager::PlayEffect(std::string_view soundName, float volume, float pitch,
                                              bool loop, std::string_view key, float delta) {
    return PlayEffect(soundName, volume, pitch, nullptr, 10.f, loop, key, delta);
}

engine::AudioSource* SoundManager::_PlayEffect(std::string_view soundName, const SoundEffectSetup& setup) {
    // Drops entries whose element has gone. CreateElement adds with emplace, which does not
    // replace an existing entry, so a dead one under the same key would keep the new element out
    // of the pool.
    for (auto it = _effects.begin(); it != _effects.end();) {
        if (!it->second)
            it = _effects.erase(it);
        else
            ++it;
    }
    if (!CanEffects()) return nullptr;
    auto clipIt = _rc->effects.find(soundName);
    if (clipIt == _rc->effects.end()) {
        engine::Log::Error(kEffectNotFound + std::string(soundName));
        return nullptr;
    }
    // The name and the key are joined with nothing between them: "hit" with key "A" is pooled as
    // "hitA", and with an empty key as "hit". Pausing, stopping and fetching a source look up this
    // joined text, so a keyed effect has to be given to them as "hitA". Different keys let one
    // sound have several sources, each with its own delay.
    _poolKey.assign(soundName).append(setup.key);
    float now = engine::Time::time();
    SoundElement* element = FindEffect(_poolKey);
    // With a delta of 0.5, a play at time 10 makes this element refuse further plays until 10.5;
    // the caller gets null and nothing is logged.
    if (element && now < element->time) return nullptr;
    const std::shared_ptr<engine::AudioClip>& clip = clipIt->second;
    if (!element) {
        element = CreateElement(soundName, _poolKey);
        if (!element) return nullptr;
    }
    engine::AudioSource* source = element->audioSource.get();
    element->time = now + setup.delta;
    // Setting a value re-applies it to every voice of the source: skip it when it does not change.
    float volume = setup.volume * GetEffectsVolume();
    // A play volume of 0.5 with a saved volume of 0.8 gives the source 0.4.
    if (source->volume() != volume) source->SetVolume(volume);
    if (source->pitch() != setup.pitch) source->SetPitch(setup.pitch);
    engine::Transform& placed = element->transform();
    if (setup.spacialParent) {
        // The element moves under the given parent and sits at its origin, so the sound follows
        // that object. It also shares its fate: if the parent's destruction takes the element
        // along, the destroy action removes it from the pool.
        placed.SetParent(setup.spacialParent, false);
        placed.SetLocalPosition(engine::Vector3(0));
        source->SetMaxDistance(setup.spacialMaxDistance);
        source->SetSpatialBlend(1);
        source->SetRolloffMode(engine::AudioRolloffMode::Custom);
    } else if (placed.parent() != &transform()) {
        // A plain play after a spatial one comes from the manager again, not from the old parent.
        placed.SetParent(&transform(), false);
        placed.SetLocalPosition(engine::Vector3(0));
        source->SetSpatialBlend(element->clonedPlacement.spatialBlend);
        source->SetMaxDistance(element->clonedPlacement.maxDistance);
        source->SetRolloffMode(element->clonedPlacement.rolloffMode);
    }
    // A loop is started as the source's own clip with the loop flag set, the flag that PauseEffect
    // and UnPauseEffect require. Other effects go out as one-shots and leave the source's clip
    // alone.
    if (setup.loop) {
        source->SetClip(clip);
        source->SetLoop(true);
        source->Play();
    } else {
        source->PlayOneShot(clip);
    }
    return source;
}

// Builds an element from the template, or from a bare object when there is none, and adds it to
// the pool. Returns null if no usable source results, and the play is then abandoned.
SoundElement* SoundManager::CreateElement(std::string_view soundName, const std::string& poolKey) {
    engine::GameObject* go = nullptr;
    if (pfSoundElement) {
        go = engine::Instantiate(*pfSoundElement, &transform());
    } else {
        go = engine::GameObject::Create("SoundElement", &transform());
        auto* element = go->AddComponent<SoundElement>();
        element->audioSource = go->AddComponent<engine::AudioSource>();
    }
    if (!engine::IsAlive(go)) return nullptr;
    go->SetName("AudioSourceEffects-" + std::string(soundName));
    auto* element = go->GetComponent<SoundElement>();
    // A template may leave the reference unset as long as an audio source sits on the same object.
    if (element && !element->audioSource) element->audioSource = go->GetComponent<engine::AudioSource>();
    if (!element || !element->audioSource) {
        engine::Log::Error(
            "[SOUNDMANAGER] The effect source template has no SoundElement with an audio source");
        // Nothing refers to the object yet: it has no pool entry and no destroy action, so
        // destroying it is all the cleanup needed.
        engine::DestroyImmediate(go);
        return nullptr;
    }
    engine::AudioSource& source = *element->audioSource;
    // Read before the first spatial play can change them, because a later plain play restores the
    // source from this copy.
    element->clonedPlacement = {source.spatialBlend(), source.maxDistance(), source.rolloffMode()};
    engine::Ref<SoundManager> self(this);
    // The manager is held by reference wrapper because it may be gone before the element is. The
    // entry is erased only if it is dead or still holds this very element, so a newer element
    // pooled under the same key stays.
    element->onDestroyAction.Add([self, element, key = poolKey] {
        SoundManager* manager = self.get();
        if (!manager) return;
        auto it = manager->_effects.find(key);
        if (it != manager->_effects.end() && (!it->second || it->second.get() == element))
            manager->_effects.erase(it);
    });
    _effects.emplace(poolKey, element);
    return element;
}

// Null means either that the key was never pooled or that its element has since been destroyed.
SoundElement* SoundManager::FindEffect(std::string_view poolKey) const {
    auto it = _effects.find(poolKey);
    return it == _effects.end() ? nullptr : it->second.get();
}

void SoundManager::PauseEffect(std::string_view soundName) {
    auto it = _effects.find(soundName);
    // A key that is not pooled is passed over silently; the error is for a pooled entry that is
    // dead or not looping.
    if (it == _effects.end()) return;
    SoundElement* element = it->second.get();
    if (element && element->audioSource && element->audioSource->loop())
        element->audioSource->Pause();
    else
        engine::Log::Error(kNotLooping + std::string(soundName));
}

void SoundManager::UnPauseEffect(std::string_view soundName) {
    auto it = _effects.find(soundName);
    if (it == _effects.end()) return;
    SoundElement* element = it->second.get();
    if (element && element->audioSource && element->audioSource->loop())
        element->audioSource->UnPause();
    else
        engine::Log::Error(kNotLooping + std::string(soundName));
}

void SoundManager::StopEffect(std::string_view soundName) {
    SoundElement* element = FindEffect(soundName);
    if (!element) {
        engine::Log::Error(kEffectNotFound + std::string(soundName));
        return;
    }
    // The element stays in the pool after stopping, so the next play under the same key reuses it.
    if (element->audioSource) element->audioSource->Stop();
}

engine::AudioSource* SoundManager::GetEffectAudioSource(std::string_view soundName) {
    SoundElement* element = FindEffect(soundName);
    if (!element) {
        engine::Log::Error(kEffectNotFound + std::string(soundName));
        return nullptr;
    }
    return element->audioSource.get();
}

std::shared_ptr<engine::AudioClip> SoundManager::GetEffectAudioClip(std::string_view soundName) const {
    // Null before Awake has created the resource holder, and also for an unknown name, which is
    // not logged here.
    if (!_rc) return nullptr;
    auto it = _rc->effects.find(soundName);
    return it == _rc->effects.end() ? nullptr : it->second;
}

std::shared_ptr<engine::AudioClip> SoundManager::GetMusicAudioClip(std::string_view soundName) const {
    if (!_rc) return nullptr;
    auto it = _rc->musics.find(soundName);
    return it == _rc->musics.end() ? nullptr : it->second;
}

// ---- switches ----

MFDataManager* SoundManager::data() const {
    // Asked again on each call rather than stored, so a data manager that fills its slot late is
    // still found.
    MFManager* hub = mfManager();
    return hub ? hub->dataManager() : nullptr;
}

bool SoundManager::AreEffectsEnabled() const {
    return data() && data()->GetSoundEffect();
}
float SoundManager::GetEffectsVolume() const {
    return data() ? data()->GetSoundEffectVolume() : 0.f;
}
void SoundManager::EnableEffects(bool enable) {
    if (data()) data()->SetSoundEffect(enable);
}
void SoundManager::SetEffectsVolume(float volume) {
    if (data()) data()->SetSoundEffectVolume(volume);
}
void SoundManager::ToggleEffects() {
    EnableEffects(!AreEffectsEnabled());
}

// Needs both the configuration's switch and the player's, plus a saved volume above 0. A missing
// hub, configuration or data manager also answers false.
bool SoundManager::CanEffects() const {
    MFManager* hub = mfManager();
    return hub && hub->mfConfig && hub->mfConfig->SoundEffect && AreEffectsEnabled() &&
           GetEffectsVolume() > 0;
}

bool SoundManager::IsMusicEnabled() const {
    return data() && data()->GetSoundMusic();
}
float SoundManager::GetMusicVolume() const {
    return data() ? data()->GetSoundMusicVolume() : 0.f;
}
void SoundManager::EnableMusic(bool enable) {
    if (data()) data()->SetSoundMusic(enable);
}
void SoundManager::ToggleMusic() {
    EnableMusic(!IsMusicEnabled());
    // Applies the new setting to the track at once; EnableMusic alone only passes it to saved
    // data.
    CheckStartStopMusic();
}

bool SoundManager::CanMusic() const {
    MFManager* hub = mfManager();
    return hub && hub->mfConfig && hub->mfConfig->SoundMusic && IsMusicEnabled() && GetMusicVolume() > 0;
}

// ---- music ----

void SoundManager::CheckStartStopMusic() {
    engine::AudioSource* source = _audioSourceMusics.get();
    // Before the first PlayMusic there is no source, so there is nothing to pause or resume.
    if (!source) return;
    if (IsMusicEnabled())
        source->UnPause();
    else
        source->Pause();
}

void SoundManager::PlayMusic(std::string_view musicName, float volume) {
    if (!CanMusic()) return;
    // Created at the first allowed play and reused for later tracks, so starting another one
    // replaces the clip instead of layering a second source.
    if (!_audioSourceMusics) {
        engine::GameObject* go = MfNodeExtensions::AddNode(gameObject(), "AudioSourceMusics");
        engine::AudioSource* source = go->AddComponent<engine::AudioSource>();
        source->SetLoop(true);
        _audioSourceMusics = source;
    }
    _targetMusicVolume = volume;
    auto clip = GetMusicAudioClip(musicName);
    if (!clip) {
        engine::Log::Error("[SOUNDMANAGER] MUSIC NOT FOUND " + std::string(musicName));
        return;
    }
    _audioSourceMusics->SetClip(clip);
    // A negative value saves nothing and only applies the new target volume, which must be done
    // before the track starts.
    SetMusicVolume(-1);
    _audioSourceMusics->Play();
}

// Saves a volume of 0 or more, then recomputes the source's level: a track target of 0.5 with a
// saved 0.6 gives 0.3. The track's own target is kept apart, so changing the saved volume
// preserves the balance between tracks.
void SoundManager::SetMusicVolume(float volume) {
    if (volume >= 0 && data()) data()->SetSoundMusicVolume(volume);
    if (engine::AudioSource* source = _audioSourceMusics.get())
        source->SetVolume(_targetMusicVolume * GetMusicVolume());
}

void SoundManager::PauseMusic() {
    if (engine::AudioSource* source = _audioSourceMusics.get()) source->Pause();
}

void SoundManager::UnPauseMusic() {
    engine::AudioSource* source = _audioSourceMusics.get();
    // Resuming is subject to the same conditions as PlayMusic, so a game's resume call cannot
    // bring back music that the player has turned off.
    if (source && CanMusic()) source->UnPause();
}

void SoundManager::StopMusic() {
    // Takes the clip away but keeps the source, which the next PlayMusic fills again.
    if (engine::AudioSource* source = _audioSourceMusics.get()) source->SetClip(nullptr);
}

engine::AudioSource* SoundManager::GetMusicAudiosource() const {
    return _audioSourceMusics.get();
}

}  // namespace Mirafen::Loomkit
