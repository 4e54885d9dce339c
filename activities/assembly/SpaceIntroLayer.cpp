// The intro: the title, the earth rising, three characters to pick from (one is picked after 7 s
// without a tap), the chosen one suited up, then the spaceship assembly.

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "assembly/SpaceActivity.h"
#include "base/Log.h"
#include "common/controls/TouchableSprite.h"
#include "dom/DomUtils.h"
#include "resources/AudioManager.h"
#include "services/Instrumentation.h"
#include "services/Navigator.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace Playfold {

namespace {
// Runs the intro as one chain of timed steps. Entering the layer builds the scene and starts a
// timer; a tap and the timer both end in onCharacterSelection, which stores the choice and swaps
// the characters for a single replica sprite. An action sequence on that replica then drives the
// rest: suit parts, suited figure, and the raising of the assembly stage. Nodes are found again by
// selector strings rather than kept as pointers, and activeCharacterType serves both as the result
// and as the mark that a choice was made.
const char* const kTimeoutKey = "character_select_timeout";
constexpr float kSelectTimeout = 7.0f;
}  // namespace

GameIntroLayer::GameIntroLayer(const SpaceActivityEventData& data) : SpaceActivityBase(data) {
    logName = "SpaceActivityLevel1Layer";
    Common::Instrumentation::getInstance()->logEventWithName(100, Common::InstEvent::GetStringFromInstType(3541));
}

GameIntroLayer::~GameIntroLayer() = default;

// Each name is a piece of a selector and of image paths, so "cat" gives "character_cat" and
// "character_cat.png". A fourth name would also need its images and a fourth entry in
// getCharacterPositions, which is indexed without a check.
const std::vector<std::string>& GameIntroLayer::characterTypes() {
    static const std::vector<std::string> types = {"boy", "cat", "girl"};
    return types;
}

void GameIntroLayer::onEnter() {
    SpaceActivityBase::onEnter();
    loadElements();
}

void GameIntroLayer::loadElements() {
    const cocos2d::Size win = Common::Utilities::getWinSize();
    // Children of equal z order are drawn in the order they are added, so the background has to
    // come first or it would cover the rest.
    if (auto* background = cocos2d::Sprite::create("SpaceActivity/backgrounds/background_screen_1.png")) {
        background->setPosition(cocos2d::Vec2(win.width / 2, win.height / 2));
        addChild(background);
    }
    populateSpaceActivityTitle();
    populatePlanetEarth();
    populateCharacters();
    populateHomeNavigationBtn();
}

void GameIntroLayer::populateSpaceActivityTitle() {
    const cocos2d::Size win = Common::Utilities::getWinSize();
    auto* title = cocos2d::Sprite::create("SpaceActivity/extra_assets/space_massion_title.png");
    if (!title) return;
    title->setOpacity(0);
    // Half the height plus 20 leaves a gap of 20 above the title: with a window 640 high and a
    // title of 100 the centre is at 570 and the top edge at 620.
    title->setPosition(cocos2d::Vec2(win.width / 2, win.height - title->getBoundingBox().size.height / 2 - 20));
    Common::DomUtils::setSelector(title, "SpaceActivityTitle");
    title->runAction(cocos2d::FadeIn::create(1.0f));
    addChild(title);
}

void GameIntroLayer::populatePlanetEarth() {
    const cocos2d::Size win = Common::Utilities::getWinSize();
    if (auto* earth = cocos2d::Sprite::create("SpaceActivity/planets/solar_planet_earth_big.png")) {
        const float h = earth->getBoundingBox().size.height;
        // The sprite is placed by its centre, so only its top shows. With a height of 400 the
        // centre starts at -190, which puts the top edge at 10, and ends at -120, with the top
        // edge at 80.
        earth->setPosition(cocos2d::Vec2(win.width / 2, 10 - h / 2));
        earth->runAction(cocos2d::MoveTo::create(1.0f, cocos2d::Vec2(win.width / 2, 10 - h / 2 + 70)));
        addChild(earth);
    }
    Services::AudioManager::getInstance()->playAudioFromFile("SpaceActivity/chrome/planet_entry_1.mp3");
}

// The order matches characterTypes(), index by index. For a 960 by 640 window the points are (410,
// 235), (480, 240) and (550, 235).
std::vector<cocos2d::Vec2> GameIntroLayer::getCharacterPositions() const {
    const cocos2d::Size win = Common::Utilities::getWinSize();
    const float cx = win.width / 2, cy = win.height / 2 - 80;
    return {cocos2d::Vec2(cx - 70, cy - 5), cocos2d::Vec2(cx, cy), cocos2d::Vec2(cx + 70, cy - 5)};
}

void GameIntroLayer::populateCharacters() {
    const std::vector<cocos2d::Vec2> positions = getCharacterPositions();
    float delay = 1.0f;
    // The same value is the wait and the length of the fade: the third character waits 1.4 s,
    // fades in for 1.4 s and is fully visible at about 2.8 s, well within the selection timeout.
    for (size_t i = 0; i < characterTypes().size(); ++i, delay += 0.2f) {
        const std::string& type = characterTypes()[i];
        const std::string selector = Common::Utilities::format("character_{0}", type);
        // Stored before the sprite is created, so the list may hold a selector without a node;
        // removeCharacterNodes allows for that.
        characterSelectors.push_back(selector);
        auto* character = Controls::TouchableSprite::create(
            [this, selector](cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType) { onCharacterSelection(selector); }, true,
            Controls::SpriteTouchEffect::None);
        if (!character) continue;
        character->setTexture(Common::Utilities::format("SpaceActivity/characters/character_{0}.png", type));
        character->setPosition(positions[i]);
        Common::DomUtils::setSelector(character, selector);
        character->setOpacity(0);
        // The node is given a plain pointer while characterRecords owns the record. Holding each
        // record through unique_ptr keeps its address fixed when the vector grows.
        characterRecords.push_back(std::make_unique<CharacterDataSchema>(CharacterDataSchema{selector, type}));
        Common::DomUtils::setData(character, "CharacterDataSchema", characterRecords.back().get());
        auto* pulse = cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.5f, 1.05f), cocos2d::ScaleTo::create(0.5f, 1.0f), nullptr);
        // A Sequence cannot hold a RepeatForever, hence a finite count: 1000 pulses of 1 s each.
        // The actions stay paused until the node is on a running parent, so the delay counts from
        // then.
        character->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(delay), cocos2d::FadeIn::create(delay),
                                                       cocos2d::Repeat::create(pulse, 1000), nullptr));
        addChild(character);
    }
    scheduleCharacterSelectTimeout();
}

// The key allows one pending timer at a time and lets onCharacterSelection cancel it once a choice
// is made.
void GameIntroLayer::scheduleCharacterSelectTimeout() {
    if (isScheduled(kTimeoutKey)) return;
    cocos2d::log("Scheduler: %s", kTimeoutKey);
    scheduleOnce([this](float dt) { onCharacterSelectTimeout(dt); }, kSelectTimeout, kTimeoutKey);
}

// Takes the same path as a tap by building the same selector: index 1 gives "character_cat".
void GameIntroLayer::onCharacterSelectTimeout(float) {
    // The app's generator draws from [0, 3): an index of the three characters.
    const int index = Common::Utilities::getRandomNumberWithinRange(0, static_cast<int>(characterTypes().size()));
    onCharacterSelection(Common::Utilities::format("character_{0}", characterTypes()[index]));
}

// Nothing changes until the record is found: an unknown selector is logged and leaves the choice,
// the timer and the nodes as they were.
void GameIntroLayer::onCharacterSelection(const std::string& selector) {
    if (!activeCharacterType.empty()) return;  // one choice: a second call finds the characters gone
    cocos2d::Node* character = Common::DomUtils::querySelector(this, selector);
    const auto* record = character ? static_cast<const CharacterDataSchema*>(Common::DomUtils::getData(character, "CharacterDataSchema"))
                                   : nullptr;
    if (!record) {
        cocos2d::log("SpaceActivityLevel1Layer::onCharacterSelection: no character \"%s\"", selector.c_str());
        return;
    }
    if (isScheduled(kTimeoutKey)) unschedule(kTimeoutKey);
    Services::AudioManager::getInstance()->playAudioFromFile("SpaceActivity/chrome/character_selection_3.mp3");
    // Position, type and selector are copied out before removeCharacterNodes. Removal can free the
    // node together with the touch callback that owns the string behind `selector`, so neither may
    // be used after it.
    const cocos2d::Vec2 at = character->getPosition();
    activeCharacterType = record->characterType;
    activeCharacterSelector = record->selector;
    if (cocos2d::Node* title = Common::DomUtils::querySelector(this, "SpaceActivityTitle")) title->runAction(cocos2d::FadeOut::create(0.1f));
    removeCharacterNodes();

    auto* replica = cocos2d::Sprite::create(Common::Utilities::format("SpaceActivity/characters/character_{0}_selected.png", activeCharacterType));
    // An empty sprite still has to stand in, because the replica carries the sequence that raises
    // the next stage; without a node the intro would stop here.
    if (!replica) replica = cocos2d::Sprite::create();
    Common::DomUtils::setSelector(replica, "chosen_character_replica");
    replica->setPosition(at);
    const cocos2d::Size win = Common::Utilities::getWinSize();
    const cocos2d::Vec2 c(win.width / 2, win.height / 2);
    // Counted from the start: centred at 0.5 s, when the suit parts set off; faded out at 1.4 s;
    // suited figure at 2.4 s; next stage at 2.9 s. The suit parts travel for 1 s and so arrive at
    // 1.5 s, before the suited figure replaces them. Changing one duration shifts all the later
    // steps.
    replica->runAction(cocos2d::Sequence::create(
        cocos2d::Spawn::create(cocos2d::MoveTo::create(0.5f, c), cocos2d::ScaleTo::create(0.5f, 1.8f), nullptr),
        cocos2d::CallFunc::create([this, c] { showSpaceSuitParts(c); }), cocos2d::DelayTime::create(0.7f), cocos2d::FadeOut::create(0.2f),
        cocos2d::DelayTime::create(1.0f), cocos2d::CallFunc::create([this, c] { showOriginalCharacterWithSpaceSuit(c); }),
        cocos2d::DelayTime::create(0.5f), cocos2d::CallFunc::create([this] { onPlayButtonTouch(); }), nullptr));
    addChild(replica);
}

void GameIntroLayer::removeCharacterNodes() {
    for (const std::string& selector : characterSelectors)
        if (cocos2d::Node* node = Common::DomUtils::querySelector(this, selector)) node->removeFromParent();
}

// The body enters from below the window and the head from above, meeting around `at`: for (480,
// 320) they stop at y 294 and 370. They are added after the replica and so are drawn over it.
void GameIntroLayer::showSpaceSuitParts(const cocos2d::Vec2& at) {
    const cocos2d::Size win = Common::Utilities::getWinSize();
    if (auto* body = cocos2d::Sprite::create("SpaceActivity/characters/character_spacesuit_body.png")) {
        Common::DomUtils::setSelector(body, "spacesuit_body_lower_part");
        body->setPosition(cocos2d::Vec2(win.width / 2, -100));
        body->runAction(cocos2d::MoveTo::create(1.0f, cocos2d::Vec2(at.x, at.y - 26)));
        addChild(body);
    }
    if (auto* head = cocos2d::Sprite::create("SpaceActivity/characters/character_spacesuit_head.png")) {
        Common::DomUtils::setSelector(head, "spacesuit_body_upper_part");
        head->setPosition(cocos2d::Vec2(win.width / 2, win.height + 100));
        head->runAction(cocos2d::MoveTo::create(1.0f, cocos2d::Vec2(win.width / 2, at.y + 50)));
        addChild(head);
    }
}

void GameIntroLayer::showOriginalCharacterWithSpaceSuit(const cocos2d::Vec2& at) {
    // The nodes are faded, not removed: the replica's sequence is still running and has yet to
    // call onPlayButtonTouch, and removing the replica would cancel that call.
    for (const char* selector : {"spacesuit_body_lower_part", "spacesuit_body_upper_part", "chosen_character_replica"})
        if (cocos2d::Node* node = Common::DomUtils::querySelector(this, selector)) node->runAction(cocos2d::FadeOut::create(0.2f));
    auto* suited = cocos2d::Sprite::create(Common::Utilities::format("SpaceActivity/characters/character_spacesuit_{0}.png", activeCharacterType));
    if (!suited) return;
    Common::DomUtils::setSelector(suited, "suited_character");
    suited->setPosition(at);
    suited->setScale(1.5f);
    suited->setOpacity(0);
    // The scale is already 1.5, so the first ScaleTo just holds it for 0.5 s before the second
    // shrinks the figure to 1.0. The hold ends about when the replica's sequence raises the next
    // stage.
    suited->runAction(cocos2d::Spawn::create(
        cocos2d::FadeIn::create(0.2f),
        cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.5f, 1.5f), cocos2d::ScaleTo::create(0.5f, 1.0f), nullptr), nullptr));
    addChild(suited);
}

// Called by the last step of the replica's sequence. Sounds are stopped first so that the intro's
// effects do not run on into the assembly stage, which receives the chosen type in the event data.
void GameIntroLayer::onPlayButtonTouch() {
    cocos2d::log("GameIntroLayer::onPlayButtonTouch::start");
    Services::AudioManager::getInstance()->stopAllSoundEffects();
    raiseSpaceStage(kAssemblyStage, "Game intro layer complete. User clicked on game play button",
                    {{"ActiveCharacterType", activeCharacterType}});
}

void GameIntroLayer::populateHomeNavigationBtn() {
    auto* exit = Controls::TouchableSprite::create([](cocos2d::Ref*, cocos2d::ui::Widget::TouchEventType) { Services::Navigator::navigateToHome(); },
                                                   true, Controls::SpriteTouchEffect::None);
    if (!exit) return;
    exit->setTexture("SpaceActivity/buttons/game_exit_button.png");
    Common::DomUtils::setSelector(exit, "homeButton");  // the way out of the activity
    const cocos2d::Vec2 o = Common::Utilities::getVisibleOrigin();
    const cocos2d::Size s = exit->getContentSize();
    // The size is read after the texture is set, since it comes from the image. With the origin at
    // (0, 0) and a 60 by 60 image the centre is (40, 40), leaving 10 free at the left and bottom.
    exit->setPosition(cocos2d::Vec2(o.x + 10 + s.width / 2, o.y + 10 + s.height / 2));
    addChild(exit);
}

}  // namespace Playfold
}  // namespace QvApp
