#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/Json.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "tests/support/WorldFixture.h"

namespace typestest {

using engine::Json;

Json J(const engine::Vector2& v);
Json J(const engine::Vector3& v);
Json J(const engine::Vector4& v);
Json J(const engine::Color& c);

// One value a fixture sets, as the component's C++ getter gives it, and what the content asked for.
struct Expect {
    const char* what;
    Json got;
    Json want;
};
// Numbers within a small tolerance, everything else exactly.
void ExpectAll(const std::vector<Expect>& table);

// A world whose resource roots are the fixture templates and a temporary folder holding the resources they
// name: Materials/Red (material), Sprites/Dot (4x4 PNG), Meshes/Tri (one-triangle OBJ), Sounds/Beep (WAV)
// and Textures/Minimap (render texture).
class TypesFixture : public testing_support::WorldFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads and instantiates a template; null (and a failure) when it does not load.
    engine::GameObject* Spawn(const std::string& templatePath);
    // The component on the object at `path` below root ("" for the root itself); throws (failing the test)
    // when it is absent.
    template <class T>
    static T& On(engine::GameObject& root, const std::string& path) {
        engine::Transform* t = path.empty() ? &root.transform() : root.transform().Find(path);
        T* c = t ? t->gameObject().GetComponent<T>() : nullptr;
        if (!c) throw std::runtime_error("no such component at '" + path + "'");
        return *c;
    }

    void Write(const std::string& relative, const std::string& text) const;
};

}  // namespace typestest
