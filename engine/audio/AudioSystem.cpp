#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace engine {
namespace {

bool& forceSilentFlag() {
    static bool flag = [] {
        const char* v = std::getenv("MIRAFEN_SILENT_AUDIO");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
    return flag;
}

ALCdevice* Device(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Context(void* p) {
    return static_cast<ALCcontext*>(p);
}

}  // namespace

void AudioSystem::SetForceSilent(bool silent) {
    forceSilentFlag() = silent;
}
bool AudioSystem::forceSilent() {
    return forceSilentFlag();
}

AudioSystem& AudioSystem::Of(World& world) {
    AudioSystem& system = world.GetService<AudioSystem>();
    if (!system.world_) system.Attach(world);
    return system;
}

void AudioSystem::Attach(World& world) {
    world_ = &world;
    // After late updates, so cameras carrying the listener have moved for the frame.
    phaseId_ = world.AddPhase(Phase::EndOfFrame, PhaseRank::Audio,
                              [this] { Update(world_->timeState().unscaledDelta); });
    pauseHandle_ = world.onPause.Add([this](bool paused) {
        appPaused_ = paused;
        ApplyHold();
    });
    OpenDevice();
}

namespace {

extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// OpenAL and the ALSA library it loads print their own lines while they look for a device; with no sound
// card a player reads them as errors. Their say is replaced by the one line below.
void QuietenDeviceProbing() {
    static bool done = false;
    if (done) return;
    done = true;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
        if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&IgnoreAlsaError);
        // Left open: the handler must stay in place for OpenAL's own use of the library.
    }
}

}  // namespace

void AudioSystem::OpenDevice() {
    if (forceSilent()) return;
    QuietenDeviceProbing();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Warning("[Audio] No audio device could be opened; sound is off and sources play silently");
        return;
    }
    // No effect sends: the game has no reverb or filters, and each of the mixer's voices carries its
    // sends' state whether they are used or not.
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Warning(
            "[Audio] The audio device has no usable context; sound is off and sources play silently");
        return;
    }
    device_ = device;
    context_ = context;
    if (const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER)) deviceName_ = name;
    // Distance attenuation and panning are computed by the sources themselves; OpenAL only mixes.
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, masterVolume_);
    alGetError();
}

AudioSystem::~AudioSystem() {
    if (world_) {
        world_->RemovePhase(phaseId_);
        world_->onPause.Remove(pauseHandle_);
    }
    // Sources still registered (a world torn down without destroy hooks) must not reach a freed system.
    for (AudioSource* s : sources_)
        s->DetachFromSystem();
    for (AudioListener* l : listeners_)
        l->DetachFromSystem();
    if (!device_) return;
    MakeCurrent();
    if (!allVoices_.empty()) {
        for (ALuint v : allVoices_)
            alSourceStop(v);
        alDeleteSources(static_cast<ALsizei>(allVoices_.size()), allVoices_.data());
    }
    for (auto& b : buffers_)
        alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context(context_));
    alcCloseDevice(Device(device_));
}

bool AudioSystem::MakeCurrent() const {
    if (!context_) return false;
    if (alcGetCurrentContext() != Context(context_)) alcMakeContextCurrent(Context(context_));
    return true;
}

void AudioSystem::CheckError(const char* what) {
    ALenum err = alGetError();
    if (err == AL_NO_ERROR || errorLogged_) return;
    errorLogged_ = true;
    const ALchar* text = alGetString(err);
    Log::Error(std::string("[Audio] OpenAL error while ") + what + ": " + (text ? text : "unknown"));
}

void AudioSystem::SetMasterVolume(float volume) {
    if (!(volume >= 0.f)) {
        Log::Warning("[Audio] Rejected master volume " + FormatNumber(volume));
        return;
    }
    masterVolume_ = std::min(volume, 1.f);
    if (MakeCurrent()) alListenerf(AL_GAIN, masterVolume_);
}

void AudioSystem::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    ApplyHold();
}

void AudioSystem::ApplyHold() {
    if (!MakeCurrent()) return;
    bool held = paused();
    for (AudioSource* s : sources_)
        s->SetDeviceHeld(held);
}

ListenerPose AudioSystem::CurrentListenerPose() const {
    ListenerPose pose;
    if (AudioListener* l = listener()) {
        const Transform& t = l->transform();
        pose.position = t.position();
        pose.inverseRotation = glm::inverse(t.rotation());
    }
    return pose;
}

void AudioSystem::Add(AudioSource& s) {
    if (s.systemSlot_ >= 0) return;
    s.systemSlot_ = static_cast<int>(sources_.size());
    sources_.push_back(&s);
}

void AudioSystem::Remove(AudioSource& s) {
    int slot = s.systemSlot_;
    if (slot < 0 || slot >= static_cast<int>(sources_.size()) || sources_[slot] != &s) return;
    sources_[slot] = sources_.back();
    sources_[slot]->systemSlot_ = slot;
    sources_.pop_back();
    s.systemSlot_ = -1;
}

void AudioSystem::Add(AudioListener& l) {
    if (std::find(listeners_.begin(), listeners_.end(), &l) != listeners_.end()) return;
    listeners_.push_back(&l);
    if (listeners_.size() > 1 && !multipleListenersLogged_) {
        multipleListenersLogged_ = true;
        Log::Warning("[Audio] More than one audio listener is enabled; \"" +
                     listeners_.front()->gameObject().name() + "\" is the one heard from");
    }
}

void AudioSystem::Remove(AudioListener& l) {
    auto it = std::find(listeners_.begin(), listeners_.end(), &l);
    if (it != listeners_.end()) listeners_.erase(it);
}

unsigned AudioSystem::AcquireVoice() {
    if (!MakeCurrent()) return 0;
    if (!freeVoices_.empty()) {
        ALuint v = freeVoices_.back();
        freeVoices_.pop_back();
        return v;
    }
    alGetError();
    ALuint v = 0;
    alGenSources(1, &v);
    if (alGetError() != AL_NO_ERROR || v == 0) {
        if (!voicesExhaustedLogged_) {
            voicesExhaustedLogged_ = true;
            Log::Warning("[Audio] The device has no more voices (" + std::to_string(allVoices_.size()) +
                         " in use); further sounds play silently");
        }
        return 0;
    }
    // Every voice is placed relative to the listener, which stays at the origin: the sources compute
    // their own listener-relative direction.
    alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(v, AL_ROLLOFF_FACTOR, 0.f);
    allVoices_.push_back(v);
    return v;
}

void AudioSystem::ReleaseVoice(unsigned voice) {
    if (!voice || !MakeCurrent()) return;
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    alSourcei(voice, AL_LOOPING, AL_FALSE);
    freeVoices_.push_back(voice);
}

unsigned AudioSystem::BufferOf(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || !MakeCurrent()) return 0;
    for (auto it = buffers_.begin(); it != buffers_.end(); ++it) {
        if (it->key != clip.get()) continue;
        if (!it->clip.expired()) return it->buffer;
        // The address was reused by a new clip: the old buffer belongs to a clip that is gone.
        alDeleteBuffers(1, &it->buffer);
        buffers_.erase(it);
        break;
    }
    const std::vector<int16_t>& samples = clip->data();
    if (samples.empty()) return 0;  // its file no longer gives them; logged by the clip
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
                 clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Error("[Audio] Cannot upload clip \"" + clip->name + "\"");
        return 0;
    }
    // Drop buffers of clips that no longer exist, so a long session does not keep them all.
    buffers_.erase(std::remove_if(buffers_.begin(), buffers_.end(),
                                  [](const ClipBuffer& b) {
                                      if (!b.clip.expired()) return false;
                                      alDeleteBuffers(1, &b.buffer);
                                      return true;
                                  }),
                   buffers_.end());
    buffers_.push_back({clip, clip.get(), buffer});
    // The device copied the samples; a clip read from a file gives them again if another device asks.
    clip->ReleaseSamples();
    return buffer;
}

int AudioSystem::DevicePlayingVoices() const {
    if (!MakeCurrent()) return 0;
    int n = 0;
    for (ALuint v : allVoices_) {
        ALint state = 0;
        alGetSourcei(v, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) ++n;
    }
    return n;
}

void AudioSystem::Update(double unscaledDelta) {
    if (paused()) return;
    ListenerPose pose = CurrentListenerPose();
    MakeCurrent();
    for (size_t i = 0; i < sources_.size(); ++i)
        sources_[i]->Advance(unscaledDelta, pose);
    if (device_) CheckError("updating sources");
}

}  // namespace engine
