#pragma once

#include "engine/ui/UIBehaviour.h"
#include "engine/math/Math.h"

namespace engine::ui {

class CanvasScaler;

// The root of a widget tree. A screen-space overlay canvas covers the screen (its rect is the screen
// size divided by the scale factor) and draws above the scene; canvases draw by sorting order, then in the
// order they were created. A world-space canvas is placed by its Transform and sized by its RectTransform
// (labels on 3D objects); the backend draws it with the scene. A canvas inside another one draws with its
// parent unless it overrides the sorting.
class Canvas : public UIBehaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value);
    // Units per sprite pixel for sliced borders: a sprite border of n pixels spans n units.
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v);

    // Screen pixels per canvas unit: the CanvasScaler's when one is enabled here, else the set value.
    float scaleFactor() const;
    void SetScaleFactor(float factor);

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // True for an enabled overlay root: it places and sizes itself over the screen.
    bool drivesRoot() const;
    // Size of an overlay root's rect in canvas units.
    Vector2 RootSize() const;
    // Creation sequence; breaks ties between equal sorting orders.
    uint64_t sequence() const { return sequence_; }

    // Lays out and rebuilds the current world's UI now, instead of before the next use.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnDestroy() override;

private:
    friend class UISystem;
    friend class RectTransform;
    void DriveRootTransform();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float referencePixelsPerUnit_ = 100;
    float scaleFactor_ = 1;
    uint64_t sequence_ = 0;
};

}  // namespace engine::ui
