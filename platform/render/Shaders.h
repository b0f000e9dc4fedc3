#pragma once
// The renderer's shader sources, without version lines (ShaderProgram adds them), valid as GLSL 3.30
// core and GLSL ES 3.00.
namespace Render::Shaders {

// Instanced lit objects. Attributes: 0 position, 1 normal, 2 uv, 3 colour; per instance 4..7 the model
// matrix columns, 8 colour, 9 texture scale and offset.
extern const char* const kLitVertex;
extern const char* const kLitFragment;

// Round shadows: 0 the corner of a unit square; per instance 4 centre and radius, 5 opacity.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

// Screen-space quads of the UI: 0 position in pixels, 1 uv, 2 colour.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace Render::Shaders
