/*
 * Plays a round with one character, who wants the kind of cookie shown glowing on the tray;
 * cookies of the other kind are there to be left alone. getData fills the members inherited from
 * SortTheObjectsQuiz and builds the scene, while the view, the end of a touch and the landing of a
 * cookie stay with that class. Its landing path calls the virtual onSolutionSpriteClicked, which
 * here makes characterOne slurp wherever the cookie lies.
 */
#include "games/matching/SortTheObjectsV2Quiz.h"

#include <algorithm>
#include <memory>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "base/Log.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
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

const char* const kTray = "common/chrome/sort_the_objects/tray.png";
const char* const kTrayTwo = "common/chrome/sort_the_objects/tray_Two.png";
const char* const kBoard = "common/chrome/sort_the_objects/background_board.png";
const char* const kWindow = "common/chrome/sort_the_objects/background_window.png";
const char* const kNapkin = "common/chrome/sort_the_objects/napkin.png";
const std::vector<std::string> kColours = {"FFF700", "FF1111", "FF66FF", "FF9933", "06C2AC", "7DF9FF", "EA2127", "18C7FF", "1D8836"};

}  // namespace

// Static, so it hides the parent's function of the same name instead of overriding it: the class
// named in the call decides which list is returned.
const std::vector<std::string>& SortTheObjectsV2Quiz::colourTable() { return kColours; }

SortTheObjectsV2Quiz* SortTheObjectsV2Quiz::create() { return createQuizLayer<SortTheObjectsV2Quiz>(); }

AttributeQuizSchema* SortTheObjectsV2Quiz::getData() {
    // The upper bound is exclusive, so the draw is 1 or 2 and the round has 2 or 4 cookies, which
    // fill the holder's grid of one or two rows of two.
    cookieCount = 2 * Utilities::getRandomNumberWithinRange(1, 3);
    QuizPlayData play = openPlayData();
    currentSet = play.set;
    if (!currentSet) return nullptr;
    sortType = currentSet->type;
    setPanelAdWanted(true);
    if (play.data->isFullBleed) applyFullBleed();

    // Only a shape or a colour can be seen on one glowing cookie: other sorts cannot be played.
    const std::vector<std::string> shapes = Matching::shapePairApart(Matching::shuffledCopy(Matching::kCookieShapes));
    const std::vector<std::string> colours = Matching::colourPairApart(Matching::shuffledCopy(kColours));
    if (sortType == "shape") {
        kindOne = {shapes[0], "big", colours[0]};
        kindTwo = {shapes[1], "big", colours[0]};
    } else if (sortType == "color") {
        kindOne = {shapes[0], "big", colours[0]};
        kindTwo = {shapes[0], "big", colours[1]};
    } else {
        Matching::skipRound(currentSet, "sorts by \"" + sortType + "\", not by \"shape\" or \"color\"");
    }
    cookieKinds = Matching::shuffledCookieKinds(cookieCount, cookieOneCount);

    auto quiz = std::make_unique<AttributeQuizSchema>();
    quiz->backgroundUri = play.data->bgImg;
    quiz->questionText = resourceLoader->getLocString(play.data->question);
    quiz->questionAudio = resourceLoader->getAudio(currentSet->bgMusic);
    quiz->matchKeys.push_back(HoleKeys::DarkHoleHash);

    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    const float f = Utilities::getVisibleWidthAdjustmentFactor();
    const Size board = Utilities::getSpriteDimensions(kBoard);
    const Size window = Utilities::getSpriteDimensions(kWindow);
    // Puts the board's left edge at o.x + f + 70, whatever the picture's width. The window below
    // reuses this y, so the two stay level.
    const Vec2 boardCentre(o.x + board.width / 2 + f + 70, a.height / 2 - 38);
    Schema::AttributeSpriteSchema* boardRecord = createStaticSpriteSchema(kBoard, boardCentre);
    boardRecord->selector = "cookieBoard";
    quiz->spriteSchemas.push_back(boardRecord);
    Schema::AttributeSpriteSchema* windowRecord =
        createStaticSpriteSchema(kWindow, Vec2(o.x + a.width - window.width / 2 - f - 62, boardCentre.y));
    windowRecord->selector = "skyWindow";
    quiz->spriteSchemas.push_back(windowRecord);
    // Keeps the cells inside the board. For a board 300 wide, which spans f + 70 to f + 370 from
    // the origin, the cells span f + 100 to f + 360.
    const Rect holderRect(o.x + 90 + f + 10, o.y + 15, board.width - 40, board.height);
    Controls::GridSchema* holderGrid = Controls::LayoutHelper::getLocationsInGrid(
        holderRect, Controls::LayoutGrid::Kind6, cookieCount == 2 ? 1 : 2, 2);
    // Napkins are added before the cookies that take the same cells: where z orders tie, cocos2d
    // draws children in the order they were added.
    for (const Vec2& cell : holderGrid->locations) quiz->spriteSchemas.push_back(createStaticSpriteSchema(kNapkin, cell));

    const Vec2 character(o.x + a.width - f - 112, Utilities::getVisibleSize().height / 2);
    const Vec2 tray(o.x + a.width - f - 112, 62);
    for (auto* r : Matching::characterWithTray(kindOne, character, "characterOne", kTray, "cookieOne", tray, cookieOneCount))
        quiz->spriteSchemas.push_back(r);
    for (size_t i = 0; i < cookieKinds.size() && i < holderGrid->locations.size(); ++i) {
        const bool one = cookieKinds[i] == "cookieOne";
        // The second kind is given kTrayTwo, but the scene's one tray is made with kTray for the
        // first kind, so these cookies have no tray of their own here.
        quiz->spriteSchemas.push_back(
            Matching::cookieSchema(one ? kindOne : kindTwo, cookieKinds[i], one ? kTray : kTrayTwo, holderGrid->locations[i]));
    }
    // Shares the tray's position and takes the first kind's picture and colour, so it shows the
    // child what to look for. It is not clickable, as it is a hint and not a cookie to be played.
    Schema::AttributeSpriteSchema* glow = createStaticSpriteSchema(kindOne.glowImage(), tray);
    glow->color = Utilities::parseHexColor(kindOne.color);
    glow->isClickable = false;
    quiz->spriteSchemas.push_back(glow);
    return quiz.release();
}

void SortTheObjectsV2Quiz::onSolutionSpriteClicked(Node* node) {
    // Calls the framework's version and not the parent's. The parent chooses by side, and this
    // character stands at the right, so a cookie landing there would be taken for characterTwo's,
    // who is not in this scene.
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
    Matching::slurp(DomUtils::querySelector(this, "characterOne"), kindOne.size);
}

void SortTheObjectsV2Quiz::onQuizProcessingComplete() {
    // Unlike the parent's ending, this one leaves the cookies visible, so the ones that were not
    // wanted stay on their napkins. Here too the eating starts 0.2 seconds after the sound.
    runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([this] {
                                   Matching::eatAndSmile(DomUtils::querySelector(this, "characterOne"), kindOne.size);
                               }),
                               nullptr));
    Services::AudioManager::getInstance()->playAudioFromId("effect_crunch");
    AttributeBasedQuizLayer::onQuizProcessingComplete();
}

}  // namespace Quiz
}  // namespace QvApp
