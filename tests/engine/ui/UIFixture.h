#pragma once

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSize.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "tests/support/WorldFixture.h"

namespace ui_test {

// A world with one overlay canvas. The screen is the reference resolution unless a test sets another,
// so canvas units are screen pixels.
class UIFixture : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::ui::SetScreenSize(1248, 2688);
        canvas = engine::ui::CreateCanvas("Canvas");
    }

    engine::Transform* root() { return &canvas->transform(); }
    engine::Input& input() { return engine::Input::Of(world()); }
    engine::ui::EventSystem& events() { return engine::ui::EventSystem::Of(world()); }

    // A child of parent placed by its centre in the parent's rect, measured from its bottom-left corner.
    static void Place(engine::ui::RectTransform& rt, engine::Vector2 centre, engine::Vector2 size) {
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0.5f, 0.5f});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(centre);
    }

    void Tap(engine::Vector2 p, int id = 0) {
        input().InjectDown(id, p);
        Step();
        input().InjectUp(id, p);
        Step();
    }
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps, int id = 0) {
        input().InjectDown(id, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            input().InjectMove(id, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        input().InjectUp(id, to);
        Step();
    }

    engine::ui::Canvas* canvas = nullptr;
};

}  // namespace ui_test
