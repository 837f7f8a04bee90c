#pragma once

namespace Mirafen {

// Kinds of pickups and rewards; the names are used as text ("CandyDroppableEffect", reward icons).
enum class ItemType {
    Candy = 0,
    Cookie = 1,
    Xp = 2,
    BigXp = 3,
    Shield = 4,
    Boost = 5,
    BadgeWood = 6,
    BadgeWater = 7,
    BadgeEarth = 8,
    BadgeCrystal = 9,
    Adoption = 10,
    Skin = 11,
    COUNT = 12
};

}  // namespace Mirafen
