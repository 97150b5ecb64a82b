#include "platform/sdl/window_renderer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef BEIGEBOX_HAS_X11
#include <X11/Xlib.h>
#endif

namespace eng {

namespace {

#ifdef BEIGEBOX_HAS_X11
bool hasExtension(Display* display, const char* name) {
    int opcode = 0, event = 0, error = 0;
    return XQueryExtension(display, name, &opcode, &event, &error) == True;
}

// DRI3 and DRI2 are how Mesa reaches a GPU; NVIDIA's own driver has its GLX
// extension instead. Without any of them Mesa draws in software.
bool offersDirectRendering(Display* display) {
    return hasExtension(display, "DRI3") || hasExtension(display, "DRI2") || hasExtension(display, "NV-GLX");
}
#endif

}  // namespace

bool drawInSoftware(const DisplayFacts& facts) {
    return !facts.rendererChosenByUser && facts.x11 && !facts.directRendering;
}

DisplayFacts displayFactsOf(SDL_Window* window) {
    DisplayFacts facts;
    facts.rendererChosenByUser = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return facts;
#ifdef BEIGEBOX_HAS_X11
    facts.x11 = true;
    facts.directRendering = offersDirectRendering(info.info.x11.display);
#endif
    return facts;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
    const bool software = drawInSoftware(displayFactsOf(window));
    // SDL would otherwise show a software window's surface through an OpenGL
    // texture, bringing back the rasteriser this choice avoids.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL sends drawings that follow one another with the same texture, blend
    // and clip as one draw call only with batching, which it turns off for a
    // renderer chosen by name (SDL_RENDER_DRIVER); the painter makes no
    // OpenGL calls of its own, so it is always safe.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const Uint32 first = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    const Uint32 second = software ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC : SDL_RENDERER_SOFTWARE;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, first);
    return renderer ? renderer : SDL_CreateRenderer(window, -1, second);
}

}  // namespace eng
