/*
 * Spreads copies of one picture over a grid inside a box, and reports where those places are and
 * how large an item may be. Adding and querying share one grid helper, so the same box size and
 * count give the same places.
 */
#include "controls/EmbeddedSpriteContainer.h"

#include <cmath>

#include "controls/LayoutHelper.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Controls {

namespace {
// Leaves 5% free on each side: a 200 x 100 box gives a 180 x 90 area at (10, 5), and 5 items then
// get 3 x 2 cells of 60 x 45.
GridSchema* innerGrid(cocos2d::Node* box, int count) {
    const cocos2d::Size& s = box->getContentSize();
    cocos2d::Rect inner(s.width * 0.05f, s.height * 0.05f, s.width * 0.9f, s.height * 0.9f);
    return LayoutHelper::getLocationsInGridForNumberOfItems(inner, count);
}
}  // namespace

std::vector<cocos2d::Sprite*> EmbeddedSpriteContainer::populateContainer(cocos2d::Node* box, const std::string& image,
                                                                        int count) {
    std::vector<cocos2d::Sprite*> out;
    if (!box || count <= 0) return out;
    GridSchema* grid = innerGrid(box, count);
    for (const cocos2d::Vec2& p : grid->locations) {
        cocos2d::Sprite* s = cocos2d::Sprite::create(image);
        // A picture that cannot be loaded ends the loop, so the list may be shorter than count.
        if (!s) break;
        s->setScale(Common::Utilities::getScaleF(s->getContentSize(), grid->cellSize) * 0.9f);
        s->setPosition(p);
        box->addChild(s);
        out.push_back(s);
    }
    return out;
}

void EmbeddedSpriteContainer::getAbsolutePositionsForInnerItem(std::vector<cocos2d::Vec2>& out, cocos2d::Node* box,
                                                               int count) {
    out.clear();
    if (!box || count <= 0) return;
    for (const cocos2d::Vec2& p : innerGrid(box, count)->locations) out.push_back(box->convertToWorldSpace(p));
}

float EmbeddedSpriteContainer::getInnerItemScale(int count) {
    if (count <= 0) return 1.0f;
    return 0.9f / std::ceil(std::sqrt(static_cast<float>(count)));
}

}  // namespace Controls
}  // namespace QvApp
