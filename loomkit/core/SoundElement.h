#pragma once

#include "engine/audio/AudioRolloff.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Mirafen::Loomkit {

// One pooled effect source: its audio source, the game time before which it refuses a new play, and the
// actions run when its object goes.
class SoundElement : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;
    float time = 0;
    engine::Event<> onDestroyAction;

    void OnDestroy() override;

    // The source's placement settings as cloned, put back when a spatial play is followed by a plain one.
    struct Placement {
        float spatialBlend = 0;
        float maxDistance = 500;
        engine::AudioRolloffMode rolloffMode = engine::AudioRolloffMode::Logarithmic;
    };
    Placement clonedPlacement;
};

}  // namespace Mirafen::Loomkit
