/*
 * Buys shop articles in the loaded game and checks what a purchase changes: the money, the saved
 * purchase count, the pickup thrown onto the map and the look of the article. Each test saves its
 * money first, loads the game, then places an article template near the player and calls Buy on it
 * directly or through the prompt's button. Pickups are children of the map, so they are found by
 * looking through the map's children before and after.
 */
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/Game.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/props/Article.h"
#include "game/gameplay/props/Droppable.h"
#include "game/gameplay/world/Map.h"
#include "game/menus/MenuArticle.h"
#include "game/menus/MenuGame.h"
#include "loomkit/core/ADataManager.h"
#include "tests/game/gameplay/GameSceneFixture.h"

namespace game_test {
namespace {

using Mirafen::Article;
using Mirafen::Player;
using Mirafen::Loomkit::ADataManager;

// Looks at direct children only and skips objects that are already destroyed. Callers compare a
// count before with one after, so pickups that the map brought along cancel out.
int CountPickups(const engine::Transform& parent) {
    int n = 0;
    for (engine::Transform* child : parent.children())
        if (child->gameObject().alive() && child->gameObject().GetComponent<Mirafen::Droppable>()) ++n;
    return n;
}

class Articles : public GameSceneFixture {
protected:
    // Saves a team but does not load the game, because the tests still have to store their money
    // and purchase counts first.
    void SetUp() override {
        GameSceneFixture::SetUp();
        ADataManager::SetArray<int>("MONSTER_TEAM", {0});
    }
    Player* player() const { return Mirafen::Loomkit::MFBehaviour::PLAYER; }
    // The shop's article template `number` standing 3 units from the player, far from the map's own shop.
    Article* Place(int number) {
        // The template number is not the article's index: template 1 is the cookie, whose index is
        // 2. Saved counts use the index.
        auto tmpl = engine::Resources::Load<engine::Template>("World/Article" + std::to_string(number));
        EXPECT_NE(tmpl, nullptr) << number;
        if (!tmpl) return nullptr;
        engine::Vector3 at = player()->transform().position() + engine::Vector3(0, 0, 3);
        engine::GameObject* go =
            engine::Instantiate(tmpl, at, engine::Quaternion(1, 0, 0, 0), &game()->map->transform());
        // One frame passes before the article is handed out, so its price and stock texts are read
        // after it has run.
        Step();
        return go->GetComponent<Article>();
    }
    // A path that does not exist gives false, just like a switched-off object. It reads the
    // object's own flag, not its parents'.
    static bool Active(Article* a, const char* path) {
        engine::GameObject* go = a->gameObject().transform().Find(path)
                                     ? &a->gameObject().transform().Find(path)->gameObject()
                                     : nullptr;
        return go && go->activeSelf();
    }
};

// Candy: 50, no limit, pickup, index 0. Cookie: 100, 3 in stock, pickup, index 2.
TEST_F(Articles, ABuyTakesThePriceAndAStockLimitsItOrRefusesWithAShake) {
    struct Case {
        int number;
        int money;
        int savedBuys;
        bool bought;
        int moneyAfter;
        int buysAfter;  // -1: no saved count at all
        const char* stockBefore;
        bool soldOutAfter;
    };
    const Case cases[] = {
        {0, 50, 0, true, 0, -1, nullptr, false},    // exactly the price
        {0, 49, 0, false, 49, -1, nullptr, false},  // one short
        {1, 500, 0, true, 400, 1, "3/3", false},    // stock shown as left/limit
        {1, 500, 2, true, 400, 3, "1/3", true},     // the last one: sold-out look
        {1, 500, 3, false, 500, 3, nullptr, true},  // sold out: refused whatever the money
    };
    for (const Case& c : cases) {
        // The cookie's index is 2, hence this key. A row with 0 writes no key, which stands for an
        // article not bought so far.
        if (c.savedBuys) ADataManager::SetInt("ARTICLE_BUY2", c.savedBuys);
        ADataManager::SetInt("MONEY", c.money);
        LoadGame();
        Article* article = Place(c.number);
        ASSERT_NE(article, nullptr);
        EXPECT_EQ(article->tPrice->text(), std::to_string(article->price));
        if (c.stockBefore) {
            EXPECT_EQ(article->tLimit->text(), c.stockBefore);
            EXPECT_TRUE(Active(article, "Limit"));
        }
        // Counted after the article is placed and just before Buy, so the difference below is due
        // to the purchase alone.
        int pickups = CountPickups(game()->map->transform());
        EXPECT_EQ(article->Buy(), c.bought) << c.number << " with " << c.money;
        EXPECT_EQ(player()->money(), c.moneyAfter);
        EXPECT_EQ(ADataManager::GetInt("MONEY", -1), c.moneyAfter);
        std::string key = "ARTICLE_BUY" + std::to_string(article->index);
        if (c.buysAfter < 0)
            EXPECT_FALSE(ADataManager::HasKey(key));
        else
            EXPECT_EQ(ADataManager::GetInt(key, -1), c.buysAfter);
        EXPECT_EQ(CountPickups(game()->map->transform()) - pickups, c.bought ? 1 : 0);
        if (c.soldOutAfter) {
            EXPECT_TRUE(Active(article, "SoldOut"));
            EXPECT_FALSE(Active(article, "Limit"));
            EXPECT_FALSE(Active(article, "Model/Goods"));
        } else {
            EXPECT_FALSE(Active(article, "SoldOut"));
        }
        // A refusal shakes the model; a purchase bounces it.
        EXPECT_TRUE(engine::tween::IsTweening(&article->articleObject->transform()));
        // The article belongs to the world being rebuilt here, so nothing from this row may be
        // used in the next one.
        RecreateWorld();
        engine::Resources::ClearCache();
    }
}

TEST_F(Articles, ARefusalDuringTheBounceCompletesItFirst) {
    // Enough for one candy and not for two: 60 - 50 leaves 10, so the second Buy is refused.
    ADataManager::SetInt("MONEY", 60);
    LoadGame();
    Article* candy = Place(0);
    ASSERT_NE(candy, nullptr);
    ASSERT_TRUE(candy->Buy());
    StepSeconds(0.1);
    engine::Transform& model = candy->articleObject->transform();
    ASSERT_LT(model.localScale().x, 0.99f);
    EXPECT_FALSE(candy->Buy());
    // No frame runs between the refusal and this check. The bounce is finished on the spot, so the
    // shake starts from the model at its full size and not from a squeezed one.
    EXPECT_FLOAT_EQ(model.localScale().x, 1);
    StepSeconds(1.1);
    EXPECT_FALSE(engine::tween::IsTweening(&model));
}

TEST_F(Articles, AnArticleWithoutPickupTakesTheMoneyAndThrowsNothing) {
    ADataManager::SetInt("MONEY", 100);
    LoadGame();
    Article* candy = Place(0);
    ASSERT_NE(candy, nullptr);
    // Without a droppable the sale still goes through, 100 - 50 = 50, and the map gains no pickup.
    candy->droppable = nullptr;
    int pickups = CountPickups(game()->map->transform());
    EXPECT_TRUE(candy->Buy());
    EXPECT_EQ(player()->money(), 50);
    EXPECT_EQ(CountPickups(game()->map->transform()), pickups);
}

// Through the prompt, as the player does it: the pickup jumps to the player, who collects it.
TEST_F(Articles, TheBuyPromptThrowsThePickupToThePlayer) {
    ADataManager::SetInt("MONEY", 1000);
    LoadGame();
    game()->SetState(Mirafen::Game::States::Playing);
    Article* cookie = Place(1);
    ASSERT_NE(cookie, nullptr);
    Mirafen::MenuArticle* prompt = game()->menuGame->menuArticle.get();
    ASSERT_NE(prompt, nullptr);
    prompt->Activate(cookie);
    EXPECT_TRUE(prompt->isShown());
    // Read before the click, as the stock has to rise by exactly one when the pickup is collected.
    int cookies = player()->cookies();
    prompt->bBuy->onClick.Invoke();
    EXPECT_TRUE(prompt->isShown()) << "the prompt stays open";
    EXPECT_EQ(player()->money(), 900);
    Mirafen::Droppable* thrown = nullptr;
    for (engine::Transform* child : game()->map->transform().children())
        if (auto* d = child->gameObject().GetComponent<Mirafen::Droppable>()) thrown = d;
    ASSERT_NE(thrown, nullptr);
    EXPECT_EQ(thrown->index, cookie->index);
    EXPECT_EQ(thrown->itemType, Mirafen::ItemType::Cookie);
    // Gives the pickup time to jump over and be collected. It is switched off rather than
    // destroyed, so the pointer can still be read.
    StepSeconds(2);
    EXPECT_FALSE(thrown->gameObject().activeSelf()) << "collected by the player";
    EXPECT_EQ(player()->cookies(), cookies + 1);
    EXPECT_EQ(ADataManager::GetInt("COOKIES", -1), cookies + 1);
}

}  // namespace
}  // namespace game_test
