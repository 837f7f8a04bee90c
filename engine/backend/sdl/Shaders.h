#pragma once

// GLSL 3.30 core sources of the backend's programs.
namespace engine::gl::shaders {

// Meshes, sprites, particles, trails and UI all go through one program: lit or unlit, a texture, a colour,
// per-vertex colours, lights, ambient and fog are uniforms, so draws switch programs rarely.
inline constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;
#if INSTANCED
// Unlit copies of one mesh (mesh particles): the model and a colour come per instance.
in mat4 aInstanceModel;
in vec4 aInstanceColor;
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
// The outline mask draws the same geometry with another fragment shader and depth-tests against it.
invariant gl_Position;
void main() {
#if INSTANCED
    vec4 world = aInstanceModel * vec4(aPosition, 1.0);
    vNormal = aNormal;
    vColor = aColor * aInstanceColor;
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
#endif
    vWorld = world.xyz;
    vUv = aUv * uTexST.xy + uTexST.zw;
    gl_Position = uViewProj * world;
}
)";

// Built in variants chosen by defines after the version line, so no pixel pays for what it does not use
// (a software rasteriser runs both sides of a branch): LIT (lights and ambient), SPECULAR, POINT (some light
// is a point or spot light; directional ones come first), TEXTURED (a picture is sampled), FOG (0 none,
// 1 linear, 2 exponential, 3 exponential squared), INSTANCED (in the vertex shader), and the numbers of
// DIRECTIONAL_LIGHTS, POINT_LIGHTS and SPOT_LIGHTS, in that order in the light arrays (fixed loop counts
// unroll, and each light's uniforms are read at a fixed place).
inline constexpr const char* kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform vec4 uLightPosition[4];   // xyz, w: 1 for point and spot lights, 0 for directional ones
uniform vec4 uLightDirection[4];  // where the light shines, w: cosine of the half cone (-2 for no cone)
uniform vec4 uLightColor[4];      // colour times intensity, w: 1 / range
uniform vec3 uCameraPosition;
uniform float uSpecular;
uniform vec3 uFogColor;
uniform vec3 uFogParams;          // density, start, end
#if SPECULAR
#define SPEC_ARGS , toEye, spec
#define SPEC_PARAMS , vec3 toEye, inout vec3 spec
#else
#define SPEC_ARGS
#define SPEC_PARAMS
#endif
#if LIT && POINT
// A point light fades to nothing at its range; a spot light also at the edge of its cone.
void pointLight(int i, bool spot, vec3 n, inout vec3 light SPEC_PARAMS) {
    vec3 d = uLightPosition[i].xyz - vWorld;
    float dist = length(d);
    vec3 l = d / max(dist, 1e-4);
    float r = min(dist * uLightColor[i].w, 1.0);
    float att = (1.0 - r * r) * (1.0 - r * r);
    if (spot) {
        float edge = uLightDirection[i].w;
        att *= smoothstep(edge, mix(edge, 1.0, 0.25), dot(-l, uLightDirection[i].xyz));
    }
    float ndl = max(dot(n, l), 0.0);
    light += uLightColor[i].rgb * (ndl * att);
#if SPECULAR
    float x = max(dot(n, normalize(l + toEye)), 0.0);
    float e = 8.0 + 56.0 * uSpecular;
    spec += uLightColor[i].rgb * (x / (e - e * x + x) * 0.25 * uSpecular * att * step(1e-4, ndl));
#endif
}
#endif
out vec4 fragColor;
void main() {
#if TEXTURED
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
#else
    vec4 base = uColor * vColor;
#endif
    vec3 rgb = base.rgb;
#if LIT
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
#if SPECULAR
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 spec = vec3(0.0);
#endif
    // The object's own lights: the directional ones (the vector towards the light, nothing fades), then
    // the point and spot lights that reach it.
    vec3 light = uAmbient;
    for (int i = 0; i < DIRECTIONAL_LIGHTS; ++i) {
        vec3 l = uLightPosition[i].xyz;
        float ndl = max(dot(n, l), 0.0);
        light += uLightColor[i].rgb * ndl;
#if SPECULAR
        // Schlick's rational stand-in for pow(x, e): one division instead of a log and an exponential.
        float x = max(dot(n, normalize(l + toEye)), 0.0);
        float e = 8.0 + 56.0 * uSpecular;
        spec += uLightColor[i].rgb * (x / (e - e * x + x) * 0.25 * uSpecular * step(1e-4, ndl));
#endif
    }
#if POINT
    for (int i = DIRECTIONAL_LIGHTS; i < DIRECTIONAL_LIGHTS + POINT_LIGHTS; ++i)
        pointLight(i, false, n, light SPEC_ARGS);
    for (int i = DIRECTIONAL_LIGHTS + POINT_LIGHTS; i < DIRECTIONAL_LIGHTS + POINT_LIGHTS + SPOT_LIGHTS; ++i)
        pointLight(i, true, n, light SPEC_ARGS);
#endif
    rgb *= light;
#if SPECULAR
    rgb += spec;
#endif
#endif
    rgb += uEmission;
#if FOG
    float fd = length(uCameraPosition - vWorld);
#if FOG == 1
    float f = (uFogParams.z - fd) / max(uFogParams.z - uFogParams.y, 1e-4);
#elif FOG == 2
    float f = exp(-uFogParams.x * fd);
#else
    float k = uFogParams.x * fd;
    float f = exp(-k * k);
#endif
    rgb = mix(uFogColor, rgb, clamp(f, 0.0, 1.0));
#endif
    fragColor = vec4(rgb, base.a);
}
)";

// The outline: the object drawn as it is (uRadius 0) to mark it in the stencil, or pushed out along its
// smoothed normals by uRadius pixels on screen (the rim, drawn where the mark is not). The push follows
// the normal's direction on screen at the vertex, so the rim has the same width all round.
inline constexpr const char* kOutlineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec3 aSmoothNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec2 uViewportSize;
uniform float uRadius;
invariant gl_Position;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec4 clip = uViewProj * world;
    if (uRadius > 0.0) {
        vec4 along = uViewProj * vec4(uNormalMatrix * aSmoothNormal, 0.0);
        vec2 px = (along.xy * clip.w - clip.xy * along.w) * uViewportSize;
        float len = length(px);
        vec2 dir = len > 1e-9 ? px / len : vec2(0.0);
        clip.xy += dir * (2.0 * uRadius / uViewportSize) * clip.w;
    }
    gl_Position = clip;
}
)";

inline constexpr const char* kFlatFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// A full-screen triangle from gl_VertexID at the far plane, carrying the view ray of its corners (rays
// interpolate exactly before they are normalised).
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Two sky looks (panoramas when the material has pictures, built-in day and dusk gradients otherwise)
// blended by the transition, tinted (0.5 grey is neutral), exposed and fogged in a band at the horizon.
// Variants: PANORAMA_A, PANORAMA_B, BLEND (the transition is above 0), FOG (a fog band).
inline constexpr const char* kSkyFragment = R"(
in vec3 vRay;
uniform sampler2D uSkyA;
uniform sampler2D uSkyB;
uniform vec3 uTint;
uniform float uExposure;
uniform float uTransition;
uniform float uFogIntensity;
uniform vec3 uFogColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
vec3 panorama(sampler2D t, vec3 d) {
    float u = atan(d.x, d.z) / 6.2831853 + 0.5;
    float v = asin(clamp(d.y, -1.0, 1.0)) / 3.14159265 + 0.5;
    return textureLod(t, vec2(u, v), 0.0).rgb;
}
vec3 gradient(float y, vec3 zenith, vec3 horizon, vec3 below) {
    return y >= 0.0 ? mix(horizon, zenith, sqrt(y)) : mix(horizon, below, clamp(-y * 4.0, 0.0, 1.0));
}
void main() {
    vec3 d = normalize(vRay);
#if PANORAMA_A
    vec3 c = panorama(uSkyA, d);
#else
    vec3 c = gradient(d.y, vec3(0.26, 0.53, 0.92), vec3(0.80, 0.90, 0.99), vec3(0.63, 0.69, 0.74));
    // Sun disc and glow by repeated squaring: s^12 and about s^288.
    float s = max(dot(d, -uSunDirection), 0.0);
    float s4 = s * s;
    s4 *= s4;
    float s16 = s4 * s4;
    s16 *= s16;
    float s256 = s16 * s16;
    s256 *= s256;
    s256 *= s256;
    s256 *= s256;
    c += uSunColor * (s256 * s16 * s16 * 1.5 + s4 * s4 * s4 * 0.12);
#endif
#if BLEND
#if PANORAMA_B
    vec3 b = panorama(uSkyB, d);
#else
    vec3 b = gradient(d.y, vec3(0.03, 0.05, 0.16), vec3(0.22, 0.18, 0.38), vec3(0.05, 0.05, 0.09));
#endif
    c = mix(c, b, min(uTransition, 1.0));
#endif
    c *= uTint * (2.0 * uExposure);
#if FOG
    float band = 1.0 - smoothstep(0.0, 0.35, abs(d.y));
    c = mix(c, uFogColor, min(uFogIntensity, 1.0) * band);
#endif
    fragColor = vec4(c, 1.0);
}
)";

// The 2D pass (UI, overlays, world-space canvases): a picture, or none, times the vertex colour. Only what
// a 2D pixel needs, so a screen of blended quads costs little per pixel. TEXTURED 0 draws solid colours, 2
// reads the one texel under each pixel (a picture laid texel for texel on the pixels: no filtering).
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
#if TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
void main() {
#if TEXTURED
    vUv = aUv;
#endif
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
in vec4 vColor;
out vec4 fragColor;
void main() {
#if TEXTURED == 2
    fragColor = texelFetch(uTexture, ivec2(vUv * vec2(textureSize(uTexture, 0))), 0) * vColor;
#elif TEXTURED
    fragColor = texture(uTexture, vUv) * vColor;
#else
    fragColor = vColor;
#endif
}
)";

}  // namespace engine::gl::shaders
