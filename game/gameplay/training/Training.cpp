/*
 * Runs a timing game: an arrow swings between two edges, a press freezes it, and a delayed
 * judgement compares its position with the green zone. Activate and Reset both go through Restart,
 * which clears what was pending and launches a new arrow. Train stores the caller's action and
 * starts the delay; Judge then settles the press, moves _level and sets arrow and gauge going
 * again. _level picks both the zone width and the experience.
 */
#include "game/gameplay/training/Training.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Game.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(Training, 0);
ENGINE_REFLECT(Training, ENGINE_FIELD(arrow), ENGINE_FIELD(jaugeL), ENGINE_FIELD(jaugeR), ENGINE_FIELD(bBack),
               ENGINE_FIELD(combos), ENGINE_FIELD(_timing), ENGINE_FIELD(jaugeValues),
               ENGINE_FIELD(xpByLevel), ENGINE_FIELD(rect));

const engine::Color Training::COLORS_BY_LEVEL[4] = {
    {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 235 / 255.f, 4 / 255.f, 1}, {1, 158 / 255.f, 0, 1}};

void Training::Awake() {
    MFBehaviour::Awake();
    // SetJauge and Judge index these two tables up to LEVELS - 1 with no size check of their own,
    // so a list of another length is replaced before use.
    if (jaugeValues.size() != LEVELS) {
        engine::Log::Error("[Training] jaugeValues needs " + std::to_string(LEVELS) + " values, has " +
                           std::to_string(jaugeValues.size()) + "; the defaults apply");
        jaugeValues = {0.85f, 0.75f, 0.65f, 0.575f, 0.525f};
    }
    if (xpByLevel.size() != LEVELS) {
        engine::Log::Error("[Training] xpByLevel needs " + std::to_string(LEVELS) + " values, has " +
                           std::to_string(xpByLevel.size()) + "; the defaults apply");
        xpByLevel = {1, 2, 4, 6, 10};
    }
    // The negated comparison catches NaN along with zero and negative values.
    if (!(_timing > 0)) {
        engine::Log::Error("[Training] _timing must be above 0; 1 s applies");
        _timing = 1;
    }
    if (bBack) bBack->onClick.Add(this, [this] { Hide(); });
}

bool Training::IsTraining() const {
    return gameObject().activeInHierarchy();
}

float Training::Width() const {
    return rect ? rect->rect().width : 0.f;
}

void Training::StopArrow(bool complete) {
    if (!arrow) return;
    engine::tween::Kill(arrow.get(), complete);
    // Completing the first crossing starts the endless one; that one goes too.
    if (complete) engine::tween::Kill(arrow.get(), false);
}

void Training::DropPending() {
    _callback.Cancel();
    _callback = {};
    _action = nullptr;
}

void Training::Activate() {
    gameObject().SetActive(true);
    Restart(false);
}

void Training::Reset() {
    Restart(true);
}

void Training::Restart(bool clearCombo) {
    DropPending();
    // The old arrow has to go before LaunchArrow, or this call would kill the new run; likewise
    // _level is reset before SetJauge, which reads it.
    StopArrow(true);
    LaunchArrow();
    _level = 0;
    if (clearCombo) _combo = 0;
    SetJauge();
    if (combos) combos->SetColor(engine::Color(combos->color().r, combos->color().g, combos->color().b, 0));
}

void Training::Hide() {
    // Without this a waiting Judge would still pay and relaunch the arrow after the gauge has
    // closed.
    DropPending();
    StopArrow(true);
    gameObject().SetActive(false);
}

void Training::SetJauge() {
    float fill = jaugeValues[static_cast<size_t>(std::clamp(_level, 0, LEVELS - 1))];
    if (jaugeL) jaugeL->SetFillAmount(fill);
    if (jaugeR) jaugeR->SetFillAmount(fill);
}

void Training::LaunchArrow() {
    if (!arrow) return;
    float w = Width();
    float x = engine::Random::Range(-w / 2, w / 2);
    arrow->SetLocalPosition({x, ARROW_Y, 0});
    if (w <= 0) return;
    engine::Ref<engine::Transform> a = arrow;
    float timing = _timing;
    // The first crossing gets only the share of _timing its distance needs, so its speed matches
    // the full swings that follow: with w = 400 and x = 100, 1 - 300 / 400 leaves a quarter of
    // _timing for the last 100 units.
    engine::tween::MoveLocalX(*arrow, w / 2, (1 - (x + w / 2) / w) * _timing)
        .SetEase(engine::tween::Ease::Linear)
        .OnComplete([a, w, timing] {
            if (engine::Transform* t = a.get())
                engine::tween::MoveLocalX(*t, -w / 2, timing)
                    .SetEase(engine::tween::Ease::Linear)
                    .SetLoops(-1, engine::tween::LoopType::Yoyo);
        });
}

bool Training::ArrowIsInGreen() const {
    float w = Width();
    if (!arrow || !jaugeR || w <= 0) return false;
    float x = arrow->localPosition().x;
    // The zone follows the fill: 0.85 gives 0.7 on the right, so the arrow must stop within about
    // 92% of the half width; 0.525 gives 0.05, about 6.6%. A fill of 0.5 or less cannot be hit.
    return std::fabs(x) / (w / 2) * 0.76f < (jaugeR->fillAmount() - 0.5f) * 2;
}

void Training::Train(std::function<void(int)> action) {
    // Killed without completing, so the arrow stays where the press caught it; Judge reads that
    // position after the delay.
    if (arrow) engine::tween::Kill(arrow.get(), false);
    _action = std::move(action);
    _callback = StartCallback(_InvokeCallback(
        JUDGE_DELAY, [this] { Judge(); }, false));
}

void Training::Judge() {
    std::function<void(int)> action = std::move(_action);
    _action = nullptr;
    if (ArrowIsInGreen()) {
        // Paid at the level before it rises: with the defaults a hit at level 0 gives 1, and level
        // 4 keeps giving 10 because the level stops there.
        int xp = xpByLevel[static_cast<size_t>(std::clamp(_level, 0, LEVELS - 1))];
        if (action) action(xp);
        _level = std::min(_level + 1, LEVELS - 1);
        _combo += 1;
        if (_combo >= 2 && combos) {
            combos->SetText("Combo x" + std::to_string(_combo));
            combos->SetColor(COLORS_BY_LEVEL[std::min(_combo - 2, 3)]);
            engine::tween::Kill(combos.get(), false);
            engine::tween::Kill(&combos->transform(), false);
            engine::tween::Scale(combos->transform(), engine::Vector3(1.15f), 0.15f)
                .SetEase(engine::tween::Ease::OutElastic)
                .SetLoops(2, engine::tween::LoopType::Yoyo);
            engine::tween::Fade(*combos, 0, 2).SetDelay(0.5f);
        }
        Game::RaiseQuestEvent("Training");
    } else {
        // A miss costs one level, for example from fill 0.575 at level 3 back to 0.65, but the
        // whole combo.
        _level = std::max(_level - 1, 0);
        if (combos) {
            // A fade still running from an earlier hit would bring the counter back.
            engine::tween::Kill(combos.get(), false);
            engine::tween::Kill(&combos->transform(), false);
            combos->transform().SetLocalScale(engine::Vector3(1));
            engine::Color c = COLORS_BY_LEVEL[std::min(_level, 3)];
            c.a = 0;
            combos->SetColor(c);
        }
        _combo = 0;
    }
    LaunchArrow();
    SetJauge();
    _callback = {};
}

}  // namespace Mirafen
