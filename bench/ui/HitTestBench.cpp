#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenSize.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace engine::ui;
using engine::Vector2;

// A busy screen of ten widgets a panel (300 by default): a background, three buttons (image and label) and
// three icons.
struct Screen {
    engine::World world;
    std::vector<Vector2> points;
    int clicks = 0;

    explicit Screen(int panels = 30) {
        SetScreenSize(1080, 2340);
        Canvas* canvas = CreateCanvas("Canvas");
        for (int p = 0; p < panels; ++p) {
            Image* panel = CreateImage("Panel" + std::to_string(p), &canvas->transform(), {1, 1, 1, 0.2f});
            RectTransform& pr = panel->rectTransform();
            pr.SetAnchorMin({0, 0});
            pr.SetAnchorMax({0, 0});
            pr.SetSizeDelta({600, 240});
            pr.SetAnchoredPosition(
                {324.f + static_cast<float>(p % 2) * 600, 150.f + static_cast<float>(p / 2 % 15) * 170});
            for (int b = 0; b < 3; ++b) {
                Button* button = CreateButton("b" + std::to_string(b), &panel->transform(), "Go", 30);
                button->rectTransform().SetSizeDelta({160, 80});
                button->rectTransform().SetAnchoredPosition({-180.f + static_cast<float>(b) * 180, -40});
                button->onClick.Add([this] { ++clicks; });
                Image* icon = CreateImage("i" + std::to_string(b), &panel->transform());
                icon->rectTransform().SetSizeDelta({60, 60});
                icon->rectTransform().SetAnchoredPosition({-180.f + static_cast<float>(b) * 180, 60});
            }
        }
        world.Step(1.0 / 60.0);
        engine::Random::InitState(7);
        for (int i = 0; i < 1024; ++i)
            points.push_back({engine::Random::Range(0.f, 1080.f), engine::Random::Range(0.f, 2340.f)});
    }
    int widgetCount() {
        int n = 0;
        for (auto* b : UISystem::Of(world).overlayBatches())
            n += static_cast<int>(b->items.size());
        return n;
    }
};

// The hit test alone on a built screen, per touch.
void BM_HitTest300Widgets(benchmark::State& state) {
    Screen s;
    EventSystem& es = EventSystem::Of(s.world);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(es.RaycastCurrent(s.points[i++ & 1023]));
    }
    state.counters["widgets"] = s.widgetCount();
}
BENCHMARK(BM_HitTest300Widgets);

// A tap through the input dispatch: the press and release hit tests and, on a button, the click. A click
// marks the lists stale (its listeners may change the screen), so the next tap pays for a rebuild.
void BM_TapDispatch300Widgets(benchmark::State& state) {
    Screen s;
    engine::Input& in = engine::Input::Of(s.world);
    EventSystem& es = EventSystem::Of(s.world);
    size_t i = 0;
    for (auto _ : state) {
        Vector2 p = s.points[i++ & 1023];
        in.InjectDown(0, p);
        in.InjectUp(0, p);
        in.Dispatch();
        benchmark::DoNotOptimize(es.selected());
    }
    state.counters["clicks"] = s.clicks;
    state.counters["rebuilds"] = static_cast<double>(UISystem::Of(s.world).rebuildCount());
}
BENCHMARK(BM_TapDispatch300Widgets);

// The per-frame rebuild of the draw and hit lists of the same screen.
void BM_Rebuild300Widgets(benchmark::State& state) {
    Screen s;
    UISystem& ui = UISystem::Of(s.world);
    for (auto _ : state)
        ui.Rebuild();
}
BENCHMARK(BM_Rebuild300Widgets);

// Whole frames of a 3,000-widget screen where nothing changes: the UI's end of frame finds nothing to do.
void BM_SteadyFrame3000Widgets(benchmark::State& state) {
    Screen s(300);
    UISystem& ui = UISystem::Of(s.world);
    s.world.Step(1.0 / 60.0);
    uint64_t before = ui.rebuildCount();
    for (auto _ : state)
        s.world.Step(1.0 / 60.0);
    state.counters["widgets"] = s.widgetCount();
    state.counters["rebuilds"] = static_cast<double>(ui.rebuildCount() - before);
}
BENCHMARK(BM_SteadyFrame3000Widgets)->Unit(benchmark::kMicrosecond);

// The UI's own share of such a frame: its end-of-frame step, which finds nothing changed.
void BM_UiEndOfFrame3000Widgets(benchmark::State& state) {
    Screen s(300);
    UISystem& ui = UISystem::Of(s.world);
    s.world.Step(1.0 / 60.0);
    uint64_t before = ui.rebuildCount();
    for (auto _ : state)
        ui.Refresh();
    state.counters["rebuilds"] = static_cast<double>(ui.rebuildCount() - before);
}
BENCHMARK(BM_UiEndOfFrame3000Widgets)->Unit(benchmark::kMicrosecond);

// A frame in which one widget's colour changes: the lists are rebuilt.
void BM_OneColourChange3000Widgets(benchmark::State& state) {
    Screen s(300);
    UISystem& ui = UISystem::Of(s.world);
    s.world.Step(1.0 / 60.0);
    Image* panel = s.world.Find("Canvas/Panel0")->GetComponent<Image>();
    float a = 0;
    for (auto _ : state) {
        a = a > 0.5f ? 0.f : a + 0.01f;
        panel->SetAlpha(a);
        ui.Refresh();
    }
}
BENCHMARK(BM_OneColourChange3000Widgets)->Unit(benchmark::kMicrosecond);

// The same frames with no widget at all, to tell the UI's share from the rest of the frame.
void BM_SteadyFrameNoWidgets(benchmark::State& state) {
    Screen s(0);
    s.world.Step(1.0 / 60.0);
    for (auto _ : state)
        s.world.Step(1.0 / 60.0);
}
BENCHMARK(BM_SteadyFrameNoWidgets)->Unit(benchmark::kMicrosecond);

}  // namespace
