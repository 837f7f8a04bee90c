#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TimedCall.h"
#include "engine/math/Math.h"
#include "loomkit/core/MFBehaviour.h"

namespace engine {
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Mirafen {

// The pet's timing gauge: an arrow slides across, a press stops it, and half a second later a stop inside
// the green zone pays experience by level and narrows the zone; a miss widens it again.
class Training : public Loomkit::MFBehaviour {
public:
    static constexpr int LEVELS = 5;
    static constexpr float ARROW_Y = 176;
    static constexpr float JUDGE_DELAY = 0.5f;
    static const engine::Color COLORS_BY_LEVEL[4];

    engine::Ref<engine::Transform> arrow;
    engine::Ref<engine::ui::Image> jaugeL;
    engine::Ref<engine::ui::Image> jaugeR;
    engine::Ref<engine::ui::Button> bBack;
    engine::Ref<engine::ui::Text> combos;
    float _timing = 1;
    int _level = 0;
    int _combo = 0;
    std::vector<float> jaugeValues{0.85f, 0.75f, 0.65f, 0.575f, 0.525f};
    std::vector<int> xpByLevel{1, 2, 4, 6, 10};
    engine::Ref<engine::ui::RectTransform> rect;

    void Awake() override;

    bool IsTraining() const;
    bool IsBusy() const { return _callback.pending(); }
    void Activate();
    void Reset();
    void Hide();
    // One press: the arrow stops and `action` later receives the experience of a hit.
    void Train(std::function<void(int)> action);
    void SetJauge();
    void LaunchArrow();
    bool ArrowIsInGreen() const;

    int level() const { return _level; }
    int combo() const { return _combo; }

private:
    void Judge();
    // A new run of the arrow from level 0; the combo counter hidden, its count cleared when asked.
    void Restart(bool clearCombo);
    void StopArrow(bool complete);
    // A judgement still waiting is dropped: a closed or restarted gauge takes presses again at once.
    void DropPending();
    float Width() const;

    engine::TimedCall _callback;
    std::function<void(int)> _action;
};

}  // namespace Mirafen
