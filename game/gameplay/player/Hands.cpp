/*
 * Passes the hands' animation events on to the player's current state objects and turns walking
 * steps into sounds. Nothing is cached here: each event looks the player up again and walks down
 * to the state it needs, and a missing link on that path drops the event silently. Footsteps take
 * a separate path, from a ray cast at the ground to the tag of what it hits to a sound name.
 */
#include "game/gameplay/player/Hands.h"

#include <string>

#include "engine/anim/Methods.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/gameplay/monsters/Sfx.h"
#include "game/gameplay/player/Player.h"
#include "game/gameplay/player/PlayerFightState.h"
#include "game/gameplay/player/PlayerHomeState.h"
#include "game/gameplay/player/PlayerStateManager.h"
#include "loomkit/core/MFManager.h"
#include "loomkit/core/SoundManager.h"

namespace Mirafen {

ENGINE_REGISTER_COMPONENT(AnimationEvent, 0);
ENGINE_METHOD(AnimationEvent, CreateCandy);
ENGINE_METHOD(AnimationEvent, DropCandy);
ENGINE_METHOD(AnimationEvent, CreateCookie);
ENGINE_METHOD(AnimationEvent, DropCookie);
ENGINE_METHOD(AnimationEvent, FootstepSound);

namespace {

// Player sets PLAYER in Awake and clears it in OnDestroy, so an event that fires outside that span
// gets null here and does nothing.
PlayerStateManager* States() {
    Player* p = Loomkit::MFBehaviour::PLAYER;
    return p ? p->stateManager.get() : nullptr;
}

PlayerHomeState* Home() {
    PlayerStateManager* m = States();
    return m ? m->homeState.get() : nullptr;
}

PlayerFightState* Fight() {
    PlayerStateManager* m = States();
    return m ? m->fightState.get() : nullptr;
}

}  // namespace

void AnimationEvent::CreateCandy() {
    if (PlayerHomeState* home = Home()) home->ActivateCandy();
}

void AnimationEvent::DropCandy() {
    if (PlayerHomeState* home = Home()) home->DropCandy();
}

void AnimationEvent::CreateCookie() {
    if (PlayerFightState* fight = Fight()) fight->ActivateCookie();
}

void AnimationEvent::DropCookie() {
    if (PlayerFightState* fight = Fight()) fight->DropCookie();
}

// The match is exact and case-sensitive: "Grass" gives "Footstep_Grass", while "grass" gives null,
// which FootstepSound takes as a silent step.
const char* AnimationEvent::FootstepPrefix(const std::string& tag) {
    static const char* const kTags[][2] = {{"Concrete", "Footstep_Concrete"}, {"Wood", "Footstep_Wood"},
                                           {"Grass", "Footstep_Grass"},       {"Sand", "Footstep_Sand"},
                                           {"Snow", "Footstep_Snow"},         {"Stone", "Footstep_Stone"}};
    for (const auto& entry : kTags)
        if (tag == entry[0]) return entry[1];
    return nullptr;
}

void AnimationEvent::FootstepSound() {
    // Looks and sounds draw apart from the gameplay generator: walking never shifts a gameplay draw.
    int n = CosmeticInt(1, 5);
    // Variant and pitch are both drawn before the ground is known, so a step that stays silent
    // uses up the same draws as one that sounds.
    float pitch = RandomPitch();
    engine::RaycastHit hit;
    // The ray follows this object's own down direction and has no length limit. The mask 2560 is
    // 512 + 2048, bits 9 and 11, so colliders on other layers are ignored.
    if (!engine::Physics::Raycast(transform().position(), -transform().up(), hit, engine::Mathf::Infinity,
                                  GROUND_LAYERS) ||
        !hit.collider)
        return;
    const char* prefix = FootstepPrefix(hit.collider->gameObject().tag());
    if (!prefix) return;
    Loomkit::MFManager* hub = mfManager();
    if (!hub || !hub->soundManager()) return;
    // With "Footstep_Wood" and variant 3 the effect asked for is "Footstep_Wood3", so every prefix
    // in the table needs its numbered sounds.
    hub->soundManager()->PlayEffect(std::string(prefix) + std::to_string(n), 0.1f, pitch,
                                    std::string_view(""), 0.03f);
}

}  // namespace Mirafen
