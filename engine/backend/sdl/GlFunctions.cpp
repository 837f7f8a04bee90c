/*
 * Defines the function pointers listed in the header and fills them by name through SDL, stopping
 * at the first one not found.
 */
#include "engine/backend/sdl/GlFunctions.h"

#include <SDL.h>

namespace engine::gl {

#define MIRAFEN_GL_DEFINE(type, name) type name = nullptr;
MIRAFEN_GL_FUNCTIONS(MIRAFEN_GL_DEFINE)
#undef MIRAFEN_GL_DEFINE

bool Load(const char** missing) {
// For Enable the adjacent literals join into "glEnable", the name looked up and reported.
#define MIRAFEN_GL_LOAD(type, name)                                   \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) {                                                      \
        if (missing) *missing = "gl" #name;                           \
        return false;                                                 \
    }
    MIRAFEN_GL_FUNCTIONS(MIRAFEN_GL_LOAD)
#undef MIRAFEN_GL_LOAD
    return true;
}

}  // namespace engine::gl
