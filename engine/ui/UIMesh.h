#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine::ui {

// A corner of a widget's geometry: position in the rect's local space (canvas units, pivot at the origin)
// and texture coordinates with (0,0) at the picture's bottom-left.
struct UIVertex {
    Vector2 position{0};
    Vector2 uv{0};
};

// Triangles a backend draws for one graphic, tinted by the draw item's colour.
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    uint32_t AddVertex(Vector2 position, Vector2 uv) {
        vertices.push_back({position, uv});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // Counter-clockwise from the bottom-left corner.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax) {
        uint32_t a = AddVertex(min, uvMin);
        uint32_t b = AddVertex({max.x, min.y}, {uvMax.x, uvMin.y});
        uint32_t c = AddVertex(max, uvMax);
        uint32_t d = AddVertex({min.x, max.y}, {uvMin.x, uvMax.y});
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
    // Area covered by the triangles; tests and fill checks use it.
    float Area() const {
        float sum = 0;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                    c = vertices[indices[i + 2]].position;
            sum += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        }
        return sum;
    }
};

}  // namespace engine::ui
