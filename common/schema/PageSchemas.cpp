/*
 * Frees page data from the top down, each owner deleting what its lists point to.
 */
#include "schema/PageSchemas.h"

namespace QvApp {
namespace Schema {

TileDataSchema::~TileDataSchema() {
    for (auto* c : components) {
        // data is a void*, so the cast is what makes the right destructor run; each component
        // listed here must carry a SmallTileTemplateV2Schema or null.
        delete static_cast<SmallTileTemplateV2Schema*>(c->data);
        delete c;
    }
    for (auto* g : groups) {
        for (auto* c : g->components) {
            delete static_cast<SmallTileTemplateV2Schema*>(c->data);
            delete c;
        }
        delete g;
    }
}

ParentsControlSectionSchema::~ParentsControlSectionSchema() {
    for (auto* i : items) delete i;
}

ParentsControlSchema::~ParentsControlSchema() {
    for (auto* s : sections) delete s;
}

}  // namespace Schema
}  // namespace QvApp
