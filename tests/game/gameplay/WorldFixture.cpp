/*
 * Builds a small world without the game scene: a Game, its data manager and the catalogue, into
 * which tests place single maps.
 */
#include "tests/game/gameplay/WorldFixture.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"

namespace game_test {

void GameWorldFixture::SetUp() {
    GameSceneFixture::SetUp();
    engine::GameObject* root = engine::GameObject::Create("Game");
    game = root->AddComponent<Mirafen::Game>();
    // Disabled before its first frame, so the scene start does not enter Home and build a map.
    game->SetEnabled(false);
    data = root->AddComponent<Mirafen::DataManager>();
    catalogue = engine::InstantiateAs<Mirafen::ResourcesManager>(
        engine::Resources::Load<engine::Template>("World/Catalogue"));
    ASSERT_NE(catalogue, nullptr);
    game->ResetTrash();
}

Mirafen::Map* GameWorldFixture::BuildMap(int number) {
    auto map = engine::InstantiateAs<Mirafen::Map>(catalogue->_GetMap(number), &game->transform());
    // Registered on the game, so code that asks it for the current map finds this one.
    game->map = map;
    return map;
}

}  // namespace game_test
