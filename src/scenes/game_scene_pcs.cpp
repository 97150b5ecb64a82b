#include "scenes/game_scene.h"

namespace bb {

void buildPcModelContent(GameScene& /*g*/) {}

}  // namespace bb
