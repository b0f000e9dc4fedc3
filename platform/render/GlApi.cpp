/*
 * Fills the function table through the loader, stopping at the first name missing, and supplies
 * the version header for shaders.
 */
#include "platform/render/GlApi.h"

namespace Render {

bool GlApi::Load(Loader loader, std::string& missing) {
#define HOLE_GL_LOAD(type, name)                       \
    name = reinterpret_cast<type>(loader("gl" #name)); \
    if (!name) {                                       \
        missing = "gl" #name;                          \
        return false;                                  \
    }
    // The entry Clear becomes a load of "glClear" and a null check; a failure returns from Load
    // itself.
    HOLE_GL_FUNCTIONS(HOLE_GL_LOAD)
#undef HOLE_GL_LOAD
    return true;
}

const char* GlApi::shaderHeader() const {
    // Both dialects accept precision qualifiers; core profiles ignore them.
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                : "#version 330 core\nprecision highp float;\nprecision highp int;\n";
}

}  // namespace Render
