#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on its object, submesh i with material slot i.
class MeshRenderer : public Renderer {
public:
    MeshFilter* meshFilter() const;
    Bounds bounds() const override;
};

}  // namespace engine
