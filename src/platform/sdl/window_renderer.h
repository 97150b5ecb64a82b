#pragma once
// The renderer a window draws with. A GPU draws through SDL's accelerated
// renderer; a display that cannot reach one (an X server without direct
// rendering, such as a virtual one) would only get OpenGL from Mesa's
// software rasteriser, which costs far more time and memory than SDL's own
// software renderer for the same 2D pictures, so there the window draws in
// software into its own surface.

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

// What decides the choice, as found on the running system.
struct DisplayFacts {
    bool rendererChosenByUser = false;  // SDL's render-driver hint is set
    bool x11 = false;                   // the window lives on an X server
    bool directRendering = false;       // the X server offers DRI3, DRI2 or a vendor's GLX
};

// Whether the window should draw with SDL's software renderer.
bool drawInSoftware(const DisplayFacts& facts);

// The facts of the display `window` is on.
DisplayFacts displayFactsOf(SDL_Window* window);

// The renderer for `window` by the choice above; when the chosen kind cannot
// be made, the other one. Null when neither can be made.
SDL_Renderer* createWindowRenderer(SDL_Window* window);

}  // namespace eng
