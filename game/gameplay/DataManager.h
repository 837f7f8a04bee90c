#pragma once

#include <string>

#include "loomkit/core/MFBehaviour.h"

namespace Mirafen {

// The game's progress values that belong to no single object, read and written through the saved-data store
// at every call; nothing is kept in memory.
class DataManager : public Loomkit::MFBehaviour {
public:
    static inline const std::string PSEUDO = "PSEUDO";
    static inline const std::string LEVEL = "LEVEL";
    static inline const std::string NUMCHARACTER = "NUMCHARACTER";
    static constexpr int DEFAULT_LEVEL = 1;
    static inline const std::string TEAMSLOT = "TEAMSLOT";
    static inline const std::string MONSTER_HEAL = "MONSTER_HEAL";
    static inline const std::string ARTICLE_BUY = "ARTICLE_BUY";
    static inline const std::string ARENA_BEATEN = "ARENA_BEATEN";
    static inline const std::string WILD_MONSTER = "WILD_MONSTER";

    int GetLevel() const;
    int NextLevel();
    int PrevLevel();

    std::string GetPseudo() const;
    void SetPseudo(const std::string& pseudo);
    int GetNumCharacter() const;
    void SetNumCharacter(int num);
    void UnlockNumCharacter(int num);
    bool IsUnlockNumCharacter(int num);
    void UnlockTeamSLot(int id);
    bool IsTeamSlotUnlocked(int id) const;

    void SetHealTime(int id, float regenTime);
    float GetHealTime(int id) const;
    void AddArticleBuy(int id);
    int GetArticleBuy(int id) const;
    void BeatArena(int id);
    bool IsArenaBeaten(int id) const;
    // Records a capture of species id.
    void GetWildMonster(int id);
    bool HasWildMonster(int id) const;

protected:
    void Awake() override;
};

}  // namespace Mirafen
