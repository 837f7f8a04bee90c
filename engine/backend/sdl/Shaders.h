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
#if FLAT_INPUTS
out vec3 vToEye;  // the camera's position less the point's: it interpolates exactly
#endif
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#if FLAT_INPUTS
// What the fragment shader needs of the material, the view and the lights, passed on unchanged as flat
// values: a software rasteriser fetches a uniform for every block of pixels, a flat input far cheaper.
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uCameraPosition;
flat out vec4 fColor;
flat out vec3 fEmission;
#if FOG
uniform vec3 uFogColor;
uniform vec3 uFogParams;
flat out vec3 fFogColor;
flat out vec3 fFogParams;
#endif
#endif
#if LIT
#define LIGHTS (DIRECTIONAL_LIGHTS + POINT_LIGHTS + SPOT_LIGHTS)
uniform vec3 uAmbient;
uniform float uSpecular;
flat out vec3 fAmbient;
flat out vec2 fGloss;  // the specular exponent, the strength
uniform vec4 uLightPosition[4];
uniform vec4 uLightColor[4];
flat out vec4 fLightPosition[LIGHTS > 0 ? LIGHTS : 1];
flat out vec4 fLightColor[LIGHTS > 0 ? LIGHTS : 1];
#if SPOT_LIGHTS > 0
uniform vec4 uLightDirection[4];
flat out vec4 fLightDirection[SPOT_LIGHTS];
#endif
#endif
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
#if FLAT_INPUTS
    fColor = uColor;
    fEmission = uEmission;
    vToEye = uCameraPosition - world.xyz;
#if FOG
    fFogColor = uFogColor;
    fFogParams = uFogParams;
#endif
#endif
#if LIT
    fAmbient = uAmbient;
    // The exponent runs from 8 to 64 with the gloss.
    fGloss = vec2(8.0 + 56.0 * uSpecular, 0.25 * uSpecular);
    for (int i = 0; i < LIGHTS; ++i) {
        fLightPosition[i] = uLightPosition[i];
        fLightColor[i] = uLightColor[i];
    }
#if SPOT_LIGHTS > 0
    for (int i = 0; i < SPOT_LIGHTS; ++i)
        fLightDirection[i] = uLightDirection[DIRECTIONAL_LIGHTS + POINT_LIGHTS + i];
#endif
#endif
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
#if FLAT_INPUTS
in vec3 vToEye;
#endif
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
#if FLAT_INPUTS
// These variants take the uniforms as flat inputs from the vertex shader (the same values).
flat in vec4 fColor;
flat in vec3 fEmission;
#define uColor fColor
#define uEmission fEmission
#if FOG
flat in vec3 fFogColor;
flat in vec3 fFogParams;
#define uFogColor fFogColor
#define uFogParams fFogParams
#endif
#else
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFogParams;          // density, start, end
#endif
#if LIT
#define LIGHTS (DIRECTIONAL_LIGHTS + POINT_LIGHTS + SPOT_LIGHTS)
flat in vec3 fAmbient;
flat in vec2 fGloss;
#define uAmbient fAmbient
flat in vec4 fLightPosition[LIGHTS > 0 ? LIGHTS : 1];  // xyz, w: 1 for point and spot lights, 0 for directional ones
flat in vec4 fLightColor[LIGHTS > 0 ? LIGHTS : 1];     // colour times intensity, w: 1 / range
#define uLightPosition fLightPosition
#define uLightColor fLightColor
#if SPOT_LIGHTS > 0
flat in vec4 fLightDirection[SPOT_LIGHTS];  // where the light shines, w: cosine of the half cone
#define SPOT_DIRECTION(i) fLightDirection[(i) - DIRECTIONAL_LIGHTS - POINT_LIGHTS]
#else
#define SPOT_DIRECTION(i) vec4(0.0, 0.0, 1.0, -2.0)
#endif
#endif
#if SPECULAR
// Blinn-Phong with Schlick's rational stand-in for pow(x, e): one division instead of a log and an
// exponential. For unit l and v, dot(n, normalize(l + v)) is (dot(n, l) + dot(n, v)) / |l + v|, and
// |l + v| is sqrt(2 + 2 dot(l, v)): the half vector is never built.
float specular(float ndl, float ndv, float ldv) {
    float x = max((ndl + ndv) * inversesqrt(max(2.0 + 2.0 * ldv, 1e-8)), 0.0);
    float e = fGloss.x;
    return ndl > 1e-4 ? x / (e - e * x + x) : 0.0;
}
#define SPEC_ARGS , toEye, ndv, spec
#define SPEC_PARAMS , vec3 toEye, float ndv, inout vec3 spec
#else
#define SPEC_ARGS
#define SPEC_PARAMS
#endif
#if LIT && POINT
// A point light fades to nothing at its range; a spot light also at the edge of its cone.
void pointLight(int i, bool spot, vec3 n, inout vec3 light SPEC_PARAMS) {
    vec3 d = uLightPosition[i].xyz - vWorld;
    float dd = dot(d, d);
    float inv = inversesqrt(max(dd, 1e-8));
    vec3 l = d * inv;
    float r = min(dd * inv * uLightColor[i].w, 1.0);
    float att = (1.0 - r * r) * (1.0 - r * r);
    if (spot) {
        vec4 cone = SPOT_DIRECTION(i);
        float edge = cone.w;
        att *= smoothstep(edge, mix(edge, 1.0, 0.25), dot(-l, cone.xyz));
    }
    float ndl = dot(n, l);
    light += uLightColor[i].rgb * (max(ndl, 0.0) * att);
#if SPECULAR
    spec += uLightColor[i].rgb * (specular(ndl, ndv, dot(l, toEye)) * att);
#endif
}
#endif
out vec4 fragColor;
void main() {
#if LIT
    // Only meshes are lit, and meshes have no vertex colours (the attribute stays white).
#if TEXTURED
    vec4 base = texture(uTexture, vUv) * uColor;
#else
    vec4 base = uColor;
#endif
#elif TEXTURED
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
#else
    vec4 base = uColor * vColor;
#endif
    vec3 rgb = base.rgb;
#if LIT
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
#if SPECULAR
    vec3 toEye = normalize(vToEye);
    float ndv = dot(n, toEye);
    vec3 spec = vec3(0.0);
#endif
    // The object's own lights: the directional ones (the vector towards the light, nothing fades), then
    // the point and spot lights that reach it.
    vec3 light = uAmbient;
    for (int i = 0; i < DIRECTIONAL_LIGHTS; ++i) {
        vec3 l = uLightPosition[i].xyz;
        float ndl = dot(n, l);
        light += uLightColor[i].rgb * max(ndl, 0.0);
#if SPECULAR
        spec += uLightColor[i].rgb * specular(ndl, ndv, dot(l, toEye));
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
    rgb += spec * fGloss.y;
#endif
#endif
    rgb += uEmission;
#if FOG
#if FLAT_INPUTS
    float fd = length(vToEye);
#else
    float fd = length(uCameraPosition - vWorld);
#endif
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
// The look's settings go on to the fragment shader as flat values (a software rasteriser fetches a
// uniform for every block of pixels, a flat input for far less).
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
uniform vec3 uTint;
uniform float uExposure;
uniform float uTransition;
uniform float uFogIntensity;
uniform vec3 uFogColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec3 vRay;
// The looks' colours come already tinted and exposed.
flat out vec3 fExposure;  // the tint times twice the exposure
flat out vec3 fDay[3];    // zenith, horizon, below the horizon
flat out vec3 fDusk[3];
flat out vec4 fFogColor;      // rgb, a: the fog's intensity
flat out vec4 fSunDirection;  // xyz, w: the transition
flat out vec3 fSunColor;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w;
    gl_Position = vec4(p, 1.0, 1.0);
    vec3 k = uTint * (2.0 * uExposure);
    fExposure = k;
    fDay[0] = vec3(0.26, 0.53, 0.92) * k;
    fDay[1] = vec3(0.80, 0.90, 0.99) * k;
    fDay[2] = vec3(0.63, 0.69, 0.74) * k;
    fDusk[0] = vec3(0.03, 0.05, 0.16) * k;
    fDusk[1] = vec3(0.22, 0.18, 0.38) * k;
    fDusk[2] = vec3(0.05, 0.05, 0.09) * k;
    fFogColor = vec4(uFogColor, uFogIntensity);
    fSunDirection = vec4(uSunDirection, uTransition);
    fSunColor = uSunColor * k;
}
)";

// Two sky looks (panoramas when the material has pictures, built-in day and dusk gradients otherwise),
// tinted (0.5 grey is neutral) and exposed, blended by the transition and fogged in a band at the horizon.
// Variants: PANORAMA_A, PANORAMA_B, BLEND (the transition is above 0), FOG (a fog band).
inline constexpr const char* kSkyFragment = R"(
in vec3 vRay;
uniform sampler2D uSkyA;
uniform sampler2D uSkyB;
flat in vec3 fExposure;
flat in vec3 fDay[3];
flat in vec3 fDusk[3];
flat in vec4 fFogColor;
flat in vec4 fSunDirection;
flat in vec3 fSunColor;
#define uTransition fSunDirection.w
#define uFogIntensity fFogColor.a
#define uFogColor fFogColor.rgb
#define uSunDirection fSunDirection.xyz
#define uSunColor fSunColor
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
    vec3 c = panorama(uSkyA, d) * fExposure;
#else
    vec3 c = gradient(d.y, fDay[0], fDay[1], fDay[2]);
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
    vec3 b = panorama(uSkyB, d) * fExposure;
#else
    vec3 b = gradient(d.y, fDusk[0], fDusk[1], fDusk[2]);
#endif
    c = mix(c, b, min(uTransition, 1.0));
#endif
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
