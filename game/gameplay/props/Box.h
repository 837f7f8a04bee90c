#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/gameplay/Selectable.h"

namespace Mirafen {

// A breakable crate: breaking it blows its pieces apart and throws out candies, cookies and experience orbs.
class Box : public Selectable {
public:
    static constexpr int CANDY_CHANCE = 6;
    static constexpr int COOKIE_CHANCE = 4;

    void Break();
    void GiveMoneyToPlayer();
    bool broken() const { return _broken; }

    engine::Ref<engine::GameObject> model;
    engine::Ref<engine::GameObject> fractures;

protected:
    void Start() override;
    void OnDestroyNotQuitting() override;

private:
    void Drop(const char* templateName, const engine::Vector3& point);

    bool _broken = false;
};

}  // namespace Mirafen
