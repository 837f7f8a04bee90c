#pragma once

// GLSL 3.30 core sources of the backend's programs.
namespace engine::gl::shaders {

// Meshes, sprites, particles, trails and UI all go through one program: lit or unlit, a texture, a colour,
// per-vertex colours, lights, ambient and fog are uniforms, so draws switch programs rarely.
inline constexpr const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
// The outline mask draws the same geometry with another fragment shader and depth-tests against it.
invariant gl_Position;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uTexST.xy + uTexST.zw;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kSurfaceFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[4];   // xyz, w: 0 directional, 1 point, 2 spot
uniform vec4 uLightDirection[4];  // where the light shines, w: cosine of the half cone
uniform vec4 uLightColor[4];      // colour times intensity, w: range
uniform int uLightMask;
uniform vec3 uCameraPosition;
uniform float uSpecular;
uniform int uFogMode;             // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;          // density, start, end
uniform float uAlphaClip;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
    if (base.a < uAlphaClip) discard;
    vec3 rgb = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        vec3 toEye = normalize(uCameraPosition - vWorld);
        vec3 light = uAmbient;
        vec3 spec = vec3(0.0);
        for (int i = 0; i < uLightCount; ++i) {
            if ((uLightMask & (1 << i)) == 0) continue;
            vec3 l;
            float att = 1.0;
            if (uLightPosition[i].w < 0.5) {
                l = -uLightDirection[i].xyz;
            } else {
                vec3 d = uLightPosition[i].xyz - vWorld;
                float dist = length(d);
                l = d / max(dist, 1e-4);
                float r = dist / max(uLightColor[i].w, 1e-4);
                att = clamp(1.0 - r * r, 0.0, 1.0);
                att *= att;
                if (uLightPosition[i].w > 1.5) {
                    float c = dot(-l, uLightDirection[i].xyz);
                    float edge = uLightDirection[i].w;
                    att *= smoothstep(edge, mix(edge, 1.0, 0.25), c);
                }
            }
            float ndl = max(dot(n, l), 0.0);
            light += uLightColor[i].rgb * ndl * att;
            if (uSpecular > 0.0 && ndl > 0.0) {
                vec3 h = normalize(l + toEye);
                spec += uLightColor[i].rgb * pow(max(dot(n, h), 0.0), 8.0 + 56.0 * uSpecular) *
                        (0.25 * uSpecular * att);
            }
        }
        rgb = rgb * light + spec;
    }
    rgb += uEmission;
    if (uFogMode != 0) {
        float d = length(uCameraPosition - vWorld);
        float f;
        if (uFogMode == 1) f = (uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4);
        else if (uFogMode == 2) f = exp(-uFogParams.x * d);
        else { float k = uFogParams.x * d; f = exp(-k * k); }
        rgb = mix(uFogColor, rgb, clamp(f, 0.0, 1.0));
    }
    fragColor = vec4(rgb, base.a);
}
)";

// Coverage of the outlined objects: red where the object is in front, green where something hides it.
inline constexpr const char* kMaskFragment = R"(#version 330 core
uniform vec4 uMaskValue;
out vec4 fragColor;
void main() { fragColor = uMaskValue; }
)";

// A screen rectangle (in normalised device coordinates) drawn as a four-vertex strip with no buffers.
inline constexpr const char* kRectVertex = R"(#version 330 core
uniform vec4 uRect;  // x0, y0, x1, y1
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    gl_Position = vec4(mix(uRect.xy, uRect.zw, corner), 0.0, 1.0);
}
)";

// The rim: pixels outside the mask with mask pixels within the radius take the outline colour.
inline constexpr const char* kOutlineFragment = R"(#version 330 core
uniform sampler2D uMask;
uniform vec2 uTexel;
uniform float uRadius;
uniform vec4 uColor;
uniform int uMode;  // 0 all, 1 visible, 2 hidden, 3 all and silhouette, 4 silhouette only
out vec4 fragColor;
float covered(vec2 uv) {
    vec2 s = texture(uMask, uv).rg;
    return uMode == 1 ? s.r : (uMode == 2 ? s.g : max(s.r, s.g));
}
void main() {
    vec2 uv = gl_FragCoord.xy * uTexel;
    vec2 centre = texture(uMask, uv).rg;
    bool hiddenOnly = centre.g > 0.5 && centre.r < 0.5;
    if (uMode == 4) {
        if (!hiddenOnly) discard;
        fragColor = uColor;
        return;
    }
    if (uMode == 3 && hiddenOnly) {
        fragColor = uColor;
        return;
    }
    if (covered(uv) > 0.5) discard;
    bool near = false;
    for (int ring = 1; ring <= 3 && !near; ++ring) {
        float r = uRadius * float(ring) / 3.0;
        for (int k = 0; k < 16; ++k) {
            float a = 6.2831853 * (float(k) + 0.5 * float(ring & 1)) / 16.0;
            if (covered(uv + vec2(cos(a), sin(a)) * r * uTexel) > 0.5) {
                near = true;
                break;
            }
        }
    }
    if (!near) discard;
    fragColor = uColor;
}
)";

// A full-screen triangle from gl_VertexID.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = p * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Two sky looks (panoramas when the material has pictures, built-in day and dusk gradients otherwise)
// blended by the transition, tinted (0.5 grey is neutral), exposed and fogged in a band at the horizon.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform sampler2D uSkyA;
uniform sampler2D uSkyB;
uniform int uHasA;
uniform int uHasB;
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
vec3 gradient(vec3 d, vec3 zenith, vec3 horizon, vec3 below) {
    float y = d.y;
    if (y >= 0.0) return mix(horizon, zenith, pow(clamp(y, 0.0, 1.0), 0.55));
    return mix(horizon, below, clamp(-y * 4.0, 0.0, 1.0));
}
void main() {
    vec4 p = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(p.xyz / p.w);
    vec3 day = gradient(d, vec3(0.26, 0.53, 0.92), vec3(0.80, 0.90, 0.99), vec3(0.63, 0.69, 0.74));
    float sun = max(dot(d, -uSunDirection), 0.0);
    day += uSunColor * (pow(sun, 400.0) * 1.5 + pow(sun, 12.0) * 0.12);
    vec3 dusk = gradient(d, vec3(0.03, 0.05, 0.16), vec3(0.22, 0.18, 0.38), vec3(0.05, 0.05, 0.09));
    vec3 a = uHasA != 0 ? panorama(uSkyA, d) : day;
    vec3 b = uHasB != 0 ? panorama(uSkyB, d) : dusk;
    vec3 c = mix(a, b, clamp(uTransition, 0.0, 1.0)) * uTint * 2.0 * uExposure;
    float band = 1.0 - smoothstep(0.0, 0.35, abs(d.y));
    c = mix(c, uFogColor, clamp(uFogIntensity, 0.0, 1.0) * band);
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace engine::gl::shaders
