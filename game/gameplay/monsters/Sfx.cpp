/*
 * Small helpers for sound, cosmetic randomness, interstitials and capped addition, which reach the
 * managers through the one MFManager instance and cope with its absence.
 */
#include "game/gameplay/monsters/Sfx.h"

#include <limits>

#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/core/SoundManager.h"
#include "loomkit/services/AdsManager.h"

namespace Mirafen {

namespace {
Loomkit::MFManager* Hub() {
    return Loomkit::MFManager::instance.get();
}
}  // namespace

float CosmeticRange(float min, float max) {
    return engine::tween::TweenManager::Current().random().Range(min, max);
}

// An empty or reversed range returns min, which also keeps the modulo from dividing by zero. The
// span is taken in 64 bits because max - min can exceed int. With 2 and 5 the span is 3, so a raw
// draw of 7 gives 2 + 1 = 3.
int CosmeticInt(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(
        min + static_cast<int64_t>(engine::tween::TweenManager::Current().random().Next() % span));
}

float RandomPitch() {
    return CosmeticRange(0.8f, 1.2f);
}

void PlaySfx(const char* soundName, float pitch) {
    Loomkit::MFManager* hub = Hub();
    if (!hub || !hub->soundManager()) return;
    hub->soundManager()->PlayEffect(soundName, 1.f, pitch, std::string_view(""), 0.03f);
}

void PlaySfx(const char* soundName) {
    PlaySfx(soundName, RandomPitch());
}

void AfterInterstitial(std::function<void()> action) {
    Loomkit::MFManager* hub = Hub();
    if (!hub || !hub->adsManager()) {
        action();
        return;
    }
    hub->adsManager()->ShowInterstitial(std::move(action), -1, false);
}

int SaturatingAdd(int a, int b) {
    // The sum is formed in 64 bits, where two ints cannot overflow, and is then cut to the int
    // range.
    long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace Mirafen
