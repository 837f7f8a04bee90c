#include "game/gameplay/props/Box.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/GameScreens.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/world/WorldLinks.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(Box, 0);
ENGINE_REFLECT(Box, ENGINE_BASE(Selectable), ENGINE_FIELD(model), ENGINE_FIELD(fractures));

void Box::Start() {
    if (GameScreens* minimap = GameScreens::current)
        minimap->AddToMap(&transform(), spriteId, engine::Color(0, 0, 0, 0));
}

void Box::OnDestroyNotQuitting() {
    if (GameScreens* minimap = GameScreens::current) minimap->RemoveFromMap(&transform());
}

void Box::Break() {
    if (_broken) return;
    _broken = true;
    PlaySfx("BreakWood", 1);
    if (model) model->SetActive(false);
    if (fractures) {
        fractures->SetActive(true);
        engine::Vector3 centre = transform().position() + 0.25f * transform().up();
        for (engine::Transform* piece : fractures->transform().children()) {
            if (auto* body = piece->gameObject().GetComponent<engine::Rigidbody>())
                body->AddExplosionForce(350, centre, 7);
            engine::Ref<engine::GameObject> pieceObject(&piece->gameObject());
            engine::tween::Scale(*piece, 0.1f, 3).OnComplete([pieceObject] {
                if (pieceObject) engine::World::Current().Destroy(pieceObject.get());
            });
        }
    }
    GiveMoneyToPlayer();
    for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>())
        collider->SetEnabled(false);
    if (GameScreens* screens = GameScreens::current) screens->DeactivateMenuBox();
    if (GameScreens* minimap = GameScreens::current) minimap->RemoveFromMap(&transform());
}

void Box::Drop(const char* templateName, const engine::Vector3& point) {
    std::shared_ptr<engine::Template> drop = RESOURCESMANAGER->GetTemplate(templateName);
    if (drop)
        engine::Instantiate(drop, point, engine::Quaternion(1, 0, 0, 0), GAME ? GAME->trash.get() : nullptr);
}

void Box::GiveMoneyToPlayer() {
    engine::Vector3 point = transform().position() + 1.5f * transform().up();
    if (engine::Random::Range(0, CANDY_CHANCE) == 0) Drop("CandyDroppable", point);
    if (engine::Random::Range(0, COOKIE_CHANCE) == 0) Drop("CookieDroppable", point);
    for (int i = 0; i < engine::Random::Range(1, 6); ++i)
        Drop("XpDroppable", point);
}

}  // namespace Mirafen
