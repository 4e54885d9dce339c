/*
 * Sets up a grid of balls in which up to three objects appear four times each, and the child taps
 * those that match a ringed example. getData runs its steps in a fixed order, as each reads what
 * earlier ones stored: the schema, the grid, the shuffled balls, the example drawn from them, then
 * the sprite schemas. While those are built, the letter of the answer is looked up as well. A
 * right tap then changes the ball in place, to a letter picture in alphabet sets and to an empty
 * ringed ball in others.
 */
#include "games/tapcatch/ColorBallsQuiz.h"

#include <algorithm>
#include <memory>
#include <new>

#include "cocos2d.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/tapcatch/QuizSetChoice.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Url.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using Schema::AttributeQuizSchema;
using Schema::AttributeSpriteSchema;
using Schema::RealWorldObjectSchema;

namespace {

// Used for the example from the start and, outside alphabet sets, for each matching ball once it
// is tapped.
const char* const kSelectedBall = "quizchrome_set1_ball_large_outer_white_selected";
// Kept outside the class so that the background moves on from one quiz object to the next.
int backgroundCounter = 0;

}  // namespace

ColorBallsQuiz* ColorBallsQuiz::create() { return createQuizLayer<ColorBallsQuiz>(); }

ColorBallsQuiz::~ColorBallsQuiz() {
    // These are the copies made in buildBallObjects. The sprite schemas point to them without
    // owning them, so they are kept until the quiz itself goes.
    for (RealWorldObjectSchema* object : _ballObjects) delete object;
}

std::string ColorBallsQuiz::nextBackground() {
    static const char* const kNames[] = {"crossword", "green_fullbleed", "clouds"};
    const std::string path =
        Utilities::format("common/backgrounds/background_fullbleed/background_{0}.png", kNames[backgroundCounter]);
    // The three names come round in turn: crossword, green_fullbleed, clouds, then crossword
    // again.
    backgroundCounter = (backgroundCounter + 1) % 3;
    return path;
}

AttributeQuizSchema* ColorBallsQuiz::getData() {
    currentSet = openPlayData({nullptr, /*fullBleed*/ true, /*sceneSetId*/ false}).set;
    if (!currentSet) return nullptr;
    createQuizSchema();
    // The guard frees the schema if a later step throws, while the steps go on using the plain
    // pointer quizSchema. The release at the end hands ownership to the caller.
    std::unique_ptr<AttributeQuizSchema> owned(quizSchema);
    layoutBallGrid();
    std::vector<RealWorldObjectSchema*> balls = buildBallObjects();
    // The index picks one ball as the example, and its name then decides which other balls are
    // right.
    answerIndex = Utilities::getRandomNumberWithinRange(0, static_cast<int>(balls.size()));
    answerName = balls[answerIndex]->name;
    createBallSchemas(balls);
    return owned.release();
}

bool ColorBallsQuiz::createQuizSchema() {
    quizSchema = new AttributeQuizSchema();
    quizSchema->backgroundUri = nextBackground();
    quizSchema->questionText = resourceLoader->getLocString(currentSet->question);
    quizSchema->questionAudio = resourceLoader->getAudio(currentSet->bgMusic);
    quizSchema->questionBarColor = currentSet->qsBgColor;
    quizSchema->idleHintEnabled = true;
    std::vector<std::string> colours = Controls::ColorPicker::getInstance()->getRandUISafeColorList();
    std::shuffle(colours.begin(), colours.end(), Utilities::getRandomGenerator());
    // White stands in when the picker offers no colour. Only the example of a shape set uses this
    // colour.
    ballColour = colours.empty() ? std::string("ffffff") : colours.front();
    return true;
}

bool ColorBallsQuiz::layoutBallGrid() {
    gridRows = 3;
    gridColumns = 4;
    ballCount = gridRows * gridColumns;
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    // The balls stand between the button corners: none waits under home, next or hint.
    const float corner = buttonCornerSize().width;
    // With an area 1000 wide and corners of 80, the grid is 840 wide and runs from 80 to 920. In
    // height it leaves 20 points free at the bottom and 40 at the top.
    gridLocations =
        Controls::LayoutHelper::getLocationsInGrid(Rect(o.x + corner, o.y + 20, a.width - 2 * corner, a.height - 60),
                                                   Controls::LayoutGrid::Kind8, gridRows, gridColumns);
    return true;
}

// The first shuffle decides which objects take part, the second scatters their copies. Each of up
// to gridRows objects is copied gridColumns times: three objects give 12 balls, two give 8. The
// returned pointers are borrowed, since _ballObjects owns the copies.
std::vector<RealWorldObjectSchema*> ColorBallsQuiz::buildBallObjects() {
    std::vector<RealWorldObjectSchema*> objects = TapCatch::setObjects(currentSet, false);
    std::shuffle(objects.begin(), objects.end(), Utilities::getRandomGenerator());
    std::vector<RealWorldObjectSchema*> balls;
    for (int i = 0; i < gridRows && i < static_cast<int>(objects.size()); ++i) {
        for (int k = 0; k < gridColumns; ++k) {
            auto* copy = new RealWorldObjectSchema(*objects[i]);
            _ballObjects.push_back(copy);
            balls.push_back(copy);
        }
    }
    std::shuffle(balls.begin(), balls.end(), Utilities::getRandomGenerator());
    return balls;
}

AttributeSpriteSchema* ColorBallsQuiz::createBallSchema(RealWorldObjectSchema* object, const Vec2& position) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = object->imagePath;
    r->position = position;
    r->object = object;
    r->touchEndAudio = object->audioId.empty() ? std::string() : resourceLoader->getAudio(object->audioId);
    return r;
}

bool ColorBallsQuiz::createBallSchemas(const std::vector<RealWorldObjectSchema*>& balls) {
    // Ten points less than the cell each way keeps neighbouring balls apart.
    const Size ballSize(gridLocations->cellSize.width - 10, gridLocations->cellSize.height - 10);
    const std::string& type = currentSet->type;
    // Any other type leaves this empty, and the example then keeps the object's own picture.
    const std::string kind = (type == "english_objects" || type == "english_alphabets") ? "word"
                             : type == "shape_objects"                                  ? "shape"
                                                                                        : "";
    std::string letter;
    // The loop stops at the shortest of the three counts, so a set with fewer objects leaves cells
    // empty.
    for (int i = 0;
         i < ballCount && i < static_cast<int>(balls.size()) && i < static_cast<int>(gridLocations->locations.size());
         ++i) {
        RealWorldObjectSchema* object = balls[i];
        AttributeSpriteSchema* r = createBallSchema(object, gridLocations->locations[i]);
        r->fitSize = ballSize;
        r->selector = "color_ball";
        const std::string canonical = Utilities::getCanonicalName("word", object->name);
        if (i == answerIndex) {
            // The example reads and looks as the balls like it: their own title ("C" on a letter ball),
            // the object's word where a ball has none, and their colour, ringed to show it is the one
            // to look at.
            const Common::Url ball(object->imagePath);
            const std::string title = ball.getParam("title");
            const std::string colour = ball.getParam("bgColor");
            if (kind == "word")
                r->imageUri = Common::PotpourriSprite::getColorballSpriteUri(
                    kSelectedBall, title.empty() ? canonical : title, "no_foreground",
                    colour.empty() ? std::string("no_color") : colour, 48);
            else if (kind == "shape")
                r->imageUri = Common::PotpourriSprite::getBundleSpriteUri(kSelectedBall, "quizchrome_set1_ball_large",
                                                                          object->name, ballColour);
            // The example is silent and not a solution, so it only shows what to look for.
            r->isSilent = true;
            r->selector = "color_ball_example";
        } else if (object->name == answerName) {
            // Of the four copies one is the example, which leaves three balls to find, provided no
            // other object has the same name.
            r->isSolution = true;
            // Only the first solution met gets here, as the question image is set from then on. It
            // supplies both the hint picture and the letter for the lookup below.
            if (!quizSchema->questionImage) {
                auto* hint = new AttributeSpriteSchema();
                hint->imageUri = r->imageUri;
                quizSchema->questionImage = hint;
                letter = object->letter;
            }
        }
        quizSchema->spriteSchemas.push_back(r);
    }
    if (!currentSet->customKey1.empty()) {
        auto* store = RealWorld::RealWorldObjectMetaInfoStore::getInstance();
        // The letter becomes part of the object's name, so "c" is looked up as "alphabet_c". If
        // the set or the letter is not found this is only logged, and the round goes on without
        // letter pictures and closing sounds.
        if (Schema::RealWorldTypeSchema* letters = store->getSet(currentSet->customKey1))
            letterObject = store->queryObject(letters->objects, "alphabet", Utilities::format("alphabet_{0}", letter));
        if (!letterObject)
            log("ColorBallsQuiz: no letter object for \"%s\" in \"%s\"", letter.c_str(),
                currentSet->customKey1.c_str());
    } else if (type == "english_alphabets") {
        log("ColorBallsQuiz: set \"%s\" names no letter set (\"customKey1\"): the tapped balls show no letter",
            currentSet->id.c_str());
    }
    return true;
}

void ColorBallsQuiz::loadView(AttributeQuizSchema* quiz) { loadViewWithAbsolutePositions(this, quiz); }

void ColorBallsQuiz::onSolutionSpriteClicked(Node* ball) {
    showSparkle(ball);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(ball);
    if (currentSet->type == "english_alphabets") {
        if (letterObject) {
            if (Node* title = DomUtils::querySelector(ball, "bundle_label_text")) title->setOpacity(0);
            if (Sprite* picture = Sprite::create(letterObject->imagePath)) {
                // The picture is a child of the ball, so half the ball's content size centres it,
                // and it scales and moves with the ball.
                const Size s = ball->getContentSize();
                picture->setPosition(s.width / 2, s.height / 2);
                DomUtils::setSelector(picture, "color_ball_letter");
                ball->addChild(picture, 10000);
            }
        }
    } else {
        if (auto* background = dynamic_cast<Sprite*>(DomUtils::querySelector(ball, "bundle_background"))) {
            // A sprite's colour multiplies its texture, so the tint is reset to white to let the
            // ringed picture show its own colours.
            background->setColor(Color3B::WHITE);
            if (RealWorldObjectSchema* selected =
                    RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getObject(kSelectedBall))
                background->setTexture(selected->imagePath);
        }
        if (Node* foreground = DomUtils::querySelector(ball, "bundle_foreground")) foreground->setOpacity(0);
    }
    if (pendingSolutions.size() == 1 && letterObject) {
        const std::string audio1 = resourceLoader->getAudio(letterObject->audioId1);
        const std::string audio2 = resourceLoader->getAudio(letterObject->audioId2);
        const std::string audio3 = resourceLoader->getAudio(letterObject->audioId);
        // The sounds start 0, 1 and 2 seconds after the tap. Their paths are captured by value
        // because the callbacks run after this method has returned.
        runAction(
            Sequence::create(CallFunc::create([audio1]() { playEffectFromFile(audio1); }), DelayTime::create(1.0f),
                             CallFunc::create([audio2]() { playEffectFromFile(audio2); }), DelayTime::create(1.0f),
                             CallFunc::create([audio3]() { playEffectFromFile(audio3); }), nullptr));
        // The third sound starts at 2 seconds, so a delay of 2.5 lets it be heard before the quiz
        // ends.
        setEndOfQuizDelay(2.5f);
    }
}

}  // namespace Quiz
}  // namespace QvApp
