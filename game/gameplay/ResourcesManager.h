#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/content/Template.h"
#include "engine/core/Ref.h"
#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

class PickupFx;

// One named template of the catalogue.
struct Dictionary {
    std::string name;
    std::shared_ptr<engine::Template> template_;
};

// One named sprite of the catalogue.
struct DictionaryIcon {
    std::string name;
    std::shared_ptr<engine::Sprite> image;
};

// The catalogue of named templates, effects, arena areas and icons, and the choice of the map that the next
// world rebuild builds.
class ResourcesManager : public Loomkit::MFBehaviour {
public:
    static inline const std::string PATH_MAP = "Maps/";

    // Exact, case-sensitive names; the first entry of a name wins. A missing name is logged once a call and
    // gives none.
    std::shared_ptr<engine::Template> GetTemplate(const std::string& name) const;
    std::shared_ptr<engine::Template> GetFX(const std::string& name) const;
    std::shared_ptr<engine::Template> GetArena(const std::string& name) const;
    std::shared_ptr<engine::Template> GetColosseum(const std::string& name) const;
    std::shared_ptr<engine::Sprite> GetIcon(const std::string& name) const;

    // The map template for the next world rebuild; none when it cannot be loaded.
    std::shared_ptr<engine::Template> GetMap();
    std::shared_ptr<engine::Template> _GetMap(int num);

    const std::shared_ptr<engine::Template>& mapLast() const { return _mapLast; }
    void SetMapLast(std::shared_ptr<engine::Template> value) { _mapLast = std::move(value); }

    std::shared_ptr<engine::Template> forceMap;
    int ignoreFirstMapRandom = 0;
    std::vector<Dictionary> templates;
    std::vector<Dictionary> FX;
    std::vector<Dictionary> arena;
    std::vector<Dictionary> colosseum;
    std::vector<DictionaryIcon> icons;
    std::vector<std::shared_ptr<engine::Sprite>> iconsType;
    int numberMaps = 0;
    std::shared_ptr<engine::Template> pickupFx;
    // Loaded map templates, one slot per map number.
    std::vector<std::shared_ptr<engine::Template>> _maps;

protected:
    void Awake() override;

private:
    std::shared_ptr<engine::Template> Find(const std::vector<Dictionary>& list, const std::string& name,
                                           const char* listName) const;

    std::shared_ptr<engine::Template> _mapLast;
};

}  // namespace Mirafen
