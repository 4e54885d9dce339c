/*
 * Plays a sorting round in which cookies of two kinds are dragged to the character of their kind.
 * getData picks the kinds and the cookie count, turns them into sprite records and keeps both
 * kinds as members, because the later handlers read them. When a touch ends, onTouchesEndedCustom
 * may shift a tray under the cookie before it starts the judging. A landed cookie goes through
 * endSpriteMoveActionToHoleCallback and endSpriteMoveActionToHole to onSolutionSpriteClicked,
 * where its side of the scene decides which character slurps. onQuizProcessingComplete closes the
 * round with both characters eating.
 */
#include "games/matching/SortTheObjectsQuiz.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/matching/RoundRules.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using Schema::AttributeQuizSchema;

namespace {

const char* const kTrayOne = "common/chrome/sort_the_objects/tray_One.png";
const char* const kTrayTwo = "common/chrome/sort_the_objects/tray_Two.png";
const char* const kHolder = "common/chrome/sort_the_objects/cookies_holder.png";
const std::vector<std::string> kColours = {"EE3D6F", "A6CB4A", "E1E158", "7F386F", "F9AE41", "F37933", "EA2127", "18C7FF", "1D8836"};

}  // namespace

const std::vector<std::string>& SortTheObjectsQuiz::colourTable() { return kColours; }

SortTheObjectsQuiz* SortTheObjectsQuiz::create() { return createQuizLayer<SortTheObjectsQuiz>(); }

AttributeQuizSchema* SortTheObjectsQuiz::getData() {
    // The upper bound is exclusive, so this draws 2 to 12 cookies.
    cookieCount = Utilities::getRandomNumberWithinRange(2, 13);
    QuizPlayData play = openPlayData();
    currentSet = play.set;
    if (!currentSet) return nullptr;
    sortType = currentSet->type;
    setPanelAdWanted(true);
    if (play.data->isFullBleed) applyFullBleed();

    auto quiz = std::make_unique<AttributeQuizSchema>();
    quiz->backgroundUri = play.data->bgImg;
    quiz->questionText = resourceLoader->getLocString(play.data->question);
    quiz->questionAudio = resourceLoader->getAudio(currentSet->bgMusic);
    quiz->matchKeys.push_back(HoleKeys::DarkHoleHash);

    // The two kinds differ in the set's one property.
    const std::vector<std::string> shapes = Matching::shapePairApart(Matching::shuffledCopy(Matching::kCookieShapes));
    const std::vector<std::string> sizes = Matching::shuffledCopy(Matching::kCookieSizes);
    const std::vector<std::string> colours = Matching::colourPairApart(Matching::shuffledCopy(kColours));
    // A kind is a shape, a size and a colour. For "shape" the kinds take shapes[0] and shapes[1]
    // but share "big" and colours[0], so nothing else tells them apart. The lists were shuffled
    // above, so index 0 and 1 give a different pair from round to round.
    if (sortType == "shape") {
        kindOne = {shapes[0], "big", colours[0]};
        kindTwo = {shapes[1], "big", colours[0]};
    } else if (sortType == "size") {
        kindOne = {shapes[0], sizes[0], colours[0]};
        kindTwo = {shapes[0], sizes[1], colours[0]};
    } else if (sortType == "color") {
        kindOne = {shapes[0], "big", colours[0]};
        kindTwo = {shapes[0], "big", colours[1]};
    } else {
        // This branch leaves kindOne and kindTwo unassigned, and the trays and cookies below are
        // built from both.
        Matching::skipRound(currentSet, "sorts by \"" + sortType + "\", not by \"shape\", \"size\" or \"color\"");
    }
    // Must come before the trays are made: it takes cookieOneCount, which nothing else in this
    // class sets, and the second tray's share is cookieCount - cookieOneCount. With 7 cookies and
    // 3 of the first kind, the second tray expects 4.
    cookieKinds = Matching::shuffledCookieKinds(cookieCount, cookieOneCount);

    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    const Size holder = Utilities::getSpriteDimensions(kHolder);
    const Rect holderRect(o.x + a.width / 2 - holder.width / 2, o.y + 15, holder.width, holder.height);
    Controls::GridSchema* holderGrid = Controls::LayoutHelper::getLocationsInGrid(
        holderRect, Controls::LayoutGrid::Kind6, Matching::cookieHolderRows(cookieCount), Matching::cookieHolderColumns(cookieCount));
    const float adjust = Utilities::getVisWidthAdjIf19by9();
    // The two characters stand at their places of the 568-point-wide design, drawn together on a
    // narrower screen so the right one and its tray stay inside it.
    const float narrow = std::min(1.0f, a.width / 568.0f);
    // 116 and 452 add up to 568, so the pair stands evenly about the middle of the design. At a
    // width of 480, narrow is about 0.845 and the characters move to about 98 and 382, before the
    // origin and adjust are added.
    const float leftX = o.x + 116 * narrow + adjust, rightX = o.x + 452 * narrow + adjust;
    for (auto* r : Matching::characterWithTray(kindOne, Vec2(leftX, 143), "characterOne", kTrayOne, "cookieOne",
                                               Vec2(leftX, 51), cookieOneCount))
        quiz->spriteSchemas.push_back(r);
    for (auto* r : Matching::characterWithTray(kindTwo, Vec2(rightX, 143), "characterTwo", kTrayTwo, "cookieTwo",
                                               Vec2(rightX, 51), cookieCount - cookieOneCount))
        quiz->spriteSchemas.push_back(r);
    // Stops at the shorter of the two lists, so a cookie is not placed without a cell and spare
    // cells stay empty.
    for (size_t i = 0; i < cookieKinds.size() && i < holderGrid->locations.size(); ++i) {
        const bool one = cookieKinds[i] == "cookieOne";
        quiz->spriteSchemas.push_back(
            Matching::cookieSchema(one ? kindOne : kindTwo, cookieKinds[i], one ? kTrayOne : kTrayTwo, holderGrid->locations[i]));
    }
    return quiz.release();
}

void SortTheObjectsQuiz::loadView(AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void SortTheObjectsQuiz::endSpriteMoveActionToHoleCallback(Node* node) {
    log("endSpriteMoveActionToHoleCallback:s");
    endSpriteMoveActionToHole(node);
    Matching::slurpEffect(this, node);
    log("endSpriteMoveActionToHoleCallback:e");
}

void SortTheObjectsQuiz::endSpriteMoveActionToHole(Node* node) {
    log("endSpriteMoveActionToHole:s");
    // This call is virtual: a subclass that changes who slurps overrides onSolutionSpriteClicked
    // and keeps this landing path.
    onSolutionSpriteClicked(node);
    log("endSpriteMoveActionToHole:e");
}

void SortTheObjectsQuiz::onSolutionSpriteClicked(Node* node) {
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
    // The side the cookie rests on stands for its character. In an area 568 wide the middle is
    // 284, so a cookie at x 452 makes characterTwo slurp and one at 116 characterOne. At exactly
    // the middle neither does.
    const float middle = getQuizAreaSize().width / 2;
    if (node->getPositionX() > middle)
        Matching::slurp(DomUtils::querySelector(this, "characterTwo"), kindTwo.size);
    else if (node->getPositionX() < middle)
        Matching::slurp(DomUtils::querySelector(this, "characterOne"), kindOne.size);
}

void SortTheObjectsQuiz::onTouchesEndedCustom(const std::vector<Touch*>& touches, Event* event) {
    // Goes to QuizBaseLayer and passes over the direct base class; this method starts the judging
    // itself further down, once the trays have been shifted.
    QuizBaseLayer::onTouchesEndedCustom(touches, event);
    // A child gives a cookie to the character itself, not only to its tray. For the judging, the
    // tray of the character the cookie was let go on reaches under the cookie and goes straight back
    // (nothing is drawn meanwhile); the cookie then slides onto the tray as from a drop there. A
    // cookie let go on a character of the other kind is judged where it lies: a wrong drop.
    std::vector<std::pair<Node*, Vec2>> reaching;
    for (Node* node : DomUtils::querySelectorAll(this, "cookie")) {
        auto* cookie = dynamic_cast<AttributeQuizBaseSprite*>(node);
        const Schema::AttributeSpriteSchema* record = getSchema(cookie);
        if (!cookie || !record || !cookie->touched || !cookie->draggable) continue;
        const Rect box = DomUtils::getWorldBoundingBox(cookie);
        const Vec2 middle(box.getMidX(), box.getMidY());
        for (Node* tray : record->peers) {
            const Schema::AttributeSpriteSchema* trayRecord = getSchema(tray);
            if (!trayRecord || !tray->getParent()) continue;
            // The mouth's picture is as big as the body's and lies on it.
            Node* character = DomUtils::querySelector(this, trayRecord->selector == "trayTwo" ? "characterTwo" : "characterOne");
            if (!character || !character->isVisible() || !DomUtils::getWorldBoundingBox(character).containsPoint(middle)) continue;
            // The place is noted before the move, because setPosition overwrites it.
            reaching.emplace_back(tray, tray->getPosition());
            const Rect trayBox = DomUtils::getWorldBoundingBox(tray);
            // Shifts the tray by the distance between two points converted to its parent's space,
            // so its anchor point doesn't matter. With an unscaled parent, a tray centred at (116,
            // 51) and a cookie centred at (130, 150), the shift is (14, 99).
            tray->setPosition(tray->getPosition() + tray->getParent()->convertToNodeSpace(middle) -
                              tray->getParent()->convertToNodeSpace(Vec2(trayBox.getMidX(), trayBox.getMidY())));
            break;
        }
    }
    // Has to stand between the shift above and the loop below, since the judging must find the
    // tray under the cookie.
    FinishAttributeProcessing();
    for (const auto& [tray, place] : reaching) tray->setPosition(place);
}

void SortTheObjectsQuiz::onQuizProcessingComplete() {
    // The sequence is only started here: the crunch and the framework's completion below run at
    // once, and the cookies vanish and the characters eat 0.2 seconds later.
    runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([this] {
                                   for (Node* cookie : DomUtils::querySelectorAll(this, "cookie")) cookie->setVisible(false);
                                   Matching::eatAndSmile(DomUtils::querySelector(this, "characterOne"), kindOne.size);
                                   Matching::eatAndSmile(DomUtils::querySelector(this, "characterTwo"), kindTwo.size);
                               }),
                               nullptr));
    Services::AudioManager::getInstance()->playAudioFromId("effect_crunch");
    AttributeBasedQuizLayer::onQuizProcessingComplete();
}

}  // namespace Quiz
}  // namespace QvApp
