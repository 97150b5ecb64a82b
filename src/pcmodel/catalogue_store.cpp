#include "pcmodel/catalogue_store.h"

#include <cstdlib>

#include "platform/app_services.h"

namespace bb {

namespace {
std::unique_ptr<Database>& slot() {
    static std::unique_ptr<Database> db;
    return db;
}
bool& painted() {
    static bool done = false;
    return done;
}

// Set catalogues are final: their lookups by ID go through an index from now on.
void install(std::unique_ptr<Database> db) {
    if (db) db->indexById();
    slot() = std::move(db);
}
}  // namespace

void setCatalogue(std::unique_ptr<Database> db) {
    install(std::move(db));
    painted() = true;
}

void setUnpaintedCatalogue(std::unique_ptr<Database> db) {
    install(std::move(db));
    painted() = false;
}

const Database& catalogue() {
    auto& db = slot();
    if (!db) {
        std::string error;
        db = loadCatalogue(embeddedCatalogueJson(), "catalogue.json", error);
        // The embedded catalogue is checked by the tests; failing here is a build fault.
        if (!db) {
            eng::debugLog(error);
            std::abort();
        }
        db->indexById();
        painted() = false;
    }
    if (!painted()) {
        buildTemplatesAndSprites(*db);
        painted() = true;
    }
    return *db;
}

}  // namespace bb
