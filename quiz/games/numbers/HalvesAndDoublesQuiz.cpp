/*
 * Builds and runs a play about halving or doubling a number with draggable spots. getData() draws
 * the number, works out the spots per wing, refuses what cannot be shown, and then lays out the
 * wing pictures and three groups of spots. The groups share leftPartRect_, questionType_ and
 * spotCount_, so these must be set before any group is built; building them also records
 * handStart_ and handEnd_, which loadView() needs for the moving hand. In a half,
 * onSolutionSpriteClicked() counts the placed spots and ends the question itself. Each ending goes
 * through onQuizProcessingComplete(), which lets only the first call through.
 */
#include "games/numbers/HalvesAndDoublesQuiz.h"

#include <algorithm>
#include <cstdlib>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "dom/DomEffects.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/numbers/LinkedPlaySet.h"
#include "realworld/RealWorldObjectMetaInfoStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

using Common::Utilities;

namespace {
// The names from here to OutlineBig are catalogue ids that imageOf() turns into picture paths,
// whereas HandImage is a path handed straight to Sprite::create().
const char* const LeftPart = "quizchrome_set1_ladybug_leftpart";
const char* const RightPart = "quizchrome_set1_ladybug_rightpart";
const char* const Face = "quizchrome_set1_ladybug_face";
const char* const DarkSmall = "quizchrome_set1_dot_dark_small";
const char* const OutlineSmall = "quizchrome_set1_dot_transparent_small";
const char* const DarkBig = "quizchrome_set1_dot_dark_big";
const char* const OutlineBig = "quizchrome_set1_dot_transparent_big";
// Every loose spot and every outline carries this one value, which is why no spot is tied to a
// particular outline.
const char* const SpotPegValue = "spot";
const char* const Caption = "caption_great_the_{0}_of_{1}_is_{2}";
const char* const HandImage = "common/chrome/quiz/hand.png";
constexpr int HandZOrder = 5050;
}  // namespace

HalvesAndDoublesQuiz* HalvesAndDoublesQuiz::create() { return createQuizLayer<HalvesAndDoublesQuiz>(); }

// The index into the table is the count itself. Entry 0 is empty and doubles as the answer for a
// count outside 1 to 5, so callers test for an empty layout instead of a range. The x offsets are
// negative, pointing left from the inner edge; the right wing subtracts them to get the mirror
// image.
const std::vector<cocos2d::Vec2>& HalvesAndDoublesQuiz::getSpotLayouts(int count) {
    static const std::vector<std::vector<cocos2d::Vec2>> layouts = {
        {},
        {{-0.35f, 0.07f}},
        {{-0.35f, 0.1f}, {-0.35f, -0.1f}},
        {{-0.35f, 0.2f}, {-0.35f, -0.2f}, {-0.5f, 0.0f}},
        {{-0.2f, 0.1f}, {-0.2f, -0.1f}, {-0.55f, 0.1f}, {-0.55f, -0.1f}},
        {{-0.45f, 0.2f}, {-0.45f, -0.2f}, {-0.55f, 0.0f}, {-0.2f, -0.1f}, {-0.2f, 0.1f}},
    };
    return count >= 1 && count < static_cast<int>(layouts.size()) ? layouts[static_cast<size_t>(count)] : layouts[0];
}

// The layout table decides the upper limit, so a sixth layout would widen the accepted numbers
// without a change here. Half of 8 gives 4 and double of 3 gives 3, but double of 6 finds no
// layout and gives 0. The odd test must come first, since 7 / 2 would otherwise pass as 3.
int HalvesAndDoublesQuiz::spotCountFor(const std::string& type, int number) {
    if (type == Half && number % 2 != 0) return 0;
    const int count = type == Half ? number / 2 : type == Double ? number : 0;
    return getSpotLayouts(count).empty() ? 0 : count;
}

// spotCountFor() gives the spots of one wing, so a double has to be multiplied back up: half of 8
// fills in "half", 8 and 4, while double of 3 fills in "double", 3 and 6.
std::string HalvesAndDoublesQuiz::captionFor(const std::string& type, int number) {
    const int count = spotCountFor(type, number);
    return Utilities::format(Caption, type, Utilities::itos(number),
                             Utilities::itos(type == Double ? count * 2 : count));
}

// An unknown id gives an empty string, which getData() uses to detect a picture that is absent
// from the catalogue.
std::string HalvesAndDoublesQuiz::imageOf(const std::string& objectId) const {
    Schema::RealWorldObjectSchema* object = objectStore->getObject(objectId);
    return object ? object->imagePath : std::string();
}

// Every check that can return nullptr stands before the quiz schema is allocated, so a refused
// play leaves no half-filled schema behind.
Schema::AttributeQuizSchema* HalvesAndDoublesQuiz::getData() {
    setPanelAdWanted(true);
    QuizPlayData opened = openPlayData(linkedPlaySet(*this, true));
    if (!opened) return nullptr;
    currentSet_ = opened.set;
    questionType_ = currentSet_->type;
    Schema::RealWorldTypeSchema* numbers =
        objectStore->getSetWithObjectIds(currentSet_->objectSrc, currentSet_->includeObjectIds);
    if (!numbers || numbers->objects.empty()) {
        cocos2d::log("%s: set \"%s\" names no number of \"%s\"; the quiz is skipped", ClassName,
                     currentSet_->id.c_str(), currentSet_->objectSrc.c_str());
        return nullptr;
    }
    // The catalogue's cached list keeps its order: the play draws from a copy.
    std::vector<Schema::RealWorldObjectSchema*> drawn = numbers->objects;
    std::shuffle(drawn.begin(), drawn.end(), Utilities::getRandomGenerator());
    // A value that does not start with a number becomes 0 here, and 0 yields no spots for either
    // type, so it is refused by the test below. Only the first shuffled number is tried; a refusal
    // ends the play and does not draw again.
    number_ = std::atoi(drawn.front()->value.c_str());
    spotCount_ = spotCountFor(questionType_, number_);
    if (spotCount_ == 0) {
        cocos2d::log(
            "%s: set \"%s\" asks the %s of %d, which the ladybird cannot show (half of an even number from 2 "
            "to 10, double of 1 to 5); the quiz is skipped",
            ClassName, currentSet_->id.c_str(), questionType_.c_str(), number_);
        return nullptr;
    }
    // All seven pictures are required whatever the question type, although a half uses no
    // OutlineSmall and a double no OutlineBig.
    for (const char* id : {LeftPart, RightPart, Face, DarkSmall, OutlineSmall, DarkBig, OutlineBig}) {
        if (imageOf(id).empty()) {
            cocos2d::log("%s: the picture \"%s\" is not in the catalogue; the quiz is skipped", ClassName, id);
            return nullptr;
        }
    }
    // Both belong to a single play: a leftover resultPlayed_ would swallow the ending, and a
    // leftover placed_ would make a half end at the wrong spot or not at all.
    resultPlayed_ = false;
    placed_ = 0;

    const std::string name = Utilities::itos(number_);
    auto* quiz = new Schema::AttributeQuizSchema();
    quiz->backgroundUri = currentSet_->bgImg;
    quiz->questionBarColor = currentSet_->qsBgColor;
    quiz->questionText = resourceLoader->getLocString(Utilities::format(currentSet_->question, questionType_, name));
    quiz->questionAudio = resourceLoader->getAudio(Utilities::format(currentSet_->bgMusic, questionType_, name));
    quiz->matchKeys.push_back(HoleKeys::PegHoleHash);

    const cocos2d::Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    const cocos2d::Size l = Utilities::getSpriteDimensions(imageOf(LeftPart)) * partScale_;
    const cocos2d::Size r = Utilities::getSpriteDimensions(imageOf(RightPart)) * partScale_;
    const cocos2d::Size f = Utilities::getSpriteDimensions(imageOf(Face)) * partScale_;
    // The spot builders measure from this rectangle, so it has to be filled in before they are
    // called. It starts at the middle of the quiz area, and its right edge is the line from which
    // both wings' spots are offset.
    leftPartRect_ = cocos2d::Rect(o.x + area.width / 2, o.y + 12, l.width, l.height);
    quiz->spriteSchemas.push_back(createPartSchema(LeftPart, leftPartRect_));
    quiz->spriteSchemas.push_back(
        createPartSchema(RightPart, cocos2d::Rect(o.x + area.width / 2 + r.width, o.y + 12, r.width, r.height)));
    // The face is centred on the left part's inner edge. With y pointing up, a third of its height
    // overlaps the top of the part and two thirds rise above it.
    quiz->spriteSchemas.push_back(
        createPartSchema(Face, cocos2d::Rect(leftPartRect_.getMaxX() - f.width / 2,
                                             leftPartRect_.getMaxY() - f.height / 3, f.width, f.height)));
    for (const auto& part : {createRightWingSpotSchemas(), createLeftWingSpotSchemas(), createBigAreaSpotSchemas()})
        quiz->spriteSchemas.insert(quiz->spriteSchemas.end(), part.begin(), part.end());
    quiz->showsQuestionBar = true;
    setAnalyticsIds(currentSet_->id, questionType_ + "_" + name, "");
    return quiz;
}

// Only the centre of the rectangle reaches the schema; its size serves just to find that centre.
Schema::AttributeSpriteSchema* HalvesAndDoublesQuiz::createPartSchema(const std::string& objectId,
                                                                      const cocos2d::Rect& rect) {
    auto* part = createStaticSpriteSchema(imageOf(objectId), cocos2d::Vec2(rect.getMidX(), rect.getMidY()));
    part->selector = objectId;
    return part;
}

// Used for both wings in a half. The scale of 1.75 enlarges a small spot for a big outline, the
// counterpart of the 0.55 that shrinks a big spot in a double.
Schema::AttributeSpriteSchema* HalvesAndDoublesQuiz::createLooseSmallSpot(const cocos2d::Vec2& at) {
    auto* spot = createPegSpriteSchema(imageOf(DarkSmall), SpotPegValue, at);
    spot->selectedScale = 1.75f;
    spot->attributes[HoleKeys::PegHoleOverlap] = "30";
    return spot;
}

// In a double these spots are static and merely show the number, so they cannot be dragged.
// Subtracting the x offset mirrors the left wing: with a wing 200 wide, an offset of -0.35 puts a
// spot 70 to the right of the inner edge.
std::vector<Schema::AttributeSpriteSchema*> HalvesAndDoublesQuiz::createRightWingSpotSchemas() {
    const cocos2d::Vec2 a(leftPartRect_.getMaxX(), leftPartRect_.getMidY());
    const cocos2d::Size s = leftPartRect_.size;
    // For a half, the right wing's spots look like the left's and are taken as readily: the child
    // moves any half of the spots, from either wing or from both.
    const bool half = questionType_ == Half;
    std::vector<Schema::AttributeSpriteSchema*> spots;
    for (const cocos2d::Vec2& offset : getSpotLayouts(spotCount_)) {
        const cocos2d::Vec2 at(a.x - s.width * offset.x, a.y + s.height * offset.y);
        auto* spot = half ? createLooseSmallSpot(at) : createStaticSpriteSchema(imageOf(DarkSmall), at);
        spot->selector = "rightWingSpot";
        spots.push_back(spot);
    }
    return spots;
}

// The left wing supplies loose spots in a half and receives them as outlines in a double. It also
// sets where the hand starts.
std::vector<Schema::AttributeSpriteSchema*> HalvesAndDoublesQuiz::createLeftWingSpotSchemas() {
    const cocos2d::Vec2 a(leftPartRect_.getMaxX(), leftPartRect_.getMidY());
    const cocos2d::Size s = leftPartRect_.size;
    const bool half = questionType_ == Half;
    std::vector<Schema::AttributeSpriteSchema*> spots;
    for (const cocos2d::Vec2& offset : getSpotLayouts(spotCount_)) {
        const cocos2d::Vec2 at(a.x + s.width * offset.x, a.y + s.height * offset.y);
        Schema::AttributeSpriteSchema* spot = nullptr;
        if (half) {
            spot = createLooseSmallSpot(at);
            spot->selector = "spot";
        } else {
            spot = createPegHoleSchema(imageOf(OutlineSmall), SpotPegValue, at);
            spot->selector = "outline";
        }
        spots.push_back(spot);
    }
    const cocos2d::Size image = Utilities::getSpriteDimensions(imageOf(half ? DarkSmall : OutlineSmall));
    // The hand's centre goes to the lower right corner of the first spot, half a picture right and
    // half a picture down. The guard is needed because front() on an empty vector is undefined.
    if (!spots.empty())
        handStart_ =
            cocos2d::Vec2(spots.front()->position.x + image.width / 2, spots.front()->position.y - image.height / 2);
    return spots;
}

// Plays the opposite role to the left wing: outlines in a half, loose spots in a double. Its first
// spot gives the point the hand travels to.
std::vector<Schema::AttributeSpriteSchema*> HalvesAndDoublesQuiz::createBigAreaSpotSchemas() {
    const cocos2d::Vec2 o = getQuizAreaOrigin();
    const cocos2d::Size area = getQuizAreaSize();
    const cocos2d::Rect big(o.x + 0.1f * area.width, o.y + 0.1f * area.height, leftPartRect_.size.width * bigAreaScale_,
                            leftPartRect_.size.height * bigAreaScale_);
    const cocos2d::Vec2 a(big.getMaxX(), big.getMidY());
    const bool half = questionType_ == Half;
    std::vector<Schema::AttributeSpriteSchema*> spots;
    for (const cocos2d::Vec2& offset : getSpotLayouts(spotCount_)) {
        // bigAreaScale_ enters twice, once in the rectangle and once here, so distances are 1.5625
        // times those on the wing. For a wing 200 wide the rectangle is 250 wide, and an offset of
        // -0.35 lands 109.375 left of its right edge.
        const cocos2d::Vec2 at(a.x + big.size.width * bigAreaScale_ * offset.x,
                               a.y + big.size.height * bigAreaScale_ * offset.y);
        Schema::AttributeSpriteSchema* spot = nullptr;
        if (half) {
            spot = createPegHoleSchema(imageOf(OutlineBig), SpotPegValue, at);
            spot->selector = "outline";
        } else {
            spot = createPegSpriteSchema(imageOf(DarkBig), SpotPegValue, at);
            spot->selectedScale = 0.55f;
            spot->attributes[HoleKeys::PegHoleOverlap] = "10";
            spot->selector = "spot";
        }
        spots.push_back(spot);
    }
    const cocos2d::Size image = Utilities::getSpriteDimensions(imageOf(half ? OutlineBig : DarkBig));
    if (!spots.empty())
        handEnd_ =
            cocos2d::Vec2(spots.front()->position.x + image.width / 2, spots.front()->position.y - image.height / 2);
    return spots;
}

void HalvesAndDoublesQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    // The hand is shown for a half only. If its picture does not load, the quiz simply goes on
    // without it.
    if (questionType_ != Half) return;
    auto* hand = cocos2d::Sprite::create(HandImage);
    if (!hand) return;
    hand->setPosition(handStart_);
    hand->setScale(0.6f);
    Common::DomEffects::pendulamEffect(hand);
    addChild(hand, HandZOrder);
    // The drag is shown twice, with a quick return between, and the hand fades after 3.4 seconds
    // in all. The closing nullptr marks the end of the argument list for Sequence::create().
    hand->runAction(
        cocos2d::Sequence::create(cocos2d::DelayTime::create(0.5f), cocos2d::MoveTo::create(1.0f, handEnd_),
                                  cocos2d::DelayTime::create(0.5f), cocos2d::MoveTo::create(0.2f, handStart_),
                                  cocos2d::MoveTo::create(1.0f, handEnd_), cocos2d::FadeOut::create(0.2f), nullptr));
}

// Handles one spot that has reached an outline. The outline fades so that it does not show around
// the spot, and the base handling runs before the count is checked.
void HalvesAndDoublesQuiz::onSolutionSpriteClicked(cocos2d::Node* spot) {
    if (auto* sprite = dynamic_cast<AttributeQuizBaseSprite*>(spot))
        if (sprite->boundHole) sprite->boundHole->runAction(cocos2d::FadeOut::create(0.1f));
    callBaseOnSolutionSpriteClicked(this, spot);
    showSparkle(spot);
    // A half offers the spots of both wings for as many outlines: once every outline holds a spot,
    // the spots left on the ladybird are the half that stays, and the question is answered.
    if (questionType_ == Half && ++placed_ == spotCount_) {
        // The loop runs over a copy so that it stays valid whatever removeSolutionSprite() does to
        // pendingSolutions. For half of 8, eight spots are loose and four outlines are open, so
        // four spots are cleared from the list here.
        const std::vector<cocos2d::Node*> staying = pendingSolutions;
        for (cocos2d::Node* left : staying) removeSolutionSprite(left);
        onQuizProcessingComplete();
    }
}

void HalvesAndDoublesQuiz::onQuizProcessingComplete() {
    // The caption plays once, however often the last move reports the end.
    if (resultPlayed_) return;
    resultPlayed_ = true;
    disableTouches();
    playAudioById(captionFor(questionType_, number_));
    // The base completion is held back while the caption plays. The delay runs as an action of
    // this layer, so it is dropped together with the layer and the captured pointer is not used
    // afterwards.
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(2.5f),
                                        cocos2d::CallFunc::create([this] { callBaseQuizProcessingComplete(this); }),
                                        nullptr));
}

}  // namespace Quiz
}  // namespace QvApp
