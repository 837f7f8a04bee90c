#include "game/menus/MenuAdopt.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/content/Template.h"
#include "engine/content/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/player/Player.h"
#include "game/menus/ButtonMonster.h"
#include "game/menus/MenuGame.h"
#include "game/menus/MenuPet.h"
#include "loomkit/core/ADataManager.h"

namespace Mirafen {

ENGINE_REFLECT(MonsterAdopt, ENGINE_FIELD(index), ENGINE_FIELD(image), ENGINE_FIELD(monster),
               ENGINE_FIELD(color), ENGINE_FIELD(isEvolution), ENGINE_FIELD(isLegendary));
ENGINE_REGISTER_COMPONENT(MenuAdopt, 0);
ENGINE_REFLECT(MenuAdopt, ENGINE_FIELD(bMonsters), ENGINE_FIELD(nbMonsterToIgnore), ENGINE_FIELD(bBack),
               ENGINE_FIELD(bRefresh), ENGINE_FIELD(adoptView), ENGINE_FIELD(content),
               ENGINE_FIELD(buttonTemplate), ENGINE_FIELD(legendariesAdoptView), ENGINE_FIELD(adoptScene),
               ENGINE_FIELD(spot), ENGINE_FIELD(effectEvolve), ENGINE_FIELD(effectEvolveExplode),
               ENGINE_FIELD(iAdopt));
ENGINE_REGISTER_COMPONENT(ButtonMonster, 0);
ENGINE_REFLECT(ButtonMonster, ENGINE_FIELD(image), ENGINE_FIELD(outline), ENGINE_FIELD(iType),
               ENGINE_FIELD(button));

using Loomkit::ADataManager;

namespace {

std::mt19937& OfferRandom() {
    static std::mt19937 generator([] {
        auto ticks = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        return static_cast<uint32_t>(ticks ^ (ticks >> 32));
    }());
    return generator;
}

// A saved adoption value the game could have written: finite, not negative, not absurdly large.
float ReadAdopt(float defaultValue) {
    float v = ADataManager::GetFloat(MenuAdopt::ADOPT, defaultValue);
    if (std::isfinite(v) && v >= 0 && v <= MenuAdopt::MAX_ADOPT_VALUE) return v;
    engine::Log::Warning("[MenuAdopt] saved ADOPT holds " + std::to_string(v) + "; reading 0");
    return 0;
}

}  // namespace

void MenuAdopt::Awake() {
    AMenu::Awake();
    SetupAdopt();
    Init();
    if (bBack)
        bBack->onClick.Add(this, [] {
            if (GAME) GAME->SetState(Game::States::Playing);
        });
    if (bRefresh)
        bRefresh->onClick.Add(this, [this] {
            PlaySfx("Select25");
            Reset();
        });
}

float MenuAdopt::adoptValue() const {
    return ReadAdopt(0);
}

void MenuAdopt::SetAdoptValue(float value) {
    if (!std::isfinite(value)) value = 0;
    value = std::clamp(value, 0.f, MAX_ADOPT_VALUE);
    ADataManager::SetFloat(ADOPT, value);
    if (iAdopt) iAdopt->SetFillAmount(value);
    Game* g = game();
    MenuGame* hud = g ? g->menuGame.get() : nullptr;
    if (!hud) return;
    bool spendable = value >= 1;
    if (hud->tPastilleValue)
        hud->tPastilleValue->SetText(std::to_string(static_cast<int>(std::floor(value))));
    if (hud->pastilleAdopt) hud->pastilleAdopt->SetActive(spendable);
    if (hud->bAdopt) hud->bAdopt->SetInteractable(spendable);
}

void MenuAdopt::InscreaseAdoptValue() {
    SetAdoptValue(adoptValue() + ADOPTABLES_REWARD_FIGHT);
}

void MenuAdopt::SetupAdopt() {
    SetAdoptValue(ReadAdopt(1));
}

void MenuAdopt::Display() {
    AMenu::Display();
    if (bBack) bBack->gameObject().SetActive(ADataManager::HasKey(Player::MONSTER_TEAM));
    if (adoptView) adoptView->SetActive(true);
    if (legendariesAdoptView) legendariesAdoptView->SetActive(true);
    CheckIfPlayerHasAllLegendaries();
    FillOffer();
}

void MenuAdopt::CheckIfPlayerHasAllLegendaries() {
    std::vector<int> team = Player::LoadTeam();
    auto has = [&team](int i) { return std::find(team.begin(), team.end(), i) != team.end(); };
    if (has(MenuGame::LEOSPIO) && has(MenuGame::SILVERWING) && has(MenuGame::GOLDENPAW) &&
        legendariesAdoptView)
        legendariesAdoptView->SetActive(false);
}

void MenuAdopt::DisplayLegendaryView() {
    Display();
    if (adoptView) adoptView->SetActive(false);
}

void MenuAdopt::DisplayNormalView() {
    Display();
    if (legendariesAdoptView) legendariesAdoptView->SetActive(false);
}

void MenuAdopt::HideViews() {
    if (adoptView) adoptView->SetActive(false);
    if (legendariesAdoptView) legendariesAdoptView->SetActive(false);
}

const MonsterAdopt* MenuAdopt::Find(int index) const {
    for (const MonsterAdopt& m : bMonsters)
        if (m.index == index) return &m;
    return nullptr;
}

void MenuAdopt::Init() {
    _availableMonsters.clear();
    int n = static_cast<int>(bMonsters.size()) - std::max(nbMonsterToIgnore, 0);
    for (int i = 0; i < n; ++i)
        _availableMonsters.push_back(bMonsters[static_cast<size_t>(i)].index);
    ShuffleAdoptables();
}

void MenuAdopt::Reset() {
    _canAdopt = true;
    ShuffleAdoptables();
    if (gameObject().activeInHierarchy()) FillOffer();
}

void MenuAdopt::ShuffleAdoptables() {
    // Base species the player does not own yet; legendaries have their own list.
    std::vector<int> team = Player::LoadTeam();
    std::vector<int> pool;
    for (int index : _availableMonsters) {
        const MonsterAdopt* entry = Find(index);
        if (!entry || entry->isEvolution || entry->isLegendary) continue;
        if (std::find(team.begin(), team.end(), index) != team.end()) continue;
        pool.push_back(index);
    }
    std::shuffle(pool.begin(), pool.end(), OfferRandom());
    if (pool.size() > static_cast<size_t>(ADOPTABLES_QUANTITY)) pool.resize(ADOPTABLES_QUANTITY);
    _adoptablesIndex = pool;
}

void MenuAdopt::FillOffer() {
    FillButtons(content.get(), _adoptablesIndex, false);
    std::vector<int> legendaries;
    std::vector<int> team = Player::LoadTeam();
    for (const MonsterAdopt& m : bMonsters)
        if (m.isLegendary && std::find(team.begin(), team.end(), m.index) == team.end())
            legendaries.push_back(m.index);
    engine::Transform* list = legendariesAdoptView ? legendariesAdoptView->transform().Find("List") : nullptr;
    FillButtons(list, legendaries, true);
}

void MenuAdopt::FillButtons(engine::Transform* holder, const std::vector<int>& indexes, bool legendary) {
    if (!holder || !buttonTemplate) return;
    std::vector<engine::Transform*> old = holder->children();
    for (engine::Transform* child : old)
        engine::DestroyImmediate(&child->gameObject());
    for (int index : indexes) {
        const MonsterAdopt* entry = Find(index);
        engine::GameObject* go = entry ? engine::Instantiate(buttonTemplate, holder) : nullptr;
        ButtonMonster* b = go ? go->GetComponent<ButtonMonster>() : nullptr;
        if (!b) continue;
        go->SetName("Monster" + std::to_string(index));
        if (b->image) {
            b->image->SetSprite(entry->image);
            b->image->SetColor(entry->color);
        }
        if (b->outline) b->outline->SetColor(entry->color);
        MonsterAdopt copy = *entry;
        engine::Ref<engine::GameObject> button(go);
        if (b->button)
            b->button->onClick.Add(this, [this, copy, button, legendary] {
                if (!_canAdopt) return;
                if (button) button->SetActive(false);
                AdoptMonster(copy, legendary);
            });
    }
}

void MenuAdopt::AdoptMonster(const MonsterAdopt& entry, bool isLegendary) {
    Player* p = player();
    Game* g = game();
    if (!p || !g) return;
    if (!p->CanTakeMonster()) {
        engine::Log::Warning("[MenuAdopt] every couch is taken: species " + std::to_string(entry.index) +
                             " stays in the catalogue");
        g->SetState(Game::States::Playing);
        return;
    }
    _canAdopt = false;
    PlaySfx("NewMonster");
    if (Monster* m = p->CreateMonster(entry)) {
        (void)m;
        p->SaveTeam();
        if (!isLegendary) SetAdoptValue(adoptValue() - 1);
    }
    g->SetState(Game::States::Playing);
}

void MenuAdopt::EvolutionScene(Monster* monster) {
    Player* p = player();
    if (!p || !monster) return;
    const MonsterAdopt* next = Find(monster->index + 1);
    if (!next || !next->monster) {
        engine::Log::Warning("[MenuAdopt] species " + std::to_string(monster->index) + " has no evolution");
        return;
    }
    engine::Transform* couch = monster->transform().parent();
    int couchIndex = couch ? couch->GetSiblingIndex() : -1;
    engine::GameObject* go = engine::Instantiate(next->monster, monster->transform().position(),
                                                 monster->transform().rotation(), couch);
    Monster* evolved = go ? go->GetComponent<Monster>() : nullptr;
    if (!evolved) {
        engine::Log::Warning("[MenuAdopt] the template of species " + std::to_string(next->index) +
                             " carries no Monster");
        if (go) engine::DestroyImmediate(go);
        return;
    }
    evolved->monsterIcon = next->image;
    evolved->monsterColor = next->color;
    evolved->isEnemy = false;
    evolved->SetLevel(monster->level());
    if (Game* g = game())
        if (g->menuPet) g->menuPet->Hide();
    p->LoseMonster(monster);
    p->AddMonsterToTeam(evolved);
    Game::RaiseQuestEvent("Evolution");
    engine::Destroy(&monster->gameObject());
    p->PlaceMonsterOnCouch(evolved, couchIndex);
}

}  // namespace Mirafen
