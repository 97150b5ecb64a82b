/*
 * Builds the process's one MenuParams on first call and returns it by reference.
 */
#include "records/menu_params.h"

namespace bb {

MenuParams& menuParams() {
    static MenuParams params;
    return params;
}

}  // namespace bb
