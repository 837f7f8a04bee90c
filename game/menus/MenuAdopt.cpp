/*
 * Runs the adoption screen, the hatching of an egg and the evolution of a monster. Awake draws a
 * random offer; a pick goes after a delay to AdoptMonster, which puts an egg on the spot, and
 * MonsterAdopted spends one adoption and draws a new offer. Evolution passes through
 * EvolutionScene, EvolvePhase and EndEvolutionScene, linked by callbacks. _canAdopt and _evolving
 * keep a second adoption or evolution from starting meanwhile, and Reset returns the screen to a
 * fresh offer. The adoption value lives in the saved data and is read from there when needed.
 */
#include "game/menus/MenuAdopt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Json.h"
#include "engine/content/Reflect.h"
#include "engine/content/Sprite.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Cam.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/ResourcesManager.h"
#include "game/gameplay/monsters/Monster.h"
#include "game/gameplay/monsters/MonsterStatsBar.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerHomeState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "game/gameplay/props/Egg.h"
#include "game/menus/ButtonMonster.h"
#include "game/menus/MenuGame.h"
#include "game/menus/MenuPet.h"
#include "loomkit/core/ADataManager.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/services/AdsManager.h"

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
ENGINE_REGISTER_COMPONENT(LegendaryAdoptButton, 0);
ENGINE_REFLECT(LegendaryAdoptButton, ENGINE_FIELD(monster), ENGINE_FIELD(iType), ENGINE_FIELD(button));

using Loomkit::ADataManager;

namespace {

// A saved adoption value the game could have written: finite, not negative, not absurdly large.
float ReadAdopt(float defaultValue) {
    float v = ADataManager::GetFloat(MenuAdopt::ADOPT, defaultValue);
    // A rejected value reads as 0 whatever default was passed. Nothing is written here, so the bad
    // value stays saved until SetAdoptValue replaces it.
    if (std::isfinite(v) && v >= 0 && v <= MenuAdopt::MAX_ADOPT_VALUE) return v;
    engine::Log::Warning("[MenuAdopt] saved ADOPT holds " + std::to_string(v) + "; reading 0");
    return 0;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::shared_ptr<engine::Sprite> TypeIcon(MonsterType type) {
    ResourcesManager* resources = Loomkit::MFBehaviour::RESOURCESMANAGER;
    // A negative type would turn into a huge unsigned number, so the one upper bound check covers
    // both ends.
    auto i = static_cast<size_t>(type);
    return resources && i < resources->iconsType.size() ? resources->iconsType[i] : nullptr;
}

// Reads the type out of the template's data, so no monster has to be created to show its icon. The
// field may be a number or a name: 9 is clamped to 5, "DARK" gives 3 by its place in the list, and
// anything else falls back to WOOD.
MonsterType TemplateType(const MonsterAdopt& entry) {
    static const char* const names[] = {"WOOD", "WATER", "FIRE", "DARK", "LIGHT", "ULTIMATE"};
    engine::Json type = entry.monster ? entry.monster->GetField("Monster.monsterType") : engine::Json();
    if (type.is_number_integer()) return static_cast<MonsterType>(std::clamp(type.get<int>(), 0, 5));
    if (type.is_string())
        for (int i = 0; i < 6; ++i)
            if (type.get<std::string>() == names[i]) return static_cast<MonsterType>(i);
    return MonsterType::WOOD;
}

// Switches the game camera off for a scene and on again after it; ActivateScene makes the first
// call, and EndEvolutionScene or a called-off adoption the second.
void SetCamera(bool enabled) {
    if (Cam* cam = Loomkit::MFBehaviour::CAM)
        if (cam->mfCamera) cam->mfCamera->SetEnabled(enabled);
}

// Every material of every renderer of a monster, renderers in order, each renderer's materials in order.
template <class Fn>
void ForEachMaterial(Monster& m, Fn&& fn) {
    // EvolvePhase pairs the materials visited here with a list of colours by running number, so a
    // change in the order, or in which materials are skipped, would shift the colours.
    for (const auto& r : m.meshes)
        if (engine::Renderer* renderer = r.get())
            for (const auto& material : renderer->materials())
                if (material) fn(*renderer, material);
}

}  // namespace

// ---------------------------------------------------------------- buttons

void ButtonMonster::Setup(const Monster& m) {
    if (image) image->SetSprite(m.monsterIcon);
    if (outline) outline->SetColor(m.monsterColor);
    if (iType) iType->SetSprite(TypeIcon(m.monsterType));
}

// A catalogue entry has no live monster behind it, so its type comes from the template.
void ButtonMonster::Setup(const MonsterAdopt& entry) {
    if (image) image->SetSprite(entry.image);
    if (outline) outline->SetColor(entry.color);
    if (iType) iType->SetSprite(TypeIcon(TemplateType(entry)));
}

void LegendaryAdoptButton::Start() {
    if (iType) iType->SetSprite(TypeIcon(TemplateType(monster)));
    if (button)
        button->onClick.Add(this, [this] {
            Game* g = game();
            // The button takes itself away when the adoption is accepted; a refusal, for example
            // during another adoption, leaves it in place.
            if (g && g->menuAdopt && g->menuAdopt->AdoptLegendary(monster)) gameObject().SetActive(false);
        });
    Refresh(ReadAdopt(0));
}

// A legendary is shown as long as the saved team lacks it, and can be pressed from one whole
// adoption upward.
void LegendaryAdoptButton::Refresh(float adoptValue) {
    gameObject().SetActive(!Contains(Player::LoadTeam(), monster.index));
    if (button) button->SetInteractable(adoptValue >= 1);
}

// ---------------------------------------------------------------- adoption value and views

uint32_t MenuAdopt::DateSeed() {
    // The clock's 64 bits are folded into 32 by combining both halves, so the upper half counts
    // too: an upper half of 2 and a lower half of 5 give the seed 7.
    auto ticks = static_cast<uint64_t>(engine::WallClock::Ticks());
    return static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32);
}

MenuAdopt::MenuAdopt() : randoms(std::make_shared<engine::MersenneSource>(DateSeed())) {}

void MenuAdopt::SetRandoms(std::shared_ptr<engine::RandomSource> source) {
    // Null is ignored because ShuffleAdoptables uses the source without a check.
    if (source) randoms = std::move(source);
}

void MenuAdopt::Awake() {
    AMenu::Awake();
    _canAdopt = true;
    _availableMonsters.clear();
    // The last nbMonsterToIgnore entries are kept out of the draw: 20 entries with 3 to ignore
    // leave the first 17. A negative count is taken as 0, and a count above the list size leaves
    // nothing to draw from.
    int n = static_cast<int>(bMonsters.size()) - std::max(nbMonsterToIgnore, 0);
    for (int i = 0; i < n; ++i)
        _availableMonsters.push_back(bMonsters[static_cast<size_t>(i)].index);
    // Init draws from _availableMonsters, so the list has to be filled before this call.
    Init();
    SetupAdopt();
    if (bRefresh)
        bRefresh->onClick.Add(this, [this] {
            // A refresh while a pick is on its way would open a second adoption.
            if (!_canAdopt || _evolving) return;
            Loomkit::MFManager* hub = mfManager();
            Loomkit::AdsManager* ads = hub ? hub->adsManager() : nullptr;
            if (!ads) return;
            // The ad's answer arrives later, when the menu may be gone, so the callback holds a
            // Ref rather than this.
            engine::Ref<MenuAdopt> self(this);
            ads->ShowRewarded([self](bool granted) {
                MenuAdopt* menu = self.get();
                // Asked again because a pick may have begun since the click, and Reset would clear
                // the offer under it.
                if (granted && menu && menu->_canAdopt) menu->Reset();
            });
        });
    if (bBack)
        bBack->onClick.Add(this, [] {
            if (GAME) GAME->SetState(Game::States::Playing);
        });
}

float MenuAdopt::adoptValue() const {
    return ReadAdopt(0);
}

void MenuAdopt::SetAdoptValue(float value) {
    // Every hatch spends a whole adoption and legendaries need one too, so the value stays at 0 or more.
    if (!std::isfinite(value)) value = 0;
    value = std::clamp(value, 0.f, MAX_ADOPT_VALUE);
    ADataManager::SetFloat(ADOPT, value);
    if (iAdopt) iAdopt->SetFillAmount(value);
    Game* g = game();
    MenuGame* hud = g ? g->menuGame.get() : nullptr;
    bool spendable = value >= 1;
    if (hud) {
        if (hud->bAdopt) hud->bAdopt->SetInteractable(spendable);
        if (hud->bAdoptLegendary) hud->bAdoptLegendary->SetInteractable(spendable);
        if (hud->pastilleAdopt) hud->pastilleAdopt->SetActive(spendable);
        if (hud->tPastilleValue)
            hud->tPastilleValue->SetText(std::to_string(static_cast<int>(std::floor(value))));
    }
    PulseAdoptGroup(spendable);
    RefreshLegendaryButtons();
}

void MenuAdopt::PulseAdoptGroup(bool pulse) {
    Game* g = game();
    MenuGame* hud = g ? g->menuGame.get() : nullptr;
    engine::Transform* group = hud && hud->bAdopt ? hud->bAdopt->transform().parent() : nullptr;
    if (!group) return;
    // A yoyo pulse completes back at its start; the rest scale is set again so no pulse starts oversized.
    engine::tween::Kill(group, true);
    group->SetLocalScale(engine::Vec3::one);
    if (pulse) engine::tween::Scale(*group, ADOPT_PULSE_SCALE, 1).SetLoops(-1, engine::tween::LoopType::Yoyo);
}

void MenuAdopt::InscreaseAdoptValue() {
    // The sum is clamped to MAX_ADOPT_VALUE by the setter, so wins beyond the cap add nothing.
    SetAdoptValue(adoptValue() + ADOPTABLES_REWARD_FIGHT);
}

void MenuAdopt::SetupAdopt() {
    // The default of 1 gives a player without a saved value one whole adoption to begin with.
    // Passing the value through the setter also writes it back and updates the HUD.
    SetAdoptValue(ReadAdopt(1));
}

void MenuAdopt::Display() {
    AMenu::Display();
    // A saved team marks a returning player; without one there is no game to go back to yet.
    bool returning = ADataManager::HasKey(Player::MONSTER_TEAM);
    if (bBack) bBack->gameObject().SetActive(returning);
    // On the first adoption Back is hidden, and the refresh button takes the middle instead of a side.
    if (bRefresh)
        if (auto* r = bRefresh->gameObject().GetComponent<engine::ui::RectTransform>()) {
            // The x from the layout is read just once, before the first move. Read again after a
            // first adoption it would be 0, and the button would stay in the middle.
            if (!_refreshXRead) {
                _refreshX = r->anchoredPosition().x;
                _refreshXRead = true;
            }
            r->SetAnchoredPosition({returning ? _refreshX : 0.f, r->anchoredPosition().y});
        }
    if (adoptView) adoptView->SetActive(true);
    if (legendariesAdoptView) legendariesAdoptView->SetActive(true);
    RefreshLegendaryButtons();
    // Runs after the view has been switched on above, as it may switch it off again.
    CheckIfPlayerHasAllLegendaries();
}

void MenuAdopt::RefreshLegendaryButtons() {
    if (!legendariesAdoptView) return;
    float value = ReadAdopt(0);
    // Passes true so that buttons which Refresh has hidden are found as well and can come back.
    for (LegendaryAdoptButton* b : legendariesAdoptView->GetComponentsInChildren<LegendaryAdoptButton>(true))
        b->Refresh(value);
}

void MenuAdopt::CheckIfPlayerHasAllLegendaries() {
    std::vector<int> team = Player::LoadTeam();
    // The legendary view goes away when the saved team holds the three species named here; one
    // missing species keeps it.
    if (Contains(team, MenuGame::LEOSPIO) && Contains(team, MenuGame::SILVERWING) &&
        Contains(team, MenuGame::GOLDENPAW) && legendariesAdoptView)
        legendariesAdoptView->SetActive(false);
}

void MenuAdopt::DisplayLegendaryView() {
    // Display switches on both views, so the unwanted one is hidden afterwards; the reverse order
    // would show it again.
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

// ---------------------------------------------------------------- the offer

bool MenuAdopt::Owned(int index, const std::vector<int>& savedTeam) const {
    // The saved team counts as well as the live one: the first offer is drawn before the team is seated,
    // and hatching an owned species would start its saved level over.
    auto owns = [this](int member, bool evolved, int s) {
        // An evolved form sits one index above its base, so it counts as owning the base too: an
        // evolved member 5 keeps species 4 out of the offer, while a member 5 that is no evolution
        // blocks just species 5.
        return member == s || (evolved && member == s + 1);
    };
    if (Player* p = player())
        for (Monster* m : p->team())
            if (owns(m->index, m->isEvolution, index)) return true;
    for (int member : savedTeam) {
        // The saved team holds bare indices, so the catalogue tells whether a member is an evolved
        // form. A member without an entry still blocks its own index.
        const MonsterAdopt* entry = Find(member);
        if (owns(member, entry && entry->isEvolution, index)) return true;
    }
    return false;
}

// Draws at random and throws away what does not fit: repeats, owned species, evolutions and
// legendaries. The limit of five draws per species ends the loop when too few fit; with 12 species
// it stops after 60 draws, and the offer may be shorter than ADOPTABLES_QUANTITY. Picks are added
// to _adoptablesIndex, which Reset empties beforehand.
void MenuAdopt::ShuffleAdoptables() {
    int n = static_cast<int>(_availableMonsters.size());
    const std::vector<int> savedTeam = Player::LoadTeam();
    int draws = 0;
    while (n > 0 && static_cast<int>(_adoptablesIndex.size()) < ADOPTABLES_QUANTITY && draws < 5 * n) {
        int number = randoms->RangeInt(0, n);
        ++draws;
        // SetRandoms accepts any source, so the number is clamped before it is used as an index.
        int s = _availableMonsters[static_cast<size_t>(std::clamp(number, 0, n - 1))];
        const MonsterAdopt* entry = Find(s);
        if (!entry) {
            engine::Log::Error("[MenuAdopt] species " + std::to_string(s) +
                               " has no catalogue entry; the offer stops here");
            break;
        }
        if (Contains(_adoptablesIndex, s) || Owned(s, savedTeam) || entry->isEvolution || entry->isLegendary)
            continue;
        _adoptablesIndex.push_back(s);
    }
    // From here on nothing could be offered, so the player is sent back to the game and the adopt
    // button is hidden.
    if (!_adoptablesIndex.empty()) return;
    Game* g = game();
    // At creation the game has no state yet; the first Home entry shows the adopt button again.
    if (g && g->state() != Game::States::None) g->SetState(Game::States::Playing);
    if (g && g->menuGame) g->menuGame->HideAdoptButton();
}

// Draws the offer and adds one button for each species to content. It does not remove earlier
// buttons; that is Reset's part.
void MenuAdopt::Init() {
    ShuffleAdoptables();
    if (!content || !buttonTemplate) return;
    for (size_t k = 0; k < _adoptablesIndex.size(); ++k) {
        int s = _adoptablesIndex[k];
        const MonsterAdopt* entry = Find(s);
        engine::GameObject* go = entry ? engine::Instantiate(buttonTemplate, content.get()) : nullptr;
        ButtonMonster* b = go ? go->GetComponent<ButtonMonster>() : nullptr;
        if (!b) {
            engine::Log::Error("[MenuAdopt] the offer's button template carries no ButtonMonster");
            return;
        }
        // Named by place, so that a script can press the first offer whatever was drawn.
        go->SetName("Offer" + std::to_string(k));
        // The click handler runs long after this loop, so it carries its own copy of the entry.
        MonsterAdopt copy = *entry;
        engine::Ref<engine::GameObject> buttonObject(b->button ? &b->button->gameObject() : go);
        if (b->button)
            b->button->onClick.Add(this, [this, copy, buttonObject] {
                if (!_canAdopt) return;
                // The first click closes the offer to further picks at once, before the delay
                // starts, so two quick clicks cannot hatch two eggs. Reset opens it again.
                _canAdopt = false;
                if (buttonObject) buttonObject->SetActive(false);
                InvokeCallback(
                    PICK_DELAY, [this, copy] { AdoptMonster(copy, false); }, false);
            });
        b->Setup(*entry);
    }
}

// Puts the screen back to the offer: picks are allowed, the scene is hidden and a new set is
// drawn. The adoption value is not touched, so calling it after a failure costs the player
// nothing.
void MenuAdopt::Reset() {
    _canAdopt = true;
    if (adoptView) adoptView->SetActive(true);
    if (adoptScene) adoptScene->SetActive(false);
    if (content) {
        // Destroying a child changes the parent's list, so the loop walks a copy. The old buttons
        // are gone before Init adds the new ones.
        std::vector<engine::Transform*> old = content->children();
        for (engine::Transform* child : old)
            engine::DestroyImmediate(&child->gameObject());
    }
    // Without this the old species would count toward the quantity and be refused as repeats.
    _adoptablesIndex.clear();
    Init();
}

// ---------------------------------------------------------------- the hatch scene

void MenuAdopt::ActivateScene() {
    SetCamera(false);
    Game* g = game();
    if (g && g->menuPet) g->menuPet->Hide();
    // The menu object itself must be active for the scene to be seen, so the two offer views are
    // hidden separately.
    gameObject().SetActive(true);
    HideViews();
    if (bBack) bBack->gameObject().SetActive(false);
    if (adoptScene) adoptScene->SetActive(true);
    // The spot's parent is the turntable; its yaw is set again so that every scene starts from the
    // same angle.
    if (engine::Transform* turntable = spot ? spot->parent() : nullptr)
        turntable->SetLocalEulerAngles({0, TURNTABLE_YAW, 0});
}

// Puts an egg for the given species on the spot. No adoption is spent here; MonsterAdopted does
// that, so the refusals below leave the value as it was.
void MenuAdopt::AdoptMonster(const MonsterAdopt& entry, bool isLegendary) {
    Game* g = game();
    Player* p = player();
    if (!g || !p) return;
    std::shared_ptr<engine::Template> egg =
        resourcesManager() ? resourcesManager()->GetTemplate("Egg") : nullptr;
    // Checked before the camera and the views are changed, so a refusal has just the offer and the
    // game state to restore.
    if (!p->CanTakeMonster() || !egg || !spot) {
        engine::Log::Warning(std::string("[MenuAdopt] species ") + std::to_string(entry.index) +
                             " cannot hatch: " +
                             (!p->CanTakeMonster() ? "every couch is taken"
                              : !egg               ? "the catalogue has no Egg template"
                                                   : "the screen has no spot"));
        Reset();
        g->SetState(Game::States::Playing);
        return;
    }
    _canAdopt = false;
    ActivateScene();
    PlaySfx("Select25");
    PlaySfx("Egg");
    engine::GameObject* go = engine::Instantiate(egg, spot->position(), spot->rotation(), spot.get());
    Egg* component = go ? go->GetComponent<Egg>() : nullptr;
    if (!component) {
        engine::Log::Error("[MenuAdopt] the Egg template carries no Egg; the adoption is called off");
        if (go) engine::Destroy(go);
        // ActivateScene has already turned the camera off, so this way out has to turn it on
        // again, which the earlier refusal need not do.
        SetCamera(true);
        Reset();
        g->SetState(Game::States::Playing);
        return;
    }
    // From here the egg carries the adoption on, with its own knowledge of the species, the spot
    // and whether it is a legendary.
    component->SetMonster(entry, spot.get(), isLegendary);
    if (PlayerStateManager* manager = p->stateManager.get()) manager->currentState = manager->homeState.get();
}

bool MenuAdopt::AdoptLegendary(const MonsterAdopt& entry) {
    // _canAdopt is false while a normal pick waits for its delay, so a legendary cannot start in
    // that gap.
    if (!_canAdopt || _evolving) return false;
    if (adoptValue() < 1) {
        engine::Log::Info("[MenuAdopt] a legendary needs a whole adoption; the value is " +
                          std::to_string(adoptValue()));
        return false;
    }
    AdoptMonster(entry, true);
    return true;
}

// Closes an adoption: a new offer is drawn and one whole adoption is taken off. With 1.4 saved,
// 0.4 remains and the setter disables the adopt buttons.
void MenuAdopt::MonsterAdopted() {
    Reset();
    SetAdoptValue(adoptValue() - 1);
    Game::RaiseQuestEvent("Adoption");
}

// ---------------------------------------------------------------- the evolution scene

const MonsterAdopt* MenuAdopt::EvolutionOf(const Monster* monster) const {
    // Evolutions have a single step: the next form must sit at the following index, be flagged as
    // an evolution and have a template. Species 4 can thus become 5, but an evolved 5 has no
    // further form. Null means that it cannot evolve.
    if (!monster || monster->isEvolution) return nullptr;
    const MonsterAdopt* next = Find(monster->index + 1);
    return next && next->isEvolution && next->monster ? next : nullptr;
}

void MenuAdopt::EvolveAfterRewardedAd(Monster* monster) {
    // The level is tested here and not in EvolutionScene, so another caller of that method has to
    // test it itself.
    if (!monster || monster->level() < EVOLUTION_LEVEL || _evolving) return;
    // No ad for an evolution that would be refused.
    if (!EvolutionOf(monster)) {
        engine::Log::Warning("[MenuAdopt] species " + std::to_string(monster->index) +
                             " cannot evolve: the " + "catalogue holds no evolution at index " +
                             std::to_string(monster->index + 1));
        return;
    }
    Loomkit::MFManager* hub = mfManager();
    Loomkit::AdsManager* ads = hub ? hub->adsManager() : nullptr;
    if (!ads) return;
    engine::Ref<MenuAdopt> self(this);
    // The monster, like the menu, may be destroyed while the ad plays; the evolution then does not
    // start.
    engine::Ref<Monster> target(monster);
    ads->ShowRewarded([self, target](bool granted) {
        if (granted && self && target) self->EvolutionScene(target.get());
    });
}

// Begins the evolution and returns false if it is refused. The checks and the creation of the new
// monster come before _evolving is set and before the old one is moved, so a refusal leaves the
// game as it was. The rest of the scene follows in EvolvePhase after EVOLVE_START.
bool MenuAdopt::EvolutionScene(Monster* old) {
    Game* g = game();
    Player* p = player();
    if (!old || !g || !p || _evolving) return false;
    const MonsterAdopt* next = EvolutionOf(old);
    if (!next || !spot) {
        // Refused before anything moves: the pet stays on its couch and the game goes on.
        engine::Log::Warning(
            "[MenuAdopt] species " + std::to_string(old->index) + " cannot evolve: " +
            (!spot ? std::string("the screen has no spot")
                   : "the catalogue holds no evolution at index " + std::to_string(old->index + 1)));
        return false;
    }
    // The couch has to be read now, because the old monster is moved under the spot further down.
    // Its place among its siblings is where the new one will sit; -1 stands for no couch.
    engine::Transform* couch = old->transform().parent();
    int couchIndex = couch ? couch->GetSiblingIndex() : -1;
    engine::GameObject* go =
        engine::Instantiate(next->monster, spot->position(), spot->rotation(), spot.get());
    Monster* newMonster = go ? go->GetComponent<Monster>() : nullptr;
    if (!newMonster) {
        engine::Log::Error("[MenuAdopt] the template of species " + std::to_string(next->index) +
                           " carries no Monster; no evolution");
        if (go) engine::Destroy(go);
        return false;
    }
    // Set once nothing can refuse any more; EndEvolutionScene clears it.
    _evolving = true;
    engine::Log::Info("[MenuAdopt] species " + std::to_string(old->index) + " evolves into species " +
                      std::to_string(next->index));
    if (MenuGame* hud = g->menuGame.get()) {
        if (hud->bBack) hud->bBack->gameObject().SetActive(false);
        // Both groups: the legendary button would leave this screen and drop the scene's timed calls.
        hud->HideAdoptButton();
    }
    if (PlayerStateManager* manager = p->stateManager.get()) manager->ClearState();
    ActivateScene();
    PlaySfx("EvolutionMoment");

    old->Deselect();
    if (MonsterStatsBar* bar = old->statsBar.get()) bar->Deactivate();
    // A tween still running on the old monster would go on moving it away from the spot.
    engine::tween::Kill(&old->transform(), false);
    old->transform().SetParent(spot.get(), true);
    old->transform().SetPosition(spot->position());
    old->transform().SetRotation(spot->rotation());

    newMonster->isEnemy = false;
    newMonster->monsterIcon = next->image;
    newMonster->monsterColor = next->color;
    // An active agent steers the transform itself and would work against the position set below.
    if (engine::NavMeshAgent* agent = newMonster->GetComponent<engine::NavMeshAgent>())
        agent->SetEnabled(false);
    newMonster->transform().SetLocalPosition({0, 1, 0});
    // Starts invisible at zero size; EvolvePhase lets it grow to 1.
    newMonster->transform().SetLocalScale(engine::Vec3::zero);
    newMonster->SetLevel(old->level());
    // Its bar faces the game camera, which is off; seating it on the couch shows the bar again.
    if (MonsterStatsBar* bar = newMonster->statsBar.get()) bar->Deactivate();

    engine::Ref<MenuAdopt> self(this);
    // Either monster may be destroyed before the timed call comes, so it holds Refs and passes on
    // null for one that is gone.
    engine::Ref<Monster> oldRef(old), newRef(newMonster);
    InvokeCallback(
        EVOLVE_START,
        [self, oldRef, newRef, couchIndex] {
            if (self) self->EvolvePhase(oldRef.get(), newRef.get(), couchIndex);
        },
        false);

    // The evolved form takes the old one's place in the team, so the couch order holds after a rebuild.
    auto slot = std::find_if(p->monsters.begin(), p->monsters.end(),
                             [old](const engine::Ref<Monster>& m) { return m.get() == old; });
    // Replacing the entry in place needs an explicit save. An old monster that is not in the list
    // has no place to hand over, so the new one is added as a member instead.
    if (slot != p->monsters.end()) {
        *slot = newMonster;
        p->SaveTeam();
    } else {
        p->AddMonsterToTeam(newMonster);
    }
    // The team change and the quest event come now, at the start of the scene, and do not wait for
    // the timed phases.
    Game::RaiseQuestEvent("Evolution");
    PlaySfx("Select25");
    return true;
}

void MenuAdopt::EvolvePhase(Monster* old, Monster* newMonster, int couchIndex) {
    // Without the new monster there is nothing to animate, so the scene is ended at once;
    // otherwise _evolving would stay set and the camera off.
    if (!newMonster) {
        engine::Log::Error("[MenuAdopt] the evolved monster is gone; the scene ends");
        EndEvolutionScene(old, nullptr, couchIndex);
        return;
    }
    if (effectEvolve) effectEvolve->Play();
    if (old) {
        engine::Ref<Monster> oldRef(old);
        // The size follows the old monster's scale: a scale of 1 on each axis has a length of
        // about 1.73, which gives about 0.17.
        float size = 0.1f * engine::Vec3::Magnitude(old->transform().localScale());
        old->EvolveAnimation(
            [oldRef] {
                if (Monster* m = oldRef.get()) engine::tween::Scale(m->transform(), 0, EVOLVE_GROW);
            },
            size);
    }
    // Read before EvolveAnimation is called, so that its callback can bring the materials to the
    // colours they had at this point.
    std::vector<engine::Color> colors = newMonster->GetColors();
    engine::Ref<MenuAdopt> self(this);
    engine::Ref<Monster> oldRef(old), newRef(newMonster);
    newMonster->EvolveAnimation(
        [self, oldRef, newRef, colors, couchIndex] {
            Monster* m = newRef.get();
            MenuAdopt* menu = self.get();
            if (!m || !menu) return;
            size_t i = 0;
            ForEachMaterial(*m, [&](engine::Renderer& r, const std::shared_ptr<engine::Material>& material) {
                // The count runs over the materials of all renderers together. Materials beyond
                // the end of the colour list are left as they are.
                if (i < colors.size()) engine::tween::MaterialColor(material, colors[i], EVOLVE_GREY, &r);
                ++i;
            });
            // Growth starts from the zero scale set in EvolutionScene, and the burst plays when
            // full size is reached.
            engine::tween::Scale(m->transform(), 1, EVOLVE_GROW).OnComplete([self] {
                if (self && self->effectEvolveExplode) self->effectEvolveExplode->Play();
            });
            m->AttackAnimation();
            PlaySfx(("Monster" + std::to_string(m->index)).c_str(), engine::Random::Range(1.f, 1.2f));
            menu->InvokeCallback(
                EVOLVE_END_DELAY,
                [self, oldRef, newRef, couchIndex] {
                    // Refs are resolved again at this point, so a monster lost during the delay
                    // arrives as null, which EndEvolutionScene accepts.
                    if (self) self->EndEvolutionScene(oldRef.get(), newRef.get(), couchIndex);
                },
                false);
        },
        1);
}

// Restores what EvolutionScene changed: the Back button, the player's state, the camera and the
// offer. Either monster may be null.
void MenuAdopt::EndEvolutionScene(Monster* old, Monster* newMonster, int couchIndex) {
    Game* g = game();
    Player* p = player();
    if (g && g->menuGame && g->menuGame->bBack) g->menuGame->bBack->gameObject().SetActive(true);
    // The level was copied when the scene began; copying it again carries over a change made to
    // the old monster since then.
    if (newMonster && old) newMonster->SetLevel(old->level());
    if (p) {
        if (PlayerStateManager* manager = p->stateManager.get())
            manager->currentState = manager->homeState.get();
        // The index was taken from the old monster's couch, so the new form takes the same seat.
        if (newMonster) p->PlaceMonsterOnCouch(newMonster, couchIndex);
    }
    PlaySfx("EvolutionSuccess");
    if (effectEvolve) effectEvolve->Stop();
    SetCamera(true);
    _evolving = false;
    if (g) g->SetState(Game::States::Playing);
    Reset();
    // Reset switches the offer view on again, so the whole menu is switched off after it.
    gameObject().SetActive(false);
    // The old monster goes last, as its level is still read above.
    if (old) engine::Destroy(&old->gameObject());
}

}  // namespace Mirafen
