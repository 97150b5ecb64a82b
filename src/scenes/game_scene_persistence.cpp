#include "scenes/game_scene.h"

namespace bb {

void buildPersistenceContent(GameScene& /*g*/) {}

}  // namespace bb
