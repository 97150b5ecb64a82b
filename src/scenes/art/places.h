#pragma once
// Backgrounds of the six places, drawn by code. Each fills the world view
// between the top and bottom bars: 270 x 470 pixels drawn at kPixelScale, so
// 10.8 x 18.8 world units centred on world (0, 0). The furniture stands where
// the game scene's storages put their items (shelves under the shed's rows,
// the dumpster's lid and fire escape, the shop's wall shelves and counter, the
// hall's stage and tables). Pictures are made once and shared.

#include "platform/picture.h"

namespace bb::art {

inline constexpr int kPixelScale = 4;
inline constexpr int kBackgroundWidth = 270;
inline constexpr int kBackgroundHeight = 470;

eng::PicturePtr roomBackground();
eng::PicturePtr shedBackground();
eng::PicturePtr alleyBackground();  // the dumpster's place
eng::PicturePtr pcShopBackground();
eng::PicturePtr outsideBackground();
eng::PicturePtr benchmarkHallBackground();

// Paints all six now, so that the first game scene finds them made.
void paintEveryPlace();

}  // namespace bb::art
