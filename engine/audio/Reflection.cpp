// What content sets on audio sources (clips by resource path) and listeners.

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRolloff.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"

namespace engine {

ENGINE_REGISTER_ENUM(AudioRolloffMode, Logarithmic, Linear, Custom);

ENGINE_REFLECT(AudioRolloffCurve::Key, ENGINE_FIELD(time), ENGINE_FIELD(value));
ENGINE_REFLECT(AudioRolloffCurve, ENGINE_FIELD(keys));

ENGINE_REFLECT(AudioSource, ENGINE_PROPERTY(clip, SetClip), ENGINE_PROPERTY(volume, SetVolume),
               ENGINE_PROPERTY(pitch, SetPitch), ENGINE_PROPERTY(loop, SetLoop),
               ENGINE_PROPERTY(playOnAwake, SetPlayOnAwake), ENGINE_PROPERTY(mute, SetMute),
               ENGINE_PROPERTY(spatialBlend, SetSpatialBlend), ENGINE_PROPERTY(minDistance, SetMinDistance),
               ENGINE_PROPERTY(maxDistance, SetMaxDistance), ENGINE_PROPERTY(rolloffMode, SetRolloffMode),
               ENGINE_PROPERTY(customRolloffCurve, SetCustomRolloffCurve));

// No fields; reflected so that reading a listener's fields gives an empty object rather than a problem.
ENGINE_REFLECT(AudioListener);

}  // namespace engine
