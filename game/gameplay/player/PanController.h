#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "loomkit/core/MFBehaviour.h"

namespace engine {
class PanRecognizer;
}  // namespace engine

namespace Mirafen {

class Movable;

// Owns the one pan recogniser of the game and fans its updates out to every touch receiver under the Game
// object (and to those that register themselves), one receiver at a time.
class PanController : public Loomkit::MFBehaviour {
public:
    ~PanController() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitPan();
    // Adds a receiver once; a receiver already in the list stays where it is.
    void AddMovable(Movable* movable);
    const std::vector<engine::Ref<Movable>>& movables() const { return _movables; }
    engine::PanRecognizer* pan() const { return _pan.get(); }

    // One recogniser update, as the gesture library reports it.
    void OnPanStateUpdated(engine::PanRecognizer& pan);

private:
    void RemovePan();

    std::vector<engine::Ref<Movable>> _movables;
    std::unique_ptr<engine::PanRecognizer> _pan;
};

}  // namespace Mirafen
