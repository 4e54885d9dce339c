/*
 * Joins a dot-to-dot stage and a colouring stage in one layer. getData prepares the data of both
 * and throws when the colour file does not suit the picture; loadView builds the dots, then the
 * drawing and colour board, which it parks out of sight. Once the dots are connected, a timed
 * sequence shows the picture, lifts it away and calls showColouring, which brings the parked nodes
 * back. The two halves share colouringAnchor and the width the board was moved by, so a change to
 * the parking needs the same change to the return.
 */
#include "games/puzzles/ConnectTheDotsAndFillColorQuiz.h"

#include <algorithm>
#include <stdexcept>

#include "base/Log.h"
#include "cocos2d.h"
#include "controls/ColorPicker.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/ColorPageSupport.h"
#include "framework/QuizData.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using Schema::AttributeQuizSchema;

namespace {
const char* const kQuizName = "ConnectTheDotsAndFillColorQuiz";
const char* const kDefaultColour = "01FFFF";
constexpr int kChromeZOrder = 500;
}  // namespace

ConnectTheDotsAndFillColorQuiz* ConnectTheDotsAndFillColorQuiz::create() {
    return createQuizLayer<ConnectTheDotsAndFillColorQuiz>();
}

// The static cursor is shared by all layers of this quiz, so the turn it keeps outlives a single
// layer.
LinkSetCursor& ConnectTheDotsAndFillColorQuiz::colourCursor() {
    static LinkSetCursor cursor;
    return cursor;
}

// The result points into data.objects, so it is valid only while that data lives and its list is
// unchanged.
const ColorQuizObject* ConnectTheDotsAndFillColorQuiz::colourObjectFor(const ColorQuizData& data, const std::string& sound) {
    if (sound.empty()) return nullptr;  // an object without a "sound" belongs to no picture
    for (const ColorQuizObject& object : data.objects)
        if (object.sound == sound) return &object;
    return nullptr;
}

std::string ConnectTheDotsAndFillColorQuiz::colourObjectProblem(const ColorQuizObject& object) {
    int drawings = 0;
    int targetsBefore = 0;
    for (const ColorQuizImage& image : object.images) {
        if (image.isFillTarget()) {
            // Targets count only until the first drawing is met. The order target, target, drawing
            // gives 1 drawing and 2 targets and passes; drawing, target gives 0 targets and is
            // refused.
            if (drawings == 0) ++targetsBefore;
        } else {
            ++drawings;
        }
    }
    if (drawings != 1) return "it has " + std::to_string(drawings) + " drawings, not one";
    if (targetsBefore == 0) return "no fill target comes before its drawing";
    return "";
}

AttributeQuizSchema* ConnectTheDotsAndFillColorQuiz::getData() {
    // The unique_ptr holds the schema while the colour data is checked, so each throw below frees
    // it; release() hands it to the caller only once everything fits.
    std::unique_ptr<AttributeQuizSchema> quiz(ConnectTheDotsQuizLayerV2::getData());
    if (!quiz) return nullptr;
    quiz->matchKeys.push_back("colored_object");
    quiz->backgroundUri = quizSet->bgImg;

    const std::string& file = quizSet->customKey3;
    if (file.empty()) throw std::runtime_error("set \"" + quizSet->id + "\" names no colour file (\"customKey3\")");
    // The cast relies on parseColorQuizData being the parser passed here. The member keeps the
    // data alive, and `object` below points into it.
    colourData.reset(static_cast<ColorQuizData*>(requestQuizDataWithParser(file, &parseColorQuizData)));
    if (!colourData || !isColorQuizPlayable(*colourData, kQuizName))
        throw std::runtime_error("the colour file \"" + file + "\" cannot be played");
    const ColorQuizObject* object = colourObjectFor(*colourData, objectAudioId);
    if (!object) throw std::runtime_error("the colour file \"" + file + "\" has no object of \"" + objectAudioId + "\"");
    const std::string problem = colourObjectProblem(*object);
    if (!problem.empty())
        throw std::runtime_error("the colour object \"" + objectAudioId + "\" of \"" + file + "\": " + problem);

    // Kept for showColouring, which needs the place again after loadView has moved the drawing
    // away.
    colouringAnchor = ColorPages::layoutAnchor(this, quizSet->isFullBleed);
    for (Schema::ColorBoardSchema* entry : ColorPages::paletteRow(this, *colourData)) quiz->colorBoards.push_back(entry);
    for (Schema::AttributeSpriteSchema* record :
         ColorPages::createSpriteSchemas(this, colourData->directory, object->images, colouringAnchor, true))
        quiz->spriteSchemas.push_back(record);
    return quiz.release();
}

void ConnectTheDotsAndFillColorQuiz::loadView(AttributeQuizSchema* quiz) {
    Dots::DotLook look = styleLook(buttonType);
    if (buttonType == "bubble_dots") look.waitingTint = Color3B(83, 109, 254);
    placePictureAndDots(quiz, Dots::DotKind::Number, look);

    // getData let through an object with exactly one drawing, so any count but 1 means the drawing
    // could not be set up for filling.
    if (ColorPages::addColourSprites(this, quiz, "", kQuizName) != 1)
        throw std::runtime_error("the drawing has no fill target inside it");
    // The drawing waits hidden and off the screen (no tap on the dots reaches it) until the
    // colouring comes in.
    if (Node* drawing = DomUtils::querySelector(this, "quiz")) {
        drawing->setVisible(false);
        drawing->setPosition(Utilities::getVisibleOrigin() - Vec2(2.0f * Utilities::getVisibleSize().width, 0.0f));
    }

    Controls::ColorPicker* picker = Controls::ColorPicker::getInstance();
    // The palette's places are offsets from the quiz area's centre.
    if (Node* board = picker->getColorBoardWithCustomMenu(quiz->colorBoards, ColorPages::quizAreaCentre(this))) {
        addChild(board, ColorPages::kPaletteZOrder);
        DomUtils::setSelector(board, "colorMenu");
        ColorPages::addColourShine(board);
        // Parked one quiz-area width to the left; showColouring adds the same width. With a width
        // of 800, a board meant for x = 500 waits at -300.
        board->setPositionX(board->getPositionX() - getQuizAreaSize().width);
    }
    // The picker is a shared instance and may still hold a colour from earlier. That colour is
    // kept if the picker has an index for it; otherwise the default is set, so the first tap has a
    // usable colour.
    if (picker->getColorIndexFromColor4B(picker->getColor()).empty())
        picker->setColor(Utilities::parseHexColor4B(kDefaultColour));
}

void ConnectTheDotsAndFillColorQuiz::onTouchesBeganCustom(const std::vector<Touch*>& touches, Event* event) {
    // Each touch goes to the dots and then to the framework's fill processing. All four touch
    // handlers forward to the same pair, so a touch that began in both also moves and ends, or is
    // cancelled, in both.
    DotPictureQuiz::onTouchesBeganCustom(touches, event);
    AttributeBasedQuizLayer::onTouchesBeganCustom(touches, event);
}

void ConnectTheDotsAndFillColorQuiz::onTouchesMovedCustom(const std::vector<Touch*>& touches, Event* event) {
    DotPictureQuiz::onTouchesMovedCustom(touches, event);
    AttributeBasedQuizLayer::onTouchesMovedCustom(touches, event);
}

void ConnectTheDotsAndFillColorQuiz::onTouchesEndedCustom(const std::vector<Touch*>& touches, Event* event) {
    DotPictureQuiz::onTouchesEndedCustom(touches, event);
    AttributeBasedQuizLayer::onTouchesEndedCustom(touches, event);
}

void ConnectTheDotsAndFillColorQuiz::onTouchesCancelledCustom(const std::vector<Touch*>& touches, Event* event) {
    DotPictureQuiz::onTouchesCancelledCustom(touches, event);
    AttributeBasedQuizLayer::onTouchesCancelledCustom(touches, event);
}

// The layer keeps taking touches: the colouring comes next.
void ConnectTheDotsAndFillColorQuiz::onDotsConnected() {
    // The sequence does not wait for actions started on the picture, so its delays must cover
    // them: 2 seconds for the 1.5-second fade-in, and 3 seconds for the 1.2-second rise. Lengthen
    // a delay along with its action.
    runAction(Sequence::create(CallFunc::create([this]() { trail.fadeOutDots(); }),
                               CallFunc::create([this]() { pictureSprite->runAction(FadeIn::create(1.5f)); }),
                               DelayTime::create(2.0f), CallFunc::create([this]() { trail.removeLines(); }),
                               CallFunc::create([this]() { liftPicture(); }), DelayTime::create(3.0f),
                               CallFunc::create([this]() { showColouring(); }), nullptr));
}

// Where the picture rises to: a quiz-area height up, or higher when that would leave its lowest
// part (a tall picture's foot) in the window: it leaves the window whole.
Vec2 ConnectTheDotsAndFillColorQuiz::liftTarget() const {
    const Vec2 at = pictureSprite->getPosition();
    float rise = getQuizAreaSize().height;
    if (Node* parent = pictureSprite->getParent()) {
        // The window's top is converted to the parent's space because the picture's position and
        // bounding box are measured there.
        const Vec2 top = Utilities::getVisibleOrigin() + Vec2(0.0f, Utilities::getVisibleSize().height);
        const float windowTop = parent->convertToNodeSpace(top).y;
        // With the window's top at 700 and the picture's lowest edge at 100, the rise is at least
        // 601, which puts that edge 1 above the window. If the quiz area is 800 high, 800 wins.
        rise = std::max(rise, windowTop - pictureSprite->getBoundingBox().getMinY() + 1.0f);
    }
    return at + Vec2(0.0f, rise);
}

void ConnectTheDotsAndFillColorQuiz::liftPicture() {
    // Measured when the rise starts: the frames before it may change the picture's size.
    FiniteTimeAction* rise = CallFunc::create([this]() { pictureSprite->runAction(MoveTo::create(1.2f, liftTarget())); });
    // Without the "frameAnimation" key, or when pictureFrames gives none, the picture rises at
    // once. Otherwise the frames play first, followed by a half-second pause.
    if (FiniteTimeAction* frames = quizSet->customKey2 == "frameAnimation" ? pictureFrames() : nullptr) {
        setEndOfQuizDelay(2.0f);
        pictureSprite->runAction(Sequence::create(frames, DelayTime::create(0.5f), rise, nullptr));
    } else {
        pictureSprite->runAction(rise);
    }
    // Plays as soon as this method runs, so with frames the name is heard before the rise starts.
    if (!objectAudioId.empty()) Services::AudioManager::getInstance()->playAudioFromId(objectAudioId);
}

void ConnectTheDotsAndFillColorQuiz::showColouring() {
    buildCanvasChrome();
    const float width = getQuizAreaSize().width;
    if (Node* board = DomUtils::querySelector(this, "colorMenu"))
        board->runAction(MoveTo::create(2.0f, board->getPosition() + Vec2(width, 0.0f)));
    if (Node* drawing = DomUtils::querySelector(this, "quiz")) {
        // Read before the scale is set to 0, since ScaleTo has to end at the drawing's own size.
        const float s = drawing->getScale();
        drawing->setPosition(colouringAnchor);
        drawing->setScale(0.0f, 0.0f);  // x and y only: the fill maps taps into the drawing
        drawing->setVisible(true);
        // The wait equals the 2-second moves of the board and the canvas, so the drawing grows
        // only once they are in place.
        drawing->runAction(Sequence::create(DelayTime::create(2.0f), ScaleTo::create(0.8f, s), nullptr));
    }
    // The dots' question is over: the bar now asks for the colours.
    askNewQuestion(resourceLoader->getLocString(ColourQuestionText), resourceLoader->getAudio(ColourQuestionAudio));
    // Set when the entrances start, not when they end: the moves and the drawing's growth are
    // still running.
    colouringShown = true;
}

void ConnectTheDotsAndFillColorQuiz::buildCanvasChrome() {
    const Size vs = Utilities::getVisibleSize();
    const Vec2 vo = Utilities::getVisibleOrigin();
    const float m = vs.width * (ColorPages::isNarrowScreen() ? 0.142f : 0.05f);
    RealWorld::RealWorldObjectMetaInfoStore* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
    // Adds a catalogue object's sprite and reports the catalogue's height for it. A missing object
    // or picture gives null and one log line, and leaves objectHeight untouched, so the shared
    // `height` is meaningful only inside each `if`.
    auto piece = [this, store](const char* id, float& objectHeight) -> Sprite* {
        const Schema::RealWorldObjectSchema* object = store->getObject(id);
        Sprite* sprite = object ? Sprite::create(object->imagePath) : nullptr;
        if (!sprite) {
            log("%s: cannot show the catalogue object \"%s\"", kQuizName, id);
            return nullptr;
        }
        objectHeight = object->height;
        addChild(sprite, kChromeZOrder);
        return sprite;
    };
    float height = 0.0f;
    if (Sprite* canvas = piece("quizchrome_set1_canvas_1", height)) {
        const Vec2 at(vs.width / 2 + vo.x + m, vs.height / 2 + vo.y - 14.0f);
        // Starts one window width to the right of its place and slides in.
        canvas->setPosition(at + Vec2(vs.width, 0.0f));
        canvas->runAction(MoveTo::create(2.0f, at));
    }
    // Stays 0 when the base cannot be shown. The palette's place depends on it, so the base must
    // be made before the palette.
    float canvasWidth = 0.0f;
    if (Sprite* base = piece("quizchrome_set1_canvas_base", height)) {
        canvasWidth = base->getContentSize().width;
        const float x = vs.width / 2 + vo.x;
        // The sprite is placed by its middle, so a full picture height below the window's edge
        // hides it completely.
        base->setPosition(Vec2(x, vo.y - base->getContentSize().height));
        base->runAction(MoveTo::create(1.5f, Vec2(x, height / 2 + vo.y - 1.0f)));
    }
    if (Sprite* palette = piece("quizchrome_set1_color_palette_background", height)) {
        palette->setScaleY(1.2f);
        const float pw = palette->getContentSize().width;
        // On a wide screen the palette's left edge lines up with the base's: for a window of 1000,
        // a base of 600 and a palette of 100, x is 500 - 300 + 50 = 250, and both start at 200. A
        // narrow screen uses a sixth of the width instead.
        const float x = ColorPages::isNarrowScreen() ? vs.width / 6 + vo.x : vs.width / 2 + vo.x - canvasWidth / 2 + pw / 2;
        const Vec2 at(x, height / 2 + vo.y + 29.0f);
        palette->setPosition(at - Vec2(vs.width, 0.0f));
        palette->runAction(MoveTo::create(2.0f, at));
    }
}

void ConnectTheDotsAndFillColorQuiz::onQuizProcessingComplete() {
    log("%s: the drawing is coloured", kQuizName);
    // The qualified call goes straight to the framework's layer, past the dots classes in between.
    AttributeBasedQuizLayer::onQuizProcessingComplete();
}

}  // namespace Quiz
}  // namespace QvApp
