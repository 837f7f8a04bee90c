#pragma once

#include <functional>

namespace Mirafen {

// Sound effects of gameplay and menus: volume 1, key "", interval 0.03 s; a missing sound manager plays
// nothing.
void PlaySfx(const char* soundName, float pitch);
void PlaySfx(const char* soundName);  // pitch drawn in [0.8, 1.2]
// Pitches and other looks draw from the cosmetic stream, so that a sound never shifts a gameplay draw.
float RandomPitch();
float CosmeticRange(float min, float max);
// Integer in [min, max).
int CosmeticInt(int min, int max);

// Runs `action` after an interstitial, or at once when no ad manager stands.
void AfterInterstitial(std::function<void()> action);

// a + b without overflow.
int SaturatingAdd(int a, int b);

}  // namespace Mirafen
