/*
 * Runs a search round in which the places take the taps and the seekers are looked up by position.
 * getData loads the scene, adds the places and collects seeker candidates, then picks the seekers
 * and shuffles the spots they will run to. loadView shows them at their scene positions for a
 * moment before hideSeekers sends them off. A tap on a place asks findHiddenSeeker who is behind
 * it: a hit takes that seeker off hiddenSeekers and raises foundCount, a miss counts a wrong
 * attempt. The round completes when foundCount reaches seekerCount, so both must count the same
 * seekers.
 */
#include "games/tapcatch/HideAndSeekQuiz.h"

#include <algorithm>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "controls/TouchableSprite.h"
#include "dom/DomUtils.h"
#include "framework/AttributeQuizBaseSprite.h"
#include "framework/QuizData.h"
#include "framework/QuizLayerRoutines.h"
#include "games/tapcatch/CatchingScene.h"
#include "realworld/RealWorldSceneStore.h"
#include "resources/ResourceLoader.h"
#include "schema/AttributeSpriteSchema.h"
#include "schema/RealWorldSceneSchema.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Quiz {

namespace {
// Compared with the set's id to choose the table of hiding spots; the kind of seeker itself comes
// from the scene's objects.
const char* const GnomeSet = "set_2";
const char* const MushroomFrames = "common/scenes/scene169/{0}.png";
const char* const MushroomSmallFrames = "common/scenes/scene169/{0}_small.png";
// The two placeholders are filled by two format calls in turn, first the monkey's object id and
// then the frame's suffix, which is empty for the plain picture. This works only while one call
// leaves the second placeholder in place.
const char* const MonkeySmile = "common/scenes/scene169/{0}{0}.png";
const char* const MonkeyHint = "common/scenes/scene169/monkey_{0}_hint_{0}.png";
const char* const GnomeCorrect = "common/scenes/scene206/gnome_animation/hide_and_seek_gnome_correct{0}.png";
const char* const GnomeWrong = "common/scenes/scene206/gnome_wrong_animation/hide_and_seek_gnome_wrong_{0}.png";
const char* const Laugh = "effect_monkey_laugh";
// A found seeker stands in front of everything of the scene.
constexpr int FoundSeekerZOrder = 5000;
// How long a found gnome's tree takes to shrink away.
constexpr float TreeShrinkSeconds = 0.5f;
}  // namespace

using cocos2d::Vec2;
using Common::DomUtils;
using Common::Utilities;

HideAndSeekQuiz* HideAndSeekQuiz::create() { return createQuizLayer<HideAndSeekQuiz>(); }

Schema::AttributeQuizSchema* HideAndSeekQuiz::getData() {
    currentSet = openPlayData().set;
    if (!currentSet) return nullptr;
    setPanelAdWanted(true);
    if (currentSet->isFullBleed) applyFullBleed();
    scene = RealWorld::RealWorldSceneStore::getInstance()->getScene(currentSet->objectSrc);
    if (!scene) {
        cocos2d::log("%s: set \"%s\" names no scene \"%s\"; the quiz is skipped", ClassName, currentSet->id.c_str(),
                     currentSet->objectSrc.c_str());
        return nullptr;
    }
    // The upper bound is exclusive, so 1 to 4 seekers are drawn; placeSeekers may lower this to
    // what the scene offers.
    seekerCount = Utilities::getRandomNumberWithinRange(1, 5);
    foundCount = 0;
    auto* loader = Common::ResourceLoader::getInstance();
    quizSchema = new Schema::AttributeQuizSchema();
    quizSchema->backgroundUri = currentSet->bgImg;
    quizSchema->questionText = loader->getLocString(currentSet->question);
    quizSchema->questionAudio = loader->getAudio(currentSet->bgMusic);
    addSceneObjects();
    // Completion is checked only when a seeker is found, so a round without seekers could never
    // end.
    if (seekerCandidates.empty()) {
        cocos2d::log("%s: scene \"%s\" has no seeker; the quiz is skipped", ClassName, currentSet->objectSrc.c_str());
        delete quizSchema;
        quizSchema = nullptr;
        return nullptr;
    }
    placeSeekers(currentSet->customKey2);
    loadHidingPositions(currentSet->id);
    return quizSchema;
}

// Turns the scene's objects into nodes by kind. Mushrooms and trees become touchable places and a
// santa becomes plain scenery, while monkeys and gnomes are only collected, since placeSeekers
// decides which of them appear. Objects of other kinds are passed over.
void HideAndSeekQuiz::addSceneObjects() {
    for (size_t i = 0; i < scene->objects.size(); ++i) {
        Schema::RealWorldSceneObjectSchema* object = scene->objects[i];
        const std::string kind = object->kindName;
        // The index makes the selector unique among objects of one kind, such as "mushroom_3", so
        // a tap handler finds exactly the place that was tapped.
        const std::string name = Utilities::format("{0}_{1}", kind, static_cast<int>(i));
        if (kind == "mushroom" || kind == "tree") {
            const std::string id = object->id;
            const bool mushroom = kind == "mushroom";
            // The callback outlives this loop, so it keeps its own copies of the id, the name and
            // the kind.
            auto* place = Controls::TouchableSprite::create(
                [this, id, name, mushroom](cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType) {
                    if (mushroom)
                        onMushroomClicked(id, name);
                    else
                        onTreeClicked(id, name);
                },
                false, Controls::SpriteTouchEffect::None);
            place->setTexture(object->imagePath);
            place->setPosition(onThisWindow(object->position));
            place->setLocalZOrder(object->zIndex);
            DomUtils::setSelector(place, name);
            addChild(place, object->zIndex);
        } else if (kind == "monkey" || kind == "gnome") {
            seekerCandidates.push_back(object);
        } else if (kind == "santa") {
            if (auto* sprite = cocos2d::Sprite::create(object->imagePath)) {
                sprite->setPosition(onThisWindow(object->position));
                DomUtils::setSelector(sprite, name);
                addChild(sprite, object->zIndex);
            }
        }
    }
}

// Shuffles the candidates and makes sprites for the first seekerCount of them; the rest do not
// appear. The selectors are the template filled with 0, 1, 2 and so on, and hideSeekers builds the
// same names again, so the two must stay in step.
void HideAndSeekQuiz::placeSeekers(const std::string& selectorTemplate) {
    std::shuffle(seekerCandidates.begin(), seekerCandidates.end(), Utilities::getRandomGenerator());
    // Completion compares the found seekers with this count: only seekers that really hide count.
    seekerCount = seekerCountFor(seekerCount, static_cast<int>(seekerCandidates.size()));
    for (int k = 0; k < seekerCount; ++k) {
        Schema::RealWorldSceneObjectSchema* object = seekerCandidates[static_cast<size_t>(k)];
        const cocos2d::Size size = Utilities::getSpriteDimensions(object->imagePath);
        auto* schema = createClickableSpriteSchema(object->imagePath, onThisWindow(object->position), size);
        // Seekers take no taps themselves: a child finds them by tapping the place in front.
        schema->isClickable = false;
        schema->isSolution = true;
        schema->objectId = object->id;  // the monkey whose smile frames it plays
        // The picture's own size times the object's scale: 100 by 80 at scale 0.5 is fitted into
        // 50 by 40.
        schema->fitSize = cocos2d::Size(size.width * object->scale, size.height * object->scale);
        schema->zOrder = object->zIndex;
        schema->selector = Utilities::format(selectorTemplate, k);
        quizSchema->spriteSchemas.push_back(schema);
        hiddenSeekers.push_back(schema->selector);
    }
}

Vec2 HideAndSeekQuiz::onThisWindow(Vec2 position) {
    // The scene is drawn for a window of the background's width; on a narrower one (4:3) its
    // places, seekers and hiding spots are drawn closer together across the width, so that none is
    // cut off at the right edge or lies under the buttons of the corner.
    const float scene = Utilities::getBgSize().width;
    const cocos2d::Vec2 origin = Utilities::getVisibleOrigin();
    const float visible = Utilities::getVisibleSize().width;
    // A window at least as wide as the background needs no change, and a background width of zero
    // must not reach the division.
    if (visible >= scene || scene <= 0) return position;
    // Only the distance from the visible left edge shrinks, and y is kept. With a background 640
    // wide, a window 480 wide and the origin at 0, x 400 becomes 300.
    position.x = origin.x + (position.x - origin.x) * visible / scene;
    return position;
}

// Fills the six spots for the set in random order, so the k-th seeker runs somewhere new each
// round. The hint list pairs each monkey spot with the point where its hint is drawn, and is left
// unshuffled because it is searched by position.
void HideAndSeekQuiz::loadHidingPositions(const std::string& setId) {
    const float a = Utilities::getVisWidthAdjIf19by9();
    static const Vec2 gnomePlaces[] = {{112.1f, 135.3f}, {454.5f, 117.1f}, {198.2f, 215.2f},
                                       {339.2f, 69.6f},  {191.4f, 68.9f},  {392.2f, 215.8f}};
    static const Vec2 monkeyPlaces[] = {{77, 167}, {178, 236}, {368, 235}, {499, 202}, {425, 80}, {196, 62}};
    static const Vec2 hints[] = {{105, 191}, {205, 260}, {395, 258}, {524, 225}, {451, 107}, {222, 92}};
    const Vec2* places = setId == GnomeSet ? gnomePlaces : monkeyPlaces;
    hidingPositions.clear();
    for (int i = 0; i < 6; ++i) hidingPositions.push_back(onThisWindow(Vec2(places[i].x + a, places[i].y)));
    std::shuffle(hidingPositions.begin(), hidingPositions.end(), Utilities::getRandomGenerator());
    hintPositions.clear();
    // onMushroomMissed compares a monkey's position with these places for exact equality, so they
    // must go through the same shift and window scaling as the hiding spots above.
    for (int i = 0; i < 6; ++i)
        hintPositions.emplace_back(onThisWindow(Vec2(monkeyPlaces[i].x + a, monkeyPlaces[i].y)),
                                   onThisWindow(Vec2(hints[i].x + a, hints[i].y)));
}

void HideAndSeekQuiz::loadView(Schema::AttributeQuizSchema* quiz) {
    absolutePositionView(quiz);
    // The seekers stay in view for 1.5 s before they run. hideSeekers finds them by selector, so
    // it has to come after their sprites have been laid out.
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(1.5f),
                                        cocos2d::CallFunc::create([this] { hideSeekers(); }), nullptr));
}

void HideAndSeekQuiz::hideSeekers() {
    for (int k = 0; k < seekerCount; ++k) {
        auto* seeker = DomUtils::querySelector(this, Utilities::format(currentSet->customKey2, k));
        if (!seeker) continue;
        // At most four seekers are drawn and there are six spots, so the index stays in range and
        // no two seekers share a spot.
        seeker->runAction(cocos2d::MoveTo::create(0.6f, hidingPositions[static_cast<size_t>(k)]));
        // A place covers a seeker only if its own zIndex is above this 10.
        seeker->setLocalZOrder(10);
    }
}

// Returns the selector of the first hidden seeker whose position lies inside the place's bounding
// box, or an empty string when there is none. The seeker is taken off the list, so it can be found
// and counted only once.
std::string HideAndSeekQuiz::findHiddenSeeker(cocos2d::Node* place) {
    for (auto it = hiddenSeekers.begin(); it != hiddenSeekers.end(); ++it) {
        auto* seeker = DomUtils::querySelector(this, *it);
        if (seeker && place->getBoundingBox().containsPoint(seeker->getPosition())) {
            // The name is copied before erase destroys the string and invalidates the iterator;
            // the loop must not go on after that.
            std::string found = *it;
            hiddenSeekers.erase(it);
            return found;
        }
    }
    return "";
}

void HideAndSeekQuiz::onMushroomClicked(const std::string& id, const std::string& name) {
    auto* mushroom = DomUtils::querySelector(this, name);
    if (!mushroom) return;
    const std::string seeker = findHiddenSeeker(mushroom);
    if (seeker.empty()) {
        onMushroomMissed();
        return;
    }
    mushroom->runAction(Utilities::createAnimateFromFrameList(
        {Utilities::format(MushroomFrames, id), Utilities::format(MushroomSmallFrames, id)}, 0.1f, 1, false));
    // Raised before onMonkeyFound, which compares it with seekerCount to end the round.
    ++foundCount;
    onMonkeyFound(seeker);
}

void HideAndSeekQuiz::onMonkeyFound(const std::string& selector) {
    incrementCorrectAttempts();
    auto* monkey = DomUtils::querySelector(this, selector);
    // A found monkey comes out in front of its shrunken mushroom: the child sees whom it found.
    if (monkey) monkey->setLocalZOrder(FoundSeekerZOrder);
    auto* schema = monkey ? getSchema(monkey) : nullptr;
    // Without a sprite or schema only the smile is skipped; the find still counts and can still
    // complete the round.
    if (monkey && schema) {
        const std::string tmpl = Utilities::format(MonkeySmile, schema->objectId);
        const std::vector<std::string> frames = {
            Utilities::format(tmpl, "_smile_1"), Utilities::format(tmpl, "_smile_2"),
            Utilities::format(tmpl, "_smile_1"), Utilities::format(tmpl, "_smile_2"), Utilities::format(tmpl, "")};
        monkey->runAction(Utilities::createAnimateFromFrameList(frames, 0.1f, 1, false));
    }
    playAudioById(Laugh);
    if (foundCount == seekerCount) onQuizProcessingComplete();
}

void HideAndSeekQuiz::onMushroomMissed() {
    incrementWrongAttempts();
    // Once everyone is found there is no monkey left to give a hint, though the wrong attempt
    // above has been counted.
    if (hiddenSeekers.empty()) return;
    // Shuffling a copy picks a random hidden monkey and leaves the order of hiddenSeekers alone.
    std::vector<std::string> hidden = hiddenSeekers;
    std::shuffle(hidden.begin(), hidden.end(), Utilities::getRandomGenerator());
    auto* monkey = DomUtils::querySelector(this, hidden.front());
    Vec2 at;
    if (monkey) {
        for (const auto& [place, hint] : hintPositions) {
            if (place == monkey->getPosition()) at = hint;
        }
    }
    playMonkeyHint(at);
}

// Plays one of two hint variants at the given point. The first frame is the sprite's own picture,
// so the animation list starts at frame 2.
void HideAndSeekQuiz::playMonkeyHint(const Vec2& point) {
    const int v = Utilities::getRandomNumberWithinRange(1, 3);
    const std::string tmpl = Utilities::format(MonkeyHint, v);
    auto* hint = cocos2d::Sprite::create(Utilities::format(tmpl, "1"));
    if (!hint) return;
    hint->setPosition(point);
    DomUtils::setSelector(hint, "monkeyHint");
    addChild(hint, 5);
    std::vector<std::string> frames;
    // Variant 1 adds frames 2 and 3, variant 2 adds frames 2 to 6.
    const int last = v == 1 ? 3 : v == 2 ? 6 : 1;
    for (int f = 2; f <= last; ++f) frames.push_back(Utilities::format(tmpl, f));
    if (!frames.empty()) hint->runAction(Utilities::createAnimateFromFrameList(frames, 0.2f, 1, false));
    playAudioById(Utilities::format("effect_monkey_hint_{0}", v == 1 ? 2 : 1));
    // The hint goes when its frames have played (not before the last one shows).
    const float shown = std::max(0.5f, 0.2f * static_cast<float>(frames.size()));
    hint->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(shown), cocos2d::RemoveSelf::create(),
                                              nullptr));
}

void HideAndSeekQuiz::onTreeClicked(const std::string&, const std::string& name) {
    auto* tree = dynamic_cast<Controls::TouchableSprite*>(DomUtils::querySelector(this, name));
    if (!tree) return;
    // The search uses the tree's bounding box, so it must come before the shrinking starts.
    const std::string seeker = findHiddenSeeker(tree);
    if (seeker.empty()) {
        playAudioById("effect_monkey_hint_2");
        onTreeMissed(tree);
        return;
    }
    // Found, the tree shrinks away to nothing and goes: the gnome dances on the grass where it stood,
    // with no little tree left over its head.
    tree->runAction(cocos2d::Sequence::create(cocos2d::ScaleTo::create(TreeShrinkSeconds, 0.0f),
                                              cocos2d::Hide::create(), nullptr));
    ++foundCount;
    onGnomeFound(seeker);
    // The tree takes half a second to shrink, and its seeker is already off the list. Without
    // this, another tap in that time would count as a miss.
    tree->removeClickEventListener();
}

// Expects foundCount to be raised already, as onMonkeyFound does. The gnome loops through 20
// frames of 0.08 s, 1.6 s a turn, and has no end of its own here.
void HideAndSeekQuiz::onGnomeFound(const std::string& selector) {
    incrementCorrectAttempts();
    if (auto* gnome = DomUtils::querySelector(this, selector)) {
        std::vector<std::string> frames;
        for (int f = 0; f < 20; ++f) frames.push_back(Utilities::format(GnomeCorrect, f));
        gnome->runAction(cocos2d::RepeatForever::create(Utilities::createAnimateFromFrameList(frames, 0.08f, 1, false)));
        gnome->setLocalZOrder(FoundSeekerZOrder);
        gnome->setScale(1.0f);
    }
    playAudioById(Laugh);
    if (foundCount == seekerCount) onQuizProcessingComplete();
}

// Counts the wrong attempt first, so it stands even if the picture cannot be loaded. The cross
// gnome appears at the tree's position and removes itself after 1.78 s, whether or not it is
// animated.
void HideAndSeekQuiz::onTreeMissed(cocos2d::Node* tree) {
    incrementWrongAttempts();
    auto* cross = cocos2d::Sprite::create(Utilities::format(GnomeWrong, "1"));
    if (!cross) return;
    cross->setPosition(tree->getPosition());
    DomUtils::setSelector(cross, "crossGnome");
    addChild(cross, 500);
    if (hiddenSeekers.empty()) {
        // The round is over: the cross gnome shows briefly, then goes like any other.
        cross->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(1.78f), cocos2d::RemoveSelf::create(),
                                                   nullptr));
        return;
    }
    std::vector<std::string> frames;
    for (int f = 1; f <= 3; ++f) frames.push_back(Utilities::format(GnomeWrong, f));
    cross->runAction(cocos2d::Repeat::create(Utilities::createAnimateFromFrameList(frames, 0.08f, 1, false), 7));
    // Three frames of 0.08 s played seven times take 1.68 s, and the extra 0.1 s lets the last
    // frame finish, which gives the same 1.78 s as the still picture above. The timer runs on the
    // layer, so nothing else may remove the cross gnome before it fires.
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(3 * 0.08f * 7 + 0.1f), cocos2d::CallFunc::create([cross] {
                                            cross->stopAllActions();
                                            cross->removeFromParentAndCleanup(true);
                                        }),
                                        nullptr));
}

}  // namespace Quiz
}  // namespace QvApp
