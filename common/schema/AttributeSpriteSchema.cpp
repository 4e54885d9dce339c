/*
 * Manages the ownership of a sprite record's children and filters a quiz's sprite list by role.
 * The filters return new vectors that point to the quiz's own records; a null quiz gives an empty
 * vector and null entries are skipped.
 */
#include "schema/AttributeSpriteSchema.h"

#include <algorithm>

namespace QvApp {
namespace Schema {

AttributeSpriteSchema::~AttributeSpriteSchema() {
    for (auto* c : children) delete c;
}

// Drops the children the arena will delete itself; those outside it stay listed and are deleted by
// the destructor.
void AttributeSpriteSchema::releaseHeldBy(const std::unordered_set<OwnedRecord*>& arena) {
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [&](AttributeSpriteSchema* c) { return arena.count(c) > 0; }),
                   children.end());
}

AttributeSpriteSchema* AttributeSpriteSchema::clone() const {
    auto* copy = new AttributeSpriteSchema(*this);
    // The copy constructor copied only the child pointers. Each is replaced by its own clone, or
    // two parents would delete the same child.
    for (auto*& c : copy->children) c = c ? c->clone() : nullptr;
    return copy;
}

std::vector<AttributeSpriteSchema*> AttributeQuizSchema::getReferenceData(AttributeQuizSchema* quiz) {
    std::vector<AttributeSpriteSchema*> out;
    if (quiz)
        for (auto* s : quiz->spriteSchemas)
            if (s && s->isHole) out.push_back(s);
    return out;
}

std::vector<AttributeSpriteSchema*> AttributeQuizSchema::getNonReferenceData(AttributeQuizSchema* quiz) {
    std::vector<AttributeSpriteSchema*> out;
    if (quiz)
        for (auto* s : quiz->spriteSchemas)
            if (s && !s->isHole) out.push_back(s);
    return out;
}

std::vector<AttributeSpriteSchema*> AttributeQuizSchema::getDecorativeData(AttributeQuizSchema* quiz) {
    std::vector<AttributeSpriteSchema*> out;
    if (quiz)
        for (auto* s : quiz->spriteSchemas)
            if (s && !s->isClickable && !s->isHole && !s->isSolution) out.push_back(s);
    return out;
}

}  // namespace Schema
}  // namespace QvApp
