#include "scenes/game_scene.h"

namespace bb {

void buildTradingContent(GameScene& /*g*/) {}

}  // namespace bb
