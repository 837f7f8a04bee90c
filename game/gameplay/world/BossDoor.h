#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

class Duo;

// The door a boss pair guards: its portal opens once the boss is beaten; the first go-home after the door
// appears is counted for analytics.
class BossDoor : public Loomkit::MFBehaviour {
public:
    void OnBossDie();
    void ChangeArenaAndReset();

    engine::Ref<engine::GameObject> portal;
    engine::Ref<Duo> boss;
    bool isBossDead = false;

protected:
    void Awake() override;
    void OnDestroyNotQuitting() override;

private:
    void Unsubscribe();

    uint64_t _bossHandle = 0;
    uint64_t _goHomeHandle = 0;
    uint64_t _outGoHomeHandle = 0;
};

}  // namespace Mirafen
