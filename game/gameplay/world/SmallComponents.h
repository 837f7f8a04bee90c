#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

// Scrolls one of the renderer's own materials by game time.
class MaterialStream : public Loomkit::MFBehaviour {
public:
    int materialIndex = 0;
    std::shared_ptr<engine::Material> _render;
    engine::Vector2 scrollSpeed{0, 0};

protected:
    void OnEnable() override;
    void Update() override;
};

// Keeps turning toward a target (the player when none is set), at most rotationSpeed degrees a frame.
class RotateToward : public Loomkit::MFBehaviour {
public:
    float rotationSpeed = 5;
    engine::Ref<engine::Transform> target;

protected:
    void Awake() override;
    void Update() override;
};

// A non-player character playing its idle animation.
class PNJ : public Loomkit::MFBehaviour {
public:
    engine::Ref<engine::Animator> _animator;
    std::string idleAnim;

protected:
    void Awake() override;
};

// Markers placed by the level designers.
class Compagnon : public Loomkit::MFBehaviour {};
class Shortcut : public Loomkit::MFBehaviour {};
class Character : public Loomkit::MFBehaviour {
public:
    engine::Ref<engine::Transform> followPoint;
};
class AddDiskEveolve : public Loomkit::MFBehaviour {
public:
    AddDiskEveolve();
    void SpawnDisk() {}

    std::vector<int> idFolderAB;
};

}  // namespace Mirafen
