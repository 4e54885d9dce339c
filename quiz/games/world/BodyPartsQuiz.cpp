#include "games/world/BodyPartsQuiz.h"

#include <algorithm>
#include <utility>

#include "2d/DrawNode.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "controls/LayoutHelper.h"
#include "controls/QvLabel.h"
#include "dom/DomUtils.h"
#include "framework/PermutationShuffle.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/world/WorldPlayData.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"

namespace QvApp {
namespace Quiz {

using cocos2d::Vec2;
using Common::Utilities;

namespace {
// The words are written dark on the white cards, large enough for a child to read.
const cocos2d::Color4B WordInk(66, 66, 66, 255);
const float WordSize = 20.0f;
// A dot marks the end of each line on the part it names.
const float LineRadius = 1.5f;
const float DotRadius = 3.0f;

// The box centres of a column, top to bottom.
std::vector<Vec2> topDown(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(), [](const Vec2& a, const Vec2& b) { return a.y > b.y; });
    return points;
}
}  // namespace

BodyPartsQuiz* BodyPartsQuiz::create() { return createQuizLayer<BodyPartsQuiz>(); }

Schema::AttributeQuizSchema* BodyPartsQuiz::getData() {
    QuizSet* set = openPlayData(PlaySetChoice{{}, true, false}).set;
    if (!set) return nullptr;
    if (set->isFullBleed) applyFullBleed();

    World::DataCheck check(ClassName, set);
    Schema::RealWorldObjectSchema* stripObject = check.object(StripId);
    Schema::RealWorldObjectSchema* boxObject = check.object(BoxId);
    Schema::RealWorldObjectSchema* shown = check.object(set->customKey1);
    if (!check.ok()) return nullptr;
    if (set->objects.size() != static_cast<size_t>(PartCount))
        return check.fail("names " + Utilities::itos(static_cast<int>(set->objects.size())) + " parts, not " +
                          Utilities::itos(PartCount)),
               nullptr;

    // The parts top to bottom on the picture, so the lines from the boxes to them never cross.
    parts.clear();
    auto* texts = Common::ResourceLoader::getInstance();
    for (const QuizObject& object : set->objects) {
        const std::string word = texts->getLocString(object.objectId);
        if (word.empty()) return check.fail("has no word for \"" + object.objectId + "\""), nullptr;
        parts.push_back(Part{object.objectId, object.audioId, Vec2(static_cast<float>(object.x), static_cast<float>(object.y))});
    }
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.point.y > b.point.y; });

    quizSchema = createSetQuestionSchema(*set);
    quizSchema->matchKeys = {HoleKeys::PegHoleHash};

    auto* strip = cocos2d::Sprite::create(stripObject->imagePath);
    const cocos2d::Size s = strip ? strip->getContentSize() : Utilities::getSpriteDimensions(stripObject->imagePath);
    // The strip stands right of the home button's corner, so the button covers none of its cards.
    const Vec2 o = getQuizAreaOrigin() + Vec2(buttonCornerSize().width, 0);
    if (strip) {
        strip->setPosition(Vec2(s.width / 2, s.height / 2) + o);
        addChild(strip, 500);
    }
    const auto column = [](const cocos2d::Rect& area) {
        return topDown(Controls::LayoutHelper::getLocationsInGrid(area, Controls::LayoutGrid::Kind6, PartCount, 1)->locations);
    };
    std::vector<Vec2> cards = column(cocos2d::Rect(o.x, o.y, s.width, s.height));
    const std::vector<Vec2> boxes = column(cocos2d::Rect(o.x + 2 * s.width, o.y, s.width, 0.9f * s.height));
    if (cards.size() != parts.size() || boxes.size() != parts.size()) return check.fail("cannot lay out its boxes"), nullptr;
    boxSize = Utilities::getSpriteDimensions(boxObject->imagePath);

    // An empty box for each part, in the order the parts stand on the picture.
    for (size_t k = 0; k < parts.size(); ++k) {
        auto* box = createPegHoleSchema(boxObject->imagePath, parts[k].textId, boxes[k]);
        box->selector = BoxSelector;
        quizSchema->spriteSchemas.push_back(box);
    }
    // The word cards in the strip, dealt out of the boxes' order, which would show the answer.
    shuffleOutOfOrder(cards.begin(), cards.end());
    for (size_t k = 0; k < parts.size(); ++k) {
        auto* card = createPegSpriteSchema(boxObject->imagePath, parts[k].textId, cards[k]);
        card->selector = WordSelector;
        card->tapAudioId = parts[k].audioId;
        card->zoomsOnTouch = true;  // a touch says its word
        card->idleEffect = 2;
        quizSchema->spriteSchemas.push_back(card);
    }

    auto* picture = cocos2d::Sprite::create(shown->imagePath);
    if (!picture) return check.fail("cannot draw \"" + shown->imagePath + "\""), nullptr;
    const cocos2d::Size p = picture->getContentSize();
    Vec2 at = boxes[1] + Vec2(getContentSize().width / 4, 20);
    // It stands left of the next and hint buttons' corner.
    const float rightmost =
        Utilities::getVisibleOrigin().x + Utilities::getVisibleSize().width - buttonCornerSize().width - p.width / 2;
    at.x = std::min(at.x, rightmost);
    picture->setPosition(at);
    Common::DomUtils::setSelector(picture, PictureSelector);
    addChild(picture, 501);

    // Each line runs from the middle of a box's right side to its part on the picture, drawn over the
    // picture and ending in a dot on the part.
    const Vec2 corner = at - Vec2(p.width / 2, p.height / 2);
    auto* lines = cocos2d::DrawNode::create(2.0f);
    Common::DomUtils::setSelector(lines, LinesSelector);
    addChild(lines, 502);
    const cocos2d::Color4F colour = Utilities::parseHexColor4F("FF6600");
    for (size_t k = 0; k < parts.size(); ++k) {
        const Vec2 from = boxes[k] + Vec2(boxSize.width / 2, 0);
        const Vec2 to = corner + parts[k].point;
        lines->drawSegment(from, to, LineRadius, colour);
        lines->drawDot(to, DotRadius, colour);
    }
    return quizSchema;
}

void BodyPartsQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    loadViewWithAbsolutePositions(this, quiz);
    // Each card shows its word.
    auto* texts = Common::ResourceLoader::getInstance();
    for (cocos2d::Node* card : Common::DomUtils::querySelectorAll(this, WordSelector)) {
        Schema::AttributeSpriteSchema* record = getSchema(card);
        if (!record) continue;
        const auto value = record->attributes.find(HoleKeys::PegHoleHash);
        if (value == record->attributes.end()) continue;
        if (cocos2d::Label* word = Controls::QvLabel::createBoldTextLabel(texts->getLocString(value->second), WordSize)) {
            word->setTextColor(WordInk);
            const cocos2d::Size c = card->getContentSize();
            word->setPosition(c.width / 2, c.height / 2);
            card->addChild(word);
        }
    }
}

}  // namespace Quiz
}  // namespace QvApp
