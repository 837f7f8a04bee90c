#pragma once

#include <string>

#include "engine/backend/sdl/GlFunctions.h"

namespace engine::gl {

// A linked GLSL program. Attribute slots are fixed for every program: 0 position, 1 normal, 2 uv, 3 colour.
class Program {
public:
    // 4 is the outline's smoothed normal; 5 to 8 an instance's model matrix, 9 its colour.
    enum Attribute : GLuint {
        kPosition = 0,
        kNormal = 1,
        kUv = 2,
        kColor = 3,
        kInstanceModel = 5,
        kInstanceColor = 9
    };

    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Compiles and links; false with the compiler's log in the engine log.
    // `fragmentHeader` (the version line and defines) goes before a fragment source that has none, and
    // `vertexHeader` likewise before the vertex source.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource,
               const char* fragmentHeader = nullptr, const char* vertexHeader = nullptr);
    void Release();
    GLuint id() const { return id_; }
    void Use() const { UseProgram(id_); }
    GLint Uniform(const char* uniformName) const { return GetUniformLocation(id_, uniformName); }

private:
    GLuint id_ = 0;
};

}  // namespace engine::gl
