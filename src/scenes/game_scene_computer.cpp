#include "scenes/game_scene.h"

namespace bb {

void buildComputerContent(GameScene& /*g*/) {}

}  // namespace bb
