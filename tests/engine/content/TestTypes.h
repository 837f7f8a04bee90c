#pragma once

// Component, record, enum and asset types the content tests load from JSON.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Json.h"
#include "engine/content/Reflect.h"
#include "engine/content/ScriptableAsset.h"
#include "engine/content/Template.h"
#include "engine/content/TextAsset.h"
#include "engine/core/GameObject.h"

namespace contenttest {

enum class Element { Normal, Fire, Water = 5 };

struct Stats {
    int hp = 10;
    float speed = 1.5f;
    std::vector<int> levels;
};

struct Loot {
    std::string name;
    std::shared_ptr<engine::Template> item;
};

class Mover : public engine::Component {
public:
    float speed = 1;
};

// A component with one field of every kind.
class Kinds : public engine::Component {
public:
    bool b = false;
    int i = 0;
    int64_t big = 0;
    uint8_t small = 0;
    float f = 0;
    double d = 0;
    std::string s;
    Element e = Element::Normal;
    engine::Vector2 v2{0};
    engine::Vector3 v3{0};
    engine::Vector4 v4{0};
    engine::Quaternion q{1, 0, 0, 0};
    engine::Color c;
    engine::Ref<engine::GameObject> obj;
    engine::Transform* tr = nullptr;
    engine::Ref<Mover> mover;
    engine::Ref<engine::Component> anyComponent;
    std::shared_ptr<engine::TextAsset> text;
    std::shared_ptr<engine::Template> tpl;
    std::vector<float> floats;
    std::vector<engine::Ref<engine::GameObject>> objs;
    std::vector<Element> elements;
    Stats stats;
    std::vector<Stats> statsList;
    std::vector<Loot> loot;
};

class BaseThing : public engine::Component {
public:
    int baseValue = 1;
};

class DerivedThing : public BaseThing {
public:
    int ownValue = 2;
};

// Refers to any BaseThing; a DerivedThing must satisfy it.
class NeedsBase : public engine::Component {
public:
    engine::Ref<BaseThing> thing;
};

class Secretive : public engine::Component {
public:
    int secret() const { return _secret; }

private:
    ENGINE_REFLECT_ACCESS(Secretive);
    int _secret = 0;
};

// Records every hook call into a shared journal, with its name and whether its reference is set.
struct Journal {
    static std::vector<std::string>& lines();
};

class Hooked : public engine::Component {
public:
    std::string label;
    engine::Ref<engine::GameObject> partner;
    void Awake() override;
    void Start() override;
};
class HookedEarly : public Hooked {};
class HookedLate : public Hooked {};

class TestConfig : public engine::ScriptableAsset {
public:
    std::string gameId;
    bool sound = false;
    int interval = 20;
    Element element = Element::Normal;
    std::shared_ptr<engine::TextAsset> notes;
    std::vector<std::string> samples;
};

class OtherConfig : public engine::ScriptableAsset {
public:
    int value = 0;
};

// Writes a file, creating its folders.
void WriteFile(const std::filesystem::path& file, const std::string& text);

}  // namespace contenttest
