#pragma once

namespace bb {

// Registers scene 0 (the main menu) and scene 1 (the game) with the engine.
void registerScenes();

}  // namespace bb
