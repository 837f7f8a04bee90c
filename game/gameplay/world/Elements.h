#pragma once

namespace Mirafen {

// Element of arenas and pairs; its names are used as text ("Badge" + name).
enum class Elements { Normal = 0, Wood = 1, Water = 2, Rock = 3, Park = 4, COUNT = 5 };

}  // namespace Mirafen
