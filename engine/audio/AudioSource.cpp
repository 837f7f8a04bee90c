/*
 * Plays a clip on a main voice and further clips as overlapping one-shots. The source keeps its
 * own clock for each voice, and an OpenAL source is attached only when the AudioSystem can supply
 * one, so timing and isPlaying work without a device. Play and PlayOneShot go through
 * EnsureSystem, UpdateSpatial and StartVoice; Advance then moves the clocks, refreshes gain and
 * direction, and ends finished voices through EndVoice. Two kinds of pause are kept apart: the
 * flag on a voice, and held_, which stops the device voices for the whole system.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource, 0);

namespace {
// Resumes a device voice only if it is paused: one the device already finished must not start over.
void ResumeDevice(unsigned voice) {
    ALint state = 0;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) alSourcePlay(voice);
}

// Setters call this first because std::clamp would let a NaN through: comparisons with it are
// false. The old value stays in force.
bool Rejected(const char* what, float value, const AudioSource& s) {
    if (!std::isnan(value)) return false;
    Log::Warning(std::string("[Audio] Rejected ") + what + " NaN on \"" + s.gameObject().name() + "\"");
    return true;
}
}  // namespace

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again does not interrupt playback. Another clip ends the main voice
    // and drops a start time chosen for the old one; one-shots hold their own clips and play on.
    if (clip == clip_) return;
    if (mainActive_) {
        EndVoice(main_);
        mainActive_ = false;
    }
    main_.time = 0;
    pendingStart_ = -1;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    if (Rejected("volume", volume, *this)) return;
    volume_ = std::clamp(volume, 0.f, 1.f);
    ApplyToAllVoices();
}

void AudioSource::SetPitch(float pitch) {
    if (Rejected("pitch", pitch, *this)) return;
    if (pitch < 0.f) {
        Log::Warning("[Audio] Reverse playback is not supported; pitch " + FormatNumber(pitch) + " on \"" +
                     gameObject().name() + "\" plays at 0");
        pitch = 0.f;
    }
    pitch_ = pitch;
    ApplyToAllVoices();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (!mainActive_) return;
    main_.loop = loop;
    // MakeCurrent comes before the OpenAL call because such calls act on whichever context is
    // current.
    if (main_.device && system_ && system_->MakeCurrent())
        alSourcei(main_.device, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::SetSpatialBlend(float blend) {
    if (Rejected("spatial blend", blend, *this)) return;
    spatialBlend_ = std::clamp(blend, 0.f, 1.f);
}

void AudioSource::SetMinDistance(float distance) {
    if (Rejected("min distance", distance, *this)) return;
    minDistance_ = std::max(distance, 0.f);
    // Keeps maxDistance at or above minDistance: with a maximum of 10, setting a minimum of 20
    // raises the maximum to 20.
    maxDistance_ = std::max(maxDistance_, minDistance_);
}

void AudioSource::SetMaxDistance(float distance) {
    if (Rejected("max distance", distance, *this)) return;
    maxDistance_ = std::max(distance, minDistance_);
}

void AudioSource::OnEnable() {
    if (!EnsureSystem("enable")) return;
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    // Has to come before system_ is cleared, since EndVoice gives device voices back through it.
    Stop();
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}

void AudioSource::OnDestroy() {
    Stop();
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}

void AudioSource::DetachFromSystem() {
    // The device names are dropped rather than released, because the system that owns them is
    // going away.
    main_.device = 0;
    for (Voice& v : oneShots_)
        v.device = 0;
    system_ = nullptr;
    systemSlot_ = -1;
}

bool AudioSource::EnsureSystem(const char* action) {
    if (!isActiveAndEnabled()) {
        Log::Warning(std::string("[Audio] Cannot ") + action + " the disabled audio source on \"" +
                     gameObject().name() + "\"");
        return false;
    }
    if (!system_) {
        system_ = &AudioSystem::Of(gameObject().world());
        // A source that joins a paused system must start held, or its first voice would be heard
        // during the pause.
        held_ = system_->paused();
    }
    system_->Add(*this);
    return true;
}

void AudioSource::Play() {
    if (!EnsureSystem("play")) return;
    if (!clip_ || clip_->lengthAsDouble() <= 0) return;
    // A time set while nothing played applies to this start alone; -1 means none was set.
    double offset = pendingStart_ >= 0 ? pendingStart_ : 0.0;
    pendingStart_ = -1;
    if (mainActive_) EndVoice(main_);
    // Done before StartVoice so that the device gets the present direction from the first sample,
    // not the one left from earlier playback.
    UpdateSpatial(system_->CurrentListenerPose());
    main_.clip = clip_;
    main_.loop = loop_;
    main_.volumeScale = 1.f;
    main_.paused = false;
    StartVoice(main_, offset);
    mainActive_ = true;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("[Audio] PlayOneShot was called without a clip on \"" + gameObject().name() + "\"");
        return;
    }
    if (!EnsureSystem("play a one-shot on")) return;
    if (clip->lengthAsDouble() <= 0) return;
    if (std::isnan(volumeScale)) volumeScale = 1.f;
    // At the limit the oldest one-shot makes room for the new one. It sits at the front because
    // new ones are appended.
    if (oneShots_.size() >= kMaxOneShots) {
        EndVoice(oneShots_.front());
        oneShots_.erase(oneShots_.begin());
    }
    if (oneShots_.capacity() == 0) oneShots_.reserve(8);
    UpdateSpatial(system_->CurrentListenerPose());
    Voice& v = oneShots_.emplace_back();
    v.clip = std::move(clip);
    v.volumeScale = std::max(volumeScale, 0.f);
    StartVoice(v, 0.0);
}

void AudioSource::Pause() {
    auto pause = [&](Voice& v) {
        // Set even without a device voice, because AdvanceVoice stops the clock by this flag.
        v.paused = true;
        if (v.device && system_ && system_->MakeCurrent()) alSourcePause(v.device);
    };
    if (mainActive_) pause(main_);
    for (Voice& v : oneShots_)
        pause(v);
}

void AudioSource::UnPause() {
    auto resume = [&](Voice& v) {
        if (!v.paused) return;
        v.paused = false;
        // While the system is held, clearing the flag is enough: SetDeviceHeld(false) resumes the
        // device voice later.
        if (v.device && !held_ && system_ && system_->MakeCurrent()) ResumeDevice(v.device);
    };
    if (mainActive_) resume(main_);
    for (Voice& v : oneShots_)
        resume(v);
}

void AudioSource::Stop() {
    // EndVoice leaves the clock alone, so the time is reset here by hand.
    if (mainActive_) EndVoice(main_);
    mainActive_ = false;
    main_.time = 0;
    pendingStart_ = -1;
    for (Voice& v : oneShots_)
        EndVoice(v);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    // Looks at the voice's own flag, not at held_, so a source still counts as playing while the
    // whole system is paused.
    if (mainActive_ && !main_.paused) return true;
    for (const Voice& v : oneShots_)
        if (!v.paused) return true;
    return false;
}

bool AudioSource::isPaused() const {
    if (mainActive_ && main_.paused) return true;
    for (const Voice& v : oneShots_)
        if (v.paused) return true;
    return false;
}

float AudioSource::time() const {
    if (mainActive_) return static_cast<float>(main_.time);
    return pendingStart_ >= 0 ? static_cast<float>(pendingStart_) : 0.f;
}

void AudioSource::SetTime(float seconds) {
    if (Rejected("time", seconds, *this)) return;
    double t = std::max(0.0, static_cast<double>(seconds));
    if (clip_) {
        double length = clip_->lengthAsDouble();
        // Keeps the position strictly inside the clip: seeking to 5 in a 3 second clip lands just
        // below 3, so the voice ends on its next step, or wraps if it loops.
        if (t >= length) t = length > 0 ? std::nextafter(length, 0.0) : 0.0;
    }
    // With no main voice the time waits in pendingStart_ until Play uses it.
    if (!mainActive_) {
        pendingStart_ = t;
        return;
    }
    main_.time = t;
    if (main_.device && system_ && system_->MakeCurrent())
        alSourcef(main_.device, AL_SEC_OFFSET, static_cast<float>(t));
}

void AudioSource::StartVoice(Voice& v, double offset) {
    v.time = offset;
    // From here on, an early return leaves a voice that is silent but still runs on its clock and
    // ends on time.
    v.device = 0;
    if (!system_ || system_->silent()) return;
    unsigned device = system_->AcquireVoice();
    if (!device) return;
    unsigned buffer = system_->BufferOf(v.clip);
    if (!buffer) {
        // Without a buffer the voice just acquired must go back, or it would stay taken with
        // nothing to play.
        system_->ReleaseVoice(device);
        return;
    }
    v.device = device;
    alSourcei(device, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(device, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    ApplyToDevice(v);
    // The offset is set before alSourcePlay, so the beginning of the clip is not heard first.
    if (offset > 0) alSourcef(device, AL_SEC_OFFSET, static_cast<float>(offset));
    if (!held_ && !v.paused) alSourcePlay(device);
}

void AudioSource::EndVoice(Voice& v) {
    if (v.device && system_) system_->ReleaseVoice(v.device);
    v.device = 0;
    v.clip.reset();
    v.paused = false;
}

void AudioSource::ApplyToDevice(const Voice& v) const {
    alSourcef(v.device, AL_GAIN, currentGain() * v.volumeScale);
    // OpenAL wants a positive pitch; a frozen voice (pitch 0) is held by the engine's clock instead.
    alSourcef(v.device, AL_PITCH, std::max(pitch_, 1e-3f));
    alSource3f(v.device, AL_POSITION, direction_.x, direction_.y, direction_.z);
}

void AudioSource::ApplyToAllVoices() const {
    if (!system_ || !system_->MakeCurrent()) return;
    if (mainActive_ && main_.device) ApplyToDevice(main_);
    for (const Voice& v : oneShots_)
        if (v.device) ApplyToDevice(v);
}

void AudioSource::UpdateSpatial(const ListenerPose& pose) {
    // A blend of 0 is plain 2D sound: full gain, no direction, and the listener's pose does not
    // matter.
    if (spatialBlend_ <= 0.f) {
        attenuation_ = 1.f;
        direction_ = Vector3(0);
        return;
    }
    // The source's position as seen from the listener, so that turning the listener moves the
    // sound.
    Vector3 rel = pose.inverseRotation * (transform().position() - pose.position);
    float distance = glm::length(rel);
    float rolloff = RolloffGain(rolloffMode_, minDistance_, maxDistance_, customCurve_, distance);
    // Blends between full gain and the rolloff: a rolloff of 0.25 at blend 0.5 gives 1 - 0.75 *
    // 0.5 = 0.625.
    attenuation_ = 1.f + (rolloff - 1.f) * spatialBlend_;
    // Our axes are left-handed with z forward; OpenAL's are right-handed with -z forward. The length of the
    // vector carries no meaning (no distance model), only its direction pans, faded in by the blend.
    if (distance > 1e-6f)
        direction_ = Vector3(rel.x, rel.y, -rel.z) * (spatialBlend_ / distance);
    else
        direction_ = Vector3(0);
}

// Returns false when the voice is finished and the caller should end it. A paused voice is kept
// without moving its clock.
bool AudioSource::AdvanceVoice(Voice& v, double delta) {
    if (v.paused) return true;
    double length = v.clip ? v.clip->lengthAsDouble() : 0.0;
    if (length <= 0) return false;
    // At pitch 0 this adds nothing, so a frozen voice never reaches its end.
    v.time += delta * pitch_;
    if (v.time >= length) {
        if (!v.loop) return false;
        // fmod also copes with a step longer than the clip: at length 2, a time of 5.5 becomes
        // 1.5.
        v.time = std::fmod(v.time, length);
    }
    // Sent on each step so the device follows the gain and direction that UpdateSpatial just
    // worked out.
    if (v.device) ApplyToDevice(v);
    return true;
}

void AudioSource::Advance(double delta, const ListenerPose& pose) {
    if (!mainActive_ && oneShots_.empty()) return;
    UpdateSpatial(pose);
    if (mainActive_ && !AdvanceVoice(main_, delta)) {
        EndVoice(main_);
        mainActive_ = false;
        main_.time = 0;
    }
    // The index moves on only past a voice that is kept; after an erase the next one has slid into
    // the same place.
    for (size_t i = 0; i < oneShots_.size();) {
        if (AdvanceVoice(oneShots_[i], delta)) {
            ++i;
            continue;
        }
        EndVoice(oneShots_[i]);
        oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Makes no context current itself, so the caller must have done so. When the hold ends, voices
// that were paused on their own stay paused.
void AudioSource::SetDeviceHeld(bool held) {
    held_ = held;
    auto apply = [&](Voice& v) {
        if (!v.device) return;
        if (held)
            alSourcePause(v.device);
        else if (!v.paused)
            ResumeDevice(v.device);
    };
    if (mainActive_) apply(main_);
    for (Voice& v : oneShots_)
        apply(v);
}

}  // namespace engine
