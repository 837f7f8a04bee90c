/*
 * Decides who begins a fight and tosses the coin to match. The result is drawn first and the
 * number of half turns is built from it, so the face shown agrees with the reported turn. When the
 * spin ends, the result waits REPORT_DELAY and then goes to the player's fight state.
 */
#include "game/gameplay/fights/CoinFlip.h"

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerFightState.h"
#include "game/gameplay/player/PlayerStateManager.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(CoinFlip, 0);
ENGINE_REFLECT(CoinFlip, ENGINE_FIELD(iconAlly), ENGINE_FIELD(iconEnemy), ENGINE_FIELD(coin));

void CoinFlip::FlipCoin(std::shared_ptr<engine::Sprite> ally, std::shared_ptr<engine::Sprite> enemy) {
    if (iconAlly) iconAlly->SetSprite(std::move(ally));
    if (iconEnemy) iconEnemy->SetSprite(std::move(enemy));
    bool isEnemyTurn = engine::Random::Range(0, 4) == 3;
    int turns = engine::Random::Range(10, 16);
    // With 12 turns the player's toss makes 24 half turns and ends on the starting face, while the
    // opponent's makes 25 and ends on the other.
    _halfTurns = 2 * turns + (isEnemyTurn ? 1 : 0);
    engine::Transform* t = coin ? &coin->transform() : nullptr;
    if (t) {
        // Tweens of an earlier toss would pull against this one, and the parity above holds just
        // for a coin that starts unturned.
        engine::tween::Kill(t);
        t->SetLocalEulerAngles(engine::Vec3::zero);
        t->SetLocalPosition(engine::Vec3::zero);
        // The jump's target is the coin's own position, so it lands where it started.
        engine::tween::Jump(*t, t->position(), JUMP_POWER, 1, TOSS_DURATION).SetEase(coinCurve);
    }
    engine::Ref<CoinFlip> self(this);
    auto report = [self, isEnemyTurn] {
        CoinFlip* c = self.get();
        if (!c) return;
        c->InvokeCallback(
            REPORT_DELAY,
            [isEnemyTurn] {
                Player* p = PLAYER;
                PlayerStateManager* m = p ? p->stateManager.get() : nullptr;
                if (PlayerFightState* fight = m ? m->fightState.get() : nullptr)
                    fight->EndCoinfFlip(isEnemyTurn);
            },
            false);
    };
    if (!t) {
        // Without its coin the toss still takes its time.
        InvokeCallback(TOSS_DURATION, report, false);
        return;
    }
    // n half turns in the toss's two seconds; each loop adds another half turn about x.
    engine::tween::RotateLocal(*t, {180, 0, 0}, TOSS_DURATION / static_cast<float>(_halfTurns))
        .SetEase(engine::tween::Ease::Linear)
        .SetLoops(_halfTurns, engine::tween::LoopType::Incremental)
        .OnComplete(report);
}

}  // namespace Mirafen
