/*
 * Compiles a vertex and a fragment shader and links them into one GL program with attribute slots
 * fixed by name. Build first drops what the object held and takes the new name into id_ only after
 * a successful link, so id_ is either a linked program or 0. Errors of either stage go to the
 * engine log under the given name.
 */
#include "engine/backend/sdl/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

GLuint Compile(const char* name, GLenum kind, const char* source, const char* header = nullptr) {
    GLuint s = CreateShader(kind);
    // GLSL wants the version line ahead of all other code, so the header is the first of the two
    // strings; a null header becomes an empty one.
    const char* parts[2] = {header ? header : "", source};
    ShaderSource(s, 2, parts, nullptr);
    CompileShader(s);
    GLint ok = 0;
    GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        GetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the terminating zero. At least one zeroed byte keeps text a
        // valid string when the driver gives no log.
        std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
        GetShaderInfoLog(s, length, nullptr, text.data());
        Log::Error(std::string("[Render] Shader '") + name + "' (" +
                   (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile: " + text.data());
        DeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

Program::~Program() {
    Release();
}

void Program::Release() {
    if (id_ && DeleteProgram) DeleteProgram(id_);
    id_ = 0;
}

bool Program::Build(const char* name, const char* vertexSource, const char* fragmentSource,
                    const char* fragmentHeader, const char* vertexHeader) {
    Release();
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource, vertexHeader);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource, fragmentHeader);
    // Both stages are compiled before this test, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) DeleteShader(vs);
        if (fs) DeleteShader(fs);
        return false;
    }
    GLuint p = CreateProgram();
    AttachShader(p, vs);
    AttachShader(p, fs);
    // Slots take effect at the next link only, so these calls must stay before LinkProgram.
    BindAttribLocation(p, kPosition, "aPosition");
    BindAttribLocation(p, kNormal, "aNormal");
    BindAttribLocation(p, kUv, "aUv");
    BindAttribLocation(p, kColor, "aColor");
    BindAttribLocation(p, kInstanceModel, "aInstanceModel");
    BindAttribLocation(p, kInstanceColor, "aInstanceColor");
    LinkProgram(p);
    // Detached, the shaders go at once with their compiled form; only attached would they live as long
    // as the program.
    DetachShader(p, vs);
    DetachShader(p, fs);
    DeleteShader(vs);
    DeleteShader(fs);
    GLint ok = 0;
    GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        GetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
        GetProgramInfoLog(p, length, nullptr, text.data());
        Log::Error(std::string("[Render] Shader '") + name + "' does not link: " + text.data());
        DeleteProgram(p);
        return false;
    }
    id_ = p;
    return true;
}

}  // namespace engine::gl
