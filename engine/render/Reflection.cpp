// What content sets on the scene-side render components: the fields of engine/content/FORMAT.md, read and
// written through the components' own getters and setters so content passes the same checks as code.

#include "engine/content/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Gradient.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LookAtConstraint.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

ENGINE_REGISTER_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing);
ENGINE_REGISTER_ENUM(LightType, Directional, Point, Spot);
ENGINE_REGISTER_ENUM(FogMode, Linear, Exponential, ExponentialSquared);
// These lists repeat the enumerators of the enum declarations, so a value added to OutlineMode in
// Outline.h has to be added here too.
ENGINE_REGISTER_ENUM(OutlineMode, OutlineAll, OutlineVisible, OutlineHidden, OutlineAndSilhouette,
                     SilhouetteOnly);
// ParticleSystemStopBehavior has no entry among the particle enums: it is just an argument of
// Stop, and no reflected setting stores it.
ENGINE_REGISTER_ENUM(ParticleSystemSimulationSpace, Local, World);
ENGINE_REGISTER_ENUM(ParticleSystemShapeType, Sphere, Hemisphere, Cone, Box);
ENGINE_REGISTER_ENUM(ParticleSystemRenderMode, Billboard, Stretch, HorizontalBillboard, VerticalBillboard,
                     Mesh);

ENGINE_REGISTER_ENUM(GradientMode, Blend, Fixed);
// Keys are plain values reflected field by field, while the Gradient that holds them takes whole
// key lists through its setters.
ENGINE_REFLECT(GradientColorKey, ENGINE_FIELD(color), ENGINE_FIELD(time));
ENGINE_REFLECT(GradientAlphaKey, ENGINE_FIELD(alpha), ENGINE_FIELD(time));
ENGINE_REFLECT(Gradient, ENGINE_PROPERTY(colorKeys, SetColorKeys), ENGINE_PROPERTY(alphaKeys, SetAlphaKeys),
               ENGINE_PROPERTY(mode, SetMode));

// The base is registered too, so it has its name wherever types are named (logs, reference checks).
ENGINE_REGISTER_COMPONENT(Renderer, 0);

// The getter and setter pairs are used as they are, except for rect, which is converted to and
// from a four-number vector.
ENGINE_REFLECT(Camera, ENGINE_PROPERTY(fieldOfView, SetFieldOfView),
               ENGINE_PROPERTY(nearClipPlane, SetNearClipPlane),
               ENGINE_PROPERTY(farClipPlane, SetFarClipPlane), ENGINE_PROPERTY(orthographic, SetOrthographic),
               ENGINE_PROPERTY(orthographicSize, SetOrthographicSize),
               ENGINE_PROPERTY(clearFlags, SetClearFlags),
               ENGINE_PROPERTY(backgroundColor, SetBackgroundColor), ENGINE_PROPERTY(depth, SetDepth),
               ENGINE_PROPERTY(cullingMask, SetCullingMask), ENGINE_PROPERTY(targetTexture, SetTargetTexture),
               // The normalised viewport rectangle as [x, y, width, height].
               ENGINE_PROPERTY_AS(
                   "rect",
                   [](const Camera& c) {
                       // z carries the width and w the height, not a far corner: the left half of
                       // the view is [0, 0, 0.5, 1]. The setter below has to unpack in the same
                       // order.
                       const Rect& r = c.rect();
                       return Vector4(r.x, r.y, r.width, r.height);
                   },
                   [](Camera& c, const Vector4& r) { c.SetRect(Rect(r.x, r.y, r.z, r.w)); }));

// The renderer types below pull these two fields in through ENGINE_BASE, so a setting common to
// all renderers belongs here and not in each of them.
ENGINE_REFLECT(Renderer, ENGINE_PROPERTY(sharedMaterials, SetSharedMaterials),
               ENGINE_PROPERTY(sortingOrder, SetSortingOrder));

ENGINE_REFLECT(MeshFilter, ENGINE_PROPERTY(sharedMesh, SetSharedMesh));

// Adds nothing to the base fields; the mesh itself is set on the MeshFilter.
ENGINE_REFLECT(MeshRenderer, ENGINE_BASE(Renderer));

ENGINE_REFLECT(SpriteRenderer, ENGINE_BASE(Renderer), ENGINE_PROPERTY(sprite, SetSprite),
               ENGINE_PROPERTY(color, SetColor), ENGINE_PROPERTY(flipX, SetFlipX),
               ENGINE_PROPERTY(flipY, SetFlipY), ENGINE_PROPERTY(pixelsPerUnit, SetPixelsPerUnit));

// "type" names the component in content, so the light's type is "lightType".
ENGINE_REFLECT(Light, ENGINE_PROPERTY_AS("lightType", &Light::type, &Light::SetType),
               ENGINE_PROPERTY(color, SetColor), ENGINE_PROPERTY(intensity, SetIntensity),
               ENGINE_PROPERTY(range, SetRange), ENGINE_PROPERTY(spotAngle, SetSpotAngle),
               ENGINE_PROPERTY(cullingMask, SetCullingMask));

// A world's render settings are a service, not a component: reflect::FromJson(json,
// RenderSettings::Current()) applies a JSON object of these fields.
ENGINE_REFLECT(RenderSettings, ENGINE_PROPERTY(skybox, SetSkybox),
               ENGINE_PROPERTY(ambientLight, SetAmbientLight),
               ENGINE_PROPERTY(ambientIntensity, SetAmbientIntensity), ENGINE_PROPERTY(fog, SetFog),
               ENGINE_PROPERTY(fogColor, SetFogColor), ENGINE_PROPERTY(fogDensity, SetFogDensity),
               ENGINE_PROPERTY(fogMode, SetFogMode), ENGINE_PROPERTY(fogStartDistance, SetFogStartDistance),
               ENGINE_PROPERTY(fogEndDistance, SetFogEndDistance),
               ENGINE_PROPERTY(renderScale, SetRenderScale));

// A constant has min equal to max. With min 2 and max 4 a draw of 0.25 gives 2.5; the two are not
// sorted, and swapped values still draw from the same range.
ENGINE_REFLECT(MinMaxFloat, ENGINE_FIELD(min), ENGINE_FIELD(max));
ENGINE_REFLECT(ParticleSystem::MainModule, ENGINE_FIELD(duration), ENGINE_FIELD(loop),
               ENGINE_FIELD(startDelay), ENGINE_FIELD(startLifetime), ENGINE_FIELD(startSpeed),
               ENGINE_FIELD(startSize), ENGINE_FIELD(startRotation), ENGINE_FIELD(startColor),
               ENGINE_FIELD(gravityModifier), ENGINE_FIELD(simulationSpeed), ENGINE_FIELD(maxParticles),
               ENGINE_FIELD(playOnAwake), ENGINE_FIELD(useUnscaledTime), ENGINE_FIELD(simulationSpace));
// The time must lie inside the cycle: with duration 5 a burst at 0 opens each cycle, but one at 5
// never fires, because the end of the range is excluded. A count of zero or less emits nothing.
ENGINE_REFLECT(ParticleSystem::Burst, ENGINE_FIELD(time), ENGINE_FIELD(count));
// A rateOverTime of zero or less leaves just the bursts.
ENGINE_REFLECT(ParticleSystem::EmissionModule, ENGINE_FIELD(enabled), ENGINE_FIELD(rateOverTime),
               ENGINE_FIELD(bursts));
// One set of fields serves every shape: radius is read by Sphere, Hemisphere and Cone, angle by
// Cone alone, where it is clamped to 0 to 90, and boxSize by Box alone.
ENGINE_REFLECT(ParticleSystem::ShapeModule, ENGINE_FIELD(enabled), ENGINE_FIELD(shapeType),
               ENGINE_FIELD(radius), ENGINE_FIELD(angle), ENGINE_FIELD(boxSize));
// Both ends multiply the particle's startColor, so white at both ends changes nothing.
ENGINE_REFLECT(ParticleSystem::ColorOverLifetimeModule, ENGINE_FIELD(enabled), ENGINE_FIELD(start),
               ENGINE_FIELD(end));
// With start 1 and end 0, a particle born at size 2 has size 1 halfway through its life.
ENGINE_REFLECT(ParticleSystem::SizeOverLifetimeModule, ENGINE_FIELD(enabled), ENGINE_FIELD(start),
               ENGINE_FIELD(end));
// The modules are plain settings read at each step, so they are reflected as the fields they are.
ENGINE_REFLECT(ParticleSystem, ENGINE_FIELD_AS(main_, "main"), ENGINE_FIELD_AS(emission_, "emission"),
               ENGINE_FIELD_AS(shape_, "shape"), ENGINE_FIELD_AS(colorOverLifetime_, "colorOverLifetime"),
               ENGINE_FIELD_AS(sizeOverLifetime_, "sizeOverLifetime"),
               ENGINE_PROPERTY(randomSeed, SetRandomSeed));

// mesh matters in Mesh mode and lengthScale in Stretch mode. The setters are independent of each
// other, so these fields can be applied in any order and keep their values when the mode changes.
ENGINE_REFLECT(ParticleSystemRenderer, ENGINE_BASE(Renderer), ENGINE_PROPERTY(renderMode, SetRenderMode),
               ENGINE_PROPERTY(mesh, SetMesh), ENGINE_PROPERTY(lengthScale, SetLengthScale));

ENGINE_REFLECT(TrailRenderer, ENGINE_BASE(Renderer), ENGINE_PROPERTY(time, SetTime),
               ENGINE_PROPERTY(startWidth, SetStartWidth), ENGINE_PROPERTY(endWidth, SetEndWidth),
               ENGINE_PROPERTY(widthMultiplier, SetWidthMultiplier),
               ENGINE_PROPERTY(startColor, SetStartColor), ENGINE_PROPERTY(endColor, SetEndColor),
               ENGINE_PROPERTY(emitting, SetEmitting),
               ENGINE_PROPERTY(minVertexDistance, SetMinVertexDistance),
               ENGINE_PROPERTY(autodestruct, SetAutodestruct));

// SetWidth clamps to 0 to 10, so a width of 15 in content reads back as 10.
ENGINE_REFLECT(Outline, ENGINE_PROPERTY(color, SetColor), ENGINE_PROPERTY(width, SetWidth),
               ENGINE_PROPERTY(mode, SetMode));

ENGINE_REFLECT(ConstraintSource, ENGINE_FIELD(sourceTransform), ENGINE_FIELD(weight));
// worldUpObject is written from a Ref, which its lambda unwraps with get() before calling the
// setter. The sources are read and written as one list, so changing a single entry in content
// means giving the whole list.
ENGINE_REFLECT(
    LookAtConstraint, ENGINE_PROPERTY(constraintActive, SetConstraintActive),
    ENGINE_PROPERTY(weight, SetWeight), ENGINE_PROPERTY(roll, SetRoll),
    ENGINE_PROPERTY(rotationOffset, SetRotationOffset), ENGINE_PROPERTY(rotationAtRest, SetRotationAtRest),
    ENGINE_PROPERTY(useUpObject, SetUseUpObject),
    ENGINE_PROPERTY_AS("worldUpObject", &LookAtConstraint::worldUpObject,
                       [](LookAtConstraint& c, const Ref<Transform>& t) { c.SetWorldUpObject(t.get()); }),
    ENGINE_PROPERTY_AS(
        "sources",
        [](const LookAtConstraint& c) {
            std::vector<ConstraintSource> list;
            // The sources are read one by one by index and keep their order, so a list that is
            // written back has the same sequence.
            for (int i = 0; i < c.sourceCount(); ++i)
                list.push_back(c.GetSource(i));
            return list;
        },
        [](LookAtConstraint& c, std::vector<ConstraintSource> list) { c.SetSources(std::move(list)); }));

}  // namespace engine
