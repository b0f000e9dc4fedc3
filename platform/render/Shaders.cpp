/*
 * Holds the GLSL text of three vertex and fragment pairs: lit instanced objects, soft round
 * shadows and screen-space quads. Within a pair, values pass through outputs and inputs of the
 * same name, so renaming one side breaks the link. The attribute locations are fixed in the text,
 * and vertex buffers have to be laid out to match them.
 */
#include "platform/render/Shaders.h"

namespace Render::Shaders {

// A mat4 attribute takes four locations, so the model matrix arrives as four columns. The normal
// leaves here unnormalised. For the texture, xy scales and zw shifts: uv (0.5, 0.5) with (2, 2,
// 0.25, 0) gives (1.25, 1).
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iTextureST;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // The cofactor matrix turns normals like the inverse transpose does, up to a scale, without an
    // inverse per vertex; the determinant's sign keeps mirrored objects lit from the right side.
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
    vNormal = cofactor * aNormal * handedness;
    vWorld = world.xyz;
    vUv = aUv * iTextureST.xy + iTextureST.zw;
    vColor = aColor * iColor;
    gl_Position = uViewProjection * world;
}
)";

// The light direction points away from the light, hence the minus. Squared wrapping gives 1 facing
// the light, 0.25 side-on and 0 facing away. The step cuts highlights on surfaces turned from the
// light.
const char* const kLitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uUseTexture;
uniform int uUnlit;
uniform float uSpecular;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 base = vColor;
    if (uUseTexture == 1) base *= texture(uTexture, vUv);
    if (uUnlit == 1) {
        oColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 toLight = -normalize(uLightDirection);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    // Wrapped diffuse keeps the shaded side soft and bright, as toy-like scenes want.
    float wrap = clamp(dot(n, toLight) * 0.5 + 0.5, 0.0, 1.0);
    float diffuse = wrap * wrap;
    float sky = 0.85 + 0.15 * n.y;
    vec3 halfway = normalize(toLight + toEye);
    float highlight = pow(max(dot(n, halfway), 0.0), 40.0) * uSpecular * step(0.0, dot(n, toLight));
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.18;
    vec3 lit = base.rgb * (uAmbient * sky + uLightColor * diffuse * 0.6) + uLightColor * highlight +
               vec3(rim);
    oColor = vec4(lit, base.a);
}
)";

// The quad lies flat: corner x and y spread along world x and z, and corner (1, 0) lands one
// radius from the centre.
const char* const kShadowVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 4) in vec4 iCenterRadius;
layout(location = 5) in vec4 iAlpha;
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vAlpha;
void main() {
    vCorner = aCorner;
    vAlpha = iAlpha.x;
    vec3 world = iCenterRadius.xyz + vec3(aCorner.x, 0.0, aCorner.y) * iCenterRadius.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Opacity is full up to 0.35 of the radius, half at 0.675 and zero from 1 on, which hides the
// quad's corners.
const char* const kShadowFragment = R"(
in vec2 vCorner;
in float vAlpha;
uniform vec3 uShadowColor;
layout(location = 0) out vec4 oColor;
void main() {
    float d = length(vCorner);
    float a = vAlpha * (1.0 - smoothstep(0.35, 1.0, d));
    oColor = vec4(uShadowColor, a);
}
)";

// Pixels count from the bottom left: on a 1080 wide screen x 0, 540 and 1080 become -1, 0 and 1.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// White texels take the vertex colour unchanged, and both alphas multiply.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace Render::Shaders
