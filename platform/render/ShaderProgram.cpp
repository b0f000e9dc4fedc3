/*
 * Compiles a vertex and a fragment shader, links them into one program and looks up its uniforms
 * by name. Build must succeed before Uniform is used, and failures come back as text in error.
 */
#include "platform/render/ShaderProgram.h"

#include <vector>

namespace Render {

ShaderProgram::~ShaderProgram() {
    if (_id) _gl.DeleteProgram(_id);
}

// Returns 0 on failure, which GL does not use as a shader name, so Build can test for it.
GLuint ShaderProgram::Compile(GLenum stage, const char* source, std::string& error) {
    const GLuint s = _gl.CreateShader(stage);
    // GL joins the two strings in this order, so the header's text precedes the source; null
    // lengths mean both end at a zero.
    const char* parts[] = {_gl.shaderHeader(), source};
    _gl.ShaderSource(s, 2, parts, nullptr);
    _gl.CompileShader(s);
    GLint ok = 0;
    _gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        _gl.GetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed character, so log.data() is a valid string even when the driver
        // gives no log.
        std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1), '\0');
        _gl.GetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        _gl.DeleteShader(s);
        return 0;
    }
    return s;
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        _gl.DeleteShader(vs);
        return false;
    }
    _id = _gl.CreateProgram();
    _gl.AttachShader(_id, vs);
    _gl.AttachShader(_id, fs);
    _gl.LinkProgram(_id);
    // An attached shader is only marked for deletion and goes away with the program.
    _gl.DeleteShader(vs);
    _gl.DeleteShader(fs);
    GLint ok = 0;
    _gl.GetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        _gl.GetProgramInfoLog(_id, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        _gl.DeleteProgram(_id);
        // Back to 0 so the destructor does not delete the program again.
        _id = 0;
        return false;
    }
    return true;
}

// A name the linked program does not use gives -1, which is cached like the rest; GL ignores
// values set at -1.
GLint ShaderProgram::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) return it->second;
    const GLint loc = _gl.GetUniformLocation(_id, name);
    _uniforms.emplace(name, loc);
    return loc;
}

}  // namespace Render
