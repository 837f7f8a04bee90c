#include "game/gameplay/props/Egg.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Methods.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/Cam.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/monsters/MonsterStatsBar.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/world/DayNightManager.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/MenuAdopt.h"
#include "loomkit/core/ADataManager.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(Egg, 0);
ENGINE_REFLECT(Egg, ENGINE_FIELD(fractures), ENGINE_FIELD(meshes), ENGINE_FIELD(legendaryHorns));
ENGINE_METHOD(Egg, Explode);

void Egg::SetMonster(const MonsterAdopt& monster, engine::Transform* where, bool isLegendary) {
    for (const auto& r : meshes)
        if (engine::Renderer* renderer = r.get())
            for (const auto& material : renderer->materials())
                if (material) material->SetColor(monster.color);
    _entry = monster;
    _monster = monster.monster;
    // The species starts over at level 1; the catalogue template itself stays as it is.
    Loomkit::ADataManager::SetInt(std::string(Monster::MONSTER_LEVEL) + std::to_string(monster.index), 1);
    spot = where;
    if (legendaryHorns) legendaryHorns->SetActive(isLegendary);
}

void Egg::Explode() {
    if (_burst) return;
    _burst = true;
    if (meshes.size() > WHOLE_SHELL)
        if (engine::Renderer* shell = meshes[WHOLE_SHELL].get()) shell->gameObject().SetActive(false);
    Game* g = game();
    if (fractures) {
        fractures->SetActive(true);
        fractures->transform().SetParent(g ? g->trash.get() : nullptr, true);
    }
    PlaySfx("Egglosion", 1);
    PlaySfx("NewMonster", 1);
    engine::Transform* at = spot.get();
    engine::GameObject* go = _monster && at ? engine::Instantiate(_monster, at) : nullptr;
    Monster* monster = go ? go->GetComponent<Monster>() : nullptr;
    if (!monster) {
        engine::Log::Error("[Egg] species " + std::to_string(_entry.index) +
                           (at ? " has no monster template" : " has no spot to hatch on") +
                           "; the adoption is called off");
        if (go) engine::Destroy(go);
        if (Cam* cam = CAM)
            if (cam->mfCamera) cam->mfCamera->SetEnabled(true);
        if (g) g->SetState(Game::States::Playing);
        if (g && g->menuAdopt) g->menuAdopt->Reset();
        engine::Destroy(&gameObject());
        return;
    }
    engine::Transform& t = monster->transform();
    t.SetRotation(at->localRotation());
    t.SetLocalPosition(engine::Vec3::zero);
    t.SetLocalScale(engine::Vec3::zero);
    monster->isEnemy = false;
    monster->monsterIcon = _entry.image;
    monster->monsterColor = _entry.color;
    if (MonsterStatsBar* bar = monster->statsBar.get()) bar->Init(monster);
    monster->Init();
    // The bar faces the game camera, which is off while the turntable shows; seating the monster shows it.
    if (MonsterStatsBar* bar = monster->statsBar.get()) bar->Deactivate();
    _hatchling = monster;
    if (g && g->dayNightManager) g->dayNightManager->OnWeatherChanged();
    engine::Ref<Egg> self(this);
    engine::tween::Scale(t, 1, GROW_DURATION).OnComplete([self] {
        if (Egg* egg = self.get()) egg->Grown();
    });
}

void Egg::Grown() {
    Monster* monster = _hatchling.get();
    if (!monster) return;
    PlaySfx(("Monster" + std::to_string(monster->index)).c_str(), engine::Random::Range(1.f, 1.2f));
    if (auto* animator = monster->GetComponentInChildren<engine::Animator>()) animator->SetTrigger("Attack");
    engine::Ref<Egg> self(this);
    InvokeCallback(
        ADOPT_DELAY,
        [self] {
            if (Egg* egg = self.get()) egg->Adopted();
        },
        false);
}

void Egg::Adopted() {
    Game* g = game();
    Player* p = player();
    Monster* monster = _hatchling.get();
    bool adopted = p && monster && p->Adopt(monster);
    if (!adopted && monster) engine::Destroy(&monster->gameObject());
    if (g && g->map) g->map->RefreshDuos();
    if (Cam* cam = CAM)
        if (cam->mfCamera) cam->mfCamera->SetEnabled(true);
    if (g) g->SetState(Game::States::Playing);
    if (g && g->menuAdopt) {
        if (adopted)
            g->menuAdopt->MonsterAdopted();
        else
            g->menuAdopt->Reset();
    }
    engine::Destroy(&gameObject());
}

}  // namespace Mirafen
