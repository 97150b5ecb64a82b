// The web build has no stb library to link: the picture decoder is compiled
// here, once. Natively Debian's libstb holds it.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
