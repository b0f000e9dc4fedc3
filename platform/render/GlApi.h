/*
 * Holds a table of OpenGL function pointers whose types, names and loading come from one macro
 * list, so they cannot drift apart. The class expands the list to declare its members, and Load
 * expands it again to fetch each function by name. Calls then go through the object, as in
 * gl.Clear(mask), and need a Load that returned true. Load leaves the gles flag alone; it has to
 * match the context before shaderHeader is asked for the version line.
 */
#pragma once
// The OpenGL functions the renderer calls, loaded at run time through the windowing layer so that one
// binary drives an OpenGL 3.3 core context or an OpenGL ES 3.0 one. Only functions common to both are
// listed.
#include <GL/glcorearb.h>

#include <string>

namespace Render {

// X is another macro, applied to each pair of pointer type and function name without the gl
// prefix. To add a function, add one line here and keep the backslash on all lines but the last;
// the member and its loading follow. The function must exist in both kinds of context, because a
// single missing entry makes the whole Load fail. Nothing stands between the expansions, so the
// macro passed in has to end its own statements.
#define HOLE_GL_FUNCTIONS(X)                                       \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                       \
    X(PFNGLATTACHSHADERPROC, AttachShader)                         \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                             \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                           \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                   \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)               \
    X(PFNGLBUFFERDATAPROC, BufferData)                             \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                       \
    X(PFNGLCLEARPROC, Clear)                                       \
    X(PFNGLCLEARCOLORPROC, ClearColor)                             \
    X(PFNGLCLEARSTENCILPROC, ClearStencil)                         \
    X(PFNGLCOLORMASKPROC, ColorMask)                               \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                       \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                       \
    X(PFNGLCREATESHADERPROC, CreateShader)                         \
    X(PFNGLCULLFACEPROC, CullFace)                                 \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                       \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                       \
    X(PFNGLDELETESHADERPROC, DeleteShader)                         \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                     \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)             \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                               \
    X(PFNGLDEPTHMASKPROC, DepthMask)                               \
    X(PFNGLDISABLEPROC, Disable)                                   \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray) \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                             \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced)           \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)       \
    X(PFNGLENABLEPROC, Enable)                                     \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)   \
    X(PFNGLFINISHPROC, Finish)                                     \
    X(PFNGLFRONTFACEPROC, FrontFace)                               \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                             \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                     \
    X(PFNGLGENTEXTURESPROC, GenTextures)                           \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                   \
    X(PFNGLGETERRORPROC, GetError)                                 \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                           \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)               \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                         \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                 \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                           \
    X(PFNGLGETSTRINGPROC, GetString)                               \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)             \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                           \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                           \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                       \
    X(PFNGLREADPIXELSPROC, ReadPixels)                             \
    X(PFNGLSCISSORPROC, Scissor)                                   \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                         \
    X(PFNGLSTENCILFUNCPROC, StencilFunc)                           \
    X(PFNGLSTENCILMASKPROC, StencilMask)                           \
    X(PFNGLSTENCILOPPROC, StencilOp)                               \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                             \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                       \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                       \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                               \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                               \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                               \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                               \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                               \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                 \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                             \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)           \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)           \
    X(PFNGLVIEWPORTPROC, Viewport)

// Pointers start null and must not be called before Load succeeds. After a failed Load the entries
// ahead of the missing one are filled, the missing one is null and the later ones keep what they
// held. GlRenderer keeps a reference to the table and not a copy, so the table has to outlive it.
class GlApi {
public:
    using Loader = void* (*)(const char* name);

// Turns X(PFNGLCLEARPROC, Clear) into the member PFNGLCLEARPROC Clear = nullptr. Load builds the
// string to look up from the same name, so it must match OpenGL's spelling after the prefix
// exactly: BufferData is looked up as "glBufferData".
#define HOLE_GL_MEMBER(type, name) type name = nullptr;
    HOLE_GL_FUNCTIONS(HOLE_GL_MEMBER)
#undef HOLE_GL_MEMBER

    bool gles = false;  // an OpenGL ES context: shaders get the ES version line

    // Fills every function; false with the name of the first one missing.
    bool Load(Loader loader, std::string& missing);
    // "#version 330 core" or "#version 300 es", with the precision line ES needs.
    const char* shaderHeader() const;
};

}  // namespace Render
