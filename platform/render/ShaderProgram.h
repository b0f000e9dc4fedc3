#pragma once
// A linked vertex and fragment shader. Sources are written once for both dialects: the right version
// line is put in front of them.
#include <string>
#include <unordered_map>

#include "platform/render/GlApi.h"

namespace Render {

class ShaderProgram {
public:
    explicit ShaderProgram(const GlApi& gl) : _gl(gl) {}
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with the compiler's or linker's message.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { _gl.UseProgram(_id); }
    // -1 when the program has no such uniform (the compiler may drop unused ones).
    GLint Uniform(const char* name);
    GLuint id() const { return _id; }

private:
    GLuint Compile(GLenum stage, const char* source, std::string& error);

    const GlApi& _gl;
    GLuint _id = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

}  // namespace Render
