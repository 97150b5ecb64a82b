/*
 * Copies a finished RGBA frame from the game's memory into an ImageData kept on Module, then puts
 * that on the canvas's 2D context. The ImageData is made anew only when the frame's size changes.
 */
#include "platform/web/canvas_pixels.h"

#include <emscripten.h>

namespace eng::web {

PixelSize canvasPixelSize() {
    return {EM_ASM_INT({ return Module.canvas.width; }), EM_ASM_INT({ return Module.canvas.height; })};
}

void showPixels(const uint8_t* rgba, int width, int height, int pitch) {
    EM_ASM(
        {
            const canvas = Module.canvas;
            const context = canvas.getContext('2d');
            if (!Module.beigeboxFrame || Module.beigeboxFrame.width != $1 || Module.beigeboxFrame.height != $2)
                Module.beigeboxFrame = context.createImageData($1, $2);
            const frame = Module.beigeboxFrame.data;
            const rowBytes = $1 * 4;
            if ($3 == rowBytes) {
                frame.set(HEAPU8.subarray($0, $0 + rowBytes * $2));
            } else {
                // A pitch wider than the row means padding, so rows are copied one by one and the
                // padding is left out.
                for (let y = 0; y < $2; y++) frame.set(HEAPU8.subarray($0 + y * $3, $0 + y * $3 + rowBytes), y * rowBytes);
            }
            context.putImageData(Module.beigeboxFrame, 0, 0);
        },
        rgba, width, height, pitch);
}

}  // namespace eng::web
