/*
 * Runs a letter puzzle: coloured pieces are matched to the shadows of one letter's parts, and the
 * finished letter gives way to a picture with three sounds. onEnter picks the letter, reads its
 * set and builds the view. Matches arrive as events and reach pegMatched, which brings out further
 * pieces through the shared WaitingParts until none is left; showMorePegs then plays the ending
 * and asks for a replay. The letter counter and the exit count live outside the layer, so they
 * carry over from one layer to the next.
 */
#include "Playfold/AlphabetShadowActivityLayer.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "assembly/AssemblyBuilding.h"
#include "assembly/AssemblySchemas.h"
#include "assembly/DraggableSprite.h"
#include "base/Director.h"
#include "base/Log.h"
#include "controls/TouchableSprite.h"
#include "dom/DomUtils.h"
#include "framework/ActivityLifeCycle.h"
#include "renderer/TextureCache.h"
#include "services/Instrumentation.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

const char* const AlphabetShadowActivityLayer::kPieceColours[6] = {"662D91", "B72467", "F15A22", "00A651", "524FA1", "00ADDC"};

namespace {
// For the process: the rotation of letters and the exits since the last interstitial.
int setCounter = 0;
int exitCount = 0;

constexpr int kInstrumentationCode = 3533;
constexpr int kTopZOrder = 2147483647;
constexpr int kObjectZOrder = 10000;
constexpr uint8_t kOutlineOpacity = 80;
const char* const kBannerId = "QVAdId_AlphabetShadowActivity_Top";
const char* const kBackground = "common/backgrounds/background_fullbleed/background_learn_to_write_1.png";
const char* const kHomeButton = "common/chrome/buttons/home_button_3.png";
const char* const kObjectFile = "json/objectMeta/alphabet_object_set12.json";

// A piece's home slot, kept on the piece (which frees it); a new home replaces the old one.
void setHome(cocos2d::Node* piece, const cocos2d::Vec2& home) {
    // The old position is fetched and freed before setData overwrites the pointer; in the other
    // order it would be lost and never freed.
    delete static_cast<cocos2d::Vec2*>(Common::DomUtils::getData(piece, kDefaultPartPositionKey));
    Common::DomUtils::setData(piece, kDefaultPartPositionKey, new cocos2d::Vec2(home));
    piece->setPosition(home);
}
}  // namespace

AlphabetShadowActivityLayer* AlphabetShadowActivityLayer::create() { return createActivityLayer<AlphabetShadowActivityLayer>(); }

AlphabetShadowActivityLayer::AlphabetShadowActivityLayer()
    : waiting(std::make_unique<WaitingParts>()), ads(std::make_unique<ActivityAds>(exitCount, kBannerId)) {
    Common::Instrumentation::getInstance()->logEventWithName(100, Common::InstEvent::GetStringFromInstType(kInstrumentationCode));
}

AlphabetShadowActivityLayer::~AlphabetShadowActivityLayer() {
    ads->leave(this);
    cocos2d::Director::getInstance()->getTextureCache()->unbindAllImageAsync();
    unscheduleAllCallbacks();
}

std::string AlphabetShadowActivityLayer::setPath(const std::string& letter) {
    return Common::Utilities::format("json/activities/alphabet_parts/alphabet_parts_alphabet_{0}.json", letter);
}

// onEnter advances the counter as soon as it has picked a letter, so after that this gives the
// position of the next letter, not of the one on screen.
int AlphabetShadowActivityLayer::currentSetCounter() { return setCounter; }

void AlphabetShadowActivityLayer::onEnter() {
    cocos2d::LayerColor::onEnter();
    // The sum is taken before the remainder, so the choice wraps round to the start: with
    // setOffset 2, setCount 26 and setCounter 25, (2 + 25) % 26 = 1 gives b.
    currentLetter = std::string(1, static_cast<char>('a' + (setOffset + setCounter) % setCount));
    ++setCounter;
    AssemblyReadOptions options;
    options.readTypeAndDropSound = false;
    letterSet = loadAssemblySet(setPath(currentLetter), options);
    // Wrapped before the check below, so the counter has already moved on when a letter cannot be
    // read and the next visit does not fail on the same one.
    setCounter %= setCount;
    if (!letterSet) {
        cocos2d::log("AlphabetShadowActivityLayer::onEnter: letter %s cannot be read, going back", currentLetter.c_str());
        // Leaving is put off to an action, so it runs after onEnter has returned and not in the
        // middle of entering the scene.
        runAction(cocos2d::CallFunc::create([this] { navigateCallback(); }));
        return;
    }
    loadView();
    listenForMatches(this, [this] { pegMatched(); });

    // The set is kept in a member because animObjectRecord points to a record found in it, and
    // showCompleteEffect reads that record much later.
    objectSet = loadAlphabetObjectSet(kObjectFile);
    animObjectRecord = nullptr;
    const std::string key = Common::Utilities::format("alphabet_{0}", currentLetter);
    if (const AlphabetObjectSchema* object = objectSet ? objectSet->find(key) : nullptr) {
        if (cocos2d::Sprite* picture = cocos2d::Sprite::create(object->imageUri)) {
            picture->setPosition(visibleOrigin + cocos2d::Vec2(visibleSize.width / 2, visibleSize.height / 2));
            Common::DomUtils::setSelector(picture, "animObject");
            picture->setScale(0);
            addChild(picture, kObjectZOrder);
            animObjectRecord = object;
        }
    } else {
        cocos2d::log("AlphabetShadowActivityLayer::onEnter: no object \"%s\"", key.c_str());
    }
    ads->createAds(this);
}

void AlphabetShadowActivityLayer::loadView() {
    visibleOrigin = Common::Utilities::getVisibleOrigin();
    visibleSize = Common::Utilities::getVisibleSize();
    loadBackGround();
    addChromeElements();
    // Two slots mean at most two unmatched pieces on screen at a time; in a view 1024 wide they
    // lie at x 362 and 662. They must be set before loadLettterParts, which shuffles them and
    // hands them out.
    waiting->pegPositions = {cocos2d::Vec2(visibleSize.width / 2 - 150, 160), cocos2d::Vec2(visibleSize.width / 2 + 150, 160)};
    loadLettterParts();
}

void AlphabetShadowActivityLayer::loadBackGround() {
    if (cocos2d::Sprite* background = cocos2d::Sprite::create(kBackground)) {
        background->setPosition(visibleOrigin + cocos2d::Vec2(visibleSize.width / 2, visibleSize.height / 2));
        addChild(background);
    }
}

void AlphabetShadowActivityLayer::addChromeElements() {
    auto* home = Controls::TouchableSprite::create([this](cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType) { navigateCallback(); },
                                                   true, Controls::SpriteTouchEffect::Shrink);
    if (!home) return;
    home->setTexture(std::string(kHomeButton));
    const cocos2d::Size s = home->getContentSize();
    home->setPosition(cocos2d::Vec2(visibleOrigin.x + s.width / 2 + 3, visibleSize.height + visibleOrigin.y - (s.height / 2 + 35)));
    Common::DomUtils::setSelector(home, "homeButton");
    addChild(home, kTopZOrder);
}

void AlphabetShadowActivityLayer::loadLettterParts() {
    auto* letter = cocos2d::Node::create();
    letter->setContentSize(visibleSize);
    // Lets the FadeOut that showCompleteEffect runs on this node reach the pieces below it;
    // without the cascade only the node's own opacity would change.
    letter->setCascadeOpacityEnabled(true);
    Common::DomUtils::setSelector(letter, "letterParent");
    addChild(letter);
    shuffleSlots(waiting->pegPositions);
    const float a = Common::Utilities::getVisibleWidthAdjustmentFactor();
    const std::vector<cocos2d::Node*> shadows = addFixedPartsAndShadows(
        letter, *letterSet, a, [this](const std::string& path) { return getShadowTexture(path); },
        [](cocos2d::Sprite* outline) {
            outline->setColor(cocos2d::Color3B::GRAY);
            outline->setOpacity(kOutlineOpacity);
        });
    // One colour per letter; the index is drawn from the app's half-open range, so 0 to 5.
    const int colourIndex = Common::Utilities::getRandomNumberWithinRange(0, 6);
    const cocos2d::Color3B colour = Common::Utilities::parseHexColor(kPieceColours[colourIndex]);
    addLooseParts<DraggablePartSprite>(letter, *letterSet, shadows, *waiting,
                                       [colour](DraggablePartSprite* piece, const cocos2d::Vec2& at, bool inSlot) {
                                           // A piece that gets a slot also gets it as its home.
                                           // The others wait off screen with no home until
                                           // showMorePegs brings them out through setHome.
                                           if (inSlot)
                                               setHome(piece, at);
                                           else
                                               piece->setPosition(at);
                                           piece->setColor(colour);
                                       });
}

void AlphabetShadowActivityLayer::pegMatched() {
    // pendingPegCount is the number of pieces brought out and not yet matched. Five pieces in two
    // slots come out as 2, 2 and 1, so the count reaches 0 three times, and the third time
    // showMore finds nothing left.
    if (--waiting->pendingPegCount == 0) showMorePegs();
}

void AlphabetShadowActivityLayer::showMorePegs() {
    if (waiting->showMore(this, [](cocos2d::Node* piece, const cocos2d::Vec2& at) { setHome(piece, at); })) return;
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(1.0f), cocos2d::CallFunc::create([this] { showCompleteEffect(); }),
                                        cocos2d::DelayTime::create(4.0f), cocos2d::CallFunc::create([this] { replayActivity(); }),
                                        nullptr));
}

void AlphabetShadowActivityLayer::showCompleteEffect() {
    cocos2d::Node* picture = Common::DomUtils::querySelector(this, "animObject");
    if (!picture || !animObjectRecord) return;
    cocos2d::Node* letter = Common::DomUtils::querySelector(this, "letterParent");
    const AlphabetObjectSchema& object = *animObjectRecord;
    // Each id is copied into its callback, since the sounds play one after another when this
    // method has already returned.
    auto say = [this](const std::string& id) { return cocos2d::CallFunc::create([this, id] { playAudioEffect(id); }); };
    auto* sounds = cocos2d::Sequence::create(say(object.audioSrc1), cocos2d::DelayTime::create(0.8f), say(object.audioSrc2),
                                             cocos2d::DelayTime::create(0.8f), say(object.audioSrc3), cocos2d::DelayTime::create(0.8f),
                                             nullptr);
    // The fade is created inside the callback because an action made earlier and only captured
    // would be released before it ran. The sounds with their pauses take 2.4 seconds beside 1
    // second of growing, within the 4 seconds that showMorePegs waits before the replay.
    picture->runAction(cocos2d::Sequence::create(
        cocos2d::CallFunc::create([this, letter] { runActionOnNode(letter, cocos2d::FadeOut::create(1.0f)); }),
        cocos2d::Spawn::create(sounds, cocos2d::ScaleTo::create(1.0f, 1.0f), nullptr), nullptr));
}

// The namespace must be written out; the plain name would find this method and not the free
// function.
void AlphabetShadowActivityLayer::replayActivity() { Playfold::replayActivity(*ads, setCounter); }

void AlphabetShadowActivityLayer::navigateCallback() { activityNavigateBack(); }

void AlphabetShadowActivityLayer::playAudioEffect(std::string audioId) { activityPlayAudioEffect(audioId); }

void AlphabetShadowActivityLayer::runActionOnNode(cocos2d::Node* node, cocos2d::Action* action) {
    if (node && action) node->runAction(action);
}

// The caller takes over a reference to the texture: addFixedPartsAndShadows releases it once the
// sprite holds its own.
cocos2d::Texture2D* AlphabetShadowActivityLayer::getShadowTexture(std::string path) {
    return makeShadowTexture(path, cocos2d::Color3B(0, 0, 0), 0.0f);
}

}  // namespace Playfold
}  // namespace QvApp
