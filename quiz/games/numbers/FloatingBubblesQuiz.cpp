#include "games/numbers/FloatingBubblesQuiz.h"

#include <locale.h>

#include <algorithm>
#include <clocale>
#include <cwchar>
#include <cwctype>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Label.h"
#include "2d/ParticleExamples.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "dom/DomUtils.h"
#include "framework/PermutationShuffle.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/numbers/LinkedPlaySet.h"
#include "platform/FileUtils.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "realworld/RealWorldSceneStore.h"
#include "renderer/TextureCache.h"
#include "resources/AudioManager.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldSceneSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "sprites/PotpourriSprite.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::Utilities;

namespace {
const char* const FishPlace = "rws182_fish_secondary";
const char* const LeafSelector = "rws182_leaf";
const char* const BurstAll = "burst_all";
const char* const BurstAllQuestion = "caption_burst_all_balloons";
const char* const NumberBurstPicture = "common/numbers/number_set20/number_set20_small/number_set20_small_{0}.png";
const char* const LabelKey = "bubbleLabel";
const char* const ColourKey = "bubbleColour";
const char* const BubbleColours[] = {"FAFF94", "55FFEE", "32FC97", "B7FF71", "FDAEFF"};
constexpr int BurstFrames = 7;
constexpr int BubbleZOrder = 20000;
constexpr int AdStripZOrder = 50000;
constexpr float BubbleScale = 0.5f;
constexpr float GrownScale = 1.2f;
// Room kept between the discs of two bubbles rising side by side.
constexpr float LaneGap = 4.0f;
// Room round the word inside the hint bubble, and between the bubble and the window's edge.
constexpr float HintWordPadding = 12.0f;
constexpr float HintEdge = 5.0f;

// The bubble's scale at most, so that its disc (the bubble picture, as wide as the sprite) stays
// inside its lane: a lane's bubble never covers its neighbour's, whatever heights they rise at.
float scaleInLane(float discWidth, float lanePitch, float wanted) {
    if (lanePitch <= 0.0f || discWidth <= 0.0f) return wanted;
    return std::min(wanted, std::max(lanePitch - LaneGap, 1.0f) / discWidth);
}
}  // namespace

FloatingBubblesQuiz* FloatingBubblesQuiz::create() { return createQuizLayer<FloatingBubblesQuiz>(); }

bool FloatingBubblesQuiz::init(QuizLaunchInfo* launchInfo) {
    if (!AttributeBasedQuizLayer::init(launchInfo)) return false;
    showHintWordLarge();
    return true;
}

std::string FloatingBubblesQuiz::upperFirst(const std::string& text) {
    if (text.empty()) return text;
    // The C library reads and writes the character through a UTF-8 locale of this thread only.
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (!utf8) {
        std::string out = text;
        return Utilities::capitalize(out);
    }
    locale_t previous = uselocale(utf8);
    std::string out = text;
    std::mbstate_t in{};
    wchar_t first = 0;
    const size_t read = std::mbrtowc(&first, text.data(), text.size(), &in);
    if (read != 0 && read != static_cast<size_t>(-1) && read != static_cast<size_t>(-2)) {
        char buffer[MB_LEN_MAX];
        std::mbstate_t outState{};
        const size_t written =
            std::wcrtomb(buffer, static_cast<wchar_t>(std::towupper(static_cast<wint_t>(first))), &outState);
        if (written != static_cast<size_t>(-1)) out = std::string(buffer, written) + text.substr(read);
    }
    uselocale(previous);
    freelocale(utf8);
    return out;
}

std::string FloatingBubblesQuiz::numberBurstTexture(const std::string& label) {
    const std::string path = Utilities::format(NumberBurstPicture, label);
    return cocos2d::FileUtils::getInstance()->isFileExist(path) ? path : std::string();
}

std::vector<Schema::RealWorldSceneObjectSchema*> FloatingBubblesQuiz::filterSceneObjects(
    const std::vector<Schema::RealWorldSceneObjectSchema*>& objects, const std::string& id) {
    std::vector<Schema::RealWorldSceneObjectSchema*> found;
    for (auto* object : objects)
        if (object && object->id == id) found.push_back(object);
    return found;
}

std::string FloatingBubblesQuiz::labelOf(const Schema::RealWorldObjectSchema& picture,
                                         const std::string& idPrefix) const {
    const std::string key = currentSet_->type + "_" + Utilities::strReplace(picture.id, idPrefix, "");
    return upperFirst(resourceLoader->getLocString(key));
}

Schema::AttributeSpriteSchema* FloatingBubblesQuiz::createBubbleSchema(const Schema::RealWorldObjectSchema& picture,
                                                                       const cocos2d::Vec2& position,
                                                                       const std::string& label) {
    auto* bubble = new Schema::AttributeSpriteSchema();
    // The pastel colour is the bubble's: the picture inside keeps its own colours, or a strawberry
    // under a teal tint would show black. loadView colours the bubble.
    bubble->imageUri = Common::PotpourriSprite::getSpriteInsideBubbleUri(BubblePlace, picture.id, "");
    bubble->attributes[ColourKey] = BubbleColours[Utilities::getRandomNumberWithinRange(0, 5)];
    bubble->position = position;
    bubble->scale = BubbleScale;
    bubble->isDraggable = true;
    bubble->isHole = false;
    bubble->zOrder = BubbleZOrder;
    bubble->selector = BubbleSelector;
    bubble->attributes[LabelKey] = label;
    return bubble;
}

Schema::AttributeSpriteSchema* FloatingBubblesQuiz::createFishSchema(const Schema::RealWorldSceneObjectSchema& fish) {
    auto* schema = new Schema::AttributeSpriteSchema();
    schema->imageUri = fish.imagePath;
    schema->position = fish.position;
    schema->isClickable = true;
    schema->isSilent = true;
    schema->raisesWhileDragging = false;
    schema->flipX = fish.mirror;
    schema->horizontalMotionType = fish.mirror ? 6 : 0;
    schema->zOrder = fish.zIndex;
    schema->selector = FishPlace;
    return schema;
}

Schema::AttributeQuizSchema* FloatingBubblesQuiz::getData() {
    setPanelAdWanted(true);
    PlaySetChoice choice = linkedPlaySet(*this, true);
    choice.sceneSetId = true;
    QuizPlayData opened = openPlayData(choice);
    if (!opened) return nullptr;
    currentSet_ = opened.set;

    Schema::RealWorldSceneSchema* scene = sceneStore->getScene(SceneId);
    if (!scene) {
        cocos2d::log("%s: the scene \"%s\" is missing; the quiz is skipped", ClassName, SceneId);
        return nullptr;
    }
    std::vector<cocos2d::Vec2> places;
    // The scene's places are laid out on the 568-point-wide design: a narrower screen draws them
    // together, so a bubble does not rise in the column of the next and hint buttons.
    const float narrow = std::min(1.0f, Utilities::getVisibleSize().width / 568.0f);
    for (auto* place : filterSceneObjects(scene->objects, BubblePlace))
        places.push_back(cocos2d::Vec2(place->position.x * narrow, place->position.y));
    std::shuffle(places.begin(), places.end(), Utilities::getRandomGenerator());
    Schema::RealWorldTypeSchema* pictureSet =
        objectStore->getSetWithoutObjectIds(currentSet_->objectSrc, currentSet_->excludeObjectIds);
    if (!pictureSet || pictureSet->objects.empty() || places.empty()) {
        cocos2d::log("%s: set \"%s\" has no pictures from \"%s\" or the scene no bubble places; the quiz is skipped",
                     ClassName, currentSet_->id.c_str(), currentSet_->objectSrc.c_str());
        return nullptr;
    }
    // The catalogue's cached list stays in its order: the play shuffles a copy.
    std::vector<Schema::RealWorldObjectSchema*> pictures = pictureSet->objects;
    const std::string permutation = shuffleWithPermutationId(pictures.begin(), pictures.end());

    burstAll_ = currentSet_->customKey4 == BurstAll;
    // No more bubbles than pictures, nor than places to rise from.
    const int count =
        static_cast<int>(std::min({static_cast<size_t>(burstAll_ ? 6 : 5), pictures.size(), places.size()}));
    // The lanes the bubbles rise in: the narrowest gap between two of the places in play.
    std::vector<float> lanes;
    for (int j = 0; j < count; ++j) lanes.push_back(places[static_cast<size_t>(j)].x);
    std::sort(lanes.begin(), lanes.end());
    lanePitch_ = 0.0f;
    for (size_t j = 1; j < lanes.size(); ++j) {
        const float gap = lanes[j] - lanes[j - 1];
        if (lanePitch_ <= 0.0f || gap < lanePitch_) lanePitch_ = gap;
    }
    auto* quiz = new Schema::AttributeQuizSchema();
    const int answerIndex = Utilities::getRandomNumberWithinRange(0, count);
    const Schema::RealWorldObjectSchema& answer = *pictures[static_cast<size_t>(answerIndex)];
    const std::string answerKey = currentSet_->type + "_" + Utilities::strReplace(answer.id, pictureSet->idPrefix, "");
    answerLabel_ = labelOf(answer, pictureSet->idPrefix);
    for (int j = 0; j < count; ++j) {
        const Schema::RealWorldObjectSchema& picture = *pictures[static_cast<size_t>(j)];
        auto* bubble =
            createBubbleSchema(picture, places[static_cast<size_t>(j)], labelOf(picture, pictureSet->idPrefix));
        bubble->isSolution = burstAll_ || j == answerIndex;
        quiz->spriteSchemas.push_back(bubble);
    }
    if (!burstAll_) {
        auto* hint = new Schema::AttributeSpriteSchema();
        hint->imageUri = Utilities::format("potsprite://spriteWithTextOnly/?text={0}&color=ffffff", answerLabel_);
        quiz->questionImage = hint;
    }
    quiz->backgroundUri = currentSet_->bgImg;
    for (auto* fish : filterSceneObjects(scene->objects, FishPlace))
        quiz->spriteSchemas.push_back(createFishSchema(*fish));

    std::string audioKey;
    if (burstAll_) {
        quiz->questionText = resourceLoader->getLocString(BurstAllQuestion);
        audioKey = BurstAllQuestion;
    } else {
        quiz->questionText = resourceLoader->format(resourceLoader->getLocString(currentSet_->question), answerLabel_);
        audioKey = resourceLoader->format(currentSet_->bgMusic, answerKey);
    }
    quiz->title = resourceLoader->getLocString(currentSet_->title);
    quiz->questionBarColor = currentSet_->qsBgColor;
    quiz->questionAudio = resourceLoader->getAudio(audioKey);
    setAnalyticsIds(currentSet_->objectSrc, answerKey, permutation);
    quiz->showsQuestionBar = true;
    return quiz;
}

void FloatingBubblesQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    if (cocos2d::Node* strip = Utilities::getTopBarForAdsSafety("2387aa")) addChild(strip, AdStripZOrder);
    absolutePositionView(quiz);
    for (cocos2d::Node* bubble : Common::DomUtils::querySelectorAll(this, BubbleSelector)) {
        Schema::AttributeSpriteSchema* record = getSchema(bubble);
        cocos2d::Node* skin = Common::DomUtils::querySelector(bubble, "bubble");
        if (record && skin && record->attributes.count(ColourKey))
            skin->setColor(Utilities::parseHexColor(record->attributes[ColourKey]));
        // The picture inside is drawn whole: a fish swimming behind the bubble does not show
        // through it as though it were the bubble's content.
        if (cocos2d::Node* picture = Common::DomUtils::querySelector(bubble, "objectInsideBubble"))
            picture->setOpacity(255);
        floatBubble(bubble);
    }
    for (cocos2d::Node* leaf : Common::DomUtils::querySelectorAll(this, LeafSelector)) swayLeaf(leaf);
}

void FloatingBubblesQuiz::floatBubble(cocos2d::Node* bubble) {
    const cocos2d::Vec2 start = bubble->getPosition();
    // It starts small and grows as it rises, never wider than its lane.
    const float startScale = scaleInLane(bubble->getContentSize().width, lanePitch_, BubbleScale);
    const float grownScale = scaleInLane(bubble->getContentSize().width, lanePitch_, GrownScale);
    bubble->setScale(startScale);
    // It rises until it has wholly left the window (grown), then waits there and starts again.
    const float grown = grownScale * bubble->getContentSize().height;
    const cocos2d::Vec2 target(start.x, std::max(1.1f * cocos2d::Director::getInstance()->getVisibleSize().height,
                                                 cocos2d::Director::getInstance()->getVisibleSize().height + grown / 2 + 2));
    const float speed = static_cast<float>(Utilities::getRandomNumberWithinRange(110, 300)) / 10.0f;
    auto* rise = cocos2d::Spawn::create(cocos2d::MoveTo::create(start.distance(target) / speed, target),
                                        cocos2d::ScaleTo::create(9.0f, grownScale), nullptr);
    auto* reset = cocos2d::CallFuncN::create([start, startScale](cocos2d::Node* node) {
        node->setPosition(start);
        node->setScale(startScale);
    });
    bubble->runAction(cocos2d::RepeatForever::create(
        cocos2d::Sequence::create(rise, cocos2d::DelayTime::create(0.5f), reset, nullptr)));
}

void FloatingBubblesQuiz::showHintWordLarge() {
    // The hint bubble holds the word to find. Scaled into the little speech bubble a long word
    // ("Strawberry") would be a few pixels high: the bubble widens to hold it at a size a child
    // reads, and stays inside the window, over its hint button.
    cocos2d::Node* bubble = getHintBubble();
    if (burstAll_ || !bubble || bubble->getChildren().empty()) return;
    cocos2d::Node* word = bubble->getChildren().front();
    auto* label = dynamic_cast<cocos2d::Label*>(Common::DomUtils::querySelector(word, "pLabel"));
    const float fontSize = label ? label->getTTFConfig().fontSize : 0.0f;
    const cocos2d::Size box = bubble->getContentSize();
    const cocos2d::Size text = word->getContentSize();
    if (fontSize <= 0.0f || box.width <= 0.0f || text.width <= 0.0f) return;
    const float scale = HintWordSize / fontSize;
    const float widen = std::max(1.0f, (text.width * scale + HintWordPadding) / box.width);
    bubble->setScaleX(widen);
    word->setScaleX(scale / widen);
    word->setScaleY(scale);
    const cocos2d::Vec2 origin = Utilities::getVisibleOrigin();
    const float right = origin.x + Utilities::getVisibleSize().width - HintEdge;
    const float halfWidth = box.width * widen / 2;
    bubble->setPositionX(std::min(bubble->getPositionX(), right - halfWidth));
    bubble->setPositionX(std::max(bubble->getPositionX(), origin.x + HintEdge + halfWidth));
    // The rising bubbles pass in front of it: what the child taps is never hidden by the word.
    bubble->setLocalZOrder(BubbleZOrder - 1);
}

void FloatingBubblesQuiz::swayLeaf(cocos2d::Node* leaf) {
    leaf->setAnchorPoint(cocos2d::Vec2(0.5f, 0.0f));
    leaf->setPositionY(leaf->getPositionY() - leaf->getContentSize().height / 2 * leaf->getScaleY());
    leaf->runAction(cocos2d::RepeatForever::create(cocos2d::Sequence::create(
        cocos2d::RotateTo::create(1.5f, -2.0f), cocos2d::RotateTo::create(1.5f, 2.0f), nullptr)));
}

void FloatingBubblesQuiz::onSolutionSpriteClicked(cocos2d::Node* bubble) {
    const std::string sound = resourceLoader->getAudio(currentSet_->customKey1);
    Schema::AttributeSpriteSchema* record = getSchema(bubble);
    // Each burst shows the label of the picture its own bubble carried.
    const std::string label =
        record && record->attributes.count(LabelKey) ? record->attributes[LabelKey] : answerLabel_;
    const cocos2d::Vec2 at = bubble->getPosition();
    runAction(cocos2d::Sequence::create(
        cocos2d::CallFunc::create([this, bubble, sound] { burstBubble(bubble, sound); }),
        cocos2d::DelayTime::create(0.3f), cocos2d::CallFunc::create([this, at, label] { showNumberBurst(at, label); }),
        nullptr));
    callBaseOnSolutionSpriteClicked(this, bubble);
}

void FloatingBubblesQuiz::burstBubble(cocos2d::Node* bubble, const std::string& sound) {
    bubble->stopAllActions();
    if (cocos2d::Node* skin = Common::DomUtils::querySelector(bubble, "bubble")) {
        std::vector<std::string> frames;
        for (int i = 1; i <= BurstFrames; ++i)
            frames.push_back(Utilities::format(currentSet_->customKey2, Utilities::itos(i)));
        skin->runAction(cocos2d::Sequence::create(
            Utilities::createAnimateFromFrameList(frames, 0.1f, 1, false), cocos2d::DelayTime::create(0.2f),
            cocos2d::CallFunc::create([bubble] { bubble->setVisible(false); }), nullptr));
    } else {
        bubble->setVisible(false);
    }
    if (!sound.empty()) Services::AudioManager::getInstance()->playEffect(sound, false);
}

void FloatingBubblesQuiz::showNumberBurst(const cocos2d::Vec2& position, const std::string& label) {
    auto* burst = cocos2d::ParticleFlower::create();
    if (!burst) return;
    burst->setDuration(0.2f);
    burst->setEmissionRate(70);
    burst->setSpeed(200);
    burst->setScale(0.7f);
    burst->setLife(1.2f);
    // A label that names no number picture bursts with the particles' own texture.
    const std::string texture = numberBurstTexture(label);
    if (!texture.empty()) burst->setTexture(cocos2d::Director::getInstance()->getTextureCache()->addImage(texture));
    burst->setPosition(position);
    burst->setName("numberBurst");
    addChild(burst, 2147483647);
}

}  // namespace Quiz
}  // namespace QvApp
