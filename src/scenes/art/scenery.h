#pragma once
// Scenery that stands as its own world object: the pieces the climate tints
// through the seasons (drawn pale, so the season colour gives them their hue),
// December's decorations, and the room's furniture. Pictures are made once
// and shared; draw them at kPixelScale like the backgrounds.

#include "platform/picture.h"

namespace bb::art {

// Tinted by the season colour.
eng::PicturePtr treeCrownPicture();   // 56 x 52, its bottom on the trunk's top
eng::PicturePtr treeTrunkPicture();   // 12 x 34
eng::PicturePtr grassPicture();       // 270 x 20, a strip across the world view
eng::PicturePtr bushPicture();        // 40 x 22
eng::PicturePtr skyPicture();         // 270 x 150, light: the tint gives the season's sky

// Shown in December only.
eng::PicturePtr christmasTreePicture();   // 34 x 50
eng::PicturePtr christmasLightsPicture(); // 250 x 14, a string of bulbs
eng::PicturePtr snowmanPicture();         // 30 x 40

// The room's furniture.
eng::PicturePtr deskPicture();            // 260 x 44, its top surface along the first 8 rows
eng::PicturePtr inGameComputerPicture();  // 44 x 40, the player's own computer with its keyboard

}  // namespace bb::art
