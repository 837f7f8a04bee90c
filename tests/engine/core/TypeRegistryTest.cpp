#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/WorldFixture.h"

namespace registry_test {

class FirstWidget : public engine::Component {};
class SecondWidget : public engine::Component {};
class LateWidget : public engine::Component {};

using TypeRegistryTests = testing_support::WorldFixture;

TEST_F(TypeRegistryTests, ATakenNameKeepsItsFirstTypeAndTheSecondIsRefusedWithALogLine) {
    const engine::TypeInfo& first = engine::TypeRegistry::Register<FirstWidget>("RegistryTestWidget", -5);
    const engine::TypeInfo& second = engine::TypeRegistry::Register<SecondWidget>("RegistryTestWidget", 3);

    EXPECT_EQ(&second, &first);
    const engine::TypeInfo* byName = engine::TypeRegistry::Find("RegistryTestWidget");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->type, std::type_index(typeid(FirstWidget)));
    // The by-type table still reads the first type's info, which must be alive.
    const engine::TypeInfo* byType = engine::TypeRegistry::Find(typeid(FirstWidget));
    ASSERT_EQ(byType, byName);
    EXPECT_EQ(byType->executionOrder, -5);
    EXPECT_EQ(engine::TypeRegistry::Find(typeid(SecondWidget)), nullptr);
    EXPECT_EQ(engine::TypeRegistry::OrderOf(typeid(SecondWidget)), 0);
    EXPECT_TRUE(
        log().Contains("'RegistryTestWidget' is taken by registry_test::FirstWidget; "
                       "registry_test::SecondWidget is not registered"))
        << log().Dump();

    // The same type again under its own name is no conflict.
    log().Clear();
    EXPECT_EQ(&engine::TypeRegistry::Register<FirstWidget>("RegistryTestWidget", -5), &first);
    EXPECT_FALSE(log().AnyAtLeast(engine::LogLevel::Warning));
}

// A library loaded later may register a type already in use: components added from then on take its order.
TEST_F(TypeRegistryTests, ATypeRegisteredAfterItsFirstUseTakesItsOrderFromThen) {
    auto* go = engine::GameObject::Create("g");
    EXPECT_EQ(go->AddComponent<LateWidget>()->executionOrder(), 0);
    engine::TypeRegistry::Register<LateWidget>("RegistryTestLateWidget", 7);
    EXPECT_EQ(go->AddComponent<LateWidget>()->executionOrder(), 7);
    EXPECT_EQ(engine::TypeRegistry::OrderOf(typeid(LateWidget)), 7);
}

}  // namespace registry_test
