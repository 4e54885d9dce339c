#include "games/tapcatch/BalloonPopV3Quiz.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "cocos2d.h"
#include "controls/ColorPicker.h"
#include "controls/LayoutHelper.h"
#include "dom/DomUtils.h"
#include "framework/PermutationShuffle.h"
#include "framework/QuizData.h"
#include "games/tapcatch/QuizSetChoice.h"
#include "games/tapcatch/SceneMotion.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

using namespace cocos2d;

namespace QvApp {
namespace Quiz {

using Common::DomUtils;
using Common::Utilities;
using Schema::AttributeQuizSchema;
using Schema::AttributeSpriteSchema;

namespace {

const char* const kSceneTemplate = "common/scenes/scene179/{0}.png";

// The scene picture of a name; a name holding "{0}" takes the value in a second step.
std::string scenePicture(const std::string& name, const std::string& value = std::string()) {
    const std::string path = Utilities::format(kSceneTemplate, name);
    return value.empty() ? path : Utilities::format(path, value);
}

AttributeSpriteSchema* stillSchema(const std::string& image, const Vec2& position, int z) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = image;
    r->position = position;
    r->isClickable = false;
    r->isSilent = true;
    r->zOrder = z;
    return r;
}

// An outlined balloon paints its fill in the colour its picture link names, under its outline: the
// balloon's tint goes to that fill, so the balloon shows the colour its candy and its sound name.
void showTint(Node* balloon) {
    if (Node* fill = DomUtils::querySelector(balloon, "balloon_fill")) fill->setColor(balloon->getColor());
}

}  // namespace

BalloonPopV3Quiz* BalloonPopV3Quiz::create() { return createQuizLayer<BalloonPopV3Quiz>(); }

std::string BalloonPopV3Quiz::tintOfColour(const std::string& colour) {
    if (colour == "green") return "54ff32";
    if (colour == "pink") return "ff07ff";
    return Controls::ColorPicker::getInstance()->getColorCode(colour);
}

std::string BalloonPopV3Quiz::colourOfTint(const std::string& hex) {
    if (hex == "54ff32" || hex == "54FF32") return "green";
    if (hex == "ff07ff" || hex == "FF07FF") return "pink";
    return Utilities::strReplace(Controls::ColorPicker::getInstance()->getColorName(hex), "color_", "");
}

AttributeQuizSchema* BalloonPopV3Quiz::getData() {
    currentSet = openPlayData({nullptr, /*fullBleed*/ true, /*sceneSetId*/ true}).set;
    if (!currentSet) return nullptr;
    setPanelAdWanted(true);
    std::vector<Schema::RealWorldObjectSchema*> objects = TapCatch::setObjects(currentSet);
    const std::string permId = shuffleWithPermutationId(objects.begin(), objects.end());
    const bool burstAll = currentSet->customKey4 == "burst_all";

    Schema::RealWorldTypeSchema* candySet = RealWorld::RealWorldObjectMetaInfoStore::getInstance()->getSet("candy_set3");
    if (!candySet || candySet->objects.empty()) TapCatch::skipQuestion(currentSet, "no candies in \"candy_set3\"");
    std::vector<Schema::RealWorldObjectSchema*> candies = candySet->objects;
    std::shuffle(candies.begin(), candies.end(), Utilities::getRandomGenerator());
    // Every balloon carries a candy: as many balloons as there are candies at most.
    const int count = std::min({static_cast<int>(objects.size()), 3, static_cast<int>(candies.size())});

    auto quiz = std::make_unique<AttributeQuizSchema>();
    const Vec2 origin = getQuizAreaOrigin();
    const Size area = getQuizAreaSize();
    const float h = area.height - (_fullBleed ? TopStripHeight : 0.0f);
    // The balloons float in lanes right of the home button's corner and short of the next and hint
    // column, in rows that leave the room they float up through in the window.
    const float corner = buttonCornerSize().width;
    Controls::GridSchema* grid = Controls::LayoutHelper::getLocationsInGrid(
        Vec2(origin.x + corner, origin.y + TapCatch::kFloatFoot * h), TapCatch::kFloatRows * h, std::min(0.8f * area.width, area.width - 2 * corner),
        Controls::LayoutGrid::Kind7, (count + 2) / 3, 3);

    const int target = Utilities::getRandomNumberWithinRange(0, count);
    const std::string asked = candies[target]->colorName;
    for (int j = 0; j < count && j < static_cast<int>(grid->locations.size()); ++j) {
        AttributeSpriteSchema* balloon = createBalloonSchema(objects[j], grid->locations[j], candies[j]->colorName);
        quiz->spriteSchemas.push_back(balloon);
        if (burstAll) {
            balloon->isSolution = true;
        } else if (j == target) {
            balloon->isSolution = true;
            auto* hint = new AttributeSpriteSchema();
            const std::string text = TapCatch::balloonText(balloon->imageUri);
            if (!text.empty()) hint->imageUri = TapCatch::textOnlySource(text);
            quiz->questionImage = hint;
        }
    }
    for (int i = 1; i <= 2; ++i) quiz->spriteSchemas.push_back(createCloudSchema(scenePicture("cloud_{0}", Utilities::itos(i))));
    for (AttributeSpriteSchema* r : createGirlSchemas()) quiz->spriteSchemas.push_back(r);
    quiz->spriteSchemas.push_back(createBalloonDogSchema());
    quiz->backgroundUri = currentSet->bgImg;

    const std::string key = currentSet->type + "_" + asked;
    TapCatch::setBalloonQuestion(quiz.get(), currentSet, key, burstAll);
    setAnalyticsIds(currentSet->objectSrc, key, permId);
    return quiz.release();
}

AttributeSpriteSchema* BalloonPopV3Quiz::createBalloonSchema(Schema::RealWorldObjectSchema* object, const Vec2& location,
                                                            const std::string& colour) {
    auto* r = new AttributeSpriteSchema();
    r->imageUri = Utilities::format(object->imagePath, Utilities::itos(Utilities::getRandomNumberWithinRange(1, 7)));
    r->object = object;
    r->position = location;
    r->selector = "balloon";
    r->isDraggable = true;
    r->isHole = false;
    r->zOrder = 20000;
    // The layer floats every balloon (TapCatch::floatInWindow): none moves on its own.
    r->touchEndAudio = resourceLoader->getAudio("color_" + colour);
    r->color = Utilities::parseHexColor(tintOfColour(colour));
    return r;
}

AttributeSpriteSchema* BalloonPopV3Quiz::createCloudSchema(const std::string& path) {
    AttributeSpriteSchema* r = stillSchema(path,
                                           Vec2(100.0f * Utilities::getRandomNumberWithinRange(0, 5) + 50.0f,
                                                10.0f * Utilities::getRandomNumberWithinRange(0, 10) + 180.0f),
                                           1);
    r->raisesWhileDragging = false;
    r->verticalMotionType = 6;
    return r;
}

std::vector<AttributeSpriteSchema*> BalloonPopV3Quiz::createGirlSchemas() {
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    auto at = [&](float fx, float fy) { return Vec2(o.x + fx * a.width, o.y + fy * a.height); };
    std::vector<AttributeSpriteSchema*> list;
    list.push_back(stillSchema(scenePicture("girl"), at(0.83f, 0.32f), 1));
    list.push_back(stillSchema(scenePicture("girl_dress"), at(0.83f, 0.32f), 2));
    list.back()->selector = "girlDress";
    // The bowl starts empty: candies of one colour in it would tell which balloon is asked before the
    // child has read its number. The popped balloon's candy is the first to land in it.
    list.push_back(stillSchema(scenePicture("candy_bowl"), at(0.83f, 0.32f), 3));
    list.back()->selector = "candyBowl";
    return list;
}

AttributeSpriteSchema* BalloonPopV3Quiz::createBalloonDogSchema() {
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    AttributeSpriteSchema* r = stillSchema(scenePicture("dog_1"), Vec2(o.x + 0.95f * a.width, o.y + 0.15f * a.height), 1);
    r->selector = "balloon_dog";
    return r;
}

void BalloonPopV3Quiz::loadView(AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    for (Node* balloon : DomUtils::querySelectorAll(this, "balloon")) {
        showTint(balloon);
        addCandyToBalloon(balloon, colourOfTint(Utilities::color3bToHex(balloon->getColor())));
    }
    TapCatch::floatInWindow(this, TapCatch::kFloatShare * (getQuizAreaSize().height - (_fullBleed ? TopStripHeight : 0.0f)));
    TapCatch::sinkBackdrop(DomUtils::querySelector(this, "movingChrome"));
    if (Node* dog = DomUtils::querySelector(this, "balloon_dog")) animateBalloonDog(dog);
}

void BalloonPopV3Quiz::addCandyToBalloon(Node* balloon, const std::string& colour) {
    Sprite* candy = Sprite::create(scenePicture("candy_{0}", colour));
    if (!candy) return;
    // The candy hangs from the end of the balloon's string, below the balloon: laid over the knot it
    // turned balloon and candy into one big wrapped sweet.
    candy->setPosition(balloon->getBoundingBox().size.width / 2, -candy->getBoundingBox().size.height / 2);
    DomUtils::setSelector(candy, "balloon_candy");
    balloon->addChild(candy, 100);
}

void BalloonPopV3Quiz::animateBalloonDog(Node* dog) {
    std::vector<std::string> frames;
    for (int i = 1; i <= 3; ++i) frames.push_back(scenePicture("dog_{0}", Utilities::itos(i)));
    dog->runAction(RepeatForever::create(TapCatch::frameAnimate(frames, 0.5f, false)));
}

void BalloonPopV3Quiz::onSolutionSpriteClicked(Node* node) {
    const std::string sound = resourceLoader->getAudio(currentSet->customKey1);
    if (currentSet->customKey3 == "bubble") {
        burstSprite(node, sound, currentSet->customKey2);
    } else if (currentSet->customKey3 == "balloon") {
        AttributeSpriteSchema* schema = getSchema(node);
        const Color3B tint = schema ? schema->color : node->getColor();
        // The candy carries the answer's colour into the bowl; the girl and her apron keep their own.
        burstCandyBalloon(node, tint);
    }
    setEndOfQuizDelay(2.5f);
    AttributeBasedQuizLayer::onSolutionSpriteClicked(node);
}

void BalloonPopV3Quiz::onNonSolutionSpriteClicked(Node* node) {
    AttributeSpriteSchema* schema = getSchema(node);
    if (!schema || schema->isSilent) return;
    incrementWrongAttempts();
    Services::AudioManager::getInstance()->playAudioFromId(resourceLoader->getAudio(schema->touchEndAudio));
}

void BalloonPopV3Quiz::burstCandyBalloon(Node* node, const Color3B&) {
    Node* candy = DomUtils::querySelector(node, "balloon_candy");
    TapCatch::moveOntoLayer(candy, this, 20000);
    std::vector<std::string> frames;
    for (int i = 1; i <= 2; ++i) frames.push_back(scenePicture("balloon_burst_{0}", Utilities::itos(i)));
    // The balloon is drawn by a child (its outline, fill and letter): the burst frames take its place,
    // and the fade takes the whole balloon, so nothing of it is left hanging in the air.
    if (Node* drawing = DomUtils::querySelector(node, "potSprite")) drawing->setVisible(false);
    node->setCascadeOpacityEnabled(true);
    node->runAction(Sequence::create(TapCatch::frameAnimate(frames, 0.25f, false), FadeOut::create(0), nullptr));
    if (!candy) return;
    // Into the bowl: it comes to rest in the bowl's open top, left of the spoon, a little below
    // the rim (the bowl's picture is drawn with its opening there).
    const Vec2 o = getQuizAreaOrigin();
    const Size a = getQuizAreaSize();
    Vec2 inBowl(o.x + 0.85f * a.width, o.y + 0.295f * a.height);
    if (Node* bowl = DomUtils::querySelector(this, "candyBowl")) {
        const Size b = bowl->getContentSize();
        inBowl = convertToNodeSpace(bowl->convertToWorldSpace(Vec2(0.42f * b.width, 0.35f * b.height)));
    }
    candy->runAction(Sequence::create(DelayTime::create(0.25f),
                                      Spawn::create(JumpTo::create(1.0f, inBowl, 20, 1), ScaleTo::create(1.0f, 0.3f), nullptr),
                                      nullptr));
}

}  // namespace Quiz
}  // namespace QvApp
