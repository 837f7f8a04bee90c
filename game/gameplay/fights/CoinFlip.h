#pragma once

#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "loomkit/core/MFBehaviour.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Sprite;
}  // namespace engine

namespace Mirafen {

// The coin tossed in front of the view at the start of a fight; its faces carry both monsters' icons and
// its result says who begins.
class CoinFlip : public Loomkit::MFBehaviour {
public:
    static constexpr float JUMP_POWER = 0.55f;
    static constexpr float TOSS_DURATION = 2;
    static constexpr float REPORT_DELAY = 1;

    engine::Ref<engine::SpriteRenderer> iconAlly;
    engine::Ref<engine::SpriteRenderer> iconEnemy;
    engine::Ref<engine::GameObject> coin;
    // Ease of the jump; the scene has no curve asset, so the coin eases in and out.
    engine::AnimationCurve coinCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    void FlipCoin(std::shared_ptr<engine::Sprite> ally, std::shared_ptr<engine::Sprite> enemy);

    // Half turns of the last toss: even when the player begins, odd when the opponent does.
    int halfTurns() const { return _halfTurns; }

private:
    int _halfTurns = 0;
};

}  // namespace Mirafen
