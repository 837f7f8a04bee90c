#include "game/gameplay/props/Article.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/props/Droppable.h"
#include "game/gameplay/world/Map.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(Article, 0);
ENGINE_REFLECT(Article, ENGINE_BASE(Selectable), ENGINE_FIELD(price), ENGINE_FIELD(index),
               ENGINE_FIELD(tPrice), ENGINE_FIELD(articleObject), ENGINE_FIELD(droppable),
               ENGINE_FIELD(animator), ENGINE_FIELD(hasLimit), ENGINE_FIELD(limit), ENGINE_FIELD(limitParent),
               ENGINE_FIELD(tLimit), ENGINE_FIELD(outOFOrder));

int Article::bought() const {
    DataManager* data = dataManager();
    return data ? data->GetArticleBuy(index) : 0;
}

void Article::Start() {
    if (tPrice) tPrice->SetText(std::to_string(price));
    if (hasLimit) RefreshStock(bought());
}

void Article::RefreshStock(int count) {
    if (count >= limit) {
        if (articleObject && articleObject->transform().childCount() > 1)
            articleObject->transform().GetChild(1)->gameObject().SetActive(false);
        if (limitParent) limitParent->SetActive(false);
        if (outOFOrder) outOFOrder->SetActive(true);
        return;
    }
    if (tLimit) tLimit->SetText(std::to_string(limit - count) + "/" + std::to_string(limit));
    if (limitParent) limitParent->SetActive(true);
}

bool Article::Buy() {
    Player* p = player();
    engine::Transform* model = articleObject ? &articleObject->transform() : nullptr;
    if (!p || p->money() < price || (hasLimit && bought() >= limit)) {
        if (model) {
            engine::tween::Complete(model);
            engine::tween::ShakeRotation(*model, 1, engine::Vector3(45, 45, 45), 5, 45, true,
                                         engine::tween::ShakeRandomness::Full);
        }
        return false;
    }
    p->SetMoney(p->money() - price);
    if (model) {
        engine::tween::Complete(model);
        engine::tween::Scale(*model, 0.75f, 0.25f).SetLoops(2, engine::tween::LoopType::Yoyo);
    }
    if (hasLimit) {
        if (DataManager* data = dataManager()) data->AddArticleBuy(index);
        RefreshStock(bought());
    }
    if (droppable) Throw();
    return true;
}

void Article::Throw() {
    if (animator) animator->SetTrigger("Give");
    Game* g = game();
    Map* map = g ? g->map.get() : nullptr;
    engine::Transform& from = articleObject ? articleObject->transform() : transform();
    engine::GameObject* thrown =
        engine::Instantiate(droppable, from.position(), from.rotation(), map ? &map->transform() : nullptr);
    if (!engine::IsAlive(thrown)) return;
    if (auto* pickup = thrown->GetComponent<Droppable>()) pickup->index = index;
    Player* p = player();
    if (!p) return;
    engine::Ref<engine::GameObject> ref(thrown);
    engine::tween::Jump(thrown->transform(), p->transform().position(), 1.5f, 1, 0.75f, false)
        .OnComplete([ref] {
            engine::GameObject* go = ref.get();
            if (!go) return;
            engine::tween::MoveY(go->transform(), 0.6f, 1).SetRelative(true);
            if (auto* body = go->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
        });
}

}  // namespace Mirafen
