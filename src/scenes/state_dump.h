#pragma once
// The game state as the headless console's `state` prints it: what a test or
// a soak run checks after driving the game through its controls.

#include "platform/json_records.h"

namespace eng {
class Object;
class Scene;
}  // namespace eng

namespace bb {

// In a scene with a game manager (the game scene) the game's state; in the
// main menu the menu parameters; in any other scene an empty object.
eng::Json gameStateJson(eng::Scene& scene);

// The menu parameters that the game scene will start from.
eng::Json menuParamsJson();

// One place's slots in order: the item each holds, or null when it is free.
eng::Json storageJson(const eng::Object* storage);

}  // namespace bb
