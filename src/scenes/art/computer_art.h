#pragma once
// Pictures of the in-game computer and the parcels: the desktop's wallpaper,
// the parcel box and the doormat it waits on. Made once and shared; draw the
// world ones at kPixelScale like the backgrounds.

#include "platform/picture.h"

namespace bb::art {

eng::PicturePtr desktopWallpaperPicture();  // 270 x 470, behind the computer's windows
eng::PicturePtr parcelPicture();            // 30 x 24, a taped cardboard box
eng::PicturePtr doormatPicture();           // 46 x 10

}  // namespace bb::art
