/*
 * Builds coloured primitives for tests that put a scene together by hand, joining transform, mesh
 * and material in one call per shape.
 */
#pragma once
#include <memory>
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/RenderSettings.h"

inline engine::GameObject* MakeShape(const char* name, engine::PrimitiveType type, engine::Vector3 pos, engine::Color c,
                                     engine::Vector3 scale = engine::Vector3(1)) {
    using namespace engine;
    auto* go = GameObject::Create(name);
    go->transform().SetPosition(pos);
    go->transform().SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(type));
    /* Each call makes its own material, so the colour set here tints this shape alone, even when
       another shape uses the same primitive mesh. */
    auto m = Material::Create();
    m->SetColor(c);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    return go;
}
