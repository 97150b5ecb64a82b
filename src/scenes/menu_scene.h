#pragma once
#include "platform/scene.h"

namespace bb {

// Scene 0, the main menu.
void buildMenuScene(eng::Scene& scene);

}  // namespace bb
