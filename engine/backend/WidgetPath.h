#pragma once

#include <string_view>

namespace engine {

class GameObject;
class World;

// The showing object a script names. "Canvas/MenuHome/bPlay" walks from a root by names;
// "*/MenuHome/bPlay" is the first showing object, in hierarchy order, named bPlay with an ancestor named
// MenuHome at any depth (every name before the last is an ancestor, outermost first). "Lang[1]" is the
// second of the siblings named Lang. Nothing when no showing object matches.
GameObject* FindWidget(const World& world, std::string_view path);

}  // namespace engine
